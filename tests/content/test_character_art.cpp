// The single characters' sheets and the last boss's, checked against how the game cuts them: 12
// frames, 3 across and 4 down, rows facing right, down, left and up. Each must hold a figure in
// every frame, look like no one else, and the playable people must look as on their walking sheets.
#include <gtest/gtest.h>

#include "support/picture.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using vesk::test::Cell;
using vesk::test::cornersClear;
using vesk::test::differing;
using vesk::test::overlap;
using vesk::test::Palette;
using vesk::test::paletteOf;
using vesk::test::Picture;
using vesk::test::visible;
Picture load(const std::string& file) { return vesk::test::loadPicture("vesk/" + file); }

// Every single character's sheet, in record order (Faro's included, though another family makes it).
const char* const kSingles[] = {
    "justa",  "marlow",  "tessa",  "brisk", "nocta", "glacy",  "gatta", "ombra",  "vorra",  "rosveth", "cinna", "hilde",
    "chebb",  "wren",    "primm",  "veyla", "selke", "tinka",  "linde", "sorrel", "kitsa",  "nyssa",   "glimm", "corra",
    "tamsin", "hoppa",   "udell",  "calyx", "lunet", "faro",   "brann", "toxa",   "mirel",  "falla",   "harva", "wane",
    "tallis", "sabel",   "pia",    "onwen", "kerra", "zephra", "altha", "bucca",  "spinna", "jelsa",   "oghra", "psyra",
    "cinder", "solenne", "irrith", "dowse", "parra", "nimbe",  "anka",  "aurel",  "lotte",  "vexa",
};

} // namespace

// The game cuts 48 x 64 frames (64 x 64 for the boss) and draws one centred on the actor's tile:
// every frame must hold the figure with its corners clear, the rows must face different ways and the
// walking frames must differ from the standing one.
TEST(CharacterArt, EverySheetHoldsAFigureInEveryFrame) {
    struct Case {
        std::string file;
        int cellWidth;
    };
    std::vector<Case> cases;
    for (const char* name : kSingles) {
        cases.push_back({std::string(name) + ".tga", 48});
    }
    cases.push_back({"orla4.tga", 64});
    for (const Case& c : cases) {
        const Picture p = load(c.file);
        ASSERT_EQ(p.w, 3 * c.cellWidth) << c.file;
        ASSERT_EQ(p.h, 256) << c.file;
        auto cell = [&](int row, int column) { return Cell{column * c.cellWidth, row * 64, c.cellWidth, 64}; };
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 3; ++column) {
                EXPECT_GT(visible(p, cell(row, column)), 500) << c.file << " row " << row << " frame " << column;
                EXPECT_TRUE(cornersClear(p, cell(row, column))) << c.file << " row " << row << " frame " << column;
            }
            for (int column : {0, 2}) {
                EXPECT_GT(differing(p, cell(row, column), p, cell(row, 1)), 20)
                    << c.file << " row " << row << ": walking frame " << column << " is the standing one";
            }
            for (int other = 0; other < row; ++other) {
                EXPECT_GT(differing(p, cell(row, 1), p, cell(other, 1)), 100)
                    << c.file << ": rows " << other << " and " << row << " face the same way";
            }
        }
    }
}

// Met one at a time in the dungeons, each single must be known at a glance: no two look alike standing
// and facing the viewer.
TEST(CharacterArt, EverySingleLooksDifferent) {
    std::vector<Picture> sheets;
    for (const char* name : kSingles) {
        sheets.push_back(load(std::string(name) + ".tga"));
        ASSERT_EQ(sheets.back().w, 144) << name;
    }
    const Cell front{48, 64, 48, 64};
    for (std::size_t a = 0; a < sheets.size(); ++a) {
        for (std::size_t b = 0; b < a; ++b) {
            EXPECT_GT(differing(sheets[a], front, sheets[b], front), 300) << kSingles[a] << " and " << kSingles[b];
        }
    }
}

// A playable person met in the dungeons is the same person: her single sheet (and the boss's) shares
// its colours with her own walking sheet more than with anyone else's.
TEST(CharacterArt, PlayablePeopleLookAsOnTheirWalkingSheets) {
    const std::map<std::string, std::string> players = {
        {"tessa.tga", "chara.tga"},      {"ombra.tga", "ombra8.tga"},   {"vorra.tga", "vorra.png"},
        {"rosveth.tga", "rosveth8.tga"}, {"hilde.tga", "hilde8.tga"},   {"wren.tga", "wren8.tga"},
        {"linde.tga", "linde.png"},      {"sorrel.tga", "sorrel8.tga"}, {"corra.tga", "corra8.tga"},
        {"tamsin.tga", "tamsin8.tga"},   {"calyx.tga", "calyx8.tga"},   {"mirel.tga", "mirel8.tga"},
        {"sabel.tga", "sabel8.tga"},     {"pia.tga", "pia8.tga"},       {"orla4.tga", "zako.tga"},
    };
    // Facing the viewer, standing: row 1 of a single, direction 2 of a walking sheet.
    std::map<std::string, Palette> walking;
    for (const auto& [single, sheet] : players) {
        const Picture p = load(sheet);
        ASSERT_EQ(p.h, 512) << sheet;
        walking[sheet] = paletteOf(p, {64, 128, 64, 64});
    }
    for (const auto& [single, own] : players) {
        const Picture p = load(single);
        ASSERT_EQ(p.h, 256) << single;
        const Palette mine = paletteOf(p, {p.w / 3, 64, p.w / 3, 64});
        const double ownOverlap = overlap(mine, walking[own]);
        EXPECT_GT(ownOverlap, 0.6) << single << " shares too few colours with " << own;
        for (const auto& [sheet, palette] : walking) {
            if (sheet != own) {
                EXPECT_LT(overlap(mine, palette), ownOverlap)
                    << single << " looks more like " << sheet << " than " << own;
            }
        }
    }
}
