/*
 * Carries out the numbered start and end effects of queued actions. RunEffect handles codes 0, 16,
 * 11 and 12 without needing an actor. It dispatches the rest on the actor's level and on whether
 * its light matches the floor's, changing positions, the player's stats and conditions, NPC slots
 * or the floor, or starting an animation in ctx.effect. It answers false when the acting NPC
 * leaves its slot, the player is sent to another floor or the target is refused. The caller uses
 * that answer, with turn.stopAfterAction, to decide whether the next action plays in the same
 * frame.
 */
#include "actors/chara.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "shell/game_context.h"
#include "story/animation.h"
#include "story/message.h"
#include "turn/summons.h"
#include "turn/turn.h"
#include "world/dungeon.h"
#include "world/map.h"

#include <memory>
#include <utility>

namespace vesk {

namespace {

constexpr int kDropFloors = 2;

// Same light: the actor's light attribute equals the floor's effective light.
bool sameLight(const GameContext& ctx, const CChara& actor) { return actor.Attributes().light == EffectiveLight(ctx); }

// By the actor's level 0, 1, 2: with same light, otherwise.
int byLevel(int level, bool same, std::initializer_list<int> withLight, std::initializer_list<int> without) {
    // Level 1 with same light picks the second entry of withLight, which is 30 fullness in code 9;
    // a level outside the row gives 0.
    const auto& row = same ? withLight : without;
    if (level < 0 || level >= static_cast<int>(row.size())) return 0;
    return row.begin()[level];
}

void wear(GameContext& ctx, bool weapon, bool shield, int amount) {
    CCharaPlayer& p = *ctx.player;
    // Each plate ability spares its own item; the bonus is lowered by amount, so amount 3 takes 3
    // off.
    if (weapon && AbilityCount(ctx, AA_PLATE) == 0) p.adjustAttackBonus(ctx, -amount);
    if (shield && AbilityCount(ctx, DA_PLATE) == 0) p.adjustDefenceBonus(ctx, -amount);
}

// Empties the npc slot that holds the actor; the actor is gone afterwards.
void leave(GameContext& ctx, const CChara& actor) {
    // The reset destroys the actor, so callers return at once without touching it again.
    for (auto& slot : ctx.npcs)
        if (slot.get() == &actor) slot.reset();
}

bool inNpcSlot(const GameContext& ctx, const CChara* actor) {
    for (const auto& slot : ctx.npcs)
        if (actor && slot.get() == actor) return true;
    return false;
}

// The effect the game now waits for, from the actor towards whom it goes.
void animate(GameContext& ctx, const CChara& actor, const CChara* towards, int kind) {
    // Any effect already waiting is replaced and destroyed.
    ctx.effect = std::make_unique<CAnimation>(ctx, &actor, towards, kind);
}

void randomSpell(GameContext& ctx, CChara& actor, CChara& target) {
    int f = ctx.rng.rand(4);
    // Allies' levels are scaled into rows by dividing by 33: level 40 gives row 1, and level 99 or
    // more gives 3, which does nothing.
    int g = actor.isAlly ? actor.GetLevel() / 33 : actor.GetLevel();
    struct Given {
        int code, turns;
    };
    static constexpr Given kSpells[3][4] = {
        {{COND_PHANTOM, 30}, {COND_POWERUP, 50}, {COND_SPEEDUP, 25}, {COND_STUN, 5}},
        {{COND_SLEEP, 10}, {COND_POWERDOWN, 50}, {COND_CHAOS, 20}, {COND_DARK, 20}},
        {{COND_STOP, 10}, {COND_SEAL, 100}, {COND_POISON, 30}, {COND_ICE, 9999}},
    };
    if (g < 0 || g > 2) return;
    if (f < 4) {
        // Row by g, column by f: row 2, column 1 seals the target for 100 turns.
        target.SetCondition(kSpells[g][f].code, kSpells[g][f].turns);
        return;
    }
    if (g == 0) target.SetHp(ctx.player->hp + 30);
    if (g == 1) target.TakeDamage(30);
    if (g == 2) target.SetCondition(COND_SPEEDDOWN, 25);
}

} // namespace

bool RunEffect(CTurn& turn, CChara* actor, GameContext& ctx, int code, CChara* target) {
    CCharaPlayer& player = *ctx.player;
    if (code == 0 || code == 16) return true;
    if (code == 11) {
        for (auto& slot : ctx.npcs)
            if (slot && slot->condition == COND_LEAVING) slot.reset();
        return true;
    }
    if (code == 12) {
        if (ctx.npcs[0]) ctx.npcs[0]->SetHp(1);
        return true;
    }
    // Every effect below reads the actor, so without one they do nothing and still answer true.
    if (!actor) return true;
    int level = actor->GetLevel();
    bool same = sameLight(ctx, *actor);
    switch (code) {
    case 1:
        if (target) {
            std::swap(actor->x, target->x);
            std::swap(actor->y, target->y);
        }
        return true;
    case 2:
        // The player is thrown back a floor: two down, then one on.
        ctx.dungeon->floorIndex -= kDropFloors;
        ctx.dungeon->floorNumber = ctx.dungeon->floorIndex;
        ctx.dungeon->AdvanceFloor(ctx);
        // Set so that the queue stops after this action once the false answer comes back.
        turn.stopAfterAction = 1;
        return false;
    case 3:
    case 26:
        animate(ctx, *actor, target, CAnimation::kBeans);
        return true;
    case 4:
        ctx.message->pushf(MSG_PLAIN, 15, "%sは弾けた！", actor->name);
        animate(ctx, *actor, &player, CAnimation::kFlames);
        return true;
    case 5:
    case 31:
        leave(ctx, *actor);
        return false;
    case 6:
        ctx.message->pushf(MSG_PLAIN, 15, "%sは落雷を落とした！", actor->name);
        animate(ctx, *actor, target, CAnimation::kThunder);
        return true;
    case 7: {
        int amount = same ? 3 : 1;
        // Level 0 wears the weapon, 1 the shield and 2 both, by 3 each with same light or 1
        // otherwise.
        wear(ctx, level == 0 || level == 2, level == 1 || level == 2, amount);
        return true;
    }
    case 8:
        wear(ctx, false, true, same ? 7 : 5);
        return true;
    case 36:
        wear(ctx, false, true, same ? 10 : 7);
        return true;
    case 9:
        player.setFullness(player.fullness - byLevel(level, same, {15, 30, 50}, {10, 20, 30}));
        // Level 2 also lowers the maximum, by 20 with same light or 10 otherwise.
        if (level == 2) player.setMaxFullness(player.maxFullness - (same ? 20 : 10));
        return true;
    case 10:
        player.setSpirit(player.spirit - byLevel(level, same, {8, 15, 30}, {5, 10, 20}));
        return true;
    case 13:
        animate(ctx, *actor, target, CAnimation::kRodBolt);
        return true;
    case 14:
        player.SetCondition(COND_STUN, 5);
        return true;
    case 15:
        player.SetCondition(COND_DARK, 20);
        return true;
    case 17: {
        if (!inNpcSlot(ctx, target)) return false;
        // The name is copied before LevelUp so that the message can give both the old name and the
        // new one.
        char before[sizeof target->name];
        std::copy(std::begin(target->name), std::end(target->name), before);
        target->LevelUp();
        ctx.message->pushf(MSG_PLAIN, 15, "%sはレベルが上がって、\n%sになった。", before, target->name);
        // The actor leaves once the target has levelled up; the false answer tells the caller it
        // is gone.
        leave(ctx, *actor);
        return false;
    }
    case 18:
        if (!target) return true;
        // The eight neighbours are tried in kDirX/kDirY order and the first free room tile wins;
        // if there is none, the actor stays where it is.
        for (int d = 0; d < 8; ++d) {
            int tx = static_cast<int>(target->x) + kDirX[d], ty = static_cast<int>(target->y) + kDirY[d];
            if (ctx.map->TileAt(tx, ty) == TILE_ROOM && IsCellFree(ctx, actor, tx, ty)) {
                actor->x = static_cast<float>(tx);
                actor->y = static_cast<float>(ty);
                break;
            }
        }
        return true;
    case 19:
        ctx.message->pushf(MSG_PLAIN, 15, "%sは地面からの攻撃！", actor->name);
        animate(ctx, *actor, target, CAnimation::kGroundStrike);
        return true;
    case 20:
        if (level == 0) player.SetCondition(COND_PHANTOM, 30);
        if (level == 1) player.SetCondition(COND_POISON, 30);
        if (level == 2) player.SetCondition(COND_SEAL, 100);
        return true;
    case 29:
        player.SetCondition(COND_PHANTOM, 30);
        return true;
    case 21:
        if (level >= 0 && level <= 2) {
            // Higher levels give a shorter sentence: level 2 leaves 3 turns.
            static constexpr int kSentenceTurns[] = {10, 7, 3};
            player.SetCondition(COND_DEATH_SENTENCE, kSentenceTurns[level]);
        }
        return true;
    case 22:
        if (level >= 0 && level <= 2) player.SetCondition(COND_PUPPET, 1);
        return true;
    case 24:
        player.scatter(ctx, level == 0 ? 3 : 8, level == 2);
        return true;
    case 25: {
        int v = actor->pendingCounter;
        // The damage is capped at one below the current HP: 50 pending against 20 HP deals 19 and
        // leaves 1.
        if (v >= actor->GetHp()) v = actor->GetHp() - 1;
        actor->TakeDamage(v);
        if (actor->GetHp() <= 0) actor->SetHp(1);
        // Cleared so that the stored amount is spent only once.
        actor->pendingCounter = 0;
        return true;
    }
    case 27:
        // Only the player or an NPC still in a slot may be the spell's target.
        if (!target || (target != &player && !inNpcSlot(ctx, target))) return false;
        animate(ctx, *actor, target, CAnimation::kRodBolt);
        randomSpell(ctx, *actor, *target);
        return true;
    case kSummonWisp:
        Summon(ctx, *actor, code);
        return true;
    case kSummonFloorMonsters:
    case kSummonPests:
    // These three summons announce themselves with a message; the wisp summon does not.
    case kSummonMachines:
        ctx.message->push("敵が呼び寄せられた！", MSG_PLAIN, 15);
        Summon(ctx, *actor, code);
        return true;
    case 30:
        ctx.message->pushf(MSG_PLAIN, 15, "%sは爆発した！", actor->name);
        return true;
    case 32:
        player.SetCondition(COND_ICE, 9999);
        return true;
    case 33:
    case 34:
        animate(ctx, *actor, target, CAnimation::kFireBolt);
        return true;
    default:
        return true;
    }
}

} // namespace vesk
