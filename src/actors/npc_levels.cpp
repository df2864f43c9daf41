#include "actors/npc.h"
#include "data/monster_table.h"

#include <algorithm>

namespace vesk {

namespace {
constexpr int kLevelUpSound = 28;
constexpr int kMaxAllyLevel = 99;
} // namespace

void CCharaNpc::AddExperience(int v) {
    if (!isAlly) {
        LevelUp(); // any experience at all lifts a hostile monster to its next variant
        return;
    }
    allyExp += v;
    double L = allyLevel;
    int need = static_cast<int>(Table().record(Record()).allyExpFactor / 100.0 * (L * L * L / 10 + 5));
    // One level a call at most, never past the top; a row without an experience
    // factor needs nothing and never levels.
    if (need > 0 && allyExp >= need && allyLevel < kMaxAllyLevel) LevelUp();
}

void CCharaNpc::LevelUp() {
    pendingSound = kLevelUpSound;
    if (isAlly) {
        allyLevel = std::min(allyLevel + 1, kMaxAllyLevel);
        allyExp = 0;
        const MonsterRecord& rec = Table().record(Record());
        for (int k = 0; k < 4; ++k)
            if (rec.skillCode[k] >= 0 && rec.skillValue[k] <= allyLevel)
                skills[static_cast<std::size_t>(rec.skillCode[k])] = 1;
    } else {
        variant = std::min(variant + 1, maxVariant);
    }
    ApplyRecord(*this, recordBase + variant);
}

void CCharaNpc::LevelDown() {
    if (isAlly)
        allyLevel = std::max(allyLevel - 1, 1);
    else
        variant = std::max(variant - 1, 0);
    ApplyRecord(*this, recordBase + variant);
}

} // namespace vesk
