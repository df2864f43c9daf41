/*
 * Specials that reach several actors or the room. Each builds hit records, or one message on the
 * player, with a SpecialShow of sound, effect and animation ids, and hands them to QueueSpecial or
 * QueueOnPlayer. Damage travels in the records, while the wings' healing is applied directly
 * before queueing.
 */
#include "actors/monsters/area_attacks.h"

#include "actors/melee_attack.h"
#include "actors/monsters/monster_rules.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "items/use_common.h"
#include "shell/game_context.h"
#include "world/dungeon.h"
#include "world/map.h"

namespace vesk {

namespace {

int tileOf(float v) { return static_cast<int>(v); }

} // namespace

void CCharaNpcEnra::act(GameContext& ctx) {
    bool same = SameLight(ctx, *this);
    std::vector<HitRecord> hits;
    for (int d = 0; d < 8; ++d) {
        CChara* a = ActorAt(ctx, tileOf(x) + kDirX[d], tileOf(y) + kDirY[d]);
        if (!a) continue;
        // Under its own light the blast leaves each neighbour at 1 HP, otherwise it halves them:
        // 30 HP gives 29 or 15 damage.
        int damage = same ? a->GetHp() - 1 : a->GetHp() / 2;
        if (a == ctx.player.get())
            damage = QuarterRule(ctx, damage, DA_BOMB, DA_BOMB25);
        else if (AllyHasSkill(*a, SK_IGNOREBOMB))
            damage = 0;
        hits.emplace_back(a, hitMessage(*this, *a, damage), damage);
    }
    SpecialShow show;
    show.animation = 41;
    show.startSound = 32;
    show.startEffect = 30;
    show.endEffect = 31; // gone, without experience or a drop
    QueueSpecial(ctx, *this, show, std::move(hits));
}

bool CCharaNpcHoihoi::HostileAttack(GameContext& ctx) {
    // When the player strike routine returns false, the bomb is not tried at all.
    if (!strikePlayerBeside(ctx)) return false;
    if (SeesPlayerForSpecial(ctx, *this, ByLight(ctx, *this, 5, 8))) {
        const CChara& p = *ctx.player;
        // The blast equals the monster's own remaining hit points, reduced for the player by the
        // bomb abilities.
        int damage = QuarterRule(ctx, hp, DA_BOMB, DA_BOMB25);
        SpecialShow show;
        show.duration = 0;
        show.startSound = 32;
        show.startEffect = 4;
        show.endEffect = 5; // gone, without experience or a drop
        std::vector<HitRecord> hits;
        hits.emplace_back(&p, hitMessage(*this, p, damage), damage);
        QueueSpecial(ctx, *this, show, std::move(hits));
        // Counting the action and returning false keeps strikeAllyBeside from running after the
        // burst.
        ++actionsDone;
        return false;
    }
    return strikeAllyBeside(ctx);
}

bool CCharaNpcNue::HostileAttack(GameContext& ctx) {
    // Only as its first action of the turn.
    if (actionsDone == 0 && SeesPlayerForSpecial(ctx, *this, 5)) {
        lightning(ctx);
        ++actionsDone;
        return false;
    }
    // Allies beside it are struck only when the player strike returns true.
    return strikePlayerBeside(ctx) && strikeAllyBeside(ctx);
}

void CCharaNpcNue::lightning(GameContext& ctx) {
    const CChara& p = *ctx.player;
    // Variant 0 deals 15 and variant 2 deals 45 to every actor in the rings, and the same before
    // the player's reduction.
    int m = (variant + 1) * 15;
    std::vector<HitRecord> hits;
    int pd = QuarterRule(ctx, m, DA_THUNDER, DA_THUNDER25);
    hits.emplace_back(&p, hitMessage(*this, p, pd), pd);
    // Round the player, one step away; in its own season two steps along the eight directions as well.
    int rings = season == ctx.dungeon->season ? 2 : 1;
    for (int r = 1; r <= rings; ++r) {
        for (int d = 0; d < 8; ++d) {
            CChara* a = ActorAt(ctx, tileOf(p.x) + r * kDirX[d], tileOf(p.y) + r * kDirY[d]);
            if (!a || a == this) continue;
            int damage = AllyHasSkill(*a, SK_IGNORETHUNDER) ? 0 : m;
            hits.emplace_back(a, hitMessage(*this, *a, damage), damage);
        }
    }
    SpecialShow show;
    show.duration = 0;
    show.startSound = 35;
    show.startEffect = 6;
    QueueSpecial(ctx, *this, show, std::move(hits));
}

void CCharaNpcGokuraku::act(GameContext& ctx) {
    // Variant 1 heals 40 under its own light and 30 otherwise, to every other monster it can see;
    // the message shows the same amount.
    int h = ByLight(ctx, *this, 20, 10) + 20 * variant;
    for (auto& slot : ctx.npcs) {
        CChara* a = slot.get();
        if (a && a != this && CanSee(tileOf(a->x), tileOf(a->y))) a->SetHp(a->GetHp() + h);
    }
    SpecialShow show;
    show.animation = 43;
    QueueOnPlayer(ctx, *this, Format("%sは羽ばたいた！\n部屋の敵のHPが%d回復した。", name, h), show);
}

bool CCharaNpcOnibi::ready(GameContext& ctx) {
    int ax = tileOf(x), ay = tileOf(y);
    // A corridor tile refuses the split whatever lies around it; otherwise one steppable,
    // unoccupied neighbour is enough.
    if (ctx.map->TileAt(ax, ay) == TILE_CORRIDOR) return false;
    for (int d = 0; d < 8; ++d)
        if (ctx.map->CanStepFrom(d, ax, ay) && !ActorAt(ctx, ax + kDirX[d], ay + kDirY[d])) return true;
    return false;
}

void CCharaNpcOnibi::act(GameContext& ctx) {
    SpecialShow show;
    show.endEffect = 23; // the new wisp appears beside it
    QueueOnPlayer(ctx, *this, Format("%sは分裂した！", name), show);
}

} // namespace vesk
