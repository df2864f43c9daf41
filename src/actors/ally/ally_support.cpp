/*
 * Holds the support and floor steps of an ally's turn, which AllyAct tries after the ranged
 * skills, stopping at the first that returns false. Support looks at the eight neighbouring tiles
 * in direction order: beside the player it tries one blessing, and with the trap-breaking skill it
 * clears a trap there. Floor skills redraw the dungeon's element, season and light, or put a
 * worn-down ally to rest. Each deed queues a spell-length action and counts one action done.
 */
#include "actors/ally/ally_steps.h"
#include "actors/monsters/monster_rules.h"
#include "actors/npc.h"
#include "actors/player.h"
#include "items/use_common.h"
#include "shell/game_context.h"
#include "story/message.h"
#include "world/dungeon.h"
#include "world/tiles.h"
#include "world/trap.h"

#include <algorithm>

namespace vesk {

namespace {

int tileOf(float v) { return static_cast<int>(v); }

// The deed is done: one blow of nothing on `on` carries its line.
bool deed(GameContext& ctx, CCharaNpc& ally, CChara& on, int animKind, const std::string& line) {
    // The blow deals 0 and exists only to carry the message when the action plays.
    std::vector<HitRecord> hits;
    hits.emplace_back(&on, line, 0);
    QueueAllyAction(ctx, ally, kSpellFrames, animKind, 0, nullptr, 0, 0, std::move(hits));
    ++ally.actionsDone;
    return false;
}

// The first blessing of the ally that takes on the player beside it; true when none did.
bool bless(GameContext& ctx, CCharaNpc& ally) {
    CCharaPlayer& p = *ctx.player;
    auto done = [&](const char* format) { return deed(ctx, ally, p, 3, Format(format, ally.name, p.name)); };
    if (ally.skills[SK_HANGER] && p.fullness < 20 && OneIn(ctx, 257)) {
        p.fullness = std::clamp(p.fullness + 20, 0, p.maxFullness);
        return done("%sの食物の祝福！\n%sの満腹度が少し回復。");
    }
    if (ally.skills[SK_PLUSPOWER] && p.spirit <= 50 && OneIn(ctx, 257)) {
        // A spirit of 45 becomes 65 and one of 50 becomes 70; the clamp keeps it between 1 and
        // 100.
        p.spirit = std::clamp(p.spirit + 20, 1, 100);
        return done("%sの霊的な祝福！\n%sの霊力が少し上がった。");
    }
    if (ally.skills[SK_POWERUP] && OneIn(ctx, 257)) {
        p.SetCondition(COND_POWERUP, 50);
        return done("%sの筋力強化！\n%sはパワーアップ状態になった。");
    }
    if (ally.skills[SK_SPEEDUP] && OneIn(ctx, 257)) {
        p.SetCondition(COND_SPEEDUP, 50);
        return done("%sの敏捷強化！\n%sはスピードアップ状態になった。");
    }
    // Only a harmful condition is cured; the two boosts an ally can grant are left alone.
    if (ally.skills[SK_HOSPITAL] && p.condition != COND_NONE && p.condition != COND_POWERUP &&
        p.condition != COND_SPEEDUP) {
        p.SetCondition(COND_NONE, 0);
        return done("%sは%sに治療を施した。\n状態異常が回復した。");
    }
    if (ally.skills[SK_HEAL] && p.GetHp() <= p.GetMaxHp() / 2 && ctx.rng.rand(3) == 0) {
        p.SetHp(p.GetHp() + 50);
        return done("%sは%sの傷を癒した。\nHPが少し回復した。");
    }
    return true;
}

// The trap slot on (x, y), or -1.
int trapSlotAt(const GameContext& ctx, int x, int y) {
    // Without a trap store there is nothing to break.
    if (!ctx.traps) return -1;
    for (int s = 0; s < CTrap::kSlots; ++s) {
        const TrapSlot& t = ctx.traps->slots[static_cast<std::size_t>(s)];
        if (t.inUse && t.x == x && t.y == y) return s;
    }
    return -1;
}

} // namespace

bool AllySupportSkills(GameContext& ctx, CCharaNpc& ally) {
    const CCharaPlayer& p = *ctx.player;
    int ax = tileOf(ally.x), ay = tileOf(ally.y);
    for (int d = 0; d < 8; ++d) {
        int nx = ax + kDirX[d], ny = ay + kDirY[d];
        if (tileOf(p.x) == nx && tileOf(p.y) == ny) {
            // The ally turns toward the player even when no blessing comes of it.
            ally.facing = d;
            if (!bless(ctx, ally)) return false;
        }
        if (ally.skills[SK_BREAKTRAP]) {
            if (int s = trapSlotAt(ctx, nx, ny); s >= 0) {
                // The trap goes by overwriting its slot with a default TrapSlot.
                ctx.traps->slots[static_cast<std::size_t>(s)] = TrapSlot{};
                return deed(ctx, ally, ally, 2, Format("%sは罠を破壊した！", ally.name));
            }
        }
    }
    return true;
}

bool AllyFloorSkills(GameContext& ctx, CCharaNpc& ally) {
    if (ally.skills[SK_CHANGEPROP] && OneIn(ctx, 513)) {
        CDungeon& dungeon = *ctx.dungeon;
        // Element, season and light are each redrawn on their own.
        dungeon.element = ctx.rng.rand(4);
        dungeon.season = ctx.rng.rand(3);
        dungeon.light = ctx.rng.rand(2);
        return deed(ctx, ally, ally, 3, Format("%sはフロアの属性を変えた！", ally.name));
    }
    // With maxHp 81 the threshold is 40, so a rest needs hp of 39 or less.
    if (ally.skills[SK_VACATION] && ally.hp < ally.maxHp / 2 && OneIn(ctx, 257)) {
        ally.hp = ally.maxHp;
        ally.SetCondition(COND_SLEEP, 10);
        // Said at once rather than carried by a blow: any blow, even of
        // nothing, would wake it from the rest it has just begun.
        ctx.message->push(Format("%sは休息を取り始めた。", ally.name), MSG_PLAIN, 15);
        QueueAllyAction(ctx, ally, kSpellFrames, 3, 0, nullptr, 0, 0, {});
        ++ally.actionsDone;
        return false;
    }
    return true;
}

} // namespace vesk
