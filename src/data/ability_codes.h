#pragma once

namespace vesk {

// Ability codes (rows of ability.csv) that the rules test by name.
constexpr int DA_NEARSTAIR = 284;
constexpr int DA_PLUSSTAIR = 285;
constexpr int DA_BIGROOM = 321;

} // namespace vesk
