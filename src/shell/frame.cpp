/*
 * Runs and paints one frame. update always refreshes ability counts, input, weather and music,
 * then lets one thing advance in a fixed priority: the title, the encyclopedia, the ending, a
 * transition, an effect, a floor change, a choice, and only then the current mode and the message
 * window. draw paints from back to front: map, floor items, traps, actors, effect and weather
 * first, then the windows and overlays over them.
 */
#include "shell/frame.h"

#include "actors/chara.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "items/xmenu.h"
#include "online/select_dungeon.h"
#include "shell/bgm.h"
#include "shell/game_context.h"
#include "shell/input.h"
#include "story/animation.h"
#include "story/background.h"
#include "story/choice.h"
#include "story/ending.h"
#include "story/entry_modes.h"
#include "story/event.h"
#include "story/gumonji.h"
#include "story/information.h"
#include "story/message.h"
#include "story/ranking.h"
#include "story/status.h"
#include "story/title.h"
#include "story/transition.h"
#include "turn/turn.h"
#include "world/dungeon.h"
#include "world/map.h"
#include "world/trap.h"
#include "world/weather.h"

#include <algorithm>
#include <array>

namespace vesk {

namespace {

// Holding both of these buttons of pad 0 in the field shows the message history.
constexpr int kLogButtonA = 8, kLogButtonB = 9;

bool showsFloor(int mode) {
    return mode != MODE_TITLE && mode != MODE_ENCYCLOPEDIA && mode != MODE_LEADERBOARD && mode != MODE_ENDING;
}

void drawActors(GameContext& ctx) {
    // Column by column, each column from top to bottom, so lower actors
    // overlap higher ones; where two share a tile, the one ActorAt finds.
    struct Placed {
        int x = 0, y = 0;
        CChara* actor = nullptr;
    };
    std::array<Placed, kNpcSlots + 1> placed;
    int count = 0;
    auto add = [&](CChara* actor) {
        if (!actor) return;
        int x = static_cast<int>(actor->x), y = static_cast<int>(actor->y);
        // Positions are cut to whole tiles, and an actor off the map is not drawn.
        if (x < 0 || x >= kMapWidth || y < 0 || y >= kMapHeight) return;
        for (int i = 0; i < count; ++i)
            if (placed[i].x == x && placed[i].y == y) return;
        placed[count++] = {x, y, actor};
    };
    // The player goes in first, so on a shared tile the player is drawn and the other actor is
    // not.
    add(ctx.player.get());
    for (auto& npc : ctx.npcs) add(npc.get());
    // Example order: (3,5), then (3,7), then (4,0).
    std::stable_sort(placed.begin(), placed.begin() + count,
                     [](const Placed& a, const Placed& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    for (int i = 0; i < count; ++i) placed[i].actor->Draw(ctx);
}

void runMode(GameContext& ctx) {
    switch (ctx.mode) {
    case MODE_FIELD: {
        // Actors tick only when no queued action is left; actions queued by their ticks start
        // playing in the same frame.
        if (ctx.actionQueue.empty()) {
            WorldWatch watch(ctx);
            ctx.player->Tick(ctx);
            // Once the player's tick has replaced the world the watch guards, the NPCs and the
            // event are not stepped this frame.
            if (watch.replaced()) return;
            for (auto& npc : ctx.npcs)
                if (npc) npc->Tick(ctx);
            ctx.event->step(ctx);
        }
        if (!ctx.actionQueue.empty()) PlayQueue(*ctx.turn, ctx);
        break;
    }
    case MODE_ITEMMENU:
        ctx.itemMenu->update(ctx);
        break;
    case MODE_STATUS:
        ctx.status->update(ctx);
        break;
    case MODE_LEADERBOARD:
        ctx.ranking->update(ctx);
        break;
    case MODE_SELECTDUNGEON:
        ctx.selectDungeon->update(ctx);
        break;
    case MODE_ITEMNAME:
    case MODE_TEXTENTRY:
    case MODE_FORTUNENUMBER:
        updateEntryMode(ctx);
        break;
    default:
        break;
    }
}

} // namespace

void update(GameContext& ctx) {
    RebuildAbilityCounts(ctx);
    ctx.input->update(ctx);
    closeStrayEntry(ctx);
    if (ctx.weather) ctx.weather->Update(ctx.rng);
    ctx.bgm->update(ctx);
    if (ctx.mode == MODE_TITLE) {
        if (ctx.choice->active)
            ctx.choice->update(ctx);
        else
            ctx.title->update(ctx);
    } else if (ctx.mode == MODE_ENCYCLOPEDIA) {
        UpdateEncyclopedia(ctx);
    } else if (ctx.mode == MODE_ENDING) {
        ++ctx.ending->counter;
    } else if (ctx.transition->running()) {
        --ctx.transition->counter;
    } else if (ctx.effect) {
        // The game waits while an effect plays; one that has run out (or
        // arrived, for a projectile) goes.
        if (ctx.effect->framesLeft <= 0 || --ctx.effect->framesLeft <= 0) ctx.effect.reset();
    } else if (ctx.dungeon->Changing()) {
        ctx.dungeon->FloorChangeStep(ctx);
    } else if (ctx.choice->active) {
        ctx.choice->update(ctx);
    } else {
        // While a message holds the game the mode stands still, but the message itself still
        // updates.
        if (!ctx.message->holdsGame()) runMode(ctx);
        ctx.message->update(ctx);
    }
    // Counted in every mode, the title included.
    ++ctx.frameCounter;
}

void draw(GameContext& ctx) {
    Graphics& gfx = *ctx.gfx;
    gfx.clear();
    // The title screen shows only the title, a choice and messages.
    if (ctx.mode == MODE_TITLE) {
        ctx.title->draw(ctx);
        if (ctx.choice->active) ctx.choice->draw(ctx);
        ctx.message->draw(ctx);
        return;
    }
    if (ctx.mode == MODE_ENCYCLOPEDIA && ctx.encyclopedia) ctx.encyclopedia->draw(ctx);
    if (ctx.mode == MODE_LEADERBOARD) ctx.ranking->draw(ctx);
    if (ctx.mode == MODE_ENDING) {
        // The ending saves and leaves for the title from here, at its last frame.
        ctx.ending->draw(ctx);
        return;
    }
    // The encyclopedia and the leaderboard stop after their own picture.
    if (!showsFloor(ctx.mode)) return;
    if (ctx.map) ctx.map->Draw(ctx);
    if (ctx.items) ctx.items->drawFloorItems(ctx);
    if (ctx.traps) ctx.traps->DrawTraps(ctx);
    drawActors(ctx);
    if (ctx.effect) ctx.effect->draw(ctx);
    if (ctx.weather) ctx.weather->Draw(ctx);
    ctx.background->draw(gfx);
    ctx.transition->draw(ctx);
    if (ctx.information) ctx.information->draw(ctx);
    ctx.message->draw(ctx);
    if (ctx.mode == MODE_ITEMMENU) ctx.itemMenu->draw(ctx);
    if (ctx.mode == MODE_STATUS) ctx.status->draw(ctx);
    if (ctx.mode == MODE_SELECTDUNGEON) ctx.selectDungeon->draw(ctx);
    if (ctx.choice->active) ctx.choice->draw(ctx);
    if (ctx.player->homeCountdown > 0) ctx.player->drawDeathSummary(ctx);
    if (ctx.mode == MODE_FIELD && ctx.input->down[0][kLogButtonA] && ctx.input->down[0][kLogButtonB])
        ctx.message->drawHistory(ctx);
    if (isEntryMode(ctx.mode)) drawEntryMode(ctx);
    // The dungeon overlay and the music caption go last, over everything else.
    ctx.dungeon->DrawOverlay(ctx);
    ctx.bgm->drawCaption(ctx);
}

} // namespace vesk
