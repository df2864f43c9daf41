#pragma once
#include <optional>
#include <string>
#include <vector>

namespace vesk {

// Why the working folder cannot be the game's (it has no data folder), or
// nothing when it can. Without its data the game cannot go on.
std::optional<std::string> missingGameData();

// One line for each of the four tables that is missing, cannot be read or is
// empty, naming the file. The game still starts without them, their rows
// empty, so these are said rather than fatal.
std::vector<std::string> tableProblems();

} // namespace vesk
