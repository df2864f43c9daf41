// The trap sheet and the weather pictures, checked against how the game draws them: trap tiles
// without transparency, the two big weather pictures tiled side by side as they drift, the petal
// spun and scaled about its middle.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/picture.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

using vesk::test::Picture;
Picture load(const std::string& file) { return vesk::test::loadPicture("vesk/" + file); }

// Mean channel difference between pixel rows or columns of a picture (alpha included).
double stepBetween(const Picture& p, bool columns, int a, int b) {
    const int n = columns ? p.h : p.w;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* pa = columns ? p.at(a, i) : p.at(i, a);
        const std::uint8_t* pb = columns ? p.at(b, i) : p.at(i, b);
        for (int k = 0; k < 4; ++k) {
            sum += std::abs(pa[k] - pb[k]);
        }
    }
    return sum / n;
}

// Whether a picture continues across its right and bottom edges into its left and top ones as
// smoothly as it runs anywhere inside.
void expectSeamless(const Picture& p, const std::string& file) {
    for (bool columns : {true, false}) {
        const int size = columns ? p.w : p.h;
        double inside = 0;
        for (int k = 0; k + 1 < size; ++k) {
            inside += stepBetween(p, columns, k, k + 1);
        }
        inside /= size - 1;
        const double seam = stepBetween(p, columns, size - 1, 0);
        EXPECT_LT(seam, 2 * inside + 1) << file << (columns ? ": right edge" : ": bottom edge") << " does not join";
    }
}

} // namespace

// Tile k shows trap kind k and is drawn without transparency, so the eight kinds must be solid and
// tell apart.
TEST(TrapWeatherArt, TrapTilesAreOpaqueAndDistinct) {
    const Picture traps = load("trap.tga");
    ASSERT_EQ(traps.w, 480);
    ASSERT_EQ(traps.h, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 480; ++x) {
            ASSERT_EQ(traps.alpha(x, y), 255) << "tile " << x / 48 << " at " << x % 48 << "," << y;
        }
    }
    for (int a = 0; a < 8; ++a) {
        for (int b = 0; b < a; ++b) {
            int differ = 0;
            for (int y = 0; y < 48; ++y) {
                for (int x = 0; x < 48; ++x) {
                    const std::uint8_t *pa = traps.at(48 * a + x, y), *pb = traps.at(48 * b + x, y);
                    differ += std::abs(pa[0] - pb[0]) + std::abs(pa[1] - pb[1]) + std::abs(pa[2] - pb[2]) > 60;
                }
            }
            EXPECT_GT(differ, 150) << "trap tiles " << b << " and " << a << " look alike";
        }
    }
}

// The mist is drawn with its alpha, so it needs clear gaps and denser wisps; the dream veil is drawn
// without, so it must be solid. The game lays four copies edge to edge as they drift.
TEST(TrapWeatherArt, DriftingPicturesTileWithoutASeam) {
    struct Case {
        std::string file;
        bool opaque;
    };
    for (const Case& c : {Case{"cloud.tga", false}, Case{"phantasm.tga", true}}) {
        const Picture p = load(c.file);
        ASSERT_EQ(p.w, 480) << c.file;
        ASSERT_EQ(p.h, 480) << c.file;
        expectSeamless(p, c.file);
        int clear = 0, dense = 0, solid = 0;
        for (int y = 0; y < p.h; ++y) {
            for (int x = 0; x < p.w; ++x) {
                clear += p.alpha(x, y) < 16;
                dense += p.alpha(x, y) > 128;
                solid += p.alpha(x, y) == 255;
            }
        }
        const int all = p.w * p.h;
        if (c.opaque) {
            EXPECT_EQ(solid, all) << c.file;
        } else {
            EXPECT_GT(clear, all / 10) << c.file << " covers the whole view";
            EXPECT_GT(dense, all / 20) << c.file << " is too faint to see";
        }
    }
}

// The seam check itself: a picture cut from a larger pattern does not join where the game tiles it.
TEST(TrapWeatherArt, SeamCheckCatchesAPictureThatDoesNotRepeat) {
    Picture ramp;
    ramp.w = ramp.h = 64;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const auto v = static_cast<std::uint8_t>(4 * x);
            ramp.rgba.insert(ramp.rgba.end(), {v, v, v, 255});
        }
    }
    EXPECT_NONFATAL_FAILURE(expectSeamless(ramp, "ramp"), "right edge does not join");
}

// The shower's particle: small, spun and scaled about its middle, so its edges stay clear; pale,
// since the game tints it yellow, green or red.
TEST(TrapWeatherArt, PetalIsSmallPaleAndClearAtItsEdges) {
    const Picture petal = load("sabel.png");
    ASSERT_GE(petal.w, 8);
    ASSERT_LE(petal.w, 64);
    ASSERT_LE(petal.h, 64);
    int shown = 0;
    double light = 0;
    for (int y = 0; y < petal.h; ++y) {
        for (int x = 0; x < petal.w; ++x) {
            if (x == 0 || y == 0 || x == petal.w - 1 || y == petal.h - 1) {
                EXPECT_EQ(petal.alpha(x, y), 0) << x << "," << y;
            }
            if (petal.alpha(x, y) > 128) {
                ++shown;
                light += petal.brightness(x, y);
            }
        }
    }
    ASSERT_GT(shown, petal.w * petal.h / 8);
    EXPECT_GT(light / shown, 200) << "too dark for the tint to colour";
    // The picture loaded at start-up and let go unseen only has to be there.
    const Picture placeholder = load("__map.tga");
    EXPECT_GT(placeholder.w, 0);
    EXPECT_LE(placeholder.w, 64);
}
