/*
 * Builds the species table from bestiary.def, one entry per SPECIES line and in the same order as
 * SpeciesId. Species therefore indexes the table directly by id, and the static_assert catches a
 * mismatch in count.
 */
#include "actors/bestiary/bestiary.h"

#include <array>

namespace vesk {

namespace {
constexpr std::array kSpecies = {
#define SPECIES(cls, first, maxVariant, sheet, w, h, traits)                                                           \
    SpeciesDef{SpeciesId::cls, "CCharaNpc" #cls, first, maxVariant, sheet, w, h, traits},
#include "actors/bestiary/bestiary.def"
#undef SPECIES
};
static_assert(kSpecies.size() == static_cast<std::size_t>(SpeciesId::Count));
} // namespace

const SpeciesDef& Species(SpeciesId id) { return kSpecies[static_cast<std::size_t>(id)]; }

// The record ranges are inclusive: firstRecord 10 with maxVariant 2 covers records 10, 11 and 12.
const SpeciesDef* SpeciesOfRecord(int record) {
    for (const SpeciesDef& s : kSpecies)
        if (record >= s.firstRecord && record <= s.firstRecord + s.maxVariant) return &s;
    return nullptr;
}

} // namespace vesk
