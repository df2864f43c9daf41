// Whole headless runs: keys given other buttons, and Escape's question.
#include "support/game_dir.h"
#include "support/game_root.h"
#include "support/run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using vesk::test::LinkedGameRoot;
using vesk::test::runVesk;
namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Plays the script from the start of the first floor and answers the last frame's picture.
std::string lastPicture(const LinkedGameRoot& root, const std::string& name, const std::string& script, int frames) {
    std::ofstream(root.path() / (name + ".txt")) << script;
    std::string shot = (root.path() / (name + ".bmp")).string();
    std::string dump = (root.path() / (name + ".log")).string();
    int code =
        runVesk(root.root() + " --headless --seed 31 --enter 31 --frames " + std::to_string(frames) + " --input " +
                name + ".txt --screenshot " + std::to_string(frames - 1) + ":" + shot + " --dump-state " + dump);
    EXPECT_EQ(code, 0) << name;
    std::string picture = slurp(shot);
    EXPECT_FALSE(picture.empty()) << name;
    return picture + slurp(dump);
}

// The floor is set up in the first 140 frames; then the player walks right.
constexpr const char* kWalkRight = "150 -\n30 right\n20 -\n";
constexpr const char* kStandStill = "200 -\n";

} // namespace

TEST(KeyboardRuns, ARunWithAReboundKeyWalksAsTheButtonWould) {
    LinkedGameRoot root("rebound");
    std::string walked = lastPicture(root, "arrow", kWalkRight, 200);
    ASSERT_NE(walked, lastPicture(root, "still", kStandStill, 200)) << "walking right shows";

    std::ofstream(root.path() / "keyboard.cfg") << "right = d\n";
    EXPECT_EQ(lastPicture(root, "d", "150 -\n30 d\n20 -\n", 200), walked) << "D walks right now";
    EXPECT_EQ(lastPicture(root, "old-arrow", kWalkRight, 200), lastPicture(root, "still-again", kStandStill, 200))
        << "the arrow is no button any more";
}

// Escape's question stands outside the game: asked and answered no, the run
// goes on as if it had never been asked, however it was answered.
TEST(KeyboardRuns, EscapeAnsweredNoLeavesTheRunAsItWas) {
    LinkedGameRoot root("escape-no");
    std::string plain = lastPicture(root, "plain", "153 -\n30 right\n20 -\n", 203);
    struct Case {
        const char* name;
        const char* answer; // the frames the question is open, then let go
        int frames;
    };
    const Case cases[] = {
        {"by-cancel", "1 escape\n3 -\n1 x\n", 5},
        {"by-escape", "1 escape\n1 -\n1 escape\n", 3},
        {"by-choice", "1 escape\n1 left\n1 right\n1 z\n", 4},
        {"held-key", "1 escape\n1 z\n3 z\n", 5}, // decide answers no; the game waits until it is let go
    };
    for (const Case& c : cases) {
        std::string script = std::string("100 -\n") + c.answer + "53 -\n30 right\n20 -\n";
        EXPECT_EQ(lastPicture(root, c.name, script, 203 + c.frames), plain) << c.name;
    }
}

TEST(KeyboardRuns, EscapeAnsweredYesQuits) {
    LinkedGameRoot root("escape-yes");
    fs::create_directories(root.path() / "snapshot");
    auto snapshotAfter = [&](const std::string& answer) {
        fs::remove_all(root.path() / "snapshot");
        fs::create_directories(root.path() / "snapshot");
        std::ofstream(root.path() / "quit.txt") << "150 -\n1 escape\n" << answer << "10 -\n1 p\n";
        EXPECT_EQ(runVesk(root.root() + " --headless --seed 31 --enter 31 --frames 200 --input quit.txt"), 0);
        return fs::exists(root.path() / "snapshot" / "qel001.bmp");
    };
    EXPECT_FALSE(snapshotAfter("1 left\n1 z\n")) << "yes ended the run before P";
    EXPECT_TRUE(snapshotAfter("1 left\n1 right\n1 z\n")) << "no went on to P";
}
