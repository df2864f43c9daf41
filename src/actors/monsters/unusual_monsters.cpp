/*
 * Maps each species whose conduct goes beyond a special attack to its own class. The switch covers
 * thirteen species, and each is built through MakeAs with the same arguments it received. Any
 * other species gets null.
 */
#include "actors/monsters/monster_classes.h"
#include "actors/monsters/unusual_classes.h"

namespace vesk {

std::unique_ptr<CCharaNpc> MakeUnusualSpecies(GameContext& ctx, const SpeciesDef& s, int variant, bool ally, int level,
                                              int exp) {
    // A class declared in unusual_classes.h is built by this function only if it has a case here.
    switch (s.id) {
    case SpeciesId::Iwa:
        return MakeAs<CCharaNpcIwa>(ctx, s, variant, ally, level, exp);
    case SpeciesId::Kenmun:
        return MakeAs<CCharaNpcKenmun>(ctx, s, variant, ally, level, exp);
    case SpeciesId::Keseran:
        return MakeAs<CCharaNpcKeseran>(ctx, s, variant, ally, level, exp);
    case SpeciesId::Ferrin:
        return MakeAs<CCharaNpcFerrin>(ctx, s, variant, ally, level, exp);
    case SpeciesId::Tumuji:
        return MakeAs<CCharaNpcTumuji>(ctx, s, variant, ally, level, exp);
    case SpeciesId::Kotyobo:
        return MakeAs<CCharaNpcKotyobo>(ctx, s, variant, ally, level, exp);
    case SpeciesId::Mirror:
        return MakeAs<CCharaNpcMirror>(ctx, s, variant, ally, level, exp);
    case SpeciesId::Oroti:
        return MakeAs<CCharaNpcOroti>(ctx, s, variant, ally, level, exp);
    case SpeciesId::Search:
        return MakeAs<CCharaNpcSearch>(ctx, s, variant, ally, level, exp);
    case SpeciesId::Toorima:
        return MakeAs<CCharaNpcToorima>(ctx, s, variant, ally, level, exp);
    case SpeciesId::Tree:
        return MakeAs<CCharaNpcTree>(ctx, s, variant, ally, level, exp);
    case SpeciesId::Zasiki:
        return MakeAs<CCharaNpcZasiki>(ctx, s, variant, ally, level, exp);
    case SpeciesId::Justa:
        return MakeAs<CCharaNpcJusta>(ctx, s, variant, ally, level, exp);
    // Null is not an error here; it means the species has no class in this family.
    default:
        return nullptr;
    }
}

} // namespace vesk
