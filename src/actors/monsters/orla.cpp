/*
 * Orla is a boss monster. Its conditions last a fifth as long and are refused while certain ones
 * hold, its attacks follow a cycle of the turn counter, and its death completes the dungeon.
 * HostileAttack builds each spell through cast, which queues one action on the player with an
 * optional bolt animation. Outside phase 1 it only strikes when the player is beside it. OnDeath
 * awards the kill, may drop an item, then empties its own slot before the dungeon is told.
 */
#include "actors/monsters/orla.h"

#include "actors/melee_attack.h"
#include "actors/monsters/monster_rules.h"
#include "actors/player.h"
#include "items/use_common.h"
#include "shell/game_context.h"
#include "story/animation.h"
#include "turn/action_queue.h"
#include "turn/turn.h"
#include "world/dungeon.h"
#include "world/map.h"

#include <cstdlib>
#include <utility>

namespace vesk {

namespace {

constexpr int kSpellSound = 6;
constexpr int kBoltKind = 11;
constexpr int kDropOneIn = 17;
constexpr int kSpellCycle = 6; // the turn counter modulo this times the spells

// While any of these is held, every new condition is refused, including a repeat of the same one.
bool holdsOff(int condition) {
    return condition == COND_STOP || condition == COND_SEAL || condition == COND_SPEEDUP ||
           condition == COND_SPEEDDOWN || condition == COND_ICE;
}

} // namespace

CCharaNpcOrla::CCharaNpcOrla(GameContext& ctx) : CCharaNpc(ctx, Species(SpeciesId::Orla), 0, false, 1, 0) {}

void CCharaNpcOrla::SetCondition(int code, int turns) {
    // This tests the condition already held, not the incoming code: while sped up, a seal is
    // ignored.
    if (holdsOff(condition)) return;
    condition = code;
    // Integer division: 12 turns give 2, and anything under 5 gives 0.
    conditionTurns = turns / 5;
}

void CCharaNpcOrla::cast(GameContext& ctx, const std::string& line, int damage, bool bolt) {
    CCharaPlayer& p = *ctx.player;
    ActionParams params;
    params.animKind = 3;
    if (bolt) params.animation = std::make_unique<CAnimation>(ctx, this, &p, kBoltKind);
    params.startSound = kSpellSound;
    params.hits.emplace_back(&p, line, damage);
    QueueAction(ctx, kSpellFrames, *this, std::move(params));
}

bool CCharaNpcOrla::HostileAttack(GameContext& ctx) {
    CCharaPlayer& p = *ctx.player;
    int ax = static_cast<int>(x), ay = static_cast<int>(y);
    bool adjacent = false;
    for (int d = 0; d < 8; ++d) {
        if (static_cast<int>(p.x) == ax + kDirX[d] && static_cast<int>(p.y) == ay + kDirY[d] &&
            ctx.map->CanStepFrom(d, ax, ay)) {
            adjacent = true;
            facing = d;
        }
    }
    auto strike = [&] {
        MeleeAttack(*this, ctx, false);
        ++actionsDone;
        return false;
    };
    // Outside phase 1 it casts nothing and strikes only an adjacent, reachable player.
    if (ctx.turn->phase != 1) return adjacent ? strike() : true;

    // With a cycle of 6, turn counts 13 and 19 give 1 and use the close gust. Every other
    // remainder tries the fan, and remainder 5 falls back to the brush.
    int t = ctx.turn->turnCount % kSpellCycle;
    // Sight is judged from the player's side: whether the player can see Orla's tile.
    bool seen = p.CanSee(ax, ay);
    if (t != 1) {
        if (Aligned(*this, p) && seen) {
            facing = DirectionTo(*this, p.x, p.y);
            // Damage is reckoned before the miss roll and zeroed on a miss, so the queued hit
            // carries nothing.
            int damage = ComputeDamage(ctx, p, true);
            bool missed = RollMiss(ctx, p, true);
            if (missed) damage = 0;
            cast(ctx,
                 missed ? Format("%sは旋術「白羽の舞」を使った！\n%sの攻撃は外れた。", name, name)
                        : Format("%sは旋術「白羽の舞」を使った！\n%sに%dポイントのダメージ。", name, p.name, damage),
                 damage, true);
        } else if (t == 5 && seen) {
            facing = DirectionTo(*this, p.x, p.y);
            // The brush needs no alignment and is never rolled for a miss. It does 60 in matching
            // light and 40 otherwise.
            int damage = SameLight(ctx, *this) ? 60 : 40;
            cast(ctx, Format("%sは記術「押し問答の筆」を使った！\n%sに%dポイントのダメージ。", name, p.name, damage),
                 damage, true);
        } else {
            return adjacent ? strike() : true;
        }
        ++actionsDone;
        return false;
    }
    // On the gust turn a player who is not beside it is left alone, and the action goes unused.
    if (!adjacent) return true;
    // One and a half times a normal blow: 30 becomes 45.
    int damage = static_cast<int>(ComputeDamage(ctx, p, true) * 1.5);
    bool missed = RollMiss(ctx, p, true);
    if (missed) damage = 0;
    cast(ctx,
         missed ? Format("%sは迅術「緑嵐の娘」を使った！\n%sの攻撃は外れた。", name, name)
                : Format("%sは迅術「緑嵐の娘」を使った！\n%sに%dポイントのダメージ。", name, p.name, damage),
         damage, false);
    ++actionsDone;
    return false;
}

void CCharaNpcOrla::OnDeath(GameContext& ctx, ActorRef killer, int) {
    awardKill(ctx, killerOf(ctx, killer));
    DropFromFloorList(ctx, *this, kDropOneIn);
    // Out of its slot first, then the dungeon is complete, then it is gone.
    std::unique_ptr<CChara> self;
    // Moving the owning pointer into self empties the slot but keeps this object alive. It is
    // destroyed only on return, after OnLastFloor.
    for (auto& slot : ctx.npcs)
        if (slot.get() == this) self = std::move(slot);
    ctx.dungeon->OnLastFloor(ctx);
}

} // namespace vesk
