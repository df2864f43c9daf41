// Where the game's files land: one working folder, or the installed data and
// the user's own folders.
#include "platform/files.h"
#include "platform/folders.h"
#include "support/game_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace vesk;
using folders::Root;
using vesk::test::ScopedCurrentPath;
using vesk::test::TempFolder;
namespace fs = std::filesystem;

namespace {

// Every test leaves the files layer as the program starts it.
class Folders : public ::testing::Test {
protected:
    // Resetting to the single working folder after each test keeps a layout installed by
    // useFolders from leaking into the next test, where hostPath would otherwise give answers that
    // depend on test order.
    void TearDown() override { folders::useWorkingFolder(); }

    // Builds a three-root Layout and installs it; the table test passes made-up roots such as
    // "/D", which works because hostPath only maps names and never touches the disk.
    static void useFolders(const std::string& data, const std::string& settings, const std::string& saves) {
        folders::Layout layout;
        layout.data = data;
        layout.settings = settings;
        layout.saves = saves;
        folders::useLayout(layout);
    }
};

// Makes the parent folders first so a fixture can sit at any depth, and writes in binary so the
// text lands byte for byte.
void touch(const fs::path& file, const std::string& text = "x") {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Reads the whole file as raw bytes; if the file cannot be opened the stream fails, the iterator
// range is empty and the result is an empty string.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Keeps only the read, write and execute bits for owner, group and others (mask 0777), so 0700
// means the owner alone; the stat struct starts zeroed, so an unreadable path gives 0.
unsigned permissionsOf(const fs::path& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

} // namespace

// Each case checks three things: the root a game path belongs to, its host path in one working
// folder, and its host path when data, settings and saves are three separate folders.
TEST_F(Folders, EveryGamePathLandsInItsFolder) {
    struct Case {
        const char* gamePath;
        Root root;
        const char* separate; // its host path with data /D, settings /C and saves /S
    };
    // The cases cover exact user file names, their temporary and ".bad" siblings, the user's
    // folders and files inside them, and near-miss names that must stay with the data.
    const Case cases[] = {
        {"vesk\\enemy.csv", Root::Data, "/D/vesk/enemy.csv"},
        {"vesk\\event\\op.txt", Root::Data, "/D/vesk/event/op.txt"},
        {"veskbgm\\titles.txt", Root::Data, "/D/veskbgm/titles.txt"},
        {"skin\\frame.png", Root::Data, "/D/skin/frame.png"},
        {"vesk", Root::Data, "/D/vesk"},
        {"vesk.cfg", Root::Settings, "/C/vesk.cfg"},
        {"ir.cfg", Root::Settings, "/C/ir.cfg"},
        {"online.cfg", Root::Settings, "/C/online.cfg"},
        {"key.cfg", Root::Settings, "/C/key.cfg"},
        {"keyboard.cfg", Root::Settings, "/C/keyboard.cfg"},
        {"gamecontrollerdb.txt", Root::Settings, "/C/gamecontrollerdb.txt"},
        {"oauth", Root::Settings, "/C/oauth"},
        {"oauth.tmp-a1b2c3", Root::Settings, "/C/oauth.tmp-a1b2c3"},
        {"score.dat", Root::Saves, "/S/score.dat"},
        {"score.dat.bad", Root::Saves, "/S/score.dat.bad"},
        {"score.dat.tmp-*", Root::Saves, "/S/score.dat.tmp-*"},
        {"continue.dat", Root::Saves, "/S/continue.dat"},
        {"vesk.log", Root::Saves, "/S/vesk.log"},
        {"ir.rpy", Root::Saves, "/S/ir.rpy"},
        {"replays", Root::Saves, "/S/replays"},
        {"replays\\20261213-205602.rpy", Root::Saves, "/S/replays/20261213-205602.rpy"},
        {"snapshot\\qel001.bmp", Root::Saves, "/S/snapshot/qel001.bmp"},
        {"custum\\_tmp.dun", Root::Saves, "/S/custum/_tmp.dun"},
        // Names that only start like a user file are the data's.
        {"score.datum", Root::Data, "/D/score.datum"},
        {"vesk.cfgx", Root::Data, "/D/vesk.cfgx"},
        {"vesk\\score.dat", Root::Data, "/D/vesk/score.dat"},
        // A Shift-JIS character whose second byte is a backslash is no separator.
        {"\x95\\\x8e\x86.txt", Root::Data, "/D/\x95\\\x8e\x86.txt"},
        {"/tmp/out.rpy", Root::AsGiven, "/tmp/out.rpy"},
    };
    // Order matters inside the loop: the working folder is set before the first hostPath check and
    // the split layout before the second, so every case starts from a known layout.
    for (const Case& c : cases) {
        // Names the failing game path in any failure message, since the table has no other label.
        SCOPED_TRACE(c.gamePath);
        EXPECT_EQ(folders::rootOf(c.gamePath), c.root);
        // In one folder a backslash still becomes a slash: "vesk\\event\\op.txt" maps to
        // "vesk/event/op.txt".
        folders::useWorkingFolder();
        // The plain host path drops the three-character root prefix: "/S/score.dat" gives
        // "score.dat". AsGiven paths are already absolute and pass through unchanged.
        std::string plain = c.root == Root::AsGiven ? c.separate : std::string(c.separate).substr(3);
        EXPECT_EQ(files::hostPath(c.gamePath), plain) << "one folder: the name itself";
        useFolders("/D", "/C", "/S");
        EXPECT_EQ(files::hostPath(c.gamePath), c.separate);
    }
}

// There are three candidates, tried in this order: the installed share/vesk beside bin, the built
// bin/game, then the current folder. A candidate is chosen when it holds a "vesk" folder, and
// looked lists every candidate tried.
TEST_F(Folders, TheDataAreLookedForInOrder) {
    TempFolder root("data-search");
    const fs::path bin = root.path() / "bin";
    const fs::path installed = root.path() / "share" / "vesk";
    const fs::path built = bin / "game";
    const fs::path here = root.path() / "here";
    fs::create_directories(bin);
    fs::create_directories(here);
    // Makes "here" the current folder, so the third candidate is a folder the test controls.
    ScopedCurrentPath in(here);
    std::vector<std::string> looked;
    // This is the full search order, expected in looked when no candidate holds the data.
    const std::vector<std::string> all = {installed.string(), built.string(), fs::current_path().string()};

    // Nowhere: the current folder, after the other two were tried.
    EXPECT_EQ(folders::findDataFolder(nullptr, bin, looked), fs::current_path().string());
    // All three were tried before falling back to the current folder.
    EXPECT_EQ(looked, all);

    fs::create_directories(here / "vesk");
    // With data now in the current folder, the result is the same folder as the fallback, reached
    // by finding it third.
    EXPECT_EQ(folders::findDataFolder(nullptr, bin, looked), fs::current_path().string());
    fs::create_directories(built / "vesk");
    EXPECT_EQ(folders::findDataFolder(nullptr, bin, looked), built.string());
    // Finding the data in the second candidate stops the search, so only two were tried. looked is
    // refilled on each call, not appended to, because earlier calls already filled it.
    EXPECT_EQ(looked, std::vector<std::string>(all.begin(), all.begin() + 2));
    fs::create_directories(installed / "vesk");
    EXPECT_EQ(folders::findDataFolder(nullptr, bin, looked), installed.string());
    // A hit in the first candidate means nothing else is looked at.
    EXPECT_EQ(looked, std::vector<std::string>(1, installed.string()));
    // An empty string behaves like nullptr and falls through to the search.
    EXPECT_EQ(folders::findDataFolder("", bin, looked), installed.string()) << "an empty setting is no setting";

    // The setting wins, even over data found elsewhere and even when it holds none.
    const std::string chosen = (root.path() / "elsewhere").string();
    // "elsewhere" does not exist and holds no "vesk", yet it is returned and is the only place
    // looked at.
    EXPECT_EQ(folders::findDataFolder(chosen.c_str(), bin, looked), chosen);
    EXPECT_EQ(looked, std::vector<std::string>(1, chosen));
}

// Settings go under configHome/vesk, or else home/.config/vesk. Saves go under dataHome/vesk, or
// else home/.local/share/vesk. A null, empty or relative value takes the fallback.
TEST_F(Folders, TheUserFoldersFollowTheXdgSettings) {
    struct Case {
        const char *configHome, *dataHome, *settings, *saves;
    };
    const Case cases[] = {
        {nullptr, nullptr, "/home/p/.config/vesk", "/home/p/.local/share/vesk"},
        {"/x/conf", "/x/data", "/x/conf/vesk", "/x/data/vesk"},
        {"", "", "/home/p/.config/vesk", "/home/p/.local/share/vesk"},
        // Relative values are ignored, as the XDG rules ask.
        {"conf", "data", "/home/p/.config/vesk", "/home/p/.local/share/vesk"},
    };
    for (const Case& c : cases) {
        // A fresh Layout for each case, so no value carries over from the case before.
        folders::Layout layout;
        folders::findUserFolders("/home/p", c.configHome, c.dataHome, layout);
        EXPECT_EQ(layout.settings, c.settings);
        EXPECT_EQ(layout.saves, c.saves);
    }
}

// Writes into the user's folders make them, for their owner alone; reads
// there never fall back to the data, except for the custom dungeons.
TEST_F(Folders, UserFilesAreWrittenAndReadInTheUserFolders) {
    TempFolder root("user-folders");
    const fs::path data = root.path() / "data", config = root.path() / "home/.config/vesk",
                   saves = root.path() / "home/.local/share/vesk";
    // The data folder holds files named like user files, to show that reads of user files never
    // look there.
    touch(data / "vesk" / "enemy.csv");
    touch(data / "score.dat", "a save shipped with the data is not the user's");
    touch(data / "vesk.cfg", "nor are its settings");
    useFolders(data.string(), config.string(), saves.string());

    // Reads fail even though the data folder has a score.dat and a vesk.cfg.
    EXPECT_FALSE(files::readAll("score.dat"));
    EXPECT_FALSE(files::readAll("vesk.cfg"));
    EXPECT_EQ(files::whyUnreadable("score.dat"), "does not exist");
    // The saves and settings folders do not exist yet; writing makes them.
    ASSERT_TRUE(files::writeAll("score.dat", "save", 4));
    ASSERT_TRUE(files::writeAll("key.cfg", "keys", 4));
    EXPECT_EQ(slurp(saves / "score.dat"), "save");
    EXPECT_EQ(slurp(config / "key.cfg"), "keys");
    // The data's own score.dat is untouched by the user's write.
    EXPECT_EQ(slurp(data / "score.dat"), "a save shipped with the data is not the user's");
    // Each folder made on the way, including the intermediate .config and .local/share, is
    // owner-only.
    for (const fs::path& made : {root.path() / "home/.config", config, root.path() / "home/.local/share", saves})
        EXPECT_EQ(permissionsOf(made), 0700u) << made;
    // A user subfolder named in the game path, here custum, is made under saves.
    ASSERT_TRUE(files::writeAll("custum\\_tmp.dun", "dl", 2));
    EXPECT_EQ(slurp(saves / "custum" / "_tmp.dun"), "dl");
    EXPECT_EQ(permissionsOf(saves / "custum"), 0700u);
    // makeFolders on a user folder name also makes it under saves, with owner-only permissions.
    EXPECT_TRUE(files::makeFolders("replays"));
    EXPECT_EQ(permissionsOf(saves / "replays"), 0700u);
    // The game path falls under the data, and no folder is ever made there, so the write fails.
    EXPECT_FALSE(files::writeAll("vesk\\new\\table.csv", "no", 2)) << "nothing makes folders in the data";
    // rename and remove both act in the saves folder, where score.dat was written.
    EXPECT_TRUE(files::rename("score.dat", "score.dat.bad"));
    EXPECT_TRUE(fs::exists(saves / "score.dat.bad"));
    EXPECT_TRUE(files::remove("score.dat.bad"));
    EXPECT_FALSE(fs::exists(saves / "score.dat.bad"));
}

// Listing merges both custum folders by name, so a name in both appears once. Reads prefer the
// user's copy and fall back to the data's.
TEST_F(Folders, CustomDungeonsComeFromBothFolders) {
    TempFolder root("custom-both");
    const fs::path data = root.path() / "data", saves = root.path() / "saves";
    touch(data / "custum" / "shipped.dun", "from the data");
    touch(data / "custum" / "both.dun", "the data's copy");
    touch(saves / "custum" / "mine.dun", "the user's");
    touch(saves / "custum" / "both.dun", "the user's copy");
    touch(saves / "custum" / "notes.txt");
    useFolders(data.string(), (root.path() / "conf").string(), saves.string());

    // The pattern keeps only ".dun" names, which drops notes.txt.
    std::vector<std::string> names = files::list("custum\\*.dun");
    // Sorted because the test does not depend on the order list returns.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"both.dun", "mine.dun", "shipped.dun"}));
    auto text = [](const char* gamePath) {
        auto bytes = files::readAll(gamePath);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(none)");
    };
    EXPECT_EQ(text("custum\\shipped.dun"), "from the data");
    EXPECT_EQ(text("custum\\both.dun"), "the user's copy");
    EXPECT_EQ(text("custum\\mine.dun"), "the user's");
    // exists also sees a dungeon that only the data holds.
    EXPECT_TRUE(files::exists("custum\\shipped.dun"));
    // A download lands in the user's folder, whatever the data hold.
    touch(data / "custum" / "_tmp.dun", "shipped leftover");
    // The data now also holds a _tmp.dun, but the write still goes to saves and leaves the data's
    // file as it was.
    ASSERT_TRUE(files::writeAll("custum\\_tmp.dun", "downloaded", 10));
    EXPECT_EQ(slurp(saves / "custum" / "_tmp.dun"), "downloaded");
    EXPECT_EQ(slurp(data / "custum" / "_tmp.dun"), "shipped leftover");

    // Without a custum folder of its own the user still sees the data's.
    fs::remove_all(saves / "custum");
    names = files::list("custum\\*.dun");
    std::sort(names.begin(), names.end());
    // With no user custum folder, only the data's files are listed, including the _tmp.dun placed
    // there above.
    EXPECT_EQ(names, (std::vector<std::string>{"_tmp.dun", "both.dun", "shipped.dun"}));
}

// In one working folder nothing is made: a missing folder stays a failed write, as always.
TEST_F(Folders, OneWorkingFolderMakesNoFolders) {
    // In single-folder mode nothing has set up custum in this empty temporary folder.
    TempFolder root("working-folder");
    ScopedCurrentPath in(root.path());
    // Fails because custum does not exist and is not made here.
    EXPECT_FALSE(files::writeAll("custum\\_tmp.dun", "dl", 2));
    EXPECT_FALSE(fs::exists(root.path() / "custum"));
    // A file at the top of the folder needs no folder made, so it is written.
    ASSERT_TRUE(files::writeAll("score.dat", "save", 4));
    EXPECT_EQ(slurp(root.path() / "score.dat"), "save");
}
