#include "actors/player.h"
#include "shell/frame.h"
#include "support/field_game.h"

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

const std::vector<std::string> kRoom = {
    "#######", //
    "#.....#", //
    "#..@..#", //
    "#.....#", //
    "#######",
};

// The 64 x 64 cell around the player's place on screen.
std::vector<uint32_t> playerCell(FieldGame& g) {
    std::vector<uint32_t> screen = g.ctx().gfx->readScreen();
    std::vector<uint32_t> cell;
    for (int y = 200; y < 264; ++y)
        for (int x = 208; x < 272; ++x) cell.push_back(screen[y * 640 + x]);
    return cell;
}

} // namespace

TEST(PlayerDrawing, EachFacingHasItsOwnRowOfTheSheet) {
    FieldGame g(PL_SABEL, kRoom);
    std::vector<std::vector<uint32_t>> seen;
    for (int d = 0; d < 8; ++d) {
        g.player().facing = d;
        g.ctx().frameCounter = 0; // the same walking frame for every facing
        draw(g.ctx());
        seen.push_back(playerCell(g));
    }
    for (int a = 0; a < 8; ++a)
        for (int b = a + 1; b < 8; ++b) EXPECT_NE(seen[a], seen[b]) << a << " and " << b;
}

TEST(PlayerDrawing, TamsinChangesFormBelowHalfHealthAfterSixteenFrames) {
    FieldGame g(PL_TAMSIN, kRoom);
    CCharaPlayer& p = g.player();
    g.ctx().frameCounter = 0;
    draw(g.ctx());
    std::vector<uint32_t> first = playerCell(g);
    p.hp = 6;
    for (int i = 0; i < 16; ++i) draw(g.ctx());
    EXPECT_EQ(p.exForm, 1);
    EXPECT_EQ(&p.bodyCells(), &p.exImages);
    g.ctx().frameCounter = 0;
    draw(g.ctx());
    EXPECT_NE(playerCell(g), first);
    // Healed to half, it changes back.
    p.hp = 7;
    for (int i = 0; i < 16; ++i) draw(g.ctx());
    EXPECT_EQ(p.exForm, 0);
}

TEST(PlayerDrawing, AStoppedPlayerStandsStillAndIsDrawnBlack) {
    FieldGame g(PL_SABEL, kRoom);
    // Stunned: the still pose in its own colours, whatever the frame.
    g.player().condition = COND_STUN;
    g.ctx().frameCounter = 0;
    draw(g.ctx());
    std::vector<uint32_t> still = playerCell(g);
    g.ctx().frameCounter = 25;
    draw(g.ctx());
    EXPECT_EQ(playerCell(g), still);
    // Stopped: the same pose, darkened to black.
    g.player().condition = COND_STOP;
    draw(g.ctx());
    std::vector<uint32_t> stopped = playerCell(g);
    auto brightness = [](uint32_t c) { return (c >> 16 & 255) + (c >> 8 & 255) + (c & 255); };
    // The floor around the body may differ by a shade of rounding; the body goes dark.
    int brighter = 0, darker = 0;
    for (std::size_t i = 0; i < still.size(); ++i) {
        brighter += brightness(stopped[i]) > brightness(still[i]) + 6;
        darker += brightness(stopped[i]) + 60 < brightness(still[i]);
    }
    EXPECT_EQ(brighter, 0);
    EXPECT_GT(darker, 300);
}
