/*
 * Checks the file layer that takes game paths written with backslashes. hostPath turns them into
 * host paths, and writeAll, readAll, list, exists and remove accept such paths relative to the
 * current folder.
 */
#include "platform/files.h"
#include "support/game_dir.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vesk;

TEST(Files, GamePathsUseBackslashesExceptInsideDoubleByteCharacters) {
    EXPECT_EQ(files::hostPath("vesk\\_map.tga"), "vesk/_map.tga");
    EXPECT_EQ(files::hostPath("snapshot\\qel001.bmp"), "snapshot/qel001.bmp");
    // The second byte of "ソ" is a backslash code.
    EXPECT_EQ(files::hostPath("custum\\\x83\x5c.dun"), "custum/\x83\x5c.dun");
    EXPECT_EQ(files::hostPath("\x83"), "\x83") << "a lone lead byte at the end stays";
}

TEST(Files, WriteReadListAndRemove) {
    test::TempFolder root("files");
    test::ScopedCurrentPath in(root.path());
    std::filesystem::create_directories("dir");
    const char data[] = {'a', 0, 'b'};
    ASSERT_TRUE(files::writeAll("dir\\one.dat", data, sizeof data));
    // A zero-length write still creates the file, which is why list later finds two.dat.
    ASSERT_TRUE(files::writeAll("dir\\two.dat", "", 0));
    ASSERT_TRUE(files::writeAll("dir\\three.txt", "x", 1));
    // A missing folder is not created, so the write fails.
    EXPECT_FALSE(files::writeAll("missing\\x.dat", "x", 1));
    auto read = files::readAll("dir\\one.dat");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), 3u);
    EXPECT_FALSE(files::readAll("dir\\none.dat"));

    // list gives bare names without the folder, in no promised order, hence the sort.
    auto names = files::list("dir\\*.dat");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"one.dat", "two.dat"}));
    EXPECT_EQ(files::list("dir\\t??.*").size(), 1u);
    EXPECT_TRUE(files::list("nowhere\\*").empty());

    EXPECT_TRUE(files::exists("dir\\one.dat"));
    EXPECT_TRUE(files::remove("dir\\one.dat"));
    EXPECT_FALSE(files::exists("dir\\one.dat"));
    // Removing a file that is already gone returns false.
    EXPECT_FALSE(files::remove("dir\\one.dat"));
}
