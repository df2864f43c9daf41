#include "support/game_dir.h"
#include "support/game_root.h"
#include "support/run.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using vesk::test::LinkedGameRoot;
using vesk::test::runVesk;
namespace fs = std::filesystem;

namespace {

// A screenshot's pixels as RGB bytes; empty when it cannot be read.
struct Shot {
    SDL_Surface* rgb = nullptr;
    explicit Shot(const fs::path& file) {
        if (SDL_Surface* image = SDL_LoadBMP(file.c_str())) {
            rgb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGB24, 0);
            SDL_FreeSurface(image);
        }
    }
    ~Shot() { SDL_FreeSurface(rgb); }
    int brightness(int x, int y) const {
        auto* p = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
        return (p[0] + p[1] + p[2]) / 3;
    }
    // How many pixels of the rectangle are brighter than a dark grey.
    int lit(int x1, int y1, int x2, int y2) const {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) n += brightness(x, y) > 40;
        return n;
    }
};

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool built(const char* picture) { return fs::exists(fs::path(VESK_GAME_DIR) / "vesk" / picture); }

} // namespace

// The start-up ends on the title: once it has faded in, its name and its row
// of entries show, and a save that cannot be read is said in a line beneath the row.
TEST(TitleRuns, TheStartUpEndsOnTheTitle) {
    LinkedGameRoot root("title-shot");
    std::ofstream(root.path() / "score.dat", std::ios::binary) << std::string(500, 'x');
    ASSERT_EQ(runVesk(root.root() + " --headless --frames 40 --seed 4 --screenshot 38:title.bmp"), 0);
    Shot shot(root.path() / "title.bmp");
    ASSERT_NE(shot.rgb, nullptr);
    EXPECT_GT(shot.lit(160, 440, 480, 464), 300) << "the line about the save";
    if (!built("title.png")) GTEST_SKIP() << "the title's picture is not built";
    EXPECT_GT(shot.lit(100, 90, 540, 210), 440 * 120 / 10) << "the game's name";
    // The cursor stands on new game, the third of the four entries.
    EXPECT_GT(shot.lit(330, 345, 382, 375), shot.lit(256, 345, 308, 375)) << "the cursor";
    EXPECT_EQ(shot.lit(0, 0, 640, 60), 0) << "the dark above the name";
}

// An ending slide lies turned in the middle of the screen over black.
TEST(TitleRuns, AnEndingSlide) {
    if (!built("edpic1.tga")) GTEST_SKIP() << "the ending's slides are not built";
    LinkedGameRoot root("slide-shot");
    ASSERT_EQ(runVesk(root.root() + " --headless --frames 100 --enter 77 --screenshot 99:slide.bmp"), 0);
    Shot shot(root.path() / "slide.bmp");
    ASSERT_NE(shot.rgb, nullptr);
    EXPECT_GT(shot.lit(280, 200, 360, 280), 80 * 80 / 2) << "the slide";
    EXPECT_EQ(shot.lit(0, 0, 16, 16) + shot.lit(624, 464, 640, 480), 0) << "black corners";
}

// A new player starts at the title, begins a new game, saves in the house and
// quits; started again, the title offers to continue, and continuing finds
// the house and the save as they were.
TEST(TitleRuns, ANewGameSavedIsContinuedAfterQuitting) {
    LinkedGameRoot root("continue");
    std::ofstream first(root.path() / "first.txt");
    first << "40 -\n1 z\n1 -\n";                         // new game
    for (int i = 0; i < 150; ++i) first << "1 z\n1 -\n"; // through the opening's lines
    // To the save point: left, up twice, then Z at it and yes.
    first << "30 -\n1 left\n20 -\n1 up\n20 -\n1 up\n20 -\n1 z\n30 -\n1 z\n30 -\n1 z\n30 -\n";
    first.close();
    ASSERT_EQ(runVesk(root.root() + " --headless --frames 560 --seed 3 --input first.txt"), 0);
    std::string saved = slurp(root.path() / "score.dat");
    ASSERT_EQ(saved.size(), 128001u) << "the save point wrote the save";

    std::ofstream(root.path() / "second.txt") << "40 -\n1 z\n30 -\n1 z\n30 -\n1 z\n30 -\n";
    ASSERT_EQ(runVesk(root.root() + " --headless --frames 200 --seed 8 --input second.txt --dump-state second.log"), 0);
    std::string dump = slurp(root.path() / "second.log");
    EXPECT_EQ(dump.rfind("ブレンナの家", 0), 0u) << dump.substr(0, 80);
    EXPECT_EQ(slurp(root.path() / "score.dat"), saved) << "the second run saved as the first";
}
