/*
 * Builds the four status posts (start, exit, safe return, defeat) and hands them to the poster.
 * Each one first checks that a poster exists, that posting is on, and that its own setting is
 * non-zero. The return and defeat posts also need the player and the dungeon.
 */
#include "actors/player.h"
#include "online/posting.h"
#include "shell/game_context.h"
#include "story/end_text.h"
#include "world/dungeon.h"

#include <cstdio>

namespace vesk {

namespace {
// Room for the longest names; the post is cut to its limit afterwards.
constexpr std::size_t kTextRoom = 512;

// The moment switch is a byte flag; any non-zero value counts as on.
bool mayPost(const GameContext& ctx, uint8_t moment) { return ctx.posting && ctx.postingEnabled && moment; }
} // namespace

void PostStart(GameContext& ctx) {
    if (mayPost(ctx, ctx.postOnStart)) ctx.posting->post(ctx, "起動しました。 #vesk");
}

void PostExit(GameContext& ctx) {
    if (mayPost(ctx, ctx.postOnExit)) ctx.posting->post(ctx, "終了しました。 #vesk");
}

void PostReturnHome(GameContext& ctx) {
    if (!mayPost(ctx, ctx.postOnReturn) || !ctx.player || !ctx.dungeon) return;
    const CCharaPlayer& p = *ctx.player;
    char text[kTextRoom];
    // snprintf stops at 512 bytes, well above the post limit that is applied afterwards.
    std::snprintf(text, sizeof text, "Lv%d%sは%sから無事に帰還した。 #vesk", p.level, p.name, ctx.dungeon->dungeonName);
    ctx.posting->post(ctx, text);
}

void PostDefeat(GameContext& ctx) {
    if (!mayPost(ctx, ctx.postOnDefeat) || !ctx.player || !ctx.dungeon) return;
    const CCharaPlayer& p = *ctx.player;
    // The cause of defeat is built from the player's killer through EndText.
    const std::string cause = EndText(ctx, p.killer);
    char text[kTextRoom];
    std::snprintf(text, sizeof text, "Lv%d%sは%d階%sで、%s。 #vesk", p.level, p.name, ctx.dungeon->floorNumber,
                  ctx.dungeon->BandName(), cause.c_str());
    ctx.posting->post(ctx, text);
}

} // namespace vesk
