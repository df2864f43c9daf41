/*
 * Builds the species class for a species with a special attack, and nothing for any other.
 */
#include "actors/monsters/area_attacks.h"
#include "actors/monsters/condition_attacks.h"
#include "actors/monsters/drains.h"
#include "actors/monsters/equipment_attacks.h"
#include "actors/monsters/monster_classes.h"
#include "actors/monsters/shots.h"

namespace vesk {

std::unique_ptr<CCharaNpc> MakeSpecialAttacker(GameContext& ctx, const SpeciesDef& s, int variant, bool ally, int level,
                                               int exp) {
// Each SPECIAL(X) expands to a case on SpeciesId::X that builds CCharaNpcX with the same
// arguments, so a new species needs one line here.
#define SPECIAL(cls)                                                                                                   \
    case SpeciesId::cls:                                                                                               \
        return MakeAs<CCharaNpc##cls>(ctx, s, variant, ally, level, exp);
    switch (s.id) {
        SPECIAL(Amano)
        SPECIAL(Amehuri)
        SPECIAL(Ami)
        SPECIAL(Azuki)
        SPECIAL(Basan)
        SPECIAL(Box)
        SPECIAL(Dream)
        SPECIAL(Enra)
        SPECIAL(Flash)
        SPECIAL(Fox)
        SPECIAL(Gokuraku)
        SPECIAL(Hoihoi)
        SPECIAL(Izana)
        SPECIAL(Jikitori)
        SPECIAL(Kappa)
        SPECIAL(Kappa2)
        SPECIAL(Kinoko)
        SPECIAL(Korobasi)
        SPECIAL(Kubi)
        SPECIAL(Nue)
        SPECIAL(Nure)
        SPECIAL(Onibi)
        SPECIAL(Snow)
        SPECIAL(Suna)
        SPECIAL(Tyotin)
        SPECIAL(Yorve)
    default:
        // Species with no entry get nullptr, which the caller has to check before using the
        // result.
        return nullptr;
    }
#undef SPECIAL
}

} // namespace vesk
