/*
 * Builds the npc object for one of the unusual species by matching the species id to its class and
 * passing the creation arguments through unchanged. Any other id gives nullptr.
 */
#include "actors/species/species_classes.h"
#include "actors/species/unusual_classes.h"

namespace vesk {

namespace {

// Forwards every argument to C's constructor, so each class listed below must take exactly this
// parameter list.
template <class C>
std::unique_ptr<CCharaNpc> make(GameContext& ctx, const SpeciesDef& s, int variant, bool ally, int level, int exp) {
    return std::make_unique<C>(ctx, s, variant, ally, level, exp);
}

} // namespace

// Takes s, variant, ally, level and exp as given and does no checking of its own.
std::unique_ptr<CCharaNpc> MakeUnusualSpecies(GameContext& ctx, const SpeciesDef& s, int variant, bool ally, int level,
                                              int exp) {
    switch (s.id) {
    case SpeciesId::Iwa:
        return make<CCharaNpcIwa>(ctx, s, variant, ally, level, exp);
    case SpeciesId::Kenmun:
        return make<CCharaNpcKenmun>(ctx, s, variant, ally, level, exp);
    case SpeciesId::Keseran:
        return make<CCharaNpcKeseran>(ctx, s, variant, ally, level, exp);
    case SpeciesId::Ferrin:
        return make<CCharaNpcFerrin>(ctx, s, variant, ally, level, exp);
    case SpeciesId::Tumuji:
        return make<CCharaNpcTumuji>(ctx, s, variant, ally, level, exp);
    case SpeciesId::Kotyobo:
        return make<CCharaNpcKotyobo>(ctx, s, variant, ally, level, exp);
    case SpeciesId::Mirror:
        return make<CCharaNpcMirror>(ctx, s, variant, ally, level, exp);
    case SpeciesId::Oroti:
        return make<CCharaNpcOroti>(ctx, s, variant, ally, level, exp);
    case SpeciesId::Search:
        return make<CCharaNpcSearch>(ctx, s, variant, ally, level, exp);
    case SpeciesId::Toorima:
        return make<CCharaNpcToorima>(ctx, s, variant, ally, level, exp);
    case SpeciesId::Tree:
        return make<CCharaNpcTree>(ctx, s, variant, ally, level, exp);
    case SpeciesId::Zasiki:
        return make<CCharaNpcZasiki>(ctx, s, variant, ally, level, exp);
    case SpeciesId::Justa:
        return make<CCharaNpcJusta>(ctx, s, variant, ally, level, exp);
    // A null result means the id is not one of the species built here.
    default:
        return nullptr;
    }
}

} // namespace vesk
