#pragma once
#include "platform/files.h"

#include <string>

namespace vesk {

struct GameContext;

// The developer's state dump: floor, actors, player, items (Shift-JIS text).
std::string buildStateDump(const GameContext& ctx);

// Writes the dump to file ("vesk.log" for the L key), followed by one zero byte.
files::WriteOutcome writeStateDump(const GameContext& ctx, const char* file = "vesk.log");

} // namespace vesk
