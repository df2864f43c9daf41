// The game started without --root, as an installed game: its data from the
// data folder, everything it writes in the user's own folders.
#include "support/game_dir.h"
#include "support/game_root.h"
#include "support/run.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using vesk::test::LinkedGameRoot;
using vesk::test::runVeskSaying;
using vesk::test::TempFolder;
using vesk::test::VeskRun;
namespace fs = std::filesystem;

namespace {

// A run that falls on the first floor and is recorded as it ends.
const std::string kShortRun = " --headless --render none --autopilot --seed 1 --frames 300000";

// Every entry under a folder (links not followed) with its size and time.
std::map<std::string, std::string> listing(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        std::error_code ec;
        auto size = e.is_regular_file(ec) && !e.is_symlink() ? e.file_size(ec) : 0;
        auto time = fs::symlink_status(e.path()).type() == fs::file_type::symlink
                        ? 0
                        : e.last_write_time(ec).time_since_epoch().count();
        entries[fs::relative(e.path(), folder).string()] = std::to_string(size) + " " + std::to_string(time);
    }
    return entries;
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

unsigned permissionsOf(const fs::path& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

// Runs another copy of the game's binary, keeping what it says on its standard error.
VeskRun runBinary(const std::string& binary, const std::string& arguments, const std::string& before) {
    TempFolder io("installed-io");
    std::string err = (io.path() / "err").string();
    int status = std::system((before + " " + binary + " " + arguments + " >/dev/null 2>" + err).c_str());
    std::ifstream in(err, std::ios::binary);
    return {WIFEXITED(status) ? static_cast<signed char>(WEXITSTATUS(status)) : -100,
            std::string(std::istreambuf_iterator<char>(in), {})};
}

// A player's home with the XDG folders set, and a folder to start the game in.
struct Home {
    TempFolder home{"user-home"};
    fs::path work = home.path() / "work";
    fs::path config = home.path() / "conf" / "vesk";
    fs::path saves = home.path() / "share" / "vesk";

    Home() { fs::create_directories(work); }

    // The shell line before the game: its folder and its environment.
    std::string environment(const std::string& dataDir) const {
        std::string line = "cd " + work.string() + " && env -u VESK_DATA_DIR HOME=" + home.path().string() +
                           " XDG_CONFIG_HOME=" + (home.path() / "conf").string() +
                           " XDG_DATA_HOME=" + (home.path() / "share").string();
        if (!dataDir.empty()) line += " VESK_DATA_DIR=" + dataDir;
        return line;
    }
};

} // namespace

// A finished run keeps its record in the user's folder, a file named on the
// command line lands where the game was started, and the data stay as they were.
TEST(UserFolders, AFinishedRunIsKeptInTheUsersFolder) {
    LinkedGameRoot data("user-data");
    Home h;
    const auto before = listing(data.path());
    VeskRun run = runVeskSaying(kShortRun + " --save-replay run.rpy", h.environment(data.path().string()));
    ASSERT_EQ(run.code, 0) << run.err;

    EXPECT_EQ(namesIn(h.work), std::vector<std::string>{"run.rpy"});
    std::vector<std::string> kept = namesIn(h.saves / "replays");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].substr(kept[0].size() - 4), ".rpy");
    EXPECT_EQ(fs::file_size(h.saves / "replays" / kept[0]), fs::file_size(h.work / "run.rpy"));
    EXPECT_EQ(permissionsOf(h.saves), 0700u);
    EXPECT_EQ(permissionsOf(h.saves / "replays"), 0700u);
    EXPECT_EQ(listing(data.path()), before) << "nothing is written into the data folder";

    // The kept record plays back by the name the folder lists it under.
    run = runVeskSaying("--headless --render none --replay replays/" + kept[0], h.environment(data.path().string()));
    EXPECT_EQ(run.code, 0) << run.err;
    // One that is nowhere is said to be missing, by the path looked at.
    run = runVeskSaying("--headless --render none --replay nothing.rpy", h.environment(data.path().string()));
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("vesk: cannot play " + (h.work / "nothing.rpy").string() + ": it does not exist"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(listing(data.path()), before);
}

// Laid out as installed (bin/vesk beside share/vesk) the game finds its data
// by itself; without them it names where it looked and how to point it there.
TEST(UserFolders, AnInstalledGameFindsItsDataOrSaysWhereItLooked) {
    TempFolder prefix("prefix");
    fs::create_directories(prefix.path() / "bin");
    // A link where the file system allows one: the program is large.
    std::error_code linked;
    fs::create_hard_link(VESK_BINARY, prefix.path() / "bin" / "vesk", linked);
    if (linked) fs::copy_file(VESK_BINARY, prefix.path() / "bin" / "vesk");
    fs::create_directories(prefix.path() / "share");
    fs::create_directory_symlink(VESK_GAME_DIR, prefix.path() / "share" / "vesk");
    const std::string game = (prefix.path() / "bin" / "vesk").string();
    Home h;
    std::ofstream(h.work / "keys.txt") << "1 -\n1 l\n2 -\n";
    VeskRun run = runBinary(game, "--headless --render none --frames 5 --input keys.txt", h.environment(""));
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(fs::is_regular_file(h.saves / "vesk.log")) << "L writes the state dump into the user's folder";
    EXPECT_EQ(namesIn(h.work), std::vector<std::string>{"keys.txt"});

    fs::remove(prefix.path() / "share" / "vesk");
    run = runBinary(game, "--headless --render none --frames 5", h.environment(""));
    EXPECT_EQ(run.code, 1);
    for (const fs::path& looked : {prefix.path() / "share" / "vesk", prefix.path() / "bin" / "game", h.work})
        EXPECT_NE(run.err.find("  " + looked.string() + "\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("VESK_DATA_DIR=DIR"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--root DIR"), std::string::npos) << run.err;

    // A data folder set by hand that holds no data is named alone.
    run = runVeskSaying("--headless --render none --frames 5", h.environment(h.work.string()));
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("missing in every folder looked in:\n  " + h.work.string() + "\n"), std::string::npos)
        << run.err;
}
