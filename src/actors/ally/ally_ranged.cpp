#include "actors/ally/ally_steps.h"
#include "actors/melee_attack.h"
#include "actors/monsters/monster_rules.h"
#include "actors/npc.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "items/use_common.h"
#include "shell/game_context.h"
#include "world/map.h"
#include "world/tiles.h"

namespace vesk {

namespace {

int tileOf(float v) { return static_cast<int>(v); }

// The first hostile monster in slot order that stands in line and in sight.
CChara* aimedTarget(GameContext& ctx, const CCharaNpc& ally) {
    for (auto& slot : ctx.npcs) {
        if (!slot || !IsHostileMonster(*slot)) continue;
        if (Aligned(ally, *slot) && ally.CanSee(tileOf(slot->x), tileOf(slot->y))) return slot.get();
    }
    return nullptr;
}

// The last hostile monster in slot order that shares the ally's room.
CChara* roomTarget(GameContext& ctx, const CCharaNpc& ally) {
    CChara* found = nullptr;
    for (auto& slot : ctx.npcs)
        if (slot && IsHostileMonster(*slot) && ctx.map->SameRoom(ally, *slot)) found = slot.get();
    return found;
}

// Whoever stands first on the line from the ally toward the target.
CChara& rayToward(GameContext& ctx, const CCharaNpc& ally, CChara& target) {
    CChara* hit = RayHit(ctx, ally, DirectionTo(ally, target.x, target.y));
    return hit ? *hit : target;
}

// A blow measured as a strike is, and rolled for a miss after.
HitRecord aimedBlow(GameContext& ctx, CCharaNpc& ally, CChara& hit) {
    int damage = ally.ComputeDamage(ctx, hit, true);
    if (ally.RollMiss(ctx, hit, true)) return HitRecord(&hit, missMessage(ally), 0);
    return HitRecord(&hit, hitMessage(ally, hit, damage), damage);
}

// What fire or thunder does to whom: the player's equipment takes a quarter off
// per count (never below nothing) or all of it, and allies may ignore it.
int elementalDamage(const GameContext& ctx, const CChara& hit, int v, int whole, int quarter, int ignoreSkill) {
    if (&hit == ctx.player.get()) return QuarterRule(ctx, v, whole, quarter);
    return AllyHasSkill(hit, ignoreSkill) ? 0 : v;
}

std::vector<HitRecord> oneBlow(HitRecord hit) {
    std::vector<HitRecord> hits;
    hits.push_back(hit);
    return hits;
}

std::vector<HitRecord> thunderBlows(GameContext& ctx, CCharaNpc& ally, CChara& target) {
    int v = (ally.variant + 1) * 15;
    auto blow = [&](CChara& on) {
        int d = elementalDamage(ctx, on, v, DA_THUNDER, DA_THUNDER25, SK_IGNORETHUNDER);
        return HitRecord(&on, hitMessage(ally, on, d), d);
    };
    std::vector<HitRecord> hits;
    hits.push_back(blow(target));
    for (int d = 0; d < 8; ++d) {
        CChara* a = ActorAt(ctx, tileOf(target.x) + kDirX[d], tileOf(target.y) + kDirY[d]);
        if (a && a != &ally && a != &target) hits.push_back(blow(*a));
    }
    return hits;
}

// Tries the ranged skills in their order; true when none of them acted.
bool tryRanged(GameContext& ctx, CCharaNpc& ally) {
    auto queue = [&](int animKind, int startSound, int startEffect, std::vector<HitRecord> hits) {
        QueueAllyAction(ctx, ally, 0, animKind, 0, nullptr, startSound, startEffect, std::move(hits));
        return false;
    };
    if (ally.skills[SK_SHOOT]) {
        if (CChara* t = aimedTarget(ctx, ally))
            return queue(2, 0, 3, oneBlow(aimedBlow(ctx, ally, rayToward(ctx, ally, *t))));
    }
    if (ally.skills[SK_ROOMATK]) {
        if (CChara* t = roomTarget(ctx, ally)) return queue(3, 5, 3, oneBlow(aimedBlow(ctx, ally, *t)));
    }
    if (ally.skills[SK_FIRE]) {
        if (CChara* t = aimedTarget(ctx, ally)) {
            CChara& hit = rayToward(ctx, ally, *t);
            int v = elementalDamage(ctx, hit, (ally.allyLevel / 5 + 2) * 5, DA_FIRE, DA_FIRE25, SK_IGNOREFIRE);
            return queue(2, 0, 34, oneBlow(HitRecord(&hit, hitMessage(ally, hit, v), v)));
        }
    }
    if (ally.skills[SK_THUNDER]) {
        if (CChara* t = roomTarget(ctx, ally)) return queue(3, 35, 6, thunderBlows(ctx, ally, *t));
    }
    if (ally.skills[SK_ATKMAGIC] || ally.skills[SK_8MAGIC]) {
        if (CChara* t = aimedTarget(ctx, ally)) {
            CChara& hit = rayToward(ctx, ally, *t);
            int v = ally.skills[SK_8MAGIC] ? ally.allyLevel * 2 : ally.allyLevel;
            return queue(3, 0, 13, oneBlow(HitRecord(&hit, hitMessage(ally, hit, v), v)));
        }
    }
    if (ally.skills[SK_RODMAGIC]) {
        if (CChara* t = aimedTarget(ctx, ally)) {
            CChara& hit = rayToward(ctx, ally, *t);
            return queue(3, 0, 27,
                         oneBlow(HitRecord(&hit, Format("%sは%sに\n不思議な光を放った。", ally.name, hit.name), 0)));
        }
    }
    if (ally.skills[SK_ROOMMAGIC]) {
        if (CChara* t = roomTarget(ctx, ally)) {
            int v = ally.allyLevel;
            return queue(3, 5, 13, oneBlow(HitRecord(t, hitMessage(ally, *t, v), v)));
        }
    }
    return true;
}

} // namespace

bool AllyRangedSkills(GameContext& ctx, CCharaNpc& ally) {
    // Only from a room, and never confused or sealed.
    if (ally.narrowSight != 0 || ally.condition == COND_CHAOS || ally.condition == COND_SEAL) return true;
    if (tryRanged(ctx, ally)) return true;
    ++ally.actionsDone;
    return false;
}

} // namespace vesk
