// The title's pictures, the pad configuration's diagram and the ending's slides, checked against
// where and how the game draws them: entries under the cursor's stops, flyers that spin inside their
// square, boxes at the points where the assigned numbers are written, slides that stay on the screen
// however they are turned.
#include <gtest/gtest.h>

#include "support/picture.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

using vesk::test::Cell;
using vesk::test::differing;
using vesk::test::Picture;
using vesk::test::visible;
Picture load(const std::string& file) { return vesk::test::loadPicture("vesk/" + file); }

// The cursor stops: centred on x = 208 + 74 k, y = 360, for quit, continue, new game, pad.
constexpr int kEntryX = 208, kEntryStep = 74, kEntryY = 360;

std::string flyerName(int k) {
    char name[32];
    std::snprintf(name, sizeof name, "pics/%02d.tga", k);
    return name;
}

// How far an opaque run reaches either side of x on row y.
int opaqueHalfWidth(const Picture& p, int x, int y) {
    int d = 0;
    while (x - d - 1 >= 0 && x + d + 1 < p.w && p.alpha(x - d - 1, y) >= 128 && p.alpha(x + d + 1, y) >= 128) {
        ++d;
    }
    return d;
}

} // namespace

TEST(TitleArt, ScreensAreTheSizeOfTheWindow) {
    for (const char* file : {"title.png", "keyconfig.tga"}) {
        const Picture p = load(file);
        EXPECT_EQ(p.w, 640) << file;
        EXPECT_EQ(p.h, 480) << file;
    }
}

// The entries are drawn into the title; the cursor is drawn over the one chosen. Each stop must
// show a whole entry with its word, and nothing must join two entries.
TEST(TitleArt, EveryCursorStopShowsAnEntryAndTheCursorFramesIt) {
    const Picture title = load("title.png");
    const Picture cursor = load("titlecur.png");
    ASSERT_EQ(title.w, 640);
    ASSERT_GT(cursor.w, 0);
    int plateHalf = 0;
    for (int k = 0; k < 4; ++k) {
        const int x = kEntryX + kEntryStep * k;
        EXPECT_EQ(title.alpha(x, kEntryY), 255) << "entry " << k;
        const int half = opaqueHalfWidth(title, x, kEntryY);
        EXPECT_GE(half, 20) << "entry " << k << " is too narrow for a word";
        plateHalf = std::max(plateHalf, half);
        // A word: light letters on the entry's dark body, both within the middle of the entry.
        int light = 0, dark = 0;
        for (int y = kEntryY - 8; y <= kEntryY + 8; ++y) {
            for (int dx = -20; dx <= 20; ++dx) {
                light += title.brightness(x + dx, y) > 200;
                dark += title.brightness(x + dx, y) < 90;
            }
        }
        EXPECT_GT(light, 20) << "entry " << k << " shows no word";
        EXPECT_GT(dark, 20) << "entry " << k << " has no body under its word";
        if (k < 3) {
            EXPECT_LT(title.alpha(x + kEntryStep / 2, kEntryY), 64) << "entries " << k << " and " << k + 1 << " join";
        }
    }
    // The game centres the cursor on the stop: clear in its middle so the word shows, its frame
    // wider than the entry but short of the neighbouring entries.
    EXPECT_EQ(cursor.alpha(cursor.w / 2, cursor.h / 2), 0);
    int left = -1;
    for (int x = 0; x < cursor.w && left < 0; ++x) {
        if (cursor.alpha(x, cursor.h / 2) >= 128) {
            left = x;
        }
    }
    ASSERT_GE(left, 0) << "the cursor has no frame at its sides";
    const int reach = cursor.w / 2 - left;
    EXPECT_GT(reach, plateHalf) << "the cursor's frame lies inside the entry";
    EXPECT_LT(reach, kEntryStep - plateHalf) << "the cursor's frame covers the next entry";
}

// The flyers rise from below and are drawn under the title, so its middle must let them show.
TEST(TitleArt, TitleLeavesItsMiddleClearForTheFlyers) {
    const Picture title = load("title.png");
    ASSERT_EQ(title.w, 640);
    int covered = 0;
    for (int y = 220; y < 330; ++y) {
        for (int x = 100; x < 540; ++x) {
            covered += title.alpha(x, y) > 64;
        }
    }
    EXPECT_EQ(covered, 0);
    EXPECT_GT(visible(title, Cell{100, 60, 440, 160}), 10000) << "no name at the top";
}

// Each flyer is a square texture spun about its middle: clear corners, something to see, and no
// two alike.
TEST(TitleArt, SeventyThreeFlyersEachTheirOwn) {
    std::vector<Picture> flyers;
    for (int k = 1; k <= 73; ++k) {
        flyers.push_back(load(flyerName(k)));
        const Picture& p = flyers.back();
        ASSERT_GT(p.w, 0) << flyerName(k);
        EXPECT_EQ(p.w, p.h) << flyerName(k);
        const Cell all{0, 0, p.w, p.h};
        EXPECT_TRUE(vesk::test::cornersClear(p, all)) << flyerName(k);
        EXPECT_GT(visible(p, all), p.w * p.h / 20) << flyerName(k) << " shows almost nothing";
    }
    for (std::size_t a = 0; a < flyers.size(); ++a) {
        for (std::size_t b = 0; b < a; ++b) {
            if (flyers[a].w != flyers[b].w) {
                continue;
            }
            const Cell all{0, 0, flyers[a].w, flyers[a].h};
            EXPECT_GT(differing(flyers[a], all, flyers[b], all), 60)
                << flyerName(int(b) + 1) << " and " << flyerName(int(a) + 1) << " look the same";
        }
    }
}

// The game writes the assigned pad buttons' numbers (main font, 16 pixels) with their top left at
// these points, in red or faint black, and its request in black centred at (320, 64).
TEST(TitleArt, PadDiagramGivesEveryNumberALightBoxBesideItsLabel) {
    const Picture pad = load("keyconfig.tga");
    ASSERT_EQ(pad.w, 640);
    const struct { int x, y; } points[6] = {{577, 175}, {603, 285}, {578, 133}, {592, 347}, {168, 112}, {569, 99}};
    for (const auto& at : points) {
        for (int y = at.y; y < at.y + 16; ++y) {
            for (int x = at.x; x < at.x + 18; ++x) {
                ASSERT_EQ(pad.alpha(x, y), 255) << "no box under the number at " << at.x << "," << at.y;
                ASSERT_GT(pad.brightness(x, y), 230) << "the box at " << at.x << "," << at.y << " is not light";
            }
        }
        // The label is written to the left of its box, on the number's line.
        int ink = 0;
        for (int y = at.y; y < at.y + 16; ++y) {
            for (int x = std::max(0, at.x - 130); x < at.x - 8; ++x) {
                ink += pad.alpha(x, y) > 128 && pad.brightness(x, y) < 100;
            }
        }
        EXPECT_GT(ink, 40) << "no label beside the box at " << at.x << "," << at.y;
    }
    for (int y = 50; y < 80; ++y) {
        for (int x = 160; x < 480; ++x) {
            ASSERT_TRUE(pad.alpha(x, y) < 32 || pad.brightness(x, y) > 200)
                << "the request's place is dark at " << x << "," << y;
        }
    }
}

// Slides are drawn without transparency, centred on the screen and turned by these angles; each must
// stay on the screen, be a picture of something, and differ from the others.
TEST(TitleArt, EndingSlidesAreOpaqueScenesThatStayOnTheScreen) {
    const double angles[10] = {10, -5, -15, 20, -10, 15, -20, -5, 5, -10};
    std::vector<Picture> slides;
    for (int k = 1; k <= 10; ++k) {
        const std::string file = "edpic" + std::to_string(k) + ".tga";
        slides.push_back(load(file));
        const Picture& p = slides.back();
        ASSERT_GT(p.w, 0) << file;
        const double a = std::abs(angles[k - 1]) * 3.14159265358979 / 180;
        EXPECT_LE(p.w * std::cos(a) + p.h * std::sin(a), 640.0) << file << " leaves the screen turned";
        EXPECT_LE(p.w * std::sin(a) + p.h * std::cos(a), 480.0) << file << " leaves the screen turned";
        std::set<int> colours;
        int clear = 0;
        for (int y = 0; y < p.h; ++y) {
            for (int x = 0; x < p.w; ++x) {
                clear += p.alpha(x, y) != 255;
                const std::uint8_t* px = p.at(x, y);
                colours.insert((px[0] / 32) * 64 + (px[1] / 32) * 8 + px[2] / 32);
            }
        }
        EXPECT_EQ(clear, 0) << file << " is drawn without transparency";
        EXPECT_GE(colours.size(), 24u) << file << " is nearly blank";
    }
    for (std::size_t a = 0; a < slides.size(); ++a) {
        for (std::size_t b = 0; b < a; ++b) {
            if (slides[a].w == slides[b].w && slides[a].h == slides[b].h) {
                const Cell all{0, 0, slides[a].w, slides[a].h};
                EXPECT_GT(differing(slides[a], all, slides[b], all), slides[a].w * slides[a].h / 5)
                    << "slides " << b + 1 << " and " << a + 1 << " are nearly the same";
            }
        }
    }
}
