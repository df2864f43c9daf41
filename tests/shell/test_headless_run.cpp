/*
 * Runs the game program from the command line in headless mode and checks what it leaves behind:
 * screenshots, state dumps, snapshot files, exit codes and drawn pixels. Each test starts its own
 * run through runVesk, so tests share no state beyond the game folder named by VESK_GAME_DIR.
 * Tests that must write beside the game, such as snapshots and keys files, use a LinkedGameRoot;
 * tests that only need somewhere for output use a TempFolder. A run that succeeds exits 0, and a
 * refused command line exits 2.
 */
#include "support/game_dir.h"
#include "support/game_root.h"
#include "support/run.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using vesk::test::LinkedGameRoot;
using vesk::test::runVesk;
using vesk::test::TempFolder;
namespace fs = std::filesystem;

namespace {

// Gives an empty string when the file cannot be opened, because the stream iterator then starts at
// its end; callers check for emptiness where it matters.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates or truncates the file and reports no failure; a later run shows any problem.
void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

} // namespace

TEST(HeadlessRun, ScreenshotOfAFrameLandsInTheWorkingFolder) {
    // A relative screenshot name is resolved against the game root, so the shot lands there and is
    // removed both before and after the run.
    fs::path shot = fs::path(VESK_GAME_DIR) / "headless-test-shot.bmp";
    fs::remove(shot);
    ASSERT_EQ(
        runVesk("--root " VESK_GAME_DIR " --headless --frames 120 --seed 5 --screenshot 60:headless-test-shot.bmp"), 0);
    SDL_Surface* image = SDL_LoadBMP(shot.c_str());
    ASSERT_NE(image, nullptr);
    // The screen is 640 x 480, and the saved bitmap keeps that size.
    EXPECT_EQ(image->w, 640);
    EXPECT_EQ(image->h, 480);
    SDL_FreeSurface(image);
    fs::remove(shot);
}

TEST(HeadlessRun, SameSeedSameFrame) {
    TempFolder out("same-seed");
    for (const char* name : {"a", "b"}) {
        // Two runs with seed 77 each save frame 2 to an absolute path, one named a and one named
        // b.
        ASSERT_EQ(runVesk("--root " VESK_GAME_DIR " --headless --frames 3 --seed 77 --screenshot 2:" +
                          (out.path() / name).string()),
                  0);
    }
    std::string a = readFile(out.path() / "a"), b = readFile(out.path() / "b");
    // Two missing shots would both read as empty and compare equal, so emptiness is checked first.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}

// The start-up player is a character outside the dump's four-name table, so
// the dump names it by its own name.
TEST(HeadlessRun, StateDumpNamesTheStartingCharacter) {
    TempFolder out("dump");
    fs::path dump = out.path() / "state.log";
    ASSERT_EQ(
        runVesk("--root " VESK_GAME_DIR " --headless --render none --frames 2 --seed 1 --dump-state " + dump.string()),
        0);
    std::string text = readFile(dump);
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.find("プレイヤー : サベル\nLv : "), std::string::npos);
    EXPECT_NE(text.find("■アイテムID\nアイテム0 : 0 : 0 : 0"), std::string::npos);
    EXPECT_NE(text.find("アイテム255 : 0 : 0 : 0\n\n■所持アイテム\n所持0 : -1"), std::string::npos);
    // The dump ends with a NUL byte, and it is part of the file.
    EXPECT_EQ(text.back(), '\0');
}

TEST(HeadlessRun, SnapshotKeyTakesOneShotPerPress) {
    LinkedGameRoot root("snapshots");
    fs::create_directories(root.path() / "snapshot");
    writeFile(root.path() / "snapshot" / "qel007.bmp", "old");
    // Each line gives a frame count and the keys held for those frames, with '-' for none. Ten
    // held frames of P give one shot, the later single press gives the next, and L writes the
    // dump. Since qel007 exists, numbering goes on at 008.
    writeFile(root.path() / "keys.txt", "# hold P, let go, press again\n2 -\n10 p\n3 -\n1 p\n2 -\n1 l\n");
    ASSERT_EQ(runVesk("--root " + root.path().string() + " --headless --frames 25 --seed 1 --input keys.txt"), 0);
    EXPECT_TRUE(fs::exists(root.path() / "snapshot" / "qel008.bmp"));
    EXPECT_TRUE(fs::exists(root.path() / "snapshot" / "qel009.bmp"));
    EXPECT_FALSE(fs::exists(root.path() / "snapshot" / "qel010.bmp"));
    EXPECT_EQ(readFile(root.path() / "snapshot" / "qel007.bmp"), "old");
    EXPECT_TRUE(fs::exists(root.path() / "vesk.log")) << "L writes the state dump beside the game";
}

TEST(HeadlessRun, MissingSnapshotFolderWritesNothing) {
    LinkedGameRoot root("no-snapshot-folder");
    writeFile(root.path() / "keys.txt", "1 p\n");
    // Without a snapshot folder, P creates neither the folder nor a shot, and the run still exits
    // 0.
    ASSERT_EQ(runVesk("--root " + root.path().string() + " --headless --frames 3 --input keys.txt"), 0);
    EXPECT_FALSE(fs::exists(root.path() / "snapshot"));
}

TEST(HeadlessRun, BadCommandLinesAreRefused) {
    TempFolder root("bad");
    writeFile(root.path() / "keys.txt", "3 z+jump\n");
    // A missing value, a malformed screenshot spec, an unknown option, a missing root and a keys
    // file naming an unknown key ("jump") each make the run exit 2.
    EXPECT_EQ(runVesk("--frames"), 2);
    EXPECT_EQ(runVesk("--screenshot 12"), 2);
    EXPECT_EQ(runVesk("--no-such-option"), 2);
    EXPECT_EQ(runVesk("--root /no/such/folder --headless --frames 1"), 2);
    EXPECT_EQ(runVesk("--root " + root.path().string() + " --headless --frames 1 --input keys.txt"), 2);
    EXPECT_EQ(runVesk("--help"), 0);
}

// Holding both log buttons brings up the message history over the floor:
// the keys go through the input mapping to the draw step.
TEST(HeadlessRun, HistoryViewWhileBothLogButtonsAreHeld) {
    TempFolder out("history");
    // After the first floor's banner has gone.
    writeFile(out.path() / "hold.txt", "130 -\n5 shift+ctrl\n");
    // The same timing with Shift alone, so the two shots differ only by the second log button.
    writeFile(out.path() / "shift.txt", "130 -\n5 shift\n");
    auto shot = [&](const char* keys, const char* name) {
        // Frame 134 falls inside the five held frames that follow the 130 idle ones.
        EXPECT_EQ(runVesk("--root " VESK_GAME_DIR " --headless --frames 135 --seed 9 --enter 31 --input " +
                          (out.path() / keys).string() + " --screenshot 134:" + (out.path() / name).string()),
                  0);
        SDL_Surface* image = SDL_LoadBMP((out.path() / name).c_str());
        EXPECT_NE(image, nullptr);
        // Converting to RGB24 makes every pixel exactly three bytes, which the brightness lambda
        // relies on.
        SDL_Surface* rgb = image ? SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
        SDL_FreeSurface(image);
        return rgb;
    };
    SDL_Surface* held = shot("hold.txt", "held.bmp");
    SDL_Surface* plain = shot("shift.txt", "plain.bmp");
    ASSERT_TRUE(held && plain);
    auto brightness = [](SDL_Surface* s, int x, int y) {
        // The row offset uses pitch, since rows may be padded past width times three.
        auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 3;
        return p[0] + p[1] + p[2];
    };
    // Inside the history window's body, away from its text.
    EXPECT_LT(brightness(held, 240, 120), brightness(plain, 240, 120));
    SDL_FreeSurface(held);
    SDL_FreeSurface(plain);
}
