// The floor view while it scrolls, and what shows on a hand-drawn hub floor: a step up or left
// never opens a strip of backdrop at the far edge, on a generated floor or a fixed one, and an
// item lying on a fixed map is drawn.
#include "support/field_game.h"
#include "support/picture.h"

#include "actors/player.h"
#include "world/map.h"
#include "world/map_set.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vesk;
using namespace vesk::test;

namespace {

// A room filling the whole floor but its rim, the player in the middle.
std::vector<std::string> wideRoom() {
    std::vector<std::string> rows(kMapHeight, "#" + std::string(kMapWidth - 2, '.') + "#");
    rows.front() = rows.back() = std::string(kMapWidth, '#');
    rows[20][25] = '@';
    return rows;
}

// How many pixels of the screen's row (or column) show the backdrop picture unchanged.
int backdropPixels(const std::vector<uint32_t>& screen, const Picture& sky, bool row, int at) {
    int n = 0;
    for (int k = 0; k < 480; ++k) {
        const int x = row ? k : at, y = row ? at : k;
        const uint32_t p = screen[static_cast<size_t>(y) * 640 + x];
        const uint8_t* s = sky.at(x, y);
        n += std::abs(static_cast<int>((p >> 16) & 255) - s[0]) + std::abs(static_cast<int>((p >> 8) & 255) - s[1]) +
                 std::abs(static_cast<int>(p & 255) - s[2]) <=
             3;
    }
    return n;
}

// The village's map, with the player on a floor tile whose neighbours above and to the left are
// floor too.
void standInTheVillage(FieldGame& g) {
    auto map = std::make_unique<CMapSet>(g.ctx());
    map->LoadFixedMap("vesk\\md_city2.map");
    g.ctx().map = std::move(map);
    for (int y = 2; y < kMapHeight - 2; ++y)
        for (int x = 2; x < kMapWidth - 2; ++x)
            if (g.ctx().map->TileAt(x, y) == TILE_ROOM && g.ctx().map->TileAt(x, y - 1) == TILE_ROOM &&
                g.ctx().map->TileAt(x - 1, y) == TILE_ROOM) {
                g.put(g.player(), x, y);
                return;
            }
    FAIL() << "the village has no open floor";
}

} // namespace

TEST(ViewEdges, StepsUpAndLeftKeepTheFarEdgeCovered) {
    const Picture sky = loadPicture("vesk/sky.tga");
    ASSERT_GE(sky.w, 480);
    const struct {
        const char* what;
        bool fixedMap;
        int button;
        bool row; // the far edge is the foot (a row) or the right side (a column)
    } cases[] = {{"generated, up", false, Up, true},
                 {"generated, left", false, Left, false},
                 {"fixed, up", true, Up, true},
                 {"fixed, left", true, Left, false}};
    for (const auto& c : cases) {
        FieldGame g(PL_TESSA, wideRoom());
        if (c.fixedMap) standInTheVillage(g);
        const int startX = g.px(), startY = g.py();
        g.frame({c.button});
        int worst = 0;
        for (int f = 0; f < 16; ++f) {
            worst = std::max(worst, backdropPixels(g.ctx().gfx->readScreen(), sky, c.row, 470));
            g.frame();
        }
        EXPECT_NE(std::pair(g.px(), g.py()), std::pair(startX, startY)) << c.what << ": the player stepped";
        EXPECT_LT(worst, 48) << c.what << ": the backdrop showed at the far edge";
    }
}

TEST(ViewEdges, ItemsOnAFixedMapAreDrawn) {
    FieldGame g(PL_TESSA, wideRoom());
    standInTheVillage(g);
    const int x = g.px(), y = g.py();
    // The item's icon goes at ((x - px + 5) x 48, (y - py) x 48 + 252): one tile up-left of the player.
    auto icon = [&] {
        std::vector<uint32_t> screen = g.ctx().gfx->readScreen(), out;
        for (int sy = 204; sy < 228; ++sy)
            for (int sx = 192; sx < 216; ++sx) out.push_back(screen[static_cast<size_t>(sy) * 640 + sx]);
        return out;
    };
    g.frame();
    const auto bare = icon();
    g.dropItem(1, x - 1, y - 1);
    g.frame();
    EXPECT_NE(icon(), bare);
    EXPECT_TRUE(g.ctx().map->Explored(0, 0) && g.ctx().map->Explored(kMapWidth - 1, kMapHeight - 1));
}
