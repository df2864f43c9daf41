// The one writer every file goes through: the whole file or the old one,
// never a part, and a failure that says why.
#include "platform/files.h"
#include "support/game_dir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace vesk;
namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Writes in a child process that may write no more than `limit` bytes to any
// file, as on a disk that fills up; true when the writer said it failed.
bool failsWithRoomFor(rlim_t limit, const std::string& gamePath, const std::string& bytes) {
    pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN); // the write then fails as on a full disk
        rlimit room{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &room);
        files::WriteOutcome written = files::writeAll(gamePath, bytes.data(), bytes.size());
        ::_exit(!written && !written.error.empty() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

TEST(FileWriter, ReplacesTheWholeFileAndLeavesNothingBeside) {
    test::TempFolder root("writer");
    test::ScopedCurrentPath in(root.path());
    ASSERT_TRUE(files::writeAll("out.dat", "first version", 13));
    ASSERT_TRUE(files::writeAll("out.dat", "second", 6));
    EXPECT_EQ(slurp("out.dat"), "second");
    EXPECT_TRUE(files::writeAll("empty.dat", "", 0));
    EXPECT_EQ(fs::file_size("empty.dat"), 0u);
    EXPECT_EQ(namesIn("."), (std::vector<std::string>{"empty.dat", "out.dat"}));
}

// A disk that fills up in the middle of a write leaves the old file as it was
// (and no file at all where there was none), and no temporary file behind.
TEST(FileWriter, AFullDiskKeepsTheOldFile) {
    test::TempFolder root("writer-full");
    test::ScopedCurrentPath in(root.path());
    std::string big(64 * 1024, 'x');
    ASSERT_TRUE(files::writeAll("kept.dat", "old", 3));
    EXPECT_TRUE(failsWithRoomFor(4096, "kept.dat", big));
    EXPECT_EQ(slurp("kept.dat"), "old");
    EXPECT_TRUE(failsWithRoomFor(4096, "new.dat", big));
    EXPECT_FALSE(fs::exists("new.dat"));
    EXPECT_EQ(namesIn("."), (std::vector<std::string>{"kept.dat"}));
}

TEST(FileWriter, FailuresSayWhyAndTouchNothing) {
    test::TempFolder root("writer-fail");
    test::ScopedCurrentPath in(root.path());
    fs::create_directory("folder");
    std::ofstream("plain") << "a file";
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    struct Case {
        const char* path;
        const char* why;
    };
    const Case cases[] = {
        {"missing\\x.dat", "No such file or directory"},
        {"plain\\x.dat", "Not a directory"},
        {"folder", "it is a folder"},
        {"pipe", "it is not a plain file"},
    };
    for (const Case& c : cases) {
        files::WriteOutcome written = files::writeAll(c.path, "x", 1);
        EXPECT_FALSE(written) << c.path;
        EXPECT_EQ(written.error, c.why) << c.path;
    }
    EXPECT_TRUE(fs::is_directory("folder"));
    EXPECT_EQ(slurp("plain"), "a file");
    EXPECT_EQ(namesIn("."), (std::vector<std::string>{"folder", "pipe", "plain"}));
}

// A link planted where a temporary file might go is never written through,
// and owner-only files are made owner-only whatever was there before.
TEST(FileWriter, PlantedLinksAreNotFollowedAndPrivateFilesStayPrivate) {
    test::TempFolder root("writer-links");
    test::ScopedCurrentPath in(root.path());
    std::ofstream("victim") << "precious";
    fs::permissions("victim", fs::perms(0644));
    fs::create_symlink("victim", "secret.cfg.tmp");
    ASSERT_TRUE(files::writeAll("secret.cfg", "password", 8, files::FileAccess::OwnerOnly));
    EXPECT_EQ(slurp("victim"), "precious");
    EXPECT_FALSE(fs::is_symlink("secret.cfg"));
    EXPECT_EQ(fs::status("secret.cfg").permissions() & fs::perms::all, fs::perms(0600));

    mode_t saved = ::umask(022);
    ASSERT_TRUE(files::writeAll("shared.dat", "x", 1));
    ::umask(saved);
    EXPECT_EQ(fs::status("shared.dat").permissions() & fs::perms::all, fs::perms(0644));
}
