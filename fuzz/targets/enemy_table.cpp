// "vesk\enemy.csv", read as the game reads it at start-up: every row's numbers
// must lie in the ranges the rules can sum without overflow.
#include "data/monster_table.h"
#include "data/table_limits.h"
#include "fuzz_target.h"

#include <cstring>
#include <memory>

namespace vesk::fuzz {

namespace {
bool inside(const NumberRange& range, int v) { return v >= range.low && v <= range.high; }
} // namespace

void FuzzEnemyTable(std::span<const uint8_t> input) {
    auto table = std::make_unique<MonsterTable>();
    table->load(ScratchFile("enemy.csv", input));
    for (int n = -1; n <= kMonsterRows; ++n) {
        const MonsterRecord& r = table->record(n);
        Require(std::memchr(r.name, 0, sizeof r.name), "a species name ends in its field");
        Require(inside(kMonsterHpRange, r.hpBase) && inside(kMonsterAttackRange, r.attackBase) &&
                    inside(kMonsterDefenceRange, r.defenceBase) && inside(kMonsterExpRange, r.expBase) &&
                    inside(kMonsterSpeedRange, r.speedBase) && inside(kMonsterActionsRange, r.actionsBase),
                "a species' statistics lie in their ranges");
        Require(inside(kAllyGrowthRange, r.growthHp) && inside(kAllyGrowthRange, r.growthAttack) &&
                    inside(kAllyGrowthRange, r.growthDefence) && inside(kAllyExpFactorRange, r.allyExpFactor),
                "a species' growth as an ally lies in its ranges");
    }
}

} // namespace vesk::fuzz
