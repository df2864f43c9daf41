#include "actors/kill_award.h"
#include "actors/monsters/unusual_classes.h"
#include "actors/player.h"
#include "shell/game_context.h"
#include "world/map.h"

#include <cstdlib>

namespace vesk {

namespace {

constexpr int kRevivedRecord = 118; // what a guard of the second variant gets up as
constexpr int kGuardDropOneIn = 17;
constexpr int kSightReach = 2;

// Onto any free tile of the floor from the second variant on; before that,
// anywhere but into a wall, and past wall corners too.
bool wallWalkerCanStep(const CCharaNpc& m, const GameContext& ctx, int d) {
    d &= 7;
    int tx = static_cast<int>(m.x) + kDirX[d], ty = static_cast<int>(m.y) + kDirY[d];
    if (tx < 0 || ty < 0 || tx >= kMapWidth || ty >= kMapHeight) return false;
    if (!IsCellFree(ctx, &m, tx, ty)) return false;
    return m.variant >= 1 || ctx.map->TileAt(tx, ty) != TILE_WALL;
}

} // namespace

bool CCharaNpcFerrin::CanStep(const GameContext& ctx, int d) const { return wallWalkerCanStep(*this, ctx, d); }

void CCharaNpcFerrin::OnDeath(GameContext& ctx, ActorRef killer, int) {
    CChara* who = killer.get(ctx);
    if (who == ctx.player.get())
        AwardPlayerKill(ctx, *this);
    else if (who)
        AwardLevelUpKill(ctx, *this, *who);
    DropFromFloorList(ctx, *this, kGuardDropOneIn);
    if (GetLevel() != 1) {
        leaveFloor(ctx);
        return;
    }
    PlaceOnFloor(ctx);
    ApplyRecord(*this, kRevivedRecord);
}

bool CCharaNpcTumuji::CanSee(int tx, int ty) const {
    if (variant >= 1) return true;
    if (narrowSight)
        return std::abs(tx - static_cast<int>(x)) <= kSightReach && std::abs(ty - static_cast<int>(y)) <= kSightReach;
    return CChara::CanSee(tx, ty);
}

bool CCharaNpcTumuji::CanStep(const GameContext& ctx, int d) const { return wallWalkerCanStep(*this, ctx, d); }

} // namespace vesk
