// "vesk\skill.csv", read as the game reads it at start-up.
#include "data/monster_table.h"
#include "fuzz_target.h"

#include <cstring>
#include <memory>

namespace vesk::fuzz {

void FuzzSkillTable(std::span<const uint8_t> input) {
    auto table = std::make_unique<SkillTable>();
    table->load(ScratchFile("skill.csv", input));
    // Indices run from -1 to kSkillRows inclusive, one past each end, so record must hand back a
    // terminated record even for an index outside the table.
    for (int k = -1; k <= kSkillRows; ++k) {
        const SkillRecord& r = table->record(k);
        Require(std::memchr(r.skillName, 0, sizeof r.skillName), "a skill name ends in its field");
        Require(std::memchr(r.skillText, 0, sizeof r.skillText), "a skill text ends in its field");
    }
}

} // namespace vesk::fuzz
