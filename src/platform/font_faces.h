#pragma once
#include <string>
#include <string_view>

namespace vesk {

// The font file of this system that stands in for a face the game names
// (Shift-JIS); an unknown face gets the plain gothic. Empty when none is installed.
std::string fontFileFor(std::string_view face);

} // namespace vesk
