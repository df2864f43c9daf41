// What the player sees of a monster: its body from its species' sheet, the
// health bar when the equipment shows it, nothing of an invisible one.
#include "actors/player.h"
#include "support/field_game.h"
#include "support/monsters.h"

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

const std::vector<std::string> kRoom = {
    "#########", "#.......#", "#...@...#", "#.......#", "#########",
};

uint32_t rgbAt(const std::vector<uint32_t>& screen, int x, int y) {
    return screen[static_cast<std::size_t>(y * 640 + x)] & 0xFFFFFF;
}

} // namespace

TEST(MonsterDrawing, TheBodyShowsAndTheHealthBarWithTheRightEquipment) {
    FieldGame g(PL_TESSA, kRoom);
    g.frame();
    std::vector<uint32_t> empty = g.ctx().gfx->readScreen();
    CCharaNpc& m = addMonster(g, 3, 0, 6, 2);
    m.SetCondition(COND_STOP, 99); // drawn still, so the frames compare
    g.frame();
    std::vector<uint32_t> shown = g.ctx().gfx->readScreen();
    int sx = 240 + 2 * 48, sy = 240 - 8;
    int changed = 0;
    for (int y = sy - 32; y < sy + 32; ++y)
        for (int x = sx - 24; x < sx + 24; ++x) changed += rgbAt(shown, x, y) != rgbAt(empty, x, y);
    EXPECT_GT(changed, 100) << "the species' sheet is drawn";
    EXPECT_EQ(g.ctx().monsterMet[0], 1);

    m.hp = m.maxHp / 2;
    g.equip(0, true, {AA_VISIONHP});
    g.frame();
    std::vector<uint32_t> bar = g.ctx().gfx->readScreen();
    EXPECT_EQ(rgbAt(bar, sx - 20, sy + 25), 0x00FF00u) << "the health left in green";
    EXPECT_EQ(rgbAt(bar, sx + 20, sy + 25), 0xFF0000u) << "the health lost in red";
}

TEST(MonsterDrawing, AnInvisibleMonsterIsSeenOnlyWithTheRightEyes) {
    FieldGame g(PL_TESSA, kRoom);
    addMonster(g, 3, 84, 6, 2);
    g.frame();
    EXPECT_EQ(g.ctx().monsterMet[84], 0);
    g.player().seeInvisible = 1;
    g.frame();
    EXPECT_EQ(g.ctx().monsterMet[84], 1);
}

TEST(MonsterDrawing, ARowWithoutStatisticsAndANamedCharacterDrawSafely) {
    FieldGame g(PL_TESSA, kRoom);
    g.equip(0, true, {AA_VISIONHP});
    CCharaNpc& zero = addMonster(g, 3, 0, 6, 2);
    zero.maxHp = 0;
    zero.hp = 0;
    zero.pendingHp = 1;
    addMonster(g, 4, 200, 2, 2);
    g.ctx().attributeMarks = 1;
    g.frames(2); // the sanitizer build checks the bar's division and the met flags' bounds
    EXPECT_EQ(g.ctx().monsterMet[0], 1);
}
