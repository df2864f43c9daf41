#pragma once

namespace vesk {

constexpr int kMaxLevel = 99;
// The threshold of the last level and the answer for anything outside the
// table. Experience is not capped, so it can pass this value: whoever raises
// levels must stop at kMaxLevel itself rather than rely on the threshold.
constexpr int kUnreachableExperience = 99999999;

// The total experience at which a character (PL_ code 0..16) of `level`
// (1..99) rises to level + 1. Codes or levels outside the table answer
// kUnreachableExperience.
int LevelThreshold(int plCode, int level);

// The maximum-HP gain for reaching `newLevel`: the character's own amount,
// plus 1 when newLevel is odd unless the character gains a flat amount. A level
// loss takes away the gain of the level reached. Codes outside the table gain 0.
int MaxHpGain(int plCode, int newLevel);

} // namespace vesk
