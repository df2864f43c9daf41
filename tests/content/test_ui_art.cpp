// The built interface pictures, checked against how the game cuts and draws them: window pieces
// that stretch cleanly, a see-through window body, marks and icons with clear surroundings. Then
// the table conversion, run through the builder on a content folder of its own.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "support/picture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

using vesk::test::Cell;
using vesk::test::cornersClear;
using vesk::test::differing;
using vesk::test::Picture;
using vesk::test::visible;
Picture load(const std::string& relative) { return vesk::test::loadPicture(relative); }

namespace fs = std::filesystem;
using namespace std::string_literals;

constexpr int kBands = 5;

// The mean colour of a cell's solid, bright pixels: the tone something is drawn in, not its outline.
struct Tone {
    int r = 0, g = 0, b = 0;
};

Tone toneOf(const Picture& p, const Cell& c) {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = c.y; y < c.y + c.h; ++y) {
        for (int x = c.x; x < c.x + c.w; ++x) {
            if (p.alpha(x, y) == 255 && p.brightness(x, y) > 96) {
                r += p.at(x, y)[0], g += p.at(x, y)[1], b += p.at(x, y)[2], ++n;
            }
        }
    }
    return n == 0 ? Tone{} : Tone{int(r / n), int(g / n), int(b / n)};
}

} // namespace

TEST(UiArt, PicturesHaveTheSizesTheGameCutsThemAt) {
    const struct {
        const char* file;
        int w, h;
    } cases[] = {{"skin/skin.tga", 160, 480}, {"vesk/black.tga", 640, 480}, {"vesk/item.tga", 240, 24},
                 {"vesk/price.tga", 80, 16},  {"vesk/eqnum.tga", 80, 42},   {"vesk/abicon.tga", 72, 24},
                 {"vesk/abiexp.tga", 64, 48}};
    for (const auto& c : cases) {
        const Picture p = load(c.file);
        EXPECT_EQ(p.w, c.w) << c.file;
        EXPECT_EQ(p.h, c.h) << c.file;
    }
}

TEST(UiArt, BlackOutCoversTheScreen) {
    const Picture p = load("vesk/black.tga");
    ASSERT_EQ(p.w, 640);
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            ASSERT_EQ(p.alpha(x, y), 255) << x << "," << y;
            ASSERT_EQ(p.brightness(x, y), 0) << x << "," << y;
        }
    }
}

// The game stretches the edges along their length and the centre both ways, so those pieces must not
// change along the stretch; the corners are drawn as they are and round off the window.
TEST(UiArt, WindowPiecesStretchCleanlyAndRoundTheCorners) {
    const Picture skin = load("skin/skin.tga");
    ASSERT_EQ(skin.h, 480);
    for (int band = 0; band < kBands; ++band) {
        const int top = 96 * band;
        for (const auto& [x, y] : {std::pair{0, 0}, {47, 0}, {0, 47}, {47, 47}}) {
            EXPECT_EQ(skin.alpha(x, top + y), 0) << "band " << band << " corner " << x << "," << y;
        }
        for (int i = 0; i < 16; ++i) {
            for (int along = 16; along < 32; ++along) {
                // Top and bottom edges run along x; left and right edges along y.
                EXPECT_EQ(skin.pixel(along, top + i), skin.pixel(16, top + i)) << "band " << band << " top";
                EXPECT_EQ(skin.pixel(along, top + 32 + i), skin.pixel(16, top + 32 + i)) << "band " << band;
                EXPECT_EQ(skin.pixel(i, top + along), skin.pixel(i, top + 16)) << "band " << band << " left";
                EXPECT_EQ(skin.pixel(32 + i, top + along), skin.pixel(32 + i, top + 16)) << "band " << band;
                EXPECT_EQ(skin.pixel(16 + i, top + along), skin.pixel(16, top + 16)) << "band " << band << " centre";
            }
        }
        // Each piece meets its neighbour without a seam, so the corner's inner side continues the edge.
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(skin.pixel(15, top + i), skin.pixel(16, top + i)) << "band " << band;
            EXPECT_EQ(skin.pixel(i, top + 15), skin.pixel(i, top + 16)) << "band " << band;
        }
        // A dark body that lets the floor show through, inside a light border; white text reads on it.
        const int centreAlpha = skin.alpha(24, top + 24);
        EXPECT_GT(centreAlpha, 120) << "band " << band;
        EXPECT_LT(centreAlpha, 240) << "band " << band;
        EXPECT_LT(skin.brightness(24, top + 24), 64) << "band " << band;
        int brightest = 0;
        for (int y = 0; y < 8; ++y) {
            brightest = std::max(brightest, skin.alpha(24, top + y) == 255 ? skin.brightness(24, top + y) : 0);
        }
        EXPECT_GT(brightest, 150) << "band " << band << ": no light border";
    }
}

TEST(UiArt, MarksAndEmblemArePaintedInsideTheirCells) {
    const Picture skin = load("skin/skin.tga");
    ASSERT_EQ(skin.h, 480);
    for (int band = 0; band < kBands; ++band) {
        const struct {
            const char* what;
            int x, y, size;
        } cells[] = {
            {"cursor", 48, 96 * band, 16}, {"next mark", 48, 96 * band + 16, 16}, {"emblem", 64, 96 * band, 96}};
        for (const auto& c : cells) {
            EXPECT_GT(visible(skin, {c.x, c.y, c.size, c.size}), c.size * c.size / 8) << c.what << " " << band;
            const int last = c.size - 1;
            for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
                EXPECT_EQ(skin.alpha(c.x + x, c.y + y), 0) << c.what << " " << band;
            }
        }
    }
}

TEST(UiArt, EveryItemKindHasItsOwnOutlinedIcon) {
    const Picture icons = load("vesk/item.tga");
    ASSERT_EQ(icons.w, 240);
    std::vector<std::vector<std::uint32_t>> seen;
    for (int kind = 0; kind < 10; ++kind) {
        const int x0 = 24 * kind;
        EXPECT_GT(visible(icons, {x0, 0, 24, 24}), 24 * 24 / 4) << "kind " << kind;
        // The silhouette's rim: opaque enough to see, beside a clear pixel. It should be the dark outline.
        int rim = 0, darkRim = 0;
        for (int y = 1; y < 23; ++y) {
            for (int x = x0 + 1; x < x0 + 23; ++x) {
                const bool besideClear = icons.alpha(x - 1, y) == 0 || icons.alpha(x + 1, y) == 0 ||
                                         icons.alpha(x, y - 1) == 0 || icons.alpha(x, y + 1) == 0;
                if (besideClear && icons.alpha(x, y) >= 128) {
                    ++rim;
                    darkRim += icons.brightness(x, y) < 64;
                }
            }
        }
        EXPECT_GT(rim, 0) << "kind " << kind;
        EXPECT_GE(darkRim * 10, rim * 9) << "kind " << kind << ": " << rim - darkRim << " light pixels on the rim";
        for (const auto& [x, y] : {std::pair{0, 0}, {23, 0}, {0, 23}, {23, 23}}) {
            EXPECT_EQ(icons.alpha(x0 + x, y), 0) << "kind " << kind << " corner " << x << "," << y;
        }
        std::vector<std::uint32_t> cell;
        for (int y = 0; y < 24; ++y) {
            for (int x = x0; x < x0 + 24; ++x) {
                cell.push_back(icons.pixel(x, y));
            }
        }
        for (std::size_t other = 0; other < seen.size(); ++other) {
            EXPECT_NE(cell, seen[other]) << "kinds " << other << " and " << kind << " share an icon";
        }
        seen.push_back(cell);
    }
}

// The item list writes prices 8 pixels apart, an item's strength in two digits 6 pixels apart and
// the count of its filled slots 8 pixels below the strength: every digit must show, differ from the
// other nine and keep to that room, in the tone of what it counts.
TEST(UiArt, MenuDigitsShowDifferAndKeepToTheirRoom) {
    const Picture price = load("vesk/price.tga"), stats = load("vesk/eqnum.tga");
    ASSERT_EQ(price.w, 80);
    ASSERT_EQ(stats.h, 42);
    const struct {
        const char* what;
        const Picture& sheet;
        int top, h;
    } rows[] = {{"price", price, 0, 16}, {"weapon", stats, 0, 14}, {"shield", stats, 14, 14}, {"slots", stats, 28, 14}};
    for (const auto& row : rows) {
        for (int d = 0; d < 10; ++d) {
            const Cell cell{8 * d, row.top, 8, row.h};
            EXPECT_GE(visible(row.sheet, cell), 16) << row.what << " digit " << d;
            for (int e = 0; e < d; ++e) {
                EXPECT_GE(differing(row.sheet, {8 * e, row.top, 8, row.h}, row.sheet, cell), 4)
                    << row.what << " digits " << e << " and " << d << " look alike";
            }
        }
    }
    // Where in their cells the equipment digits leave any ink at all, over all thirty.
    int x0 = 8, y0 = 14, x1 = -1, y1 = -1;
    for (int y = 0; y < 42; ++y) {
        for (int x = 0; x < 80; ++x) {
            if (stats.alpha(x, y) != 0) {
                x0 = std::min(x0, x % 8), x1 = std::max(x1, x % 8);
                y0 = std::min(y0, y % 14), y1 = std::max(y1, y % 14);
            }
        }
    }
    EXPECT_LE(x1 - x0 + 1, 6) << "two digits drawn 6 apart would overlap";
    EXPECT_LE(y1 - y0 + 1, 8) << "the slot count drawn 8 below would overlap the strength";

    const Tone gold = toneOf(price, {0, 0, 80, 16});
    EXPECT_GT(gold.r, gold.b + 60);
    EXPECT_GT(gold.g, gold.b + 30);
    const Tone weapon = toneOf(stats, {0, 0, 80, 14}), shield = toneOf(stats, {0, 14, 80, 14}),
               slots = toneOf(stats, {0, 28, 80, 14});
    EXPECT_GT(weapon.r, weapon.b + 40);
    EXPECT_GT(shield.b, shield.r + 40);
    EXPECT_GT(slots.g, std::max(slots.r, slots.b) + 20);
}

// An empty socket, a weapon gem and a shield gem side by side in the details; three headings one
// above another in the explanation view.
TEST(UiArt, SlotIconsAndExplanationHeadingsShowAndDiffer) {
    const Picture slots = load("vesk/abicon.tga"), headings = load("vesk/abiexp.tga");
    ASSERT_EQ(slots.w, 72);
    ASSERT_EQ(headings.h, 48);
    for (int k = 0; k < 3; ++k) {
        const Cell icon{24 * k, 0, 24, 24}, heading{0, 16 * k, 64, 16};
        EXPECT_GT(visible(slots, icon), 24 * 24 / 4) << "slot icon " << k;
        EXPECT_TRUE(cornersClear(slots, icon)) << "slot icon " << k;
        EXPECT_GT(visible(headings, heading), 64 * 16 / 8) << "heading " << k;
        for (int other = 0; other < k; ++other) {
            EXPECT_GT(differing(slots, {24 * other, 0, 24, 24}, slots, icon), 40)
                << "slot icons " << other << ", " << k;
            EXPECT_GT(differing(headings, {0, 16 * other, 64, 16}, headings, heading), 40)
                << "headings " << other << ", " << k;
        }
    }
    // The middle of each socket: hollow and dark, a red gem, a blue gem.
    const auto meanBrightness = [&](int x0) {
        int sum = 0;
        for (int y = 8; y < 16; ++y) {
            for (int x = x0 + 8; x < x0 + 16; ++x) sum += slots.brightness(x, y);
        }
        return sum / 64;
    };
    EXPECT_LT(meanBrightness(0), 64);
    EXPECT_GT(meanBrightness(24), 96);
    EXPECT_GT(meanBrightness(48), 96);
    const Tone weapon = toneOf(slots, {24 + 8, 8, 8, 8}), shield = toneOf(slots, {48 + 8, 8, 8, 8});
    EXPECT_GT(weapon.r, weapon.b + 40);
    EXPECT_GT(shield.b, shield.r + 40);
}

namespace {

// A content folder of nothing but the tables the test writes, built by the tables family alone.
class TableBuild : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("vesk_tables_" + std::to_string(getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "content" / "tables");
    }
    void TearDown() override { fs::remove_all(root_); }

    void table(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "content" / "tables" / name, std::ios::binary) << text;
    }

    // Runs the builder; returns its exit status and fills `output` with what it printed.
    int build() {
        const std::string command = std::string(VESK_ASSETBUILD_BINARY) + " --content '" +
                                    (root_ / "content").string() + "' --out '" + (root_ / "out").string() +
                                    "' --only tables 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            ADD_FAILURE() << "cannot run " << command;
            return -1;
        }
        output.clear();
        std::array<char, 512> chunk;
        while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr) {
            output += chunk.data();
        }
        return pclose(pipe);
    }

    std::string built(const std::string& name) const {
        std::ifstream in(root_ / "out" / "vesk" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool exists(const std::string& name) const { return fs::exists(root_ / "out" / "vesk" / name); }

    static std::string repeat(const std::string& line, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) {
            text += line;
        }
        return text;
    }

    fs::path root_;
    std::string output;
};

// The tables are UTF-8 sources, whatever character set the test's own strings are compiled to.
std::string utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

const std::string kEnemyLine = utf8(u8"槌の子,1,2,3,4,1,1,水冬月,妖獣,説明,1,1,1,100,SK_DARK,1,,0,,0,,0,MV_NORMAL\n");

} // namespace

TEST_F(TableBuild, ConvertsToShiftJisKeepingEveryLineAndSkipsMissingTables) {
    // Row 1 is left empty on purpose: the rows after it must keep their numbers.
    table("enemy.csv", kEnemyLine + "\n" + kEnemyLine);
    table("skill.csv", utf8(u8"暗闇,ST_PASSIVE,目が見えない。"));
    ASSERT_EQ(build(), 0) << output;
    const std::string name = "\x92\xC6\x82\xCC\x8E\x71"; // the first name, in Shift-JIS
    const std::string enemy = built("enemy.csv");
    EXPECT_EQ(enemy.substr(0, name.size()), name);
    EXPECT_EQ(std::count(enemy.begin(), enemy.end(), '\n'), 3);
    EXPECT_EQ(enemy.find(name, 1), enemy.find('\n') + 2) << "the empty row moved";
    // No line feed is added to a file that ends without one.
    EXPECT_EQ(built("skill.csv"),
              "\x88\xC3\x88\xC5,ST_PASSIVE,\x96\xDA\x82\xAA\x8C\xA9\x82\xA6\x82\xC8\x82\xA2\x81\x42");
    EXPECT_FALSE(exists("item.csv"));
    EXPECT_NE(output.find("item.csv"), std::string::npos) << output;
    EXPECT_NE(output.find("ability.csv"), std::string::npos) << output;
}

TEST_F(TableBuild, FaultsNameTheFileAndLineAndNothingIsWritten) {
    table("enemy.csv", kEnemyLine + kEnemyLine.substr(0, kEnemyLine.size() - 1) + "\r\n" + "a,b\n");
    table("skill.csv", repeat(utf8(u8"名前,ST_ACTIVE,説明\n"), 257));
    table(
        "item.csv",
        utf8(u8"剣,ITEM_WEAPON,PL_ENEMY,1,1,1,,,,よく切れる\n\n剣,ITEM_WEAPON,PL_ENEMY,1,1,1,,,,切れる、重い,長い\n") +
            repeat(utf8(u8"盾,ITEM_SHIELD,PL_ENEMY,1,1,1,,,,") + std::string(200, 'x') + "\n", 330));
    table("ability.csv", utf8(u8"力,力,1\n鬼🍙,鬼,1\nx,y\0z,1\n"s));
    ASSERT_NE(build(), 0) << output;
    for (const std::string& expected : {
             "enemy.csv:2: carriage return"s,
             "enemy.csv:3: row 2: 2 fields, where enemy rows have 23"s,
             "skill.csv:257: 257 lines"s,
             "item.csv:3: row 2: 11 fields"s,
             "bytes in Shift-JIS, where the game reads at most 65535"s,
             utf8(u8"ability.csv:2: row 1: '🍙' (U+1F359) has no Shift-JIS"),
             "ability.csv:3: row 2: a zero byte"s,
         }) {
        EXPECT_NE(output.find(expected), std::string::npos) << "missing '" << expected << "' in:\n" << output;
    }
    EXPECT_FALSE(exists("enemy.csv"));
}
