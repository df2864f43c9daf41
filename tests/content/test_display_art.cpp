// The built pictures of the in-dungeon display, checked against how the display cuts and draws
// them: the sizes, every cell it draws holding something, the cells it never draws left clear, an
// opaque panel whose two halves differ, and bar pieces that are solid.
#include "support/picture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vesk::test::Cell;
using vesk::test::differing;
using vesk::test::Picture;
using vesk::test::visible;
Picture load(const std::string& relative) { return vesk::test::loadPicture(relative); }

} // namespace

TEST(DisplayArt, PicturesHaveTheSizesTheDisplayCutsThemAt) {
    const struct {
        const char* file;
        int w, h;
    } cases[] = {{"vesk/charas4.tga", 320, 480},
                 {"vesk/info.tga", 288, 48},
                 {"vesk/propstr2.tga", 288, 24},
                 {"vesk/mapping.tga", 80, 11},
                 {"vesk/bar.tga", 4, 8}};
    for (const auto& c : cases) {
        const Picture p = load(c.file);
        EXPECT_EQ(p.w, c.w) << c.file;
        EXPECT_EQ(p.h, c.h) << c.file;
    }
}

TEST(DisplayArt, ThePanelIsOpaqueAndEachCharacterHalfIsItsOwn) {
    const Picture p = load("vesk/charas4.tga");
    ASSERT_EQ(p.w, 320);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) ASSERT_EQ(p.alpha(x, y), 255) << x << "," << y;
    EXPECT_GT(differing(p, {0, 0, 160, 480}, p, {160, 0, 160, 480}), 160 * 480 / 10);
    // The minimap's well stays dark, so the one-pixel marks read on it.
    for (int half = 0; half < 2; ++half)
        for (const auto& [x, y] : {std::pair{10, 360}, {80, 400}, {150, 455}})
            EXPECT_LT(p.brightness(160 * half + x, y), 24) << half << ": " << x << "," << y;
}

TEST(DisplayArt, EveryIconAndLabelTheDisplayDrawsHoldsSomething) {
    const Picture icons = load("vesk/info.tga");
    const Picture labels = load("vesk/propstr2.tga");
    ASSERT_EQ(icons.w, 288);
    ASSERT_EQ(labels.w, 288);
    // 0 attack, 1 defence, 2 fullness, 3 money, 4 hit points, 5 spirit; 12..23 the dial.
    for (int k = 0; k < 24; ++k) {
        const Cell c{24 * (k % 12), 24 * (k / 12), 24, 24};
        if (k >= 6 && k < 12)
            EXPECT_EQ(visible(icons, c), 0) << "unused icon " << k;
        else
            EXPECT_GT(visible(icons, c), 60) << "icon " << k;
    }
    for (int k = 0; k < 12; ++k) EXPECT_GT(visible(labels, {24 * k, 0, 24, 24}), 20) << "label " << k;
    // Each attribute has a medallion and a word of its own.
    for (int k = 1; k < 12; ++k) {
        EXPECT_GT(differing(labels, {24 * k, 0, 24, 24}, labels, {24 * (k - 1), 0, 24, 24}), 10) << "label " << k;
        EXPECT_GT(differing(icons, {24 * (k % 12), 24, 24, 24}, icons, {24 * ((k - 1) % 12), 24, 24, 24}), 10)
            << "medallion " << k;
    }
}

TEST(DisplayArt, MinimapMarksFillTheCellsTheDisplayDraws) {
    const Picture p = load("vesk/mapping.tga");
    ASSERT_EQ(p.w, 80);
    // Cells 0..7 are drawn (floor, stairs, two player frames, enemy, item, trap, ally); 8 and 9 never.
    for (int k = 0; k < 10; ++k) {
        const Cell small{3 * k, 0, 3, 3}, large{8 * k, 3, 8, 8};
        if (k < 8) {
            EXPECT_GE(visible(p, small), 5) << "small " << k;
            EXPECT_GE(visible(p, large), 20) << "large " << k;
        } else {
            EXPECT_EQ(visible(p, small), 0) << "small " << k;
            EXPECT_EQ(visible(p, large), 0) << "large " << k;
        }
    }
    // The player blinks between two looks, and an enemy, an item and an ally are told apart.
    EXPECT_GT(differing(p, {6, 0, 3, 3}, p, {9, 0, 3, 3}), 0);
    EXPECT_GT(differing(p, {12, 0, 3, 3}, p, {21, 0, 3, 3}), 0);
    EXPECT_GT(differing(p, {15, 0, 3, 3}, p, {21, 0, 3, 3}), 0);
}

TEST(DisplayArt, BarPiecesAreSolidColumns) {
    const Picture p = load("vesk/bar.tga");
    ASSERT_EQ(p.w, 4);
    const Cell pieces[] = {{0, 0, 1, 2}, {1, 0, 1, 4}, {2, 0, 1, 4}, {3, 0, 1, 4}};
    for (const Cell& c : pieces) EXPECT_EQ(visible(p, c), c.h) << "piece at " << c.x;
    // Experience, hit points, spirit and fullness each have a colour of their own.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) EXPECT_GT(differing(p, {a, 0, 1, 2}, p, {b, 0, 1, 2}), 0) << a << " " << b;
}
