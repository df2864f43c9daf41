/*
 * Applies a rod's effect to one actor. BoltTarget finds the actor a bolt from the player reaches;
 * it turns the bolt back on the player when that actor is an ally with SK_REFLECTROD. RodEffect
 * then acts on the target. Rows in kRodConditions set a condition and write nothing; the other
 * defs heal, hurt, change level, knock back or swap places, and return their message. A null
 * target does nothing.
 */
#include "actors/player.h"
#include "items/use_common.h"
#include "items/use_effects.h"
#include "shell/game_context.h"
#include "world/map.h"

#include <cstring>

namespace vesk {

namespace {

constexpr int kBoltRange = 52;
constexpr int kKnockBackRange = 52;
constexpr int kUndeadRace = 2;

struct RodCondition {
    int def, condition, turns;
};
// Each row sets its condition for the given turns; for example, def 204 sets COND_SLEEP for 10.
// The empty outcome leaves the caller to show its own line.
constexpr RodCondition kRodConditions[] = {
    {203, COND_PHANTOM, 30}, {204, COND_SLEEP, 10},   {205, COND_SEAL, 100},     {206, COND_STOP, 10},
    {207, COND_SPEEDUP, 25}, {208, COND_POWERUP, 50}, {209, COND_POWERDOWN, 50}, {210, COND_SPEEDDOWN, 25},
    {215, COND_CHAOS, 20},   {216, COND_ICE, 9999},
};

// Pushed along the player's facing until a wall or another actor stops it.
void knockBack(GameContext& ctx, CChara& target) {
    // The push follows the player's facing, so a bolt turned back on the player pushes the player
    // that way too.
    int d = ctx.player->facing & 7;
    // The target takes at most kKnockBackRange one-tile steps. It stops on the last free tile
    // before a wall, the outside or another actor, and its previous position moves with it.
    for (int i = 0; i < kKnockBackRange; ++i) {
        int nx = static_cast<int>(target.x) + kDirX[d], ny = static_cast<int>(target.y) + kDirY[d];
        int kind = ctx.map->TileAt(nx, ny);
        if (kind == TILE_WALL || kind == TILE_OUTSIDE || ActorAt(ctx, nx, ny)) break;
        target.x = target.prevX = static_cast<float>(nx);
        target.y = target.prevY = static_cast<float>(ny);
    }
    target.UpdateSight(ctx);
}

} // namespace

CChara* BoltTarget(GameContext& ctx) {
    CChara* target = FlyFromPlayer(ctx, kBoltRange).target;
    if (target && AllyHasSkill(*target, SK_REFLECTROD)) return ctx.player.get();
    return target;
}

UseOutcome RodEffect(GameContext& ctx, int def, const std::string& useLine, CChara* target) {
    if (!target) return {};
    const char* line = useLine.c_str();
    for (const RodCondition& r : kRodConditions)
        if (r.def == def) {
            target->SetCondition(r.condition, r.turns);
            return {};
        }
    switch (def) {
    case 201: {
        int amount = ctx.rng.rand(10) + 25;
        // Undead take the amount as damage instead of healing; for example, a race-2 target loses
        // 25 + rand(10) HP.
        if (target->Attributes().race == kUndeadRace) {
            HurtByPlayer(ctx, *target, amount);
            return {Format("%s\n%sは%dポイントの\nダメージを受けた。", line, target->name, amount)};
        }
        HealActor(*target, amount);
        return {Format("%s\n%sのHPが少し回復した。", line, target->name)};
    }
    case 202: {
        int amount = ctx.rng.rand(10) + 25;
        HurtByPlayer(ctx, *target, amount);
        return {Format("%s\n%sは%dポイントのダメージを受けた。", line, target->name, amount)};
    }
    case 211:
    case 212: {
        // The name changes with the level, so the old one is copied first and the message can show
        // both names.
        char before[sizeof target->name];
        std::memcpy(before, target->name, sizeof before);
        if (def == 211)
            target->LevelUp();
        else
            target->LevelDown();
        const char* pattern =
            def == 211 ? "%s\n%sはレベルが上がって、\n%sになった。" : "%s\n%sはレベルが下がって、\n%sになった。";
        return {Format(pattern, line, before, target->name)};
    }
    case 213:
        knockBack(ctx, *target);
        HurtByPlayer(ctx, *target, 5);
        return {Format("%s\n%sは5ポイントのダメージを受けた。", line, target->name)};
    case 214: {
        CCharaPlayer& p = *ctx.player;
        // A bolt turned back on the player has no one to swap with.
        if (target == &p) return {};
        std::swap(p.x, target->x);
        std::swap(p.y, target->y);
        // The previous and input positions are set to the new tiles too, so none of them still
        // points at the old spot.
        p.prevX = p.x, p.prevY = p.y, target->prevX = target->x, target->prevY = target->y;
        p.inputX = p.x, p.inputY = p.y;
        p.UpdateSight(ctx);
        target->UpdateSight(ctx);
        return {};
    }
    default:
        return {};
    }
}

} // namespace vesk
