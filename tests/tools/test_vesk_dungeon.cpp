// vesk-dungeon: a description becomes a file the game reads as written, and
// a damaged file is refused with what is wrong.
#include "online/dun_bytes.h"
#include "support/game_dir.h"
#include "world/custom_dungeon.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>

using namespace vesk;
using namespace vesk::test;

namespace {

struct ToolRun {
    int exitCode;
    std::string output;
};

ToolRun tool(const std::string& args) {
    std::string command = std::string(VESK_DUNGEON_BINARY) + " " + args + " 2>&1";
    ToolRun r{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) r.output += buffer;
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

void writeText(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

// UTF-8 as an author types it (u8 literals keep it so; plain literals are Shift-JIS here).
std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

} // namespace

TEST(VeskDungeon, ADescriptionBecomesTheFileTheGameReads) {
    TempFolder dir("dungeon-tool");
    writeText(dir.path() / "d.txt", utf8(u8"# a test dungeon\n"
                                         u8"title = 風の洞窟\n"
                                         u8"author = tester\n"
                                         u8"comment = 一行目\n"
                                         u8"comment = 二行目\n"
                                         u8"difficulty = Lunatic\n"
                                         u8"herbs = unknown\n"
                                         u8"grimoires = known\n"
                                         u8"rods = known\n"
                                         u8"carry-in = no\n"
                                         u8"floor\n"
                                         u8"tiles = 5\n"
                                         u8"shop = yes\n"
                                         u8"monsters = 112 112 6\n"
                                         u8"items = 10 -1 20\n"
                                         u8"floor\n"
                                         u8"tiles = 8\n"
                                         u8"house = yes\n"
                                         u8"theme = yes\n"
                                         u8"monsters = 127\n"));
    std::filesystem::path out = dir.path() / "d.dun";
    ToolRun build = tool("build " + (dir.path() / "d.txt").string() + " " + out.string());
    ASSERT_EQ(build.exitCode, 0) << build.output;
    ToolRun check = tool("check " + out.string());
    EXPECT_EQ(check.exitCode, 0) << check.output;

    std::vector<uint8_t> bytes = ReadBytes(out);
    ASSERT_GE(bytes.size(), 258u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "qel02cds");
    EXPECT_EQ(bytes[200], 3) << "two floors and the entrance";
    EXPECT_EQ(bytes[201], 0x6C) << "grimoires and rods known, no carry-in, difficulty 3";
    std::optional<CustomDungeonFile> f = ReadCustomDungeon(bytes);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->title, "風の洞窟") << "Shift-JIS inside the file";
    EXPECT_EQ(f->author, "tester");
    EXPECT_EQ(f->comment, "一行目\n二行目");
    EXPECT_EQ(f->difficulty, 3);
    EXPECT_FALSE(f->herbsKnown);
    EXPECT_TRUE(f->scrollsKnown && f->rodsKnown);
    EXPECT_FALSE(f->carryIn);
    ASSERT_EQ(f->floors.size(), 2u);
    EXPECT_EQ(f->floors[0].tileSet, 5);
    EXPECT_TRUE(f->floors[0].shop);
    EXPECT_FALSE(f->floors[0].house);
    EXPECT_EQ(f->floors[0].spawnList, (std::vector<int>{112, 112, 6}));
    EXPECT_EQ(f->floors[0].itemList, (std::vector<int>{10, -1, 20}));
    EXPECT_EQ(f->floors[1].tileSet, 8);
    EXPECT_TRUE(f->floors[1].house && f->floors[1].theme);
    EXPECT_EQ(f->floors[1].spawnList, (std::vector<int>{127}));
    EXPECT_TRUE(f->floors[1].itemList.empty());
}

TEST(VeskDungeon, TheExampleBuilds) {
    TempFolder dir("dungeon-example");
    std::filesystem::path example =
        std::filesystem::path(VESK_TEST_DATA) / ".." / ".." / "content" / "custom" / "example.txt";
    ToolRun build = tool("build " + example.string() + " " + (dir.path() / "example.dun").string());
    EXPECT_EQ(build.exitCode, 0) << build.output;
}

TEST(VeskDungeon, FaultsAreNamedWithANonZeroExit) {
    TempFolder dir("dungeon-faults");
    std::filesystem::path dun = dir.path() / "bad.dun";
    WriteBytes(dun, DunBytes(4, {{1, 0, {0, 1}, {100}}, {2, 0, {3}, {}, false, false}}));
    ToolRun check = tool("check " + dun.string());
    EXPECT_NE(check.exitCode, 0);
    EXPECT_NE(check.output.find("floor 2: the spawn list has no end mark FF 02"), std::string::npos) << check.output;

    WriteBytes(dun, DunBytes(3, {}, 0, "x", "qel02cdx"));
    check = tool("check " + dun.string());
    EXPECT_NE(check.exitCode, 0);
    EXPECT_NE(check.output.find("qel02cds"), std::string::npos) << check.output;

    struct Case {
        const char8_t* text;
        const char* says;
    } cases[] = {
        {u8"title = t\nfloor\nmonsters = 0 200\n", "line 3: monsters"},
        {u8"title = t\nfloor\nitems = 5 -1 0\n", "would end the list early"},
        {u8"title = t\nfloor\ntiles = 28\n", "line 3: tiles"},
        {u8"title = 十六バイトを超える長い題名\nfloor\n", "the title takes 26 bytes"},
        {u8"title = t\n", "at least one floor"},
        {u8"colour = red\nfloor\n", "line 1: unknown key"},
    };
    for (const Case& k : cases) {
        writeText(dir.path() / "d.txt", utf8(k.text));
        ToolRun build = tool("build " + (dir.path() / "d.txt").string() + " " + (dir.path() / "d.dun").string());
        EXPECT_NE(build.exitCode, 0) << k.says;
        EXPECT_NE(build.output.find(k.says), std::string::npos) << build.output;
    }
}
