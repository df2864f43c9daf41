/*
 * Runs the per-turn upkeep of one actor in three steps, in this order: poison or regeneration,
 * then the player's equipment effects, then the countdown of the current condition. A poisoned
 * actor loses one hit point and does not regenerate that turn. Regeneration keeps its fraction in
 * regenCarry between turns. The player alone gets the equipment effects and the condition
 * messages. When a condition expires, the code may end the actor's life, deal dream damage, or
 * simply clear the condition, and it recomputes sight afterwards.
 */
#include "actors/chara.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "shell/game_context.h"
#include "story/message.h"
#include "turn/turn.h"
#include "world/map.h"

#include <algorithm>
#include <cmath>

namespace vesk {

namespace {

// Death causes that ActorRef::cause wraps for OnDeath and for lastAttacker.
constexpr int kCausePoison = 3, kCauseSentence = 4, kCauseDream = 8, kCauseWall = 9;
// Indexed by condition - COND_DREAM_FIRST, so the dream codes must span exactly six values; the
// fourth dream (index 3) deals 20.
constexpr int kDreamDamage[] = {10, 30, 50, 20, 40, 60}; // foretold dreams 19..24

// The player gets nothing while any DA_HPSTOP is held or fullness is 0; other actors depend only
// on Regenerates().
void regenerate(GameContext& ctx, CChara& actor, CCharaPlayer* player) {
    auto n = [&](int code) { return AbilityCount(ctx, code); };
    if (player && (n(DA_HPSTOP) > 0 || player->fullness == 0)) return;
    if (!actor.Regenerates()) return;
    // Max HP is capped at 255, so the base is at most 1.7 a turn; with max HP 75 it is 0.5, one
    // hit point every second turn.
    double rate = std::min(actor.GetMaxHp(), 255) / 150.0;
    double factor = 1.0;
    // Percentages add: one DA_HEALSPEED50 plus ward 2 gives 1 + 100/100 = 2.0, so 75 max HP then
    // heals 1 a turn.
    if (player) factor = 1.0 + (50 * n(DA_HEALSPEED50) + 20 * n(DA_HEALSPEED20) + (player->ward == 2 ? 50 : 0)) / 100.0;
    // The carry is a float, the increment a double: added in double, then stored.
    actor.regenCarry = static_cast<float>(actor.regenCarry + rate * factor);
    // Only whole points reach HP; the fraction stays in the carry for the next turn.
    int whole = static_cast<int>(actor.regenCarry);
    actor.SetHp(actor.GetHp() + whole);
    actor.regenCarry -= static_cast<float>(whole);
    if (!player) return;
    // DA_HEALING adds one flat point per copy each turn, on top of the fractional regeneration.
    actor.SetHp(actor.GetHp() + n(DA_HEALING));
    // FARO gains one more point on turns whose count is a multiple of 4.
    if (player->plCode == PL_FARO && ctx.turn->turnCount % 4 == 0) actor.SetHp(actor.GetHp() + 1);
}

// Visits the actor on each of the eight surrounding tiles; empty tiles are skipped, and the centre
// is truncated to whole tiles.
template <class Fn> void forNeighbours(GameContext& ctx, const CChara& centre, Fn fn) {
    for (int d = 0; d < 8; ++d)
        if (CChara* other = ActorAt(ctx, static_cast<int>(centre.x) + kDirX[d], static_cast<int>(centre.y) + kDirY[d]))
            fn(*other);
}

void playerEquipmentUpkeep(GameContext& ctx, CCharaPlayer& player) {
    auto n = [&](int code) { return AbilityCount(ctx, code); };
    int tx = static_cast<int>(player.x), ty = static_cast<int>(player.y);
    // Standing in a wall costs an eighth of max HP each turn, truncated after subtraction: 100 of
    // 100 max becomes 87.
    if (ctx.map->TileAt(tx, ty) == TILE_WALL && n(AA_IGNOREKABEDAMAGE) == 0) {
        player.SetHp(static_cast<int>(player.GetHp() - player.GetMaxHp() * 0.125));
        if (player.GetHp() <= 0) {
            // The wall is recorded as the cause both in OnDeath and in lastAttacker.
            player.OnDeath(ctx, ActorRef::cause(kCauseWall), 1);
            player.lastAttacker = ActorRef::cause(kCauseWall);
        }
    }
    // One point of spirit goes every fourth turn, however many copies are held.
    if (n(DA_SPEEDUPPOWERDOWN) > 0 && ctx.turn->turnCount % 4 == 0) player.setSpirit(player.spirit - 1);
    if (n(AA_ROOMATTACK) > 0)
        forNeighbours(ctx, player, [](CChara& a) {
            // Wakes dormant or sleeping neighbours; other conditions are left alone.
            if (a.condition == COND_DORMANT || a.condition == COND_SLEEP) a.SetCondition(COND_NONE, 0);
        });
    if (n(DA_FROZEN) > 0)
        forNeighbours(ctx, player, [&](CChara& a) {
            // Each neighbour gets its own 1-in-16 draw every turn.
            if (ctx.rng.rand(16) == 0) a.SetCondition(COND_ICE, 9999);
        });
}

} // namespace

void TurnUpkeep(GameContext& ctx, CChara& actor) {
    // The player is recognised by serial, not by identity of the object.
    auto* player = actor.serial == ctx.player->serial ? ctx.player.get() : nullptr;
    if (actor.condition == COND_POISON) {
        actor.SetHp(actor.GetHp() - 1);
        if (actor.GetHp() <= 0) {
            // Poison never kills anyone but the player.
            if (player)
                actor.OnDeath(ctx, ActorRef::cause(kCausePoison), 1);
            else
                actor.SetHp(1);
        }
    } else {
        regenerate(ctx, actor, player);
    }
    if (player) playerEquipmentUpkeep(ctx, *player);

    // A condition set for n turns expires on the n-th upkeep: 3 becomes 2, then 1, then 0 and
    // ends. A count already at 0 ends on the next upkeep.
    if (actor.condition == COND_NONE) return;
    if (actor.conditionTurns > 0) --actor.conditionTurns;
    if (actor.conditionTurns >= 1) return;
    int code = actor.condition;
    // The condition is cleared before OnDeath, so the death code sees no pending sentence.
    if (code == COND_DEATH_SENTENCE) {
        actor.condition = COND_NONE;
        actor.OnDeath(ctx, ActorRef::cause(kCauseSentence), 1);
        return;
    }
    // On a lethal dream the actor dies and returns early, keeping the dream condition.
    if (code >= COND_DREAM_FIRST && code <= COND_DREAM_LAST) {
        int v = kDreamDamage[code - COND_DREAM_FIRST];
        actor.TakeDamage(v);
        if (player)
            ctx.message->pushf(MSG_PLAIN, 15, "%sを予知された夢が襲う！\n%dのダメージを受けた。", actor.name, v);
        if (actor.GetHp() <= 0) {
            actor.OnDeath(ctx, ActorRef::cause(kCauseDream), 1);
            return;
        }
    } else if (player) {
        ctx.message->push("普通の状態に戻った。", MSG_PLAIN, 15);
    }
    // Sight is recomputed only after the condition is cleared.
    actor.condition = COND_NONE;
    actor.UpdateSight(ctx);
}

} // namespace vesk
