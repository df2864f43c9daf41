#include "actors/ally/making.h"
#include "actors/npc.h"
#include "actors/player.h"
#include "data/monster_table.h"
#include "items/abilities.h"
#include "items/item_store.h"
#include "shell/game_context.h"
#include "turn/turn.h"
#include "world/dungeon.h"

#include <cstdlib>

namespace vesk {

namespace {

int tileOf(float v) { return static_cast<int>(v); }

// Defence is the share of a blow taken away: a bonus divides what gets through.
int defenceDividing(int defence, double by) { return static_cast<int>(100 - (100 - defence) / by); }

int otherAlliesWith(const GameContext& ctx, const CCharaNpc& self, int skill) {
    int t = 0;
    for (const auto& slot : ctx.npcs)
        if (slot && slot.get() != &self && slot->isAlly && slot->skills[static_cast<std::size_t>(skill)]) ++t;
    return t;
}

// The held item turns into what it makes once it has been worked on long enough.
void make(GameContext& ctx, CCharaNpc& ally) {
    // A counter past idle can only come from a damaged photo: it stays idle.
    if (ally.makeCounter >= kMakeIdle) return;
    ++ally.makeCounter;
    if (!ally.skills[SK_MAKE] || ally.heldItem == -1) return;
    int def = ctx.items->defOf(ally.heldItem);
    int r = MakeResult(ally.makeCounter, def);
    if (r < 0 || r == def) return;
    ctx.items->freeInstance(ally.heldItem);
    ally.heldItem = ctx.items->createItem(r, CItem::kRandomBonus, false, false);
    ally.makeCounter = kMakeIdle;
}

} // namespace

bool CCharaNpc::AllyUpkeep(GameContext& ctx) {
    // An ally spent by its own blast waits for the turn to take it away.
    if (hp <= 0) return false;
    const CCharaPlayer& player = *ctx.player;
    CDungeon& dungeon = *ctx.dungeon;
    const MonsterRecord& rec = Table().record(Record());

    if (skills[SK_HERFSPEED]) speed = 0;
    if (skills[SK_2SPEED]) speed = 2;
    if (skills[SK_3SPEED]) speed = 3;
    if (skills[SK_2ATTACK]) actionsPerTurn = 2;
    if (skills[SK_3ATTACK]) actionsPerTurn = 3;
    if (skills[SK_4ATTACK]) actionsPerTurn = 4;

    if (skills[SK_SUN]) dungeon.light = 0;
    if (skills[SK_MOON]) dungeon.light = 1;
    if (skills[SK_STAR]) dungeon.light = 2;

    // Copying the player's attack and defence is undone by the level values
    // below, as it always has been; only the copied hit points last.
    if (skills[SK_COPYDEF]) defence = 4 * player.defence;
    if (skills[SK_COPYATK]) attack = 10 * player.attack;
    if (skills[SK_COPYHP]) {
        maxHp = 255;
        SetHp(player.GetHp());
    }

    prevX = x;
    prevY = y;
    make(ctx, *this);

    int level = allyLevel;
    attack = static_cast<int>(rec.growthAttack * 2 / 100.0 * level + 5);
    defence = static_cast<int>(rec.growthDefence * 0.3 / 100 * level + level * 0.5);

    bool winterHilde = player.plCode == PL_HILDE && dungeon.season == 3;
    if (element == dungeon.element) {
        attack = static_cast<int>(attack * (winterHilde ? 1.5 : 1.2));
        if (skills[SK_SPRING] || skills[SK_SUMMER] || skills[SK_AUTUMN] || skills[SK_WINTER])
            attack = static_cast<int>(attack * 1.2);
        defence = defenceDividing(defence, 1.2);
    } else if (winterHilde) {
        attack = static_cast<int>(rec.attackBase * 0.75);
    }
    if (season == dungeon.season || skills[SK_AUTOHEAL]) SetHp(hp + 1);

    if (skills[SK_VAMPIRE]) {
        int light = EffectiveLight(ctx);
        if (light == 0) attack = static_cast<int>(attack * 0.75);
        if (light == 1) attack = static_cast<int>(attack * 1.5);
    }
    if (skills[SK_HARMOND]) {
        int t = otherAlliesWith(ctx, *this, SK_HARMOND);
        attack = static_cast<int>(attack * (1 + 0.25 * t));
        defence = defenceDividing(defence, 1 + 0.1 * t);
    }
    if (skills[SK_DOLL]) {
        int t = otherAlliesWith(ctx, *this, SK_DOLLMASTER);
        attack = static_cast<int>(attack * (1 + 0.5 * t));
        defence = defenceDividing(defence, 1 + 0.2 * t);
    }
    if (skills[SK_HERFAPP] && hp < maxHp / 2) {
        attack = static_cast<int>(attack * 1.5);
        defence = defenceDividing(defence, 1.2);
    }

    int px = tileOf(player.x), py = tileOf(player.y);
    bool seesPlayer = CanSee(px, py);
    if (condition == COND_DORMANT && AbilityCount(ctx, DA_SILENTROOM) == 0 && seesPlayer != (sawPlayer != 0) &&
        ctx.rng.rand(1) == 0)
        SetCondition(COND_NONE, 0);
    if (AbilityCount(ctx, DA_GHOSTCHAOS) > 0 && race == 2) SetCondition(COND_CHAOS, 9999);
    pendingHp = hp;
    sawPlayer = seesPlayer ? 1 : 0;
    bool besidePlayer = std::abs(px - tileOf(x)) <= 1 && std::abs(py - tileOf(y)) <= 1;
    if (besidePlayer && condition == COND_DORMANT && ctx.rng.rand(1) == 0) {
        SetCondition(COND_NONE, 0);
        return false; // waking costs the phase
    }
    return speedAllows(ctx);
}

} // namespace vesk
