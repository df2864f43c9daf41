/*
 * Renders generated floors headlessly and compares screen pixels with the game's own pictures, the
 * tile sheet and the vision shade, loaded through SDL_image as ARGB8888. The fixture builds a
 * platform, subsystems and a field-mode player. Each test then seeds a floor, places or stands the
 * player, draws, and reads back a 640x480 buffer. shown() turns a tile and an offset inside it
 * into a screen pixel relative to the player's tile. Expected colours come from blending a sheet
 * cell over black and darkening it by the shade's alpha.
 */
#include "support/floor_change.h"
#include "support/game_dir.h"

#include "actors/player.h"
#include "platform/platform.h"
#include "shell/frame.h"
#include "shell/game_context.h"
#include "shell/subsystems.h"
#include "world/map.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace vesk;

namespace {

struct Argb {
    int a, r, g, b;
};

// Alpha sits in the top byte, then red, green and blue; 0x80FF0000 gives alpha 128, red 255.
Argb unpack(uint32_t p) {
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
            static_cast<int>(p & 255)};
}

// Loads a picture of the built game as 32-bit pixels.
struct Picture {
    SDL_Surface* surface = nullptr;
    // surface stays null if loading fails, which SetUp asserts on. The loaded surface is freed
    // once converted, and the destructor frees the converted one.
    explicit Picture(const char* path) {
        if (SDL_Surface* loaded = IMG_Load(path)) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() { SDL_FreeSurface(surface); }
    Argb at(int x, int y) const {
        // pitch counts bytes, so dividing by 4 gives the number of 32-bit pixels per row.
        return unpack(static_cast<const uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x]);
    }
};

// The view of a generated floor, drawn headless into a real back buffer.
class MapView : public ::testing::Test {
protected:
    // Members are built in declaration order, so the current path moves to the game folder before
    // the two Picture members load their relative paths.
    test::ScopedCurrentPath inGame{VESK_GAME_DIR};
    std::unique_ptr<Platform> platform;
    std::unique_ptr<GameContext> ctx = std::make_unique<GameContext>();
    Picture sheet{"vesk/_map.tga"};
    Picture vision{"vesk/vision.tga"};
    std::vector<uint32_t> screen;

    void SetUp() override {
        PlatformOptions options;
        options.screen = PlatformOptions::Screen::Headless;
        platform = Platform::create(options);
        ASSERT_TRUE(platform);
        ASSERT_TRUE(sheet.surface && vision.surface) << "the game's pictures are built with the game";
        ctx->platform = platform.get();
        ctx->gfx = &platform->graphics();
        createSubsystems(*ctx);
        test::finishFloorChange(*ctx);
        ctx->mode = MODE_FIELD;
        ctx->player.emplace<CCharaPlayer>();
        ctx->player->plCode = PL_TESSA;
    }
    void TearDown() override {
        // The context goes first because it holds raw pointers to the platform and its graphics.
        ctx.reset();
        platform.reset();
    }

    void newFloor(uint32_t seed) {
        ctx->rng.seed(seed);
        // Seeding right before constructing CMap makes the layout follow from the seed alone.
        ctx->map = std::make_unique<CMap>(*ctx, 0);
    }
    void stand(int x, int y) {
        ctx->player->x = static_cast<float>(x);
        ctx->player->y = static_cast<float>(y);
        // Sight is refreshed after the move, so CanSee answers for the new position.
        ctx->player->UpdateSight(*ctx);
    }
    void render() {
        draw(*ctx);
        screen = ctx->gfx->readScreen();
        ASSERT_EQ(screen.size(), 640u * 480u);
    }
    int px() const { return static_cast<int>(ctx->player->x); }
    int py() const { return static_cast<int>(ctx->player->y); }
    // Screen pixel at offset (ox, oy) inside the view tile (tx, ty).
    Argb shown(int tx, int ty, int ox, int oy) const {
        // Tile (px+1, py) at offset 13 lands at x = 48*6 - 24 + 13 = 277. The view's tiles run
        // from screen x 24 to 456.
        int sx = 48 * (tx - px() + 5) - 24 + ox, sy = 48 * (ty - py() + 5) - 24 + oy;
        return unpack(screen[static_cast<size_t>(sy) * 640 + sx]);
    }
    // Cell pixel of tile set 0 drawn over black.
    Argb cellOverBlack(int cell, int ox, int oy) const {
        // Cells are 48 pixels square, three to a sheet row, so cell 2 starts at (96, 0). Each
        // channel is scaled by alpha as if blended onto black: red 200 at alpha 128 becomes 100.
        Argb c = sheet.at(48 * (cell % 3) + ox, 48 * (cell / 3) + oy);
        return {255, c.r * c.a / 255, c.g * c.a / 255, c.b * c.a / 255};
    }
    static Argb darken(Argb c, int alpha) {
        // Keeps the share of colour the shade lets through: at alpha 64, 200 becomes 200*191/255 =
        // 149.
        return {255, c.r * (255 - alpha) / 255, c.g * (255 - alpha) / 255, c.b * (255 - alpha) / 255};
    }
    bool inView(int tx, int ty) const { return std::abs(tx - px()) <= 4 && std::abs(ty - py()) <= 4; }
};

void expectNear(Argb got, Argb want, const char* what) {
    // Only colour is compared, each channel within 4; alpha is ignored.
    EXPECT_NEAR(got.r, want.r, 4) << what;
    EXPECT_NEAR(got.g, want.g, 4) << what;
    EXPECT_NEAR(got.b, want.b, 4) << what;
}

} // namespace

TEST_F(MapView, RoomViewShowsFloorWallFaceAndShadow) {
    constexpr int ox = 13, oy = 31; // an arbitrary point inside a tile
    for (uint32_t seed = 1; seed < 400; ++seed) {
        newFloor(seed);
        ctx->player->PlaceOnFloor(*ctx);
        int floorX = -1, floorY = -1, hiddenX = -1, hiddenY = -1, faceX = -1, faceY = -1;
        // The scan keeps the last seen floor, unseen floor and wall face in the 9x9 view. A wall
        // face is a seen wall with floor below and wall above.
        for (int tx = px() - 4; tx <= px() + 4; ++tx) {
            for (int ty = py() - 4; ty <= py() + 4; ++ty) {
                int kind = ctx->map->TileAt(tx, ty);
                bool seen = ctx->player->CanSee(tx, ty);
                if ((kind == TILE_ROOM || kind == TILE_CORRIDOR) && seen) floorX = tx, floorY = ty;
                if ((kind == TILE_ROOM || kind == TILE_CORRIDOR) && !seen) hiddenX = tx, hiddenY = ty;
                int above = ctx->map->TileAt(tx, ty - 1), below = ctx->map->TileAt(tx, ty + 1);
                if (kind == TILE_WALL && seen && (below == TILE_ROOM || below == TILE_CORRIDOR) && above == TILE_WALL)
                    faceX = tx, faceY = ty;
            }
        }
        // Seeds lacking any of the three kinds are skipped. The first seed that has all three is
        // the only one checked, and the test returns after it.
        if (floorX < 0 || hiddenX < 0 || faceX < 0) continue;
        render();
        expectNear(shown(floorX, floorY, ox, oy), cellOverBlack(2, ox, oy), "a floor tile in sight");
        expectNear(shown(faceX, faceY, ox, oy), cellOverBlack(1, ox, oy), "a wall face in sight");
        // The shade is sampled at the same in-tile offset as the floor pixel, so its alpha there
        // gives the expected darkening.
        expectNear(shown(hiddenX, hiddenY, ox, oy), darken(cellOverBlack(2, ox, oy), vision.at(ox, oy).a),
                   "a floor tile out of sight is shaded");
        EXPECT_LT(vision.at(ox, oy).a, 255) << "the shade lets the floor through";
        EXPECT_GT(vision.at(ox, oy).a, 0) << "the shade darkens";
        // The player's whole room is recorded as explored, and nothing far away.
        EXPECT_TRUE(ctx->map->Explored(floorX, floorY));
        EXPECT_FALSE(ctx->map->Explored(hiddenX, hiddenY));
        return;
    }
    FAIL() << "no floor had a view with every kind of tile";
}

TEST_F(MapView, CorridorViewIsDarkAroundTheHole) {
    constexpr int ox = 20, oy = 20;
    for (uint32_t seed = 1; seed < 400; ++seed) {
        newFloor(seed);
        // A corridor tile with floor three tiles to its right.
        for (int x = 1; x < kMapWidth - 4; ++x) {
            for (int y = 1; y < kMapHeight - 1; ++y) {
                // x stops below kMapWidth - 4, so x + 3 is at most 50 and stays on the grid.
                if (ctx->map->TileAt(x, y) != TILE_CORRIDOR || ctx->map->TileAt(x + 3, y) != TILE_CORRIDOR) continue;
                stand(x, y);
                ctx->player->plCode = PL_TESSA;
                render();
                expectNear(shown(x, y, ox, oy), cellOverBlack(2, ox, oy), "the player's own tile shows");
                // These indices are pixels (470, 470) and (10, 10), at opposite corners of the
                // screen.
                for (int at : {470 * 640 + 470, 10 * 640 + 10}) {
                    Argb corner = unpack(screen[static_cast<size_t>(at)]);
                    EXPECT_LE(corner.r + corner.g + corner.b, 6) << "far from the player all is dark, in every corner";
                }
                Argb narrow = shown(x + 3, y, ox, oy);

                // The same tile is drawn again under PL_SABEL after sight is refreshed. It must
                // now show fully and be brighter than under PL_TESSA.
                ctx->player->plCode = PL_SABEL;
                ctx->player->UpdateSight(*ctx);
                render();
                Argb wide = shown(x + 3, y, ox, oy);
                expectNear(wide, cellOverBlack(2, ox, oy), "the wide hole shows three tiles away");
                EXPECT_LT(narrow.r + narrow.g + narrow.b, wide.r + wide.g + wide.b);
                return;
            }
        }
    }
    FAIL() << "no floor had a straight corridor";
}

TEST_F(MapView, EveryTileSetDrawsAFloor) {
    newFloor(3);
    ctx->player->PlaceOnFloor(*ctx);
    // Tile sets 0 to 26 alternate between CMap for even sets and CMapShuffle for odd ones, each
    // reseeded with 3. The player keeps the position placed on the first floor, and pixel (250,
    // 250) lies inside the player's tile, which spans 216 to 263 on both axes.
    for (int set = 0; set < 27; ++set) {
        ctx->rng.seed(3);
        ctx->map = set % 2 ? std::unique_ptr<CMap>(std::make_unique<CMapShuffle>(*ctx, set))
                           : std::make_unique<CMap>(*ctx, set);
        render();
        Argb centre = unpack(screen[250 * 640 + 250]);
        EXPECT_GT(centre.r + centre.g + centre.b, 30) << "tile set " << set;
    }
}
