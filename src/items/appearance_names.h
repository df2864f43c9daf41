#pragma once
#include <span>
#include <string>
#include <vector>

namespace vesk {

// The looks unidentified herbs, grimoires and rods go by, before a run's
// shuffle: Shift-JIS names in their fixed order.
std::span<const char* const> herbAppearances();
std::span<const char* const> grimoireAppearances();
std::span<const char* const> rodAppearances();

} // namespace vesk
