/*
 * Expands level_curves.def three times: once into an enum of curve names, once into static_asserts
 * on each curve's length, and once into the threshold table. A fourth expansion maps each playable
 * character to its curve. A compile-time check makes sure every character received a curve.
 * Maximum-HP gains come from a separate table with one row per character.
 */
#include "actors/level_table.h"

#include "data/codes.h"

#include <array>

namespace vesk {

namespace {

// PL_ENEMY is the first code after the playable ones, so playable codes run from 0 to PL_ENEMY -
// 1.
constexpr int kPlayableCount = PL_ENEMY;

enum Curve : int {
#define VESK_LEVEL_CURVE(letter, ...) kCurve##letter,
#define VESK_CURVE_OF(pl, letter)
#include "actors/level_curves.def"
#undef VESK_LEVEL_CURVE
#undef VESK_CURVE_OF
    kCurveCount
};

// A curve with a missing or extra entry would otherwise be padded with zeros.
#define VESK_LEVEL_CURVE(letter, ...)                                                                                  \
    static_assert(std::array{__VA_ARGS__}.size() == kMaxLevel, "curve " #letter " needs one entry per level");
#define VESK_CURVE_OF(pl, letter)
#include "actors/level_curves.def"
#undef VESK_LEVEL_CURVE
#undef VESK_CURVE_OF

constexpr int kCurves[kCurveCount][kMaxLevel] = {
#define VESK_LEVEL_CURVE(letter, ...) {__VA_ARGS__},
#define VESK_CURVE_OF(pl, letter)
#include "actors/level_curves.def"
#undef VESK_LEVEL_CURVE
#undef VESK_CURVE_OF
};

// Filling with -1 first lets the static_assert below catch any character that the def file never
// assigns a curve to.
constexpr std::array<int, kPlayableCount> MakeCurveOf() {
    std::array<int, kPlayableCount> curveOf{};
    curveOf.fill(-1);
#define VESK_LEVEL_CURVE(letter, ...)
#define VESK_CURVE_OF(pl, letter) curveOf[pl] = kCurve##letter;
#include "actors/level_curves.def"
#undef VESK_LEVEL_CURVE
#undef VESK_CURVE_OF
    return curveOf;
}

constexpr std::array<int, kPlayableCount> kCurveOf = MakeCurveOf();

constexpr bool EveryCharacterHasACurve() {
    for (int curve : kCurveOf)
        if (curve < 0) return false;
    return true;
}
static_assert(EveryCharacterHasACurve());

struct HpGain {
    int amount;
    bool parityBonus; // one more on odd levels
};

// Rows are indexed by PL_ code, so their order must follow the PL_ numbering.
constexpr HpGain kHpGain[kPlayableCount] = {
    {4, true},  // PL_TESSA
    {3, true},  // PL_ORLA
    {5, true},  // PL_FARO
    {8, true},  // PL_LINDE
    {4, true},  // PL_VORRA
    {4, true},  // PL_SABEL
    {5, true},  // PL_PIA
    {5, false}, // PL_CORRA
    {5, true},  // PL_HILDE
    {3, true},  // PL_OMBRA
    {5, false}, // PL_TAMSIN
    {4, false}, // PL_WREN
    {5, true},  // PL_MIREL
    {3, true},  // PL_ROSVETH
    {1, true},  // PL_SORREL
    {8, true},  // PL_CALYX
    {4, true},  // PL_BRENNA
};

bool IsPlayable(int plCode) { return plCode >= 0 && plCode < kPlayableCount; }

} // namespace

// Level 1 reads entry 0 of the character's curve.
int LevelThreshold(int plCode, int level) {
    if (!IsPlayable(plCode) || level < 1 || level > kMaxLevel) return kUnreachableExperience;
    return kCurves[kCurveOf[plCode]][level - 1];
}

int MaxHpGain(int plCode, int newLevel) {
    if (!IsPlayable(plCode)) return 0;
    const HpGain& gain = kHpGain[plCode];
    // PL_FARO reaching level 3 gains 5 + 1 = 6. PL_CORRA, which has no parity bonus, gains 5 on
    // any level.
    return gain.amount + (gain.parityBonus && newLevel % 2 != 0 ? 1 : 0);
}

} // namespace vesk
