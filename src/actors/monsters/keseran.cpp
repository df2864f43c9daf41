#include "actors/monsters/unusual_classes.h"

namespace vesk {

bool CCharaNpcKeseran::HostileMove(GameContext& ctx) {
    if (static_cast<int>(goalX) == static_cast<int>(x) && static_cast<int>(goalY) == static_cast<int>(y)) return true;
    if (condition == COND_SEAL) return stepTowardGoal(ctx);
    // Otherwise it drifts as a confused monster does, whatever holds it.
    int held = condition;
    condition = COND_CHAOS;
    bool stepped = stepTowardGoal(ctx);
    condition = held;
    return stepped;
}

} // namespace vesk
