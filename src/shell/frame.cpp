#include "shell/frame.h"

#include "shell/game_context.h"

namespace vesk {

namespace {

bool showsFloor(int mode) {
    return mode != MODE_TITLE && mode != MODE_ENCYCLOPEDIA && mode != MODE_LEADERBOARD && mode != MODE_ENDING;
}

void drawActors(GameContext &ctx) {
    // Column by column, each column from top to bottom, so lower actors overlap higher ones.
    for (int x = 0; x < kMapWidth; ++x)
        for (int y = 0; y < kMapHeight; ++y)
            if (CChara *actor = ActorAt(ctx, x, y)) actor->Draw(ctx);
}

} // namespace

void update(GameContext &ctx) {
    RebuildAbilityCounts(ctx);
    ctx.input->update(ctx);
    switch (ctx.mode) {
    case MODE_FIELD:
        // The player's input, the monsters and the turn engine come with the actors.
        break;
    default:
        break;
    }
    ++ctx.frameCounter;
}

void draw(GameContext &ctx) {
    ctx.gfx->clear();
    if (!showsFloor(ctx.mode)) return;
    if (ctx.map) ctx.map->Draw(ctx);
    drawActors(ctx);
}

} // namespace vesk
