/*
 * Applies the effects of drinking herb rows 400 to 421. It also provides WarpActor, which moves an
 * actor onto a random free room tile. HerbEffect adds 5 fullness on every call, whatever the row,
 * before dispatching and returning that row's message; rows with nothing to say give an empty
 * outcome. Warping gives up after 1000 random tiles, so it can fail.
 */
#include "actors/player.h"
#include "items/abilities.h"
#include "items/use_common.h"
#include "items/use_effects.h"
#include "shell/game_context.h"
#include "turn/turn.h"
#include "world/dungeon.h"
#include "world/map.h"
#include "world/trap.h"

namespace vesk {

namespace {

constexpr int kTimeLimitTurns = 1200;
constexpr int kWarpTries = 1000;
constexpr const char* kDirectionNames[8] = {"東", "南東", "南", "南西", "西", "北西", "北", "北東"};

// Fills the row's pattern with the use line as its only argument.
UseOutcome say(const std::string& useLine, const char* line) { return {Format(line, useLine.c_str())}; }

// A random room tile nobody stands on; false when none came up.
bool randomFreeRoomTile(GameContext& ctx, const CChara& self, int& x, int& y) {
    for (int i = 0; i < kWarpTries; ++i) {
        int tx = ctx.rng.rand(kMapWidth - 1), ty = ctx.rng.rand(kMapHeight - 1);
        // A tile counts only when it is room floor and IsCellFree allows the actor itself to stand
        // there.
        if (ctx.map->TileAt(tx, ty) == TILE_ROOM && IsCellFree(ctx, &self, tx, ty)) {
            x = tx, y = ty;
            return true;
        }
    }
    return false;
}

} // namespace

// Moves the actor to a random free room tile; false when none came up.
bool WarpActor(GameContext& ctx, CChara& actor) {
    int x = 0, y = 0;
    if (!randomFreeRoomTile(ctx, actor, x, y)) return false;
    // The previous position is set to the target as well, and sight is then recomputed from the
    // new tile.
    actor.x = actor.prevX = static_cast<float>(x);
    actor.y = actor.prevY = static_cast<float>(y);
    actor.UpdateSight(ctx);
    return true;
}

UseOutcome HerbEffect(GameContext& ctx, int def, const std::string& useLine) {
    CCharaPlayer& p = *ctx.player;
    p.setFullness(p.fullness + 5);
    const char* me = p.name;
    switch (def) {
    case 400:
        return say(useLine, "%s\n何も起こらなかった。");
    case 401:
        p.SetCondition(COND_NONE, 0);
        return say(useLine, "%s\n全ての状態異常を回復した。");
    case 402:
        p.SetCondition(COND_CHAOS, 20);
        return say(useLine, "%s\n混乱状態になった。");
    case 403:
        // Blindness is cured only when it is the current condition; any other condition stays.
        if (p.condition == COND_DARK) p.SetCondition(COND_NONE, 0);
        // Every trap in use is revealed, wherever it lies.
        for (TrapSlot& t : ctx.traps->slots)
            if (t.inUse) t.revealed = 1;
        p.seeInvisible = 1;
        return say(useLine, "%s\n見えないものが見えるようになった。");
    case 404:
        p.SetCondition(COND_DARK, 20);
        p.seeInvisible = 0;
        // Sight is recomputed right after see-invisible is cleared.
        p.UpdateSight(ctx);
        return say(useLine, "%s\n目が見えなくなった。");
    case 405:
        // A fixed map blocks the warp before any tile is tried, and a warp that finds no tile
        // shows the same message.
        if (ctx.dungeon->MapKind() == kFixedMapKind || !WarpActor(ctx, p))
            return say(useLine, "%s\nしかし、不思議な力にかき消された。");
        // The pending input position is moved to the new tile.
        p.inputX = p.x, p.inputY = p.y;
        return say(useLine, "%s\nワープした。");
    case 406:
        p.SetCondition(COND_SPEEDUP, 25);
        return say(useLine, "%s\n速く動けるようになった。");
    case 407:
        p.setMaxFullness(p.maxFullness + 10);
        return say(useLine, "%s\n最大満腹度が上がった。");
    case 408:
        p.setMaxFullness(p.maxFullness - 10);
        return say(useLine, "%s\n最大満腹度が下がった。");
    case 409:
        if (p.plCode == PL_SORREL) return say(useLine, "%s\nしかし何も起こらなかった。");
        // At full HP the maximum grows by 1 instead of healing. Otherwise 30 is restored, or 60
        // when DA_HEALITEMX2 is carried, however many copies there are.
        if (p.hp == p.maxHp) {
            p.maxHp += 1;
            p.hp = p.maxHp;
            return say(useLine, "%s\n最大HPが1上がった。");
        }
        p.SetHp(p.hp + 30);
        if (AbilityCount(ctx, DA_HEALITEMX2) > 0) p.SetHp(p.hp + 30);
        return say(useLine, "%s\nHPが少し回復した。");
    case 410:
        // The cause is recorded before the damage, so it is already in place if the 30 damage is
        // fatal.
        p.lastAttacker = ActorRef::cause(11);
        p.TakeDamage(30);
        p.setSpirit(p.spirit - 5);
        return say(useLine, "%s\n厄くなった。");
    case 411:
        p.setSpirit(p.spirit + 25);
        return say(useLine, "%s\n霊力が25上がった。");
    case 412:
        return say(useLine, "%s\nこれは飲んでも意味が無い。");
    case 413: {
        CChara* target = BoltTarget(ctx);
        // With no target, or a burning one, the herb is spent with an empty outcome.
        if (!target || target->burning) return {};
        int damage = ctx.rng.rand(30) + 60;
        HurtByPlayer(ctx, *target, damage);
        return {Format("%s\n%sは%dポイントのダメージを受けた。", useLine.c_str(), target->name, damage)};
    }
    case 414:
        if (p.plCode == PL_SORREL) return say(useLine, "%s\nしかし何も起こらなかった。");
        if (p.hp == p.maxHp) {
            p.maxHp += 2;
            p.hp = p.maxHp;
            return say(useLine, "%s\n最大HPが2上がった。");
        }
        p.hp = p.maxHp;
        return say(useLine, "%s\nHPが全回復した。");
    case 415:
        p.LevelUp();
        return {Format("%s\n%sはレベルが上がった！", useLine.c_str(), me)};
    case 416:
        p.LevelDown();
        return {Format("%s\n%sはレベルが下がった。", useLine.c_str(), me)};
    case 417:
        while (p.level > 1) p.LevelDown();
        p.maxHp = 1; // the hit points the last level-down left stay as they are
        return {Format("%s\n%sはレベルが1になった。", useLine.c_str(), me)};
    case 418:
        p.SetCondition(COND_POISON, 30);
        return {Format("%s\n%sは毒状態になった。", useLine.c_str(), me)};
    case 419:
        // Turns left are 1200 minus the turn count; at turn 200 it shows 1000.
        return {Format("%s\nあと%dターンで不思議な力が働く。", useLine.c_str(), kTimeLimitTurns - ctx.turn->turnCount)};
    case 420:
        p.setSpirit(50);
        return {Format("%s\n%sは精神が落ち着いた。", useLine.c_str(), me)};
    case 421: {
        auto [sx, sy] = ctx.map->FindStairs();
        // A negative x means no stairs were found, so nothing is shown.
        if (sx < 0) return {};
        // The direction is masked to 0..7, so it always indexes one of the eight names.
        return {Format("%s\n階段は%sの方向に見える。", useLine.c_str(), kDirectionNames[DirectionTo(p, sx, sy) & 7])};
    }
    default:
        return {};
    }
}

} // namespace vesk
