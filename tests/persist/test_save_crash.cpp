// A save cut off at any moment by the end of the process: a child writes the
// save over and over, alternating between two games, and is killed at random
// moments; after every kill the file must read as one whole save or the other.

#include "persist/saves.h"
#include "save_files.h"
#include "shell/game_context.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace vesk;
using namespace vesk::test;

namespace {

constexpr int kKills = 240;
constexpr int kLongestWaitMicroseconds = 3000;

std::vector<uint8_t> savedWith(GameWithSaves& g, int playSeconds) {
    g.ctx().playSeconds = playSeconds;
    EXPECT_TRUE(SaveGame(g.ctx()));
    return readFile(g.file(kScoreFile));
}

int leftovers(const std::filesystem::path& folder) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".tmp") == std::string::npos) continue;
        std::filesystem::remove(entry.path());
        ++n;
    }
    return n;
}

TEST(SaveCrash, AWriterKilledAtAnyMomentLeavesTheOldSaveOrTheNewOne) {
    GameWithSaves g;
    const std::vector<uint8_t> second = savedWith(g, 2);
    const std::vector<uint8_t> first = savedWith(g, 1);
    ASSERT_NE(first, second);

    std::mt19937 random(20261214);
    int cutMidWrite = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int n = 0;; ++n) {
                g.ctx().playSeconds = 1 + n % 2;
                if (!SaveGame(g.ctx())) ::_exit(1);
            }
        }
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, kLongestWaitMicroseconds)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed on its own";

        std::vector<uint8_t> now = readFile(g.file(kScoreFile));
        ASSERT_TRUE(now == first || now == second)
            << "after kill " << kill << " the save has " << now.size() << " bytes";
        cutMidWrite += leftovers(g.folder.path()) > 0 ? 1 : 0;
    }
    // Kills land inside writes, not only between them.
    EXPECT_GT(cutMidWrite, 0);

    // What a cut write leaves beside the save is cleared away when the save is next read.
    writeFile(g.file("score.dat.tmp-Ab12Cd"), {1, 2, 3});
    EXPECT_EQ(LoadGame(g.ctx()), SaveRead::Applied);
    EXPECT_EQ(leftovers(g.folder.path()), 0);
}

} // namespace
