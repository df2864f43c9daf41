/*
 * Draws the two parts of the in-dungeon display that depend on where things stand on the floor:
 * the eight direction arrows round the player and the minimap. Each first decides whether to show
 * at all: the arrows from the mode, the queued actions and the held buttons, the minimap from the
 * floor-change countdown. What the minimap shows beyond explored tiles comes from revealed(),
 * which joins the player's abilities with the skills of the first three allies. The minimap also
 * writes to the trap slots, marking traps as revealed, even when the graphics do not paint.
 */
#include "story/information.h"
#include "story/information_draw.h"

#include "actors/chara.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "items/item_store.h"
#include "shell/game_context.h"
#include "shell/input.h"
#include "world/dungeon.h"
#include "world/map.h"
#include "world/trap.h"

#include <cmath>
#include <numbers>

namespace vesk {

namespace {

constexpr int kTurnButton = 6, kDiagonalButton = 8;
constexpr int kMapShownUntil = 95; // the floor-change count below which the minimap shows
constexpr int kAlliesLending = 3;  // allies whose senses add to the map

// What the minimap shows beyond the explored tiles.
struct Revealed {
    bool map = false, stairs = false, enemies = false, items = false, traps = false;
};

// Each sense is on when any of its abilities counts above zero; AA_VISIONALL turns on the map,
// items, enemies and traps, but not the stairs.
Revealed revealed(const GameContext& ctx) {
    auto has = [&](int code) { return AbilityCount(ctx, code) > 0; };
    Revealed r;
    r.map = has(DA_VISIONMAP) || has(AA_VISIONALL);
    r.stairs = has(AA_VISIONSTAIR);
    r.items = has(AA_VISIONITEM) || has(DA_VISIONITEM) || has(AA_VISIONALL);
    r.enemies = has(AA_VISIONENEMY) || has(AA_VISIONALL);
    r.traps = has(DA_VISIONTRAP) || has(AA_VISIONALL);
    int allies = 0;
    for (const auto& npc : ctx.npcs) {
        if (!npc || !npc->isAlly) continue;
        // The post-increment compares the count before this ally, so allies 0, 1 and 2 pass and
        // the fourth meets 3 and ends the loop: only the first three allies in ctx.npcs lend
        // skills, and non-allies are skipped before being counted.
        if (allies++ == kAlliesLending) break;
        r.map = r.map || npc->skills[SK_VISIONFLOOR];
        r.stairs = r.stairs || npc->skills[SK_VISIONSTAIR];
        r.enemies = r.enemies || npc->skills[SK_VISIONENEMY];
        r.items = r.items || npc->skills[SK_VISIONITEM];
        r.traps = r.traps || npc->skills[SK_VISIONTRAP];
    }
    return r;
}

// The player is choosing a direction: standing free in the field with the
// turning or the diagonal button held.
bool choosingDirection(const GameContext& ctx) {
    // No arrows outside the field mode, while actions are queued or while the player runs; a null
    // ctx.input also means no arrows.
    if (ctx.mode != MODE_FIELD || !ctx.actionQueue.empty() || ctx.player->running) return false;
    return ctx.input && (ctx.input->down[0][kTurnButton] || ctx.input->down[0][kDiagonalButton]);
}

} // namespace

void CInformation::drawArrows(GameContext& ctx) {
    if (!choosingDirection(ctx)) return;
    Graphics& gfx = *ctx.gfx;
    // With the diagonal button held, alone or with the turn button, only the diagonals.
    const bool oddOnly = ctx.input->down[0][kDiagonalButton];
    // The & 7 keeps facing within the arrow indices 0 to 7. Direction d lies at d times 45
    // degrees, so d = 2 (90 degrees) puts its arrow at (240, 240 + 48) = (240, 288).
    const int facing = ctx.player->facing & 7;
    for (int d = 0; d < kArrows; ++d) {
        if (oddOnly && d % 2 == 0) continue;
        const double a = 45.0 * d * std::numbers::pi / 180.0;
        // Every arrow but the faced one is drawn half transparent; the blend is reset after each
        // arrow so the next one and later drawing start opaque.
        if (d != facing) gfx.setBlend(BlendMode::Alpha, 127);
        drawCentred(gfx, arrows[static_cast<std::size_t>(d)], 240 + 48 * std::cos(a), 240 + 48 * std::sin(a));
        gfx.setBlend(BlendMode::None, 255);
    }
}

void CInformation::drawMinimap(GameContext& ctx) {
    // The minimap hides once the floor-change countdown passes 95, or when there is no map; both
    // checks come before ctx.gfx is touched.
    if (!ctx.map || ctx.dungeon->floorChangeCountdown > kMapShownUntil) return;
    Graphics& gfx = *ctx.gfx;
    const bool compact = ctx.hudOption != 0;
    const auto& cells = compact ? mapLarge : mapSmall;
    // Compact uses 8-pixel cells on the play area from (32, 80), otherwise 3-pixel cells in the
    // panel from (480, 344): tile (10, 5) is centred at (112, 120) compact, at (510, 359)
    // otherwise.
    const int step = compact ? 8 : 3, left = compact ? 32 : 480, top = compact ? 80 : 344;
    auto mark = [&](int cell, int x, int y) {
        drawCentred(gfx, cells[static_cast<std::size_t>(cell)], left + step * x, top + step * y);
    };
    const Revealed r = revealed(ctx);
    const CMap& map = *ctx.map;
    if (!gfx.paints()) {
        // Nothing is drawn, but traps shown by these senses are known from now on.
        if (r.traps && ctx.traps)
            for (TrapSlot& t : ctx.traps->slots)
                if (t.inUse) t.revealed = 1;
        return;
    }

    for (int x = 0; x < kMapWidth; ++x) {
        for (int y = 0; y < kMapHeight; ++y) {
            const bool explored = map.Explored(x, y);
            const int kind = map.TileAt(x, y);
            // Floor, stairs and item marks each show on an explored tile or when the matching
            // sense is on; later marks draw over earlier ones on the same tile.
            if ((r.map || explored) && (kind == TILE_ROOM || kind == TILE_CORRIDOR)) mark(kFloor, x, y);
            if ((r.stairs || explored) && kind == TILE_STAIRS) mark(kStairs, x, y);
            if ((r.items || explored) && ctx.items && ctx.items->floorItemAt(x, y) >= 0) mark(kItem, x, y);
        }
    }
    if (ctx.traps) {
        for (TrapSlot& t : ctx.traps->slots) {
            if (!t.inUse) continue;
            if (r.traps) t.revealed = 1; // seen once by these senses, known for good
            // A trap shows while the trap sense is on, or when it was once revealed and its tile
            // is explored.
            if (r.traps || (t.revealed && map.Explored(t.x, t.y))) mark(kTrap, t.x, t.y);
        }
    }
    const CCharaPlayer& player = *ctx.player;
    // The player's mark swaps pictures every 30 frames: frames 0 to 29 show kPlayerA, 30 to 59
    // kPlayerB.
    mark((ctx.frameCounter / 30) % 2 == 0 ? kPlayerA : kPlayerB, static_cast<int>(player.x),
         static_cast<int>(player.y));
    for (const auto& npc : ctx.npcs) {
        if (!npc) continue;
        const int x = static_cast<int>(npc->x), y = static_cast<int>(npc->y);
        // Allies always show; enemies only with the enemy sense, for the PL_CORRA player, or on a
        // tile the player can see.
        if (npc->isAlly)
            mark(kAlly, x, y);
        else if (r.enemies || player.plCode == PL_CORRA || player.CanSee(x, y))
            mark(kEnemy, x, y);
    }
}

} // namespace vesk
