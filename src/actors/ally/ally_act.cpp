#include "actors/ally/ally_steps.h"
#include "actors/melee_attack.h"
#include "actors/monsters/monster_rules.h"
#include "actors/npc.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "items/use_common.h"
#include "shell/game_context.h"
#include "story/animation.h"
#include "turn/turn.h"
#include "world/map.h"
#include "world/tiles.h"

namespace vesk {

namespace {

int tileOf(float v) { return static_cast<int>(v); }

constexpr int kBombAnimation = 41;
constexpr int kCurseAnimation = 44;

// Whom an ally fights beside it: a monster of the floor, or anyone while confused.
bool foeBeside(const CCharaNpc& ally, const CChara& t, const GameContext& ctx) {
    if (ally.condition == COND_CHAOS) return true;
    return &t != ctx.player.get() && !t.isAlly && t.GetLevel() < 100;
}

// The ally blows itself up: half its maximum hit points to everyone round it,
// and as much off its own for each of them.
void bomb(GameContext& ctx, CCharaNpc& ally) {
    std::vector<HitRecord> hits;
    int ax = tileOf(ally.x), ay = tileOf(ally.y);
    for (int d = 0; d < 8; ++d) {
        CChara* u = ActorAt(ctx, ax + kDirX[d], ay + kDirY[d]);
        if (!u || u == &ally) continue;
        int v = ally.maxHp / 2;
        if (u == ctx.player.get())
            v = QuarterRule(ctx, v, DA_BOMB, DA_BOMB25);
        else if (AllyHasSkill(*u, SK_IGNOREBOMB))
            v = 0;
        hits.emplace_back(u, hitMessage(ally, *u, v), v);
        ally.hp -= ally.maxHp / 2;
    }
    // The ally may be spent now: the turn removes it once the blast has played,
    // and it takes no further step before then.
    QueueAllyAction(ctx, ally, kSpellFrames, 3, kBombAnimation, &ally, 32, 30, std::move(hits));
}

void curse(GameContext& ctx, CCharaNpc& ally, CChara& t) {
    std::vector<HitRecord> hits;
    hits.emplace_back(&t, Format("%sは怨念を掛けた！\n%sのHPが半分になった。", ally.name, t.name), t.GetHp() / 2);
    QueueAllyAction(ctx, ally, kSpellFrames, 3, kCurseAnimation, &t, 32, 0, std::move(hits));
}

// The first foe beside the ally is blown up, cursed or struck; true when there is none.
bool fightBeside(GameContext& ctx, CCharaNpc& ally) {
    int ax = tileOf(ally.x), ay = tileOf(ally.y);
    for (int d = 0; d < 8; ++d) {
        CChara* t = ActorAt(ctx, ax + kDirX[d], ay + kDirY[d]);
        if (!t || t == &ally || !ctx.map->CanStepFrom(d, ax, ay) || !foeBeside(ally, *t, ctx)) continue;
        if (ally.skills[SK_BOMB] && ally.hp >= ally.maxHp && OneIn(ctx, 64)) {
            bomb(ctx, ally);
            return false;
        }
        if (ally.skills[SK_HERFHP] && t->GetHp() >= ally.attack && OneIn(ctx, 17)) {
            curse(ctx, ally, *t);
            return false;
        }
        ally.facing = d;
        WorldWatch watch(ctx);
        while (ally.actionsDone < ally.actionsPerTurn) {
            MeleeAttack(ally, ctx, false);
            if (watch.replaced()) return false;
            ++ally.actionsDone;
        }
        return false;
    }
    return true;
}

} // namespace

bool IsHostileMonster(const CChara& actor) { return !actor.isAlly && actor.GetLevel() <= 99; }

void QueueAllyAction(GameContext& ctx, CCharaNpc& ally, int duration, int animKind, int animation, CChara* toward,
                     int startSound, int startEffect, std::vector<HitRecord> hits) {
    ActionParams p;
    p.animKind = animKind;
    if (animation) p.animation = std::make_unique<CAnimation>(ctx, &ally, toward, animation);
    p.startSound = startSound;
    p.startEffect = startEffect;
    p.hits = std::move(hits);
    QueueAction(ctx, duration, ally, std::move(p));
}

bool CCharaNpc::AllyAct(GameContext& ctx) {
    if (forcedDirection != -1) return true; // it has just changed places with the player
    if (!fightBeside(ctx, *this)) return false;
    return AllyRangedSkills(ctx, *this) && AllySupportSkills(ctx, *this) && AllyFloorSkills(ctx, *this);
}

} // namespace vesk
