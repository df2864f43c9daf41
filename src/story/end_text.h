#pragma once
#include "actors/actor_ref.h"

#include <string>

namespace vesk {

struct GameContext;

// How a run ended, as the ranking and the death summary word it: "%sに倒される"
// with the killer's name ("？？？" when it is no longer known), or the text of a cause.
std::string EndText(const GameContext& ctx, ActorRef cause);

constexpr int kCauseSafeReturn = 12;

} // namespace vesk
