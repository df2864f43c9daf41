// "vesk\enemy.csv", read as the game reads it at start-up.
#include "data/monster_table.h"
#include "fuzz_target.h"

#include <cstring>
#include <memory>

namespace vesk::fuzz {

void FuzzEnemyTable(std::span<const uint8_t> input) {
    auto table = std::make_unique<MonsterTable>();
    table->load(ScratchFile("enemy.csv", input));
    for (int n = -1; n <= kMonsterRows; ++n)
        Require(std::memchr(table->record(n).name, 0, sizeof MonsterRecord::name), "a species name ends in its field");
}

} // namespace vesk::fuzz
