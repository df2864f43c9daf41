#pragma once
#include <algorithm>

namespace vesk {

// The tables' numbers are held at load to the ranges the rules can use, so
// that every sum the rules later make of them stays inside an int: a row that
// says more than a range holds is read as the range's end. Every row the game
// ships lies inside them (content/tables/monsters.md and items.md list them).
struct NumberRange {
    int low, high;
    constexpr int clamp(int v) const { return std::clamp(v, low, high); }
};

// The monster table.
inline constexpr NumberRange kMonsterHpRange{0, 99'999};
inline constexpr NumberRange kMonsterAttackRange{0, 9'999};
inline constexpr NumberRange kMonsterDefenceRange{0, 100}; // per cent of the damage taken away
inline constexpr NumberRange kMonsterExpRange{0, 99'999};
inline constexpr NumberRange kMonsterSpeedRange{0, 3};      // 0 moves every second turn; skills give at most 3
inline constexpr NumberRange kMonsterActionsRange{0, 4};    // skills give at most 4
inline constexpr NumberRange kAllyGrowthRange{0, 1'000};    // per cent, for hit points, attack and defence
inline constexpr NumberRange kAllyExpFactorRange{0, 1'000}; // per cent; 0 never levels

// The item table.
inline constexpr NumberRange kItemBaseRange{0, 999}; // attack, defence, required level or capacity
inline constexpr NumberRange kItemSlotsRange{0, 8};
inline constexpr NumberRange kItemPriceRange{0, 999'999}; // the most money the player can hold

} // namespace vesk
