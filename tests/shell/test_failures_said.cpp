// What goes wrong outside the game is said: a file it cannot write, a working
// folder without its data, a table that is missing, a window that cannot
// open. Each gets one line on the standard error naming the file or the cause,
// and the game exits non-zero where it cannot go on.
#include "shell/replay_files.h"
#include "story/message.h"
#include "support/field_game.h"
#include "support/game_dir.h"
#include "support/game_root.h"
#include "support/run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace vesk;
using namespace vesk::test;
namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A run that falls on the first floor, recorded as it ends.
const std::string kShortRun = " --headless --render none --autopilot --seed 1 --frames 300000";

} // namespace

TEST(FailuresSaid, CommandLineOutputsThatCannotBeWrittenStopTheRun) {
    LinkedGameRoot root("outputs");
    fs::create_directory(root.path() / "a-folder");
    const std::string nowhere = (root.path() / "no-folder" / "out").string();
    const std::string folder = (root.path() / "a-folder").string();
    struct Case {
        std::string options, named;
    };
    const Case cases[] = {
        {"--dump-state " + nowhere, nowhere},
        {"--save-replay " + nowhere, nowhere},
        {"--screenshot 1:" + folder, folder},
        // Nothing is drawn to save without pixels.
        {"--render none --screenshot 1:" + folder + "/shot.bmp", folder + "/shot.bmp"},
    };
    for (const Case& c : cases) {
        VeskRun run = runVeskSaying(root.root() + " --headless --frames 3 " + c.options);
        EXPECT_EQ(run.code, 1) << c.options;
        EXPECT_NE(run.err.find("vesk: cannot write " + c.named + ": "), std::string::npos) << run.err;
    }
}

// On a full disk the recording is not written, the game says so and exits 1,
// and the file asked for keeps what it held: never a file cut short.
TEST(FailuresSaid, AFullDiskLeavesNoHalfRecording) {
    LinkedGameRoot root("full-disk");
    fs::path out = root.path() / "run.rpy";
    std::ofstream(out) << "old";
    // Each file may grow to a few kilobytes: less than any recording.
    VeskRun run =
        runVeskSaying(root.root() + kShortRun + " --save-replay " + out.string(), "trap '' XFSZ; ulimit -f 4;");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("cannot write " + out.string()), std::string::npos) << run.err;
    EXPECT_EQ(slurp(out), "old");
    for (const auto& e : fs::directory_iterator(root.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();

    // A run that never ends writes no recording, and says so.
    fs::path never = root.path() / "never.rpy";
    run = runVeskSaying(root.root() + " --headless --render none --frames 10 --save-replay " + never.string());
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("no run finished"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(never));
}

// The kept recording of a finished run cannot go where replays are kept: the
// run goes on and the game says why.
TEST(FailuresSaid, AKeptRecordingThatCannotBeWrittenIsSaid) {
    LinkedGameRoot root("kept");
    std::ofstream(root.path() / "replays") << "a file where the folder should be";
    VeskRun run = runVeskSaying(root.root() + kShortRun + " --save-replay " + (root.path() / "run.rpy").string());
    EXPECT_EQ(run.code, 0) << "the recording asked for was written: " << run.err;
    EXPECT_NE(run.err.find("vesk: cannot write replays/"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("cannot make the folder replays"), std::string::npos) << run.err;
}

// In the game the log says it: the run's record could not be kept.
TEST(FailuresSaid, TheLogSaysWhenARecordCannotBeKept) {
    FieldGame g(PL_TESSA, {"###", "#@#", "###"});
    ReplayRecord record;
    record.frames = {0, 0};
    for (bool blocked : {false, true}) {
        TempFolder folder(blocked ? "kept-blocked" : "kept-free");
        ScopedCurrentPath in(folder.path());
        if (blocked) std::ofstream("replays") << "a file where the folder should be";
        g.ctx().message->clear();
        KeepFinishedRun(g.ctx(), record, 0);
        EXPECT_EQ(g.logged("リプレイを保存できませんでした。"), blocked);
        EXPECT_EQ(fs::is_directory("replays") && !fs::is_empty("replays"), !blocked);
    }
}

// P and L say on the standard error when their file cannot be written; the game goes on.
TEST(FailuresSaid, DeveloperKeysSayWhenTheirFileIsNotWritten) {
    LinkedGameRoot root("developer-keys");
    fs::create_directory(root.path() / "vesk.log");
    std::ofstream(root.path() / "keys.txt") << "1 p\n2 -\n1 l\n";
    VeskRun run = runVeskSaying(root.root() + " --headless --frames 6 --input keys.txt");
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.err.find("vesk: cannot write snapshot/qel001.bmp: there is no folder snapshot"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("vesk: cannot write vesk.log: it is a folder"), std::string::npos) << run.err;
}

TEST(FailuresSaid, MissingDataAndAWindowThatCannotOpen) {
    struct Case {
        const char* name;
        std::function<void(LinkedGameRoot&)> damage;
        std::string before, options;
        int code;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"no data", [](LinkedGameRoot& r) { fs::remove_all(r.path() / "vesk"); }, "", "", 1,
         "the folder vesk is missing"},
        {"missing table", [](LinkedGameRoot& r) { r.remove("vesk/enemy.csv"); }, "", "", 0,
         "vesk: vesk/enemy.csv does not exist"},
        {"empty table", [](LinkedGameRoot& r) { r.replace("vesk/item.csv", ""); }, "", "", 0,
         "vesk: vesk/item.csv is empty"},
        {"unreadable table",
         [](LinkedGameRoot& r) {
             r.remove("vesk/skill.csv");
             fs::create_directory(r.path() / "vesk/skill.csv");
         },
         "", "", 0, "vesk: vesk/skill.csv is a folder"},
        {"no window", [](LinkedGameRoot&) {}, "SDL_VIDEODRIVER=no-such-driver", "--window", -1,
         "vesk: cannot open the window: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkedGameRoot root("missing-data");
        c.damage(root);
        std::string mode = c.options.empty() ? "--headless --render none" : c.options;
        VeskRun run = runVeskSaying(root.root() + " " + mode + " --frames 2", c.before);
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
}
