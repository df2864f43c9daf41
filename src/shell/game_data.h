#pragma once
#include <optional>
#include <string>
#include <vector>

namespace vesk {

// Why the game cannot start from its folders (no data folder where it
// looked: the message names every folder tried and how to point the game at
// its data), or nothing when it can. Without its data the game cannot go on.
std::optional<std::string> missingGameData();

// One line for each of the four tables that is missing, cannot be read or is
// empty, naming the file. The game still starts without them, their rows
// empty, so these are said rather than fatal.
std::vector<std::string> tableProblems();

} // namespace vesk
