#include "actors/monsters/unusual_classes.h"
#include "actors/npc_wander.h"

namespace vesk {

namespace {
constexpr int kDropOneIn = 4;
} // namespace

void CCharaNpcZasiki::OnDeath(GameContext& ctx, ActorRef killer, int) {
    awardKill(ctx, killerOf(ctx, killer));
    DropFromFloorList(ctx, *this, kDropOneIn);
    leaveFloor(ctx);
}

bool CCharaNpcZasiki::HostileChooseGoal(GameContext& ctx) {
    // It takes a room's exits only from its floor, not from the stairs.
    WanderGoal(*this, ctx, false);
    return true;
}

} // namespace vesk
