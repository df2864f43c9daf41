/*
 * Checks how the next snapshot number follows from the existing file names. The number is one more
 * than the largest three-character number found, and names that do not match count for nothing. It
 * also lists a real folder through a pattern to show that four-digit names are not found, so 1000
 * is offered again.
 */
#include "platform/files.h"
#include "shell/snapshot.h"
#include "support/game_dir.h"

#include <gtest/gtest.h>

#include <fstream>

using vesk::nextSnapshotNumber;

TEST(SnapshotNumbers, NextIsOneMoreThanTheLargest) {
    struct Case {
        std::vector<std::string> names;
        int next;
    } cases[] = {
        {{}, 1},
        {{"qel001.bmp", "qel007.bmp"}, 8},
        {{"qel007.bmp", "qel001.bmp"}, 8},
        {{"qel999.bmp"}, 1000},
        {{"qel0a0.bmp"}, 491}, // every character counts as its code minus '0'
        {{"readme.txt"}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(nextSnapshotNumber(c.names), c.next) << testing::PrintToString(c.names);
}

// After number 999 comes 1000, whose name no longer fits the pattern, so it
// is taken again and again.
TEST(SnapshotNumbers, ManyFilesAndTheFourDigitName) {
    vesk::test::TempFolder root("snapshot-numbers");
    vesk::test::ScopedCurrentPath in(root.path());
    std::filesystem::create_directories("snapshot");
    for (int i = 1; i <= 999; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "snapshot/qel%03d.bmp", i);
        std::ofstream(name) << "x";
    }
    for (int i = 0; i < 200; ++i) std::ofstream("snapshot/qel" + std::to_string(1000 + i) + ".bmp") << "x";
    // The three ? match only the 999 three-digit names, so the 200 four-digit files are not
    // listed.
    auto names = vesk::files::list("snapshot\\qel???.bmp");
    EXPECT_EQ(names.size(), 999u);
    EXPECT_EQ(nextSnapshotNumber(names), 1000);
}
