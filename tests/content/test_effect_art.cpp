// The effect animations' pictures, checked against how the animations cut, step through, turn and
// repeat them: every file with its cells, something in every cell the game shows, each shown cell a
// new moment, flames and blades pointing the way they are turned, and the repeating pictures
// running on across their edges.
#include "support/picture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using vesk::test::Cell;
using vesk::test::differing;
using vesk::test::Picture;
using vesk::test::visible;
Picture load(const std::string& file) { return vesk::test::loadPicture("vesk/" + file); }

// A sheet as the animations cut it, and the run of cells they step through, first to last. The
// runs follow from the cell formulas, the frame counter counting down: thunder's 5 + f / 2 for
// f = 39..1 runs from cell 24 to cell 5, the curse's f / 4 for f = 47..1 from 11 to 0.
struct Sheet {
    const char* file;
    int across, down, cellW, cellH;
    int first, last;
    bool loops; // the game plays the run round and round
};

constexpr Sheet kSheets[] = {
    {"eff_fire.tga", 5, 2, 96, 96, 0, 5, false},     // min(1000 - f, 5)
    {"eff_nure.tga", 5, 5, 96, 96, 5, 9, false},     // 9 - f / 4, f = 19..1
    {"eff_thunder.tga", 5, 5, 96, 96, 24, 5, false}, // 5 + f / 2, f = 39..1
    {"eff_fire3.tga", 5, 2, 96, 96, 0, 9, false},    // (60 - f) / 6
    {"eff_wind.tga", 5, 2, 96, 96, 0, 9, true},      // ((60 - f) / 3) mod 10
    {"eff_ground.tga", 5, 3, 96, 96, 0, 11, false},  // (60 - f) / 5
    {"eff_ombra.tga", 5, 2, 96, 96, 0, 7, false},    // the caster's facing
    {"eff_gfire.tga", 5, 3, 96, 96, 0, 11, false},   // (90 - f) / 2 while f >= 60
    {"eff_serene.tga", 5, 1, 96, 96, 1, 4, true},    // 1 + (f / 3) mod 4; cell 0 is the rising mote
    {"eff_himawari.tga", 2, 1, 48, 48, 0, 1, false}, // the two flowers
    {"eff_rf.tga", 5, 4, 96, 96, 19, 0, true},       // (f + 8) mod 20, counting down
    {"eff_kenja.tga", 5, 1, 48, 48, 0, 4, false},    // the five orbs
    {"eff_kira.tga", 5, 2, 96, 96, 0, 6, false},     // 6 - f / 4, f = 27..1
    {"eff_dead.tga", 5, 3, 96, 96, 11, 0, false},    // f / 4, f = 47..1
    {"eff_snow.tga", 3, 1, 96, 96, 0, 2, false},     // 2 - f / 20
    {"eff_denji.tga", 5, 1, 96, 96, 4, 0, false},    // f / 5, f = 24..1
};

std::vector<int> run(const Sheet& s) {
    std::vector<int> cells;
    const int step = s.last >= s.first ? 1 : -1;
    for (int k = s.first; k != s.last + step; k += step) {
        cells.push_back(k);
    }
    return cells;
}

Cell cellOf(const Sheet& s, int k) { return {s.cellW * (k % s.across), s.cellH * (k / s.across), s.cellW, s.cellH}; }

// Whether any pixel on the rectangle's border is not fully clear.
bool touchesBorder(const Picture& p, const Cell& c) {
    for (int x = 0; x < c.w; ++x) {
        if (p.alpha(c.x + x, c.y) != 0 || p.alpha(c.x + x, c.y + c.h - 1) != 0) return true;
    }
    for (int y = 0; y < c.h; ++y) {
        if (p.alpha(c.x, c.y + y) != 0 || p.alpha(c.x + c.w - 1, c.y + y) != 0) return true;
    }
    return false;
}

// How many pixels of a row (or column) of the cell are at least half opaque.
int opaqueAcross(const Picture& p, const Cell& c, int line, bool column) {
    int n = 0;
    for (int i = 0; i < (column ? c.h : c.w); ++i) {
        n += (column ? p.alpha(c.x + line, c.y + i) : p.alpha(c.x + i, c.y + line)) >= 128;
    }
    return n;
}

// The row (or column) where the art is widest: the head of a flame, the broad edge of a blade.
int widest(const Picture& p, const Cell& c, bool column) {
    int best = 0, at = 0;
    for (int line = 0; line < (column ? c.w : c.h); ++line) {
        const int n = opaqueAcross(p, c, line, column);
        if (n > best) {
            best = n;
            at = line;
        }
    }
    return at;
}

// Mean channel step between two pixel lines of a picture, alpha included.
double stepBetween(const Picture& p, bool columns, int a, int b) {
    const int n = columns ? p.h : p.w;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* pa = columns ? p.at(a, i) : p.at(i, a);
        const std::uint8_t* pb = columns ? p.at(b, i) : p.at(i, b);
        for (int k = 0; k < 4; ++k) sum += std::abs(pa[k] - pb[k]);
    }
    return sum / n;
}

// The step across the seam, against the steps inside the picture.
void expectJoins(const Picture& p, const std::string& file, bool columns) {
    const int size = columns ? p.w : p.h;
    double inside = 0;
    for (int k = 0; k + 1 < size; ++k) inside += stepBetween(p, columns, k, k + 1);
    inside /= size - 1;
    EXPECT_LT(stepBetween(p, columns, size - 1, 0), 2 * inside + 1)
        << file << (columns ? ": right edge" : ": bottom edge") << " does not join";
}

} // namespace

TEST(EffectArt, EverySheetHasItsCellGrid) {
    for (const Sheet& s : kSheets) {
        const Picture p = load(s.file);
        EXPECT_EQ(p.w, s.across * s.cellW) << s.file;
        EXPECT_EQ(p.h, s.down * s.cellH) << s.file;
    }
    // The two pictures laid over the whole view: the cascade drawn five times over and stacked at
    // 480-pixel steps, the leaves tiled at their own size.
    const Picture water = load("eff_water2.tga");
    EXPECT_EQ(water.w, 96);
    EXPECT_EQ(water.h, 96);
    const Picture leaves = load("eff_green.tga");
    EXPECT_EQ(leaves.w, 480);
    EXPECT_EQ(leaves.h, 480);
}

// The single pictures are drawn centred at their own size (the bomb grows to four times it), so
// each must hold something and end clear of its edges.
TEST(EffectArt, SinglePicturesAreSmallCentredAndClearAtTheirEdges) {
    for (const char* file :
         {"eff_azuki.tga", "eff_eye.tga", "eff_housi.tga", "eff_rod.tga", "eff_awa.tga", "eff_teppan.tga",
          "eff_aqua.tga", "eff_log.tga", "eff_abs.tga", "eff_sword.tga", "eff_bomb2.tga"}) {
        const Picture p = load(file);
        ASSERT_GE(p.w, 8) << file;
        EXPECT_LE(p.w, 160) << file;
        EXPECT_LE(p.h, 160) << file;
        const Cell whole{0, 0, p.w, p.h};
        EXPECT_FALSE(touchesBorder(p, whole)) << file;
        EXPECT_GT(visible(p, whole), p.w * p.h / 8) << file;
    }
}

// The game scales most cells two to four times; art cut off at a cell's edge would show as a
// straight line, and a shown cell left empty as a blink.
TEST(EffectArt, EveryShownCellHoldsArtClearOfItsEdges) {
    for (const Sheet& s : kSheets) {
        const Picture p = load(s.file);
        ASSERT_EQ(p.w, s.across * s.cellW) << s.file;
        for (int k : run(s)) {
            EXPECT_GT(visible(p, cellOf(s, k)), 40) << s.file << " cell " << k;
            EXPECT_FALSE(touchesBorder(p, cellOf(s, k))) << s.file << " cell " << k;
        }
    }
}

// The game steps through the cells, so each must be a new moment; a loop's last cell leads into
// its first, which must differ too.
TEST(EffectArt, EachShownCellDiffersFromTheOneBefore) {
    for (const Sheet& s : kSheets) {
        const Picture p = load(s.file);
        ASSERT_EQ(p.w, s.across * s.cellW) << s.file;
        const std::vector<int> cells = run(s);
        const int least = s.cellW * s.cellH / 100;
        for (std::size_t i = 1; i < cells.size(); ++i) {
            EXPECT_GT(differing(p, cellOf(s, cells[i - 1]), p, cellOf(s, cells[i])), least)
                << s.file << " cells " << cells[i - 1] << " and " << cells[i];
        }
        if (s.loops) {
            EXPECT_GT(differing(p, cellOf(s, cells.back()), p, cellOf(s, cells.front())), least) << s.file;
        }
    }
}

// Bursts run their course: the fireball and the breath spread, the flash dies away, the pillar of
// fire and the rocks rise and sink again, lightning comes down before it strikes.
TEST(EffectArt, AnimationsRunTheirCourse) {
    const auto amounts = [](const Sheet& s) {
        const Picture p = load(s.file);
        std::vector<int> shown;
        for (int k : run(s)) shown.push_back(visible(p, cellOf(s, k)));
        return shown;
    };
    const auto sheet = [](const std::string& file) {
        for (const Sheet& s : kSheets)
            if (file == s.file) return s;
        return Sheet{};
    };
    for (const char* file : {"eff_fire.tga", "eff_fire3.tga", "eff_snow.tga"}) {
        const std::vector<int> a = amounts(sheet(file));
        for (std::size_t i = 1; i < a.size(); ++i) EXPECT_GT(a[i], a[i - 1]) << file << " step " << i;
    }
    const std::vector<int> flash = amounts(sheet("eff_denji.tga"));
    for (std::size_t i = 1; i < flash.size(); ++i) EXPECT_LT(flash[i], flash[i - 1]) << "flash step " << i;
    for (const char* file : {"eff_gfire.tga", "eff_ground.tga", "eff_thunder.tga", "eff_nure.tga"}) {
        const std::vector<int> a = amounts(sheet(file));
        int peak = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] > a[peak]) peak = int(i);
        EXPECT_GT(peak, 0) << file << " is at its fullest in its first cell";
        EXPECT_LT(peak, int(a.size()) - 1) << file << " is at its fullest in its last cell";
        EXPECT_LT(a.front(), a[peak] * 2 / 3) << file;
        EXPECT_LT(a.back(), a[peak] * 2 / 3) << file;
    }
    // The first cell of the lightning (cell 24) holds the stroke reaching down from the sky, not yet
    // at the ground; by the fifth cell shown (cell 20) it has struck.
    const Picture thunder = load("eff_thunder.tga");
    ASSERT_EQ(thunder.w, 480);
    EXPECT_GT(visible(thunder, {4 * 96, 4 * 96, 96, 32}), 0) << "no stroke at the top of the first cell";
    EXPECT_EQ(visible(thunder, {4 * 96, 4 * 96 + 64, 96, 32}), 0) << "the first cell has already struck";
    EXPECT_GT(visible(thunder, {0, 4 * 96 + 64, 96, 32}), 400) << "the fifth cell has not struck";
}

// The flame of fire shots is turned by its heading minus 90 degrees, so it is drawn heading down:
// its head low in the cell, its tail above. The fireball, the log and the sword's stroke are turned
// by their heading itself, so they head right.
TEST(EffectArt, TurnedArtPointsTheWayTheGameTurnsIt) {
    const Picture fire = load("eff_fire.tga");
    const Cell flying{0, 96, 96, 96}; // cell 5, the one that flies
    EXPECT_GT(widest(fire, flying, false), 48) << "the flame's head is not below its middle";
    int above = 0;
    for (int y = 0; y < 40; ++y) above += opaqueAcross(fire, flying, y, false);
    EXPECT_GT(above, 0) << "the flame has no tail above it";
    const Picture ball = load("eff_fire3.tga"); // cell 5, also the one kind 17 fires twice
    EXPECT_GT(widest(ball, {0, 96, 96, 96}, true), 48) << "the fireball's head is not on its right";
    const Picture sword = load("eff_sword.tga");
    EXPECT_GT(widest(sword, {0, 0, sword.w, sword.h}, true), sword.w / 2) << "the stroke's edge is not on its right";
    // The log's cut end, pale wood, faces forwards.
    const Picture log = load("eff_log.tga");
    const auto light = [&](int x0, int x1) {
        double sum = 0;
        int n = 0;
        for (int y = 0; y < log.h; ++y)
            for (int x = x0; x < x1; ++x)
                if (log.alpha(x, y) >= 128) sum += log.brightness(x, y), ++n;
        return n > 0 ? sum / n : 0.0;
    };
    EXPECT_GT(light(log.w * 3 / 4, log.w), light(0, log.w / 4) + 20);
}

// The shadow's cell k is drawn for a caster facing k, 45 degrees a step clockwise from screen right.
TEST(EffectArt, EachShadowCellReachesTheWayItsFacingPoints) {
    const Picture p = load("eff_ombra.tga");
    ASSERT_EQ(p.w, 480);
    for (int k = 0; k < 8; ++k) {
        const Cell c{96 * (k % 5), 96 * (k / 5), 96, 96};
        double sx = 0, sy = 0, total = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) {
                const double a = p.alpha(c.x + x, c.y + y) / 255.0;
                sx += a * (x + 0.5 - 48);
                sy += a * (y + 0.5 - 48);
                total += a;
            }
        ASSERT_GT(total, 0) << "cell " << k;
        const double degrees = std::atan2(sy, sx) * 180 / 3.14159265358979;
        double off = std::fmod(degrees - 45 * k + 720, 360);
        if (off > 180) off -= 360;
        EXPECT_LT(std::abs(off), 15) << "cell " << k << " reaches towards " << degrees << " degrees";
        EXPECT_GT(std::hypot(sx, sy) / total, 6) << "cell " << k << " does not reach out";
    }
}

// The cascade is stacked as it pours and the leaves drift in four copies, so both run on across
// their edges.
TEST(EffectArt, RepeatingPicturesJoinAtTheirEdges) {
    for (const char* file : {"eff_water2.tga", "eff_green.tga"}) {
        const Picture p = load(file);
        ASSERT_GT(p.w, 0) << file;
        expectJoins(p, file, true);
        expectJoins(p, file, false);
    }
}

namespace {

// Runs the effect family alone on a recipe file the test writes; returns the exit status and what
// the builder printed.
int buildEffects(const std::string& recipe, std::string& output) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("vesk_effects_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "content" / "art");
    std::ofstream(root / "content" / "art" / "effects.txt", std::ios::binary) << recipe;
    const std::string command = std::string(VESK_ASSETBUILD_BINARY) + " --content '" + (root / "content").string() +
                                "' --out '" + (root / "out").string() + "' --only 'effect art' 2>&1";
    output.clear();
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    std::array<char, 512> chunk;
    while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr) output += chunk.data();
    const int status = pclose(pipe);
    fs::remove_all(root);
    return status;
}

} // namespace

// A recipe the builder cannot follow stops the build with the line at fault, instead of drawing a
// sheet the game would cut wrongly.
TEST(EffectArt, TheBuilderRefusesARecipeItCannotFollow) {
    const std::string good =
        "[eff_rod]\nstyle = bolt\nsize = 32x32\nglow = #9ac0ffa0\ncolor = #d8e8ff\ncore = #ffffff\n";
    std::string output;
    ASSERT_EQ(buildEffects(good, output), 0) << output;
    const struct {
        const char* change;
        const char* says;
    } cases[] = {
        {"glo = #ffffff\n", "no key 'glo'"},                       // a misspelt colour
        {"shown = 0-3\n", "'shown' is a run of cells"},            // cells the grid does not have
        {"grid = 5\n", "'grid' must be two numbers"},              // half a grid
        {"size = 1000x1000\ngrid = 3x1\n", "at most 2048 pixels"}, // a sheet far too large
        {"fade = -2\n", "'fade' lies in 0..64"},                   // a fade of less than nothing
        {"tiles = maybe\n", "'tiles' is yes or no"},               // neither
        {"style = sparkler\n", "no effect style named"},           // a style nobody paints
    };
    for (const auto& c : cases) {
        EXPECT_NE(buildEffects(good + c.change, output), 0) << c.change;
        EXPECT_NE(output.find(c.says), std::string::npos) << c.change << ": " << output;
        EXPECT_NE(output.find("effects.txt:"), std::string::npos) << c.change << ": " << output;
    }
}
