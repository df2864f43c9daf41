// The game run headless into a dungeon: a frame saved once the floor is played shows the display
// beside the floor, with its panel, texts, bars, dial and minimap where the player reads them.
#include "support/game_dir.h"
#include "support/picture.h"
#include "support/run.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

using vesk::test::loadPicture;
using vesk::test::Picture;
using vesk::test::runVesk;
using vesk::test::TempFolder;

namespace {

struct Rgb {
    int r, g, b;
};

int distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
Rgb colourOf(const Picture& p, int x, int y) { return {p.at(x, y)[0], p.at(x, y)[1], p.at(x, y)[2]}; }

// A saved frame, as RGB pixels.
struct Frame {
    std::vector<Rgb> pixels;
    explicit Frame(const std::string& path) {
        SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
        if (!loaded) return;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
                pixels.push_back({p[0], p[1], p[2]});
            }
        SDL_FreeSurface(s);
    }
    Rgb at(int x, int y) const { return pixels[static_cast<size_t>(y) * 640 + x]; }
    // Pixels of the rectangle within `tolerance` of any of the colours.
    int count(int x0, int y0, int x1, int y1, std::initializer_list<Rgb> colours, int tolerance) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                bool near = false;
                for (Rgb c : colours) near = near || distance(at(x, y), c) <= tolerance;
                n += near;
            }
        return n;
    }
};

} // namespace

TEST(DisplayRun, ADungeonFrameShowsThePanelBesideTheFloor) {
    TempFolder out("display-run");
    const std::string shot = (out.path() / "dungeon.bmp").string();
    // Into the east dungeon; past its floor banner the floor is played.
    ASSERT_EQ(runVesk("--root " VESK_GAME_DIR " --headless --seed 11 --enter 45 --frames 400 --screenshot 399:" + shot),
              0);
    const Frame f(shot);
    ASSERT_EQ(f.pixels.size(), 640u * 480u);
    const Picture panel = loadPicture("vesk/charas4.tga");
    const Picture bar = loadPicture("vesk/bar.tga");
    const Picture marks = loadPicture("vesk/mapping.tga");
    ASSERT_EQ(panel.w, 320);

    // Between the dial and the status rows nothing is written: the panel's art shows there, one
    // half or the other, never the backdrop.
    int art = 0, total = 0;
    for (int y = 80; y < 190; y += 3)
        for (int x = 484; x < 636; x += 3, ++total)
            art += distance(f.at(x, y), colourOf(panel, x - 480, y)) <= 6 ||
                   distance(f.at(x, y), colourOf(panel, x - 320, y)) <= 6;
    EXPECT_GT(art, total * 9 / 10);

    // The floor's name in its orange, "Lv" in pale blue, the hit points in white.
    EXPECT_GT(f.count(484, 4, 640, 20, {{255, 192, 128}}, 24), 10) << "the floor's name";
    EXPECT_GT(f.count(484, 201, 502, 217, {{160, 208, 255}}, 24), 2) << "Lv";
    EXPECT_GT(f.count(550, 223, 640, 239, {{255, 255, 255}}, 24), 10) << "hit points";

    // A new run starts with every bar partly or wholly filled with its own pixels.
    const struct {
        const char* what;
        int piece, top;
    } bars[] = {{"hit points", 1, 230}, {"spirit", 2, 254}, {"fullness", 3, 278}};
    for (const auto& b : bars) {
        const Rgb shades[] = {colourOf(bar, b.piece, 0), colourOf(bar, b.piece, 1), colourOf(bar, b.piece, 2),
                              colourOf(bar, b.piece, 3)};
        int filled = 0;
        for (int row = 0; row < 4; ++row) filled += f.count(513, b.top + row, 540, b.top + row + 1, {shades[row]}, 0);
        EXPECT_GE(filled, 4 * 20) << b.what;
    }

    // The dial: red alone just below the centre's top circle.
    const Rgb red = f.at(608, 26);
    EXPECT_GE(red.r, 250);
    EXPECT_LT(red.g + red.b, 60);

    // The minimap: the player's mark in one of its two blinks, and explored floor beside it.
    EXPECT_GE(f.count(479, 343, 637, 465, {colourOf(marks, 7, 1), colourOf(marks, 10, 1)}, 0), 1) << "the player";
    int floor = 0;
    for (int y = 343; y < 465; ++y)
        for (int x = 480; x < 636; ++x)
            floor += distance(f.at(x, y), colourOf(panel, x - 480, y)) > 30 &&
                     distance(f.at(x, y), colourOf(panel, x - 320, y)) > 30;
    EXPECT_GE(floor, 9 * 4) << "explored tiles";
}
