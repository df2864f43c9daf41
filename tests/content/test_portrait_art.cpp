// The portrait sheets beside the message window, checked against how the game cuts them: one sheet
// per portrait group, vesk/cutin_<name of its first code>.tga, cells of 320 x 480 two across, one
// cell per code of the group (code % 10).
#include <gtest/gtest.h>

#include "support/picture.h"

#include <map>
#include <string>
#include <vector>

namespace {

using vesk::test::Cell;
using vesk::test::differing;
using vesk::test::overlap;
using vesk::test::Palette;
using vesk::test::paletteOf;
using vesk::test::Picture;
using vesk::test::visible;
Picture load(const std::string& file) { return vesk::test::loadPicture("vesk/" + file); }

struct Sheet {
    const char* file;
    int cells; // the group's codes: CI_TESSA_NORMAL .. CI_TESSA_HATENA are 0..4, so five
};

// Every group of portrait codes, in code order, and the special portrait (CI_UNKNOWN, 250).
const Sheet kSheets[] = {
    {"cutin_tessa.tga", 5},  {"cutin_orla.tga", 3},    {"cutin_faro.tga", 4},    {"cutin_tamsin.tga", 3},
    {"cutin_penna.tga", 3},  {"cutin_nyssa.tga", 5},   {"cutin_wren.tga", 3},    {"cutin_mirel.tga", 4},
    {"cutin_vorra.tga", 1},  {"cutin_rosveth.tga", 3}, {"cutin_linde.tga", 1},   {"cutin_sorrel.tga", 3},
    {"cutin_calyx.tga", 3},  {"cutin_tinka.tga", 4},   {"cutin_quilla.tga", 3},  {"cutin_sabel.tga", 4},
    {"cutin_pia.tga", 4},    {"cutin_corra.tga", 3},   {"cutin_hilde.tga", 4},   {"cutin_ombra.tga", 2},
    {"cutin_tallis.tga", 2}, {"cutin_brenna.tga", 3},  {"cutin_unknown.tga", 1},
};

Cell cell(int k) { return {k % 2 * 320, k / 2 * 480, 320, 480}; }

// Whether a cell's top row is clear: the figure stands inside it, cut off only at the bottom.
bool topClear(const Picture& p, const Cell& c) {
    for (int x = c.x; x < c.x + c.w; ++x)
        if (p.alpha(x, c.y) != 0) return false;
    return true;
}

// Whether cell b is cell a mirrored left to right, pixel for pixel.
bool mirrorOf(const Picture& p, const Cell& a, const Cell& b) {
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            if (p.pixel(a.x + x, a.y + y) != p.pixel(b.x + b.w - 1 - x, b.y + y)) return false;
    return true;
}

} // namespace

// Each sheet is 320 wide for one cell and 640 for more, 480 a row of two; every cell holds a large
// bust, clear above it (the picture cuts the figure at the bottom only), and a sheet with an odd
// number of cells leaves the last quarter clear.
TEST(PortraitArt, EverySheetHoldsAPortraitInEveryCell) {
    for (const Sheet& s : kSheets) {
        const Picture p = load(s.file);
        ASSERT_EQ(p.w, s.cells > 1 ? 640 : 320) << s.file;
        ASSERT_EQ(p.h, (s.cells + 1) / 2 * 480) << s.file;
        for (int k = 0; k < s.cells; ++k) {
            EXPECT_GT(visible(p, cell(k)), 320 * 480 / 3) << s.file << " cell " << k << " holds too little";
            EXPECT_TRUE(topClear(p, cell(k))) << s.file << " cell " << k;
        }
        if (s.cells > 1 && s.cells % 2 == 1) {
            EXPECT_EQ(visible(p, cell(s.cells)), 0) << s.file << ": the unused quarter";
        }
    }
}

// The expressions of a group differ from one another, in the face at least (a talking mouth is the
// least of them).
TEST(PortraitArt, TheCellsOfAGroupDiffer) {
    for (const Sheet& s : kSheets) {
        const Picture p = load(s.file);
        for (int a = 0; a < s.cells; ++a)
            for (int b = 0; b < a; ++b)
                EXPECT_GT(differing(p, cell(a), p, cell(b)), 200) << s.file << ": cells " << b << " and " << a;
    }
}

// The game never mirrors a portrait, so the codes that look the other way (CI_PIA_WORRY_REVERSE,
// CI_HILDE_NORMAL_REVERSE, CI_HILDE_SMILE_REVERSE) have cells of their own: their neighbours mirrored.
TEST(PortraitArt, ReversedCodesAreTheirExpressionsMirrored) {
    const Picture pia = load("cutin_pia.tga"), hilde = load("cutin_hilde.tga");
    EXPECT_TRUE(mirrorOf(pia, cell(2), cell(3)));
    EXPECT_TRUE(mirrorOf(hilde, cell(0), cell(2)));
    EXPECT_TRUE(mirrorOf(hilde, cell(1), cell(3)));
    EXPECT_FALSE(mirrorOf(hilde, cell(0), cell(1)));
}

// A speaker looks as she walks: her portrait shares its colours with her own sheet (a walking sheet,
// or a single's for those met only in the dungeons) more than with anyone else's.
TEST(PortraitArt, SpeakersLookAsOnTheirSheets) {
    struct Speaker {
        const char* portrait;
        int cell;
        const char* sheet;
        Cell front; // standing, facing the viewer
    };
    const Cell walking{64, 128, 64, 64}, single{48, 64, 48, 64};
    const Speaker speakers[] = {
        {"cutin_tessa.tga", 0, "chara.tga", walking},   {"cutin_orla.tga", 0, "zako.tga", walking},
        {"cutin_faro.tga", 0, "faro8.tga", walking},    {"cutin_tamsin.tga", 0, "tamsin8.tga", walking},
        {"cutin_wren.tga", 0, "wren8.tga", walking},    {"cutin_mirel.tga", 0, "mirel8.tga", walking},
        {"cutin_vorra.tga", 0, "vorra.png", walking},   {"cutin_rosveth.tga", 0, "rosveth8.tga", walking},
        {"cutin_linde.tga", 0, "linde.png", walking},   {"cutin_sorrel.tga", 0, "sorrel8.tga", walking},
        {"cutin_calyx.tga", 0, "calyx8.tga", walking},  {"cutin_sabel.tga", 0, "sabel8.tga", walking},
        {"cutin_pia.tga", 0, "pia8.tga", walking},      {"cutin_corra.tga", 0, "corra8.tga", walking},
        {"cutin_hilde.tga", 0, "hilde8.tga", walking},  {"cutin_ombra.tga", 0, "ombra8.tga", walking},
        {"cutin_brenna.tga", 0, "brenna.tga", walking}, {"cutin_nyssa.tga", 0, "nyssa.tga", single},
        {"cutin_tallis.tga", 0, "tallis.tga", single},  {"cutin_tinka.tga", 0, "tinka.tga", single},
        {"cutin_tinka.tga", 1, "selke.tga", single},    {"cutin_tinka.tga", 2, "veyla.tga", single},
    };
    std::map<std::string, Palette> sheets;
    for (const Speaker& s : speakers) {
        sheets[s.sheet] = paletteOf(load(s.sheet), s.front);
    }
    for (const Speaker& s : speakers) {
        const Palette mine = paletteOf(load(s.portrait), cell(s.cell));
        const double own = overlap(mine, sheets[s.sheet]);
        EXPECT_GT(own, 0.5) << s.portrait << " shares too few colours with " << s.sheet;
        for (const auto& [sheet, palette] : sheets) {
            if (sheet != s.sheet) {
                EXPECT_LT(overlap(mine, palette), own)
                    << s.portrait << " looks more like " << sheet << " than " << s.sheet;
            }
        }
    }
}
