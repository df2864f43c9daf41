/*
 * Turns a spawn id into a monster object. The id maps to a record, and the species owning that
 * record is looked up. The unusual-species builder is tried first, then the special-attacker
 * builder, then the plain constructor. Ids out of range, the nobody id, and records with no
 * species give null.
 */
#include "actors/monsters/monster_classes.h"
#include "actors/npc.h"
#include "actors/npc_marlow.h"

namespace vesk {

namespace {
constexpr int kLastSpawnId = 223;
constexpr int kShopkeeperId = 108, kNobodyId = 109, kGuardId = 110, kJudgeId = 111;
constexpr int kGuardRecord = 109, kJudgeRecord = 110; // the guard that walks through walls; the judge
} // namespace

std::unique_ptr<CCharaNpc> CreateSpeciesMonster(GameContext& ctx, int id, bool ally, int allyLevel, int allyExp) {
    if (id < 0 || id > kLastSpawnId || id == kNobodyId) return nullptr;
    // The shopkeeper keeps shop wherever it is called to, and never as an ally.
    if (id == kShopkeeperId) return std::make_unique<CCharaNpcMarlow>(ctx, 0, 0, 0);
    // The guard and judge ids each map to the record one below them; every other id is its own
    // record.
    int record = id == kGuardId ? kGuardRecord : id == kJudgeId ? kJudgeRecord : id;
    const SpeciesDef* species = SpeciesOfRecord(record);
    if (!species) return nullptr;
    // The variant is the record's offset in its species: record 45 in a species starting at 43 is
    // variant 2.
    return MakeSpecies(ctx, *species, record - species->firstRecord, ally, allyLevel, allyExp);
}

std::unique_ptr<CCharaNpc> MakeSpecies(GameContext& ctx, const SpeciesDef& species, int variant, bool ally,
                                       int allyLevel, int allyExp) {
    if (auto m = MakeUnusualSpecies(ctx, species, variant, ally, allyLevel, allyExp)) return m;
    if (auto m = MakeSpecialAttacker(ctx, species, variant, ally, allyLevel, allyExp)) return m;
    return std::make_unique<CCharaNpc>(ctx, species, variant, ally, allyLevel, allyExp);
}

} // namespace vesk
