#pragma once

namespace vesk {

// Traits a species is born with.
enum SpeciesTrait : unsigned {
    kAwake = 1,     // never starts dormant
    kBurning = 2,   // items thrown at it burn up
    kInvisible = 4, // seen only by a player who sees invisible monsters
    kOneLook = 8,   // one row of three cells serves every variant
    kStone = 16,    // does not get its hit points back by itself
    kEvasive = 32,  // a hostile one is missed twice as often
};

enum class SpeciesId : int {
#define SPECIES(cls, first, maxVariant, sheet, w, h, traits) cls,
#include "actors/bestiary/bestiary.def"
#undef SPECIES
    Count
};

// One species: which monster-table rows it uses and how its sheet is cut.
struct SpeciesDef {
    SpeciesId id;
    const char* className;
    int firstRecord;
    int maxVariant;
    const char* sheet; // under vesk\ in the game folder
    int cellW, cellH;
    unsigned traits;

    bool has(SpeciesTrait t) const { return (traits & t) != 0; }
    int across() const { return has(kOneLook) ? 3 : (maxVariant + 1) * 3; }
    int cells() const { return across() * 4; }
};

const SpeciesDef& Species(SpeciesId id);
// The species whose block of rows holds the record; null for none (outside 0..224).
const SpeciesDef* SpeciesOfRecord(int record);

constexpr int kBossRecord = 224;

} // namespace vesk
