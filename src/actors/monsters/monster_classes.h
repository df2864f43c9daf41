#pragma once
#include "actors/npc.h"

#include <memory>

namespace vesk {

// A monster of the species, variant and side: the species' own class where it
// replaces some of a monster's steps, a plain monster otherwise.
std::unique_ptr<CCharaNpc> MakeSpecies(GameContext& ctx, const SpeciesDef& species, int variant, bool ally,
                                       int allyLevel, int allyExp);

// A monster of class C, built as every species is.
template <class C>
std::unique_ptr<CCharaNpc> MakeAs(GameContext& ctx, const SpeciesDef& s, int variant, bool ally, int level, int exp) {
    return std::make_unique<C>(ctx, s, variant, ally, level, exp);
}

// The two families of species with their own classes; each answers null for a
// species that is not its own.
// Those whose attack step has a special action (breaths, spells, thefts, shots, summons).
std::unique_ptr<CCharaNpc> MakeSpecialAttacker(GameContext& ctx, const SpeciesDef& species, int variant, bool ally,
                                               int allyLevel, int allyExp);
// Those that go further: the rock, the disguise, the wanderer, the wall-walkers,
// the searchlight, the possessor, the mirror, the serpent, the house spirit,
// the curse at death, the judge.
std::unique_ptr<CCharaNpc> MakeUnusualSpecies(GameContext& ctx, const SpeciesDef& species, int variant, bool ally,
                                              int allyLevel, int allyExp);

} // namespace vesk
