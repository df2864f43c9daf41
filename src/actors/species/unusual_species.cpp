#include "actors/species/species_classes.h"

namespace vesk {

std::unique_ptr<CCharaNpc> MakeUnusualSpecies(GameContext&, const SpeciesDef&, int, bool, int, int) { return nullptr; }

} // namespace vesk
