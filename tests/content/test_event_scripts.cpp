// The story's event scripts as the game reads them from its folder: every
// script the program starts is there and reads whole; each begins with a line
// that may be skipped and ends itself; its names, chains, actions, flags,
// places and music hold up; no script leaves the screen covered; and every
// text fits the message window drawn in the game's own font.
//
// This file is compiled with the game's CP932 execution charset: its plain
// literals are CP932, as the built scripts are.

#include "data/constants.h"
#include "platform/platform.h"
#include "platform/sjis.h"
#include "shell/game_context.h"
#include "shell/subsystems.h"
#include "story/event_script.h"
#include "story/message.h"
#include "support/game_dir.h"
#include "world/map.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace vesk;
namespace fs = std::filesystem;

namespace {

// The scripts the program itself starts, by the moment that starts them.
const char* const kStartedByTheGame[] = {
    "opening.csv",                    // a new game, in the house
    "tuto1.csv",         "tuto2.csv", // floors 1 and 3 of the mountain path
    "tuto_weapon.csv",   "tuto_shield.csv",
    "tuto_herb.csv", // the first of each kind picked up
    "tuto_rod.csv",      "tuto_scroll.csv",
    "tuto3.csv",         // ... and the first photo
    "clear_default.csv", // a dungeon's first clear
    "ending.csv",        "battle_orla_brenna.csv",
    "after.csv", // the finale and after it
    "start_hito.csv",    "sabel2house.csv",
    "house2sabel.csv",                  // the village
    "getgumonji.csv",    "secret6.csv", // the bookshelf
    "hinta.csv",         "hint1.csv",
    "hint2.csv",         "hint3.csv",
    "hint4.csv",         "hint5.csv",
    "hint6.csv",         "hint7.csv",
    "hint8.csv",         "hint9.csv",
    "hint10.csv",        "hint11.csv", // the guide and the hint board
};

// The message window: its frame at (16, 352), 450 x 112, the text from (28, 364) with 24 pixels a
// line. A line ends before the frame's right border piece (x 450); three lines stay above the bottom
// border piece (y 448), and a fourth would be drawn over it.
constexpr int kTextLeft = 28, kTextRight = 16 + 450 - 16;
constexpr int kLineWidth = kTextRight - kTextLeft;
constexpr int kWindowLines = 4;
// The history keeps 160 bytes of a message (Part of the log's record: a longer text is cut there).
constexpr std::size_t kMessageBytes = 160;
// A choice's option holds 64 bytes; the box is right-aligned at x 464 and 48 pixels wider than its text.
constexpr std::size_t kOptionBytes = 64;
constexpr int kOptionWidth = 464 - 48;
constexpr int kMaxOptions = 3; // the fields of a line hold three action codes

// Actions that do nothing at all, so a script that dispatches one is wrong.
const std::set<int> kDoNothing = {DISPOSE_NON,
                                  DISPOSE_CHOICE_DUNGEON,
                                  DISPOSE_CHOICE_INDUNGEON,
                                  DISPOSE_IN_KEIKOKU,
                                  34,
                                  35,
                                  36,
                                  37,
                                  38,
                                  39,
                                  40,
                                  41,
                                  42,
                                  43,
                                  44,
                                  98,
                                  99,
                                  100,
                                  101,
                                  104};
// Actions on the item under the menu's cursor: while a script runs the menu is not open.
const std::set<int> kItemMenuOnly = {DISPOSE_USEITEM, DISPOSE_RHAND, DISPOSE_LHAND,  DISPOSE_THROW,   DISPOSE_PICK,
                                     DISPOSE_PUT,     DISPOSE_SHOOT, DISPOSE_CHANGE, DISPOSE_IN,      DISPOSE_OUT,
                                     DISPOSE_OPEN,    DISPOSE_CLOSE, DISPOSE_INSERT, DISPOSE_EXPLAIN, DISPOSE_NAME};
constexpr int kLastAction = 109;

// Where a script that moves the player plays, so that the tile it puts the player on can be
// looked at: the village's two halves are joined only by these two.
const std::map<std::string, const char*> kPlayerMovesOn = {
    {"sabel2house.csv", "vesk/md_city2.map"},
    {"house2sabel.csv", "vesk/md_city2.map"},
};

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Script {
    std::string name;
    std::vector<EventCommand> commands;
    std::vector<ScriptProblem> problems;
};

// The scripts the game ships are those with a source in content/events. Only they are read: other
// tests write scripts of their own into the game folder while this one may run.
std::vector<std::string> shippedNames() {
    std::vector<std::string> names;
    fs::path sources = fs::path(VESK_TEST_DATA).parent_path().parent_path() / "content" / "events";
    for (const auto& entry : fs::directory_iterator(sources))
        if (entry.path().extension() == ".csv") names.push_back(entry.path().filename().string());
    return names;
}

std::map<std::string, Script> builtScripts() {
    std::map<std::string, Script> all;
    for (const std::string& name : shippedNames()) {
        fs::path built = fs::path(VESK_GAME_DIR) / "vesk" / "event" / name;
        EXPECT_TRUE(fs::exists(built)) << name << " has a source but was not built";
        Script s;
        s.name = name;
        s.commands = ParseEventScript(slurp(built), &s.problems);
        all[s.name] = s;
    }
    return all;
}

const std::map<std::string, Script>& scripts() {
    static const std::map<std::string, Script> all = builtScripts();
    return all;
}

// The lines of a text as the text painter splits it, character by character: at a backslash
// followed by "n" (never the second byte of a double-byte character).
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size();) {
        if (isSjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
            lines.back().append(text.substr(i, 2));
            i += 2;
        } else if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            lines.emplace_back();
            i += 2;
        } else {
            lines.back() += text[i++];
        }
    }
    return lines;
}

std::string at(const Script& s, std::size_t index) { return s.name + " command " + std::to_string(index + 1) + ": "; }

// A fixed map's tile is walkable when its picture's passability is 0.
bool walkable(const std::string& map, int x, int y) {
    constexpr std::size_t kPassability = 32, kPictures = 288;
    if (x < 0 || x >= kMapWidth || y < 0 || y >= kMapHeight) return false;
    std::size_t cell = kPictures + static_cast<std::size_t>(y * kMapWidth + x);
    if (cell >= map.size()) return false;
    return map[kPassability + static_cast<unsigned char>(map[cell])] == 0;
}

} // namespace

TEST(EventScriptContent, EveryScriptTheGameStartsIsBuilt) {
    for (const char* name : kStartedByTheGame) EXPECT_TRUE(scripts().count(name)) << name << " is missing";
    EXPECT_EQ(std::size(kStartedByTheGame), 30u);
}

TEST(EventScriptContent, EveryScriptReadsWholeAndEndsItself) {
    ASSERT_FALSE(scripts().empty());
    for (const auto& [name, s] : scripts()) {
        for (const ScriptProblem& p : s.problems) ADD_FAILURE() << name << ":" << p.line << ": " << p.what;
        ASSERT_FALSE(s.commands.empty()) << name;
        // Started inside another script's step, a script begins at its second line.
        EXPECT_EQ(s.commands.front().code, EV_ANIME) << name << ": the first line may be skipped";
        // Scripts run straight through: the first end or chain is where it stops, and nothing may follow.
        std::size_t stop = s.commands.size();
        for (std::size_t i = 0; i < s.commands.size() && stop == s.commands.size(); ++i)
            if (s.commands[i].code == EV_END || s.commands[i].code == EV_EVENT) stop = i;
        ASSERT_LT(stop, s.commands.size()) << name << ": never reaches EV_END";
        EXPECT_EQ(stop + 1, s.commands.size()) << name << ": lines after the end never run";
    }
}

TEST(EventScriptContent, ChainsNameScriptsThatExistAndNeverComeBack) {
    std::map<std::string, std::string> next;
    for (const auto& [name, s] : scripts())
        for (std::size_t i = 0; i < s.commands.size(); ++i) {
            if (s.commands[i].code != EV_EVENT) continue;
            std::string target = s.commands[i].text;
            EXPECT_TRUE(scripts().count(target)) << at(s, i) << "chains to " << target << ", which is not there";
            next[name] = target;
        }
    // Each script chains to at most one other (the chain is its last line), so following the
    // chain from every script either stops at a script that ends or comes round again.
    for (const auto& [start, first] : next) {
        std::set<std::string> seen{start};
        for (std::string n = first;; n = next.at(n)) {
            ASSERT_FALSE(seen.count(n)) << start << " chains back to " << n;
            seen.insert(n);
            if (!next.count(n)) break;
        }
    }
}

TEST(EventScriptContent, ActionsChoicesFlagsAndMusicAreOnesTheGameCarriesOut) {
    std::array<std::string, 32> titles;
    {
        std::string text = slurp(fs::path(VESK_GAME_DIR) / "veskbgm" / "titles.txt");
        std::size_t start = 0;
        for (std::string& t : titles) {
            std::size_t end = std::min(text.find('\n', start), text.size());
            if (start < text.size()) t = text.substr(start, end - start);
            start = end + 1;
        }
    }
    auto carriedOut = [](int code) { return code >= 1 && code <= kLastAction && !kDoNothing.count(code); };
    for (const auto& [name, s] : scripts())
        for (std::size_t i = 0; i < s.commands.size(); ++i) {
            const EventCommand& c = s.commands[i];
            const int* a = c.args;
            switch (c.code) {
            case EV_DISPOSE:
                EXPECT_TRUE(carriedOut(a[0])) << at(s, i) << "action " << a[0] << " does nothing";
                EXPECT_FALSE(kItemMenuOnly.count(a[0])) << at(s, i) << "action " << a[0] << " needs the item menu";
                break;
            case EV_CHOICE: {
                std::vector<std::string> texts = ChoiceTexts(c);
                EXPECT_GE(a[0], 1) << at(s, i) << "a choice of nothing";
                EXPECT_LE(a[0], kMaxOptions) << at(s, i) << "more options than a line holds codes";
                EXPECT_EQ(static_cast<int>(texts.size()), a[0]) << at(s, i) << "a text for each option";
                for (int k = 0; k < std::min(a[0], kMaxOptions); ++k) {
                    int code = a[2 + 2 * k];
                    EXPECT_TRUE(code == DISPOSE_NON || (carriedOut(code) && !kItemMenuOnly.count(code)))
                        << at(s, i) << "option " << k + 1 << " offers action " << code;
                }
                for (const std::string& t : texts) {
                    EXPECT_FALSE(t.empty()) << at(s, i) << "an option without a text";
                    EXPECT_LT(t.size(), kOptionBytes) << at(s, i) << "an option longer than the box holds";
                }
                break;
            }
            case EV_SETFLAG:
                EXPECT_TRUE(a[0] >= 0 && a[0] < kStoryFlags) << at(s, i) << "flag " << a[0];
                EXPECT_TRUE(a[1] >= 0 && a[1] <= 255) << at(s, i) << "a flag holds a byte, not " << a[1];
                break;
            case EV_PLAYBGM:
                ASSERT_TRUE(a[0] >= 0 && a[0] < 32) << at(s, i) << "track " << a[0];
                EXPECT_FALSE(titles[static_cast<std::size_t>(a[0])].empty())
                    << at(s, i) << "track " << a[0] << " has no music";
                break;
            case EV_SETMOVE:
                EXPECT_TRUE(a[1] >= 0 && a[1] <= 7) << at(s, i) << "direction " << a[1];
                [[fallthrough]];
            case EV_SETPOS:
                EXPECT_TRUE(a[0] >= -1 && a[0] < kNpcSlots) << at(s, i) << "actor " << a[0];
                break;
            case EV_FADEOUT:
                EXPECT_TRUE(a[1] == TP_BLACK || a[1] == TP_WHITE) << at(s, i) << "a fade to no colour";
                [[fallthrough]];
            case EV_FADEIN:
            case EV_WAIT:
            case EV_TIMETALK:
                EXPECT_GT(c.code == EV_TIMETALK ? a[3] : a[0], 0) << at(s, i) << "lasts no frame";
                break;
            default:
                break;
            }
        }
}

TEST(EventScriptContent, PlayerIsOnlyEverPutOnWalkableFloor) {
    for (const auto& [name, s] : scripts())
        for (std::size_t i = 0; i < s.commands.size(); ++i) {
            const EventCommand& c = s.commands[i];
            if ((c.code != EV_SETPOS && c.code != EV_SETMOVE) || c.args[0] != -1) continue;
            ASSERT_EQ(c.code, EV_SETPOS) << at(s, i) << "steps the player, which nothing here follows";
            auto where = kPlayerMovesOn.find(name);
            ASSERT_NE(where, kPlayerMovesOn.end()) << at(s, i) << "moves the player on a map this test does not know";
            std::string map = slurp(fs::path(VESK_GAME_DIR) / where->second);
            EXPECT_TRUE(walkable(map, c.args[1], c.args[2]))
                << at(s, i) << "puts the player on (" << c.args[1] << ", " << c.args[2] << ") of " << where->second;
        }
}

// A fade-out keeps the play area covered until a fade-in or a wait. A script that chains, ends or
// hands over to an action while covered would leave the next area hidden for good: a script
// started on arrival replaces this one before it could fade in.
TEST(EventScriptContent, NoScriptLeavesTheScreenCovered) {
    for (const auto& [name, s] : scripts()) {
        bool covered = false;
        for (std::size_t i = 0; i < s.commands.size(); ++i) {
            const EventCommand& c = s.commands[i];
            if (c.code == EV_FADEOUT) covered = true;
            if (c.code == EV_FADEIN || c.code == EV_WAIT) covered = false;
            if (c.code == EV_DISPOSE || c.code == EV_END || c.code == EV_EVENT) {
                EXPECT_FALSE(covered) << at(s, i) << "the screen is still faded out";
            }
        }
    }
}

TEST(EventScriptContent, EveryTextFitsTheMessageWindow) {
    test::ScopedCurrentPath inGame{VESK_GAME_DIR};
    PlatformOptions options;
    options.screen = PlatformOptions::Screen::Headless;
    std::unique_ptr<Platform> platform = Platform::create(options);
    ASSERT_TRUE(platform);
    GameContext ctx;
    ctx.gfx = &platform->graphics();
    createFonts(ctx);
    ASSERT_GT(ctx.gfx->stringWidth("\x82\xa0", ctx.fontMain), 0) << "the main font did not load";
    for (const auto& [name, s] : scripts())
        for (std::size_t i = 0; i < s.commands.size(); ++i) {
            const EventCommand& c = s.commands[i];
            if (c.code == EV_CHOICE) {
                for (const std::string& t : ChoiceTexts(c))
                    EXPECT_LE(ctx.gfx->stringWidth(t, ctx.fontMain), kOptionWidth) << at(s, i) << t;
                continue;
            }
            if (c.code != EV_TALK && c.code != EV_TIMETALK) continue;
            std::string_view text = c.text;
            EXPECT_FALSE(text.empty()) << at(s, i) << "says nothing";
            EXPECT_LE(text.size(), kMessageBytes) << at(s, i) << "longer than the log keeps";
            std::vector<std::string> lines = linesOf(text);
            EXPECT_LE(lines.size(), static_cast<std::size_t>(kWindowLines)) << at(s, i) << "more lines than the window";
            // White text has a one-pixel outline on each side.
            for (const std::string& line : lines)
                EXPECT_LE(ctx.gfx->stringWidth(line, ctx.fontMain) + 1, kLineWidth) << at(s, i) << "too wide: " << line;
        }
    ctx.fontMain.reset(), ctx.fontSmall.reset(), ctx.fontLarge.reset();
}

// What the story needs of particular moments.
TEST(EventScriptContent, TheStoryMomentsDoWhatTheGameExpects) {
    auto commandsOf = [](const char* name) {
        auto it = scripts().find(name);
        return it == scripts().end() ? std::vector<EventCommand>{} : it->second.commands;
    };
    auto lastActionOf = [&](const char* name) {
        int last = -1;
        for (const EventCommand& c : commandsOf(name))
            if (c.code == EV_DISPOSE) last = c.args[0];
        return last;
    };
    auto flagsSetBy = [&](const char* name) {
        std::set<int> flags;
        for (const EventCommand& c : commandsOf(name))
            if (c.code == EV_SETFLAG && c.args[1] == 1) flags.insert(c.args[0]);
        return flags;
    };
    // A first clear leaves the emptied last floor for the village; the finale ends in the ending.
    EXPECT_EQ(lastActionOf("clear_default.csv"), DISPOSE_IN_TSUGA);
    EXPECT_EQ(lastActionOf("ending.csv"), DISPOSE_ENDING);
    // The scripts that play where the player stands move nobody elsewhere.
    for (const char* stay : {"opening.csv", "tuto1.csv", "tuto2.csv", "tuto3.csv", "start_hito.csv", "after.csv",
                             "battle_orla_brenna.csv", "getgumonji.csv", "secret6.csv", "hinta.csv"})
        EXPECT_EQ(lastActionOf(stay), -1) << stay << " changes the area";
    // Once past the mountain path the house's door leads to the village too.
    EXPECT_TRUE(flagsSetBy("clear_hajimari.csv").count(10));
    EXPECT_TRUE(flagsSetBy("start_hito.csv").count(10));
    // The five feathers: each set once along the story, all needed for the bookshelf's secret.
    std::map<int, std::string> feathers;
    for (const auto& [name, s] : scripts())
        for (int f : flagsSetBy(name.c_str()))
            if (f >= 51 && f <= 55) {
                EXPECT_FALSE(feathers.count(f)) << "flag " << f << " set by " << feathers[f] << " and " << name;
                feathers[f] = name;
            }
    EXPECT_EQ(feathers.size(), 5u);
    EXPECT_FALSE(feathers.count(51) && feathers[51] == "secret6.csv") << "the secret cannot give what it needs";
}

namespace {

// A content folder holding only the scripts a test writes, built by the event scripts family alone.
class EventScriptBuild : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("vesk_events_" + std::to_string(getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "content" / "events");
    }
    void TearDown() override { fs::remove_all(root_); }

    void script(const std::string& name, const char8_t* utf8) {
        std::ofstream(root_ / "content" / "events" / name, std::ios::binary) << reinterpret_cast<const char*>(utf8);
    }
    void remove(const std::string& name) { fs::remove(root_ / "content" / "events" / name); }
    // Runs the builder; its exit status, with what it printed in `output`.
    int build() {
        const std::string command = std::string(VESK_ASSETBUILD_BINARY) + " --content '" +
                                    (root_ / "content").string() + "' --out '" + (root_ / "out").string() +
                                    "' --only 'event scripts' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return -1;
        output.clear();
        std::array<char, 512> chunk;
        while (std::fgets(chunk.data(), chunk.size(), pipe)) output += chunk.data();
        return pclose(pipe);
    }
    fs::path built(const std::string& name) const { return root_ / "out" / "vesk" / "event" / name; }

    std::string output;

private:
    fs::path root_;
};

} // namespace

TEST_F(EventScriptBuild, WritesEachScriptInShiftJisByteForByte) {
    script("a.csv", u8"EV_ANIME,0,0,0,0,0,0,0,0,\n"
                    u8"EV_TALK,0,CI_NONE,CI_NONE,0,0,0,0,0,山道、紅葉\\n～二行目～\n"
                    u8"\n"
                    u8"EV_END,0,0,0,0,0,0,0,0,\n");
    ASSERT_EQ(build(), 0) << output;
    // The literal below is CP932: this file is compiled with the game's charset.
    EXPECT_EQ(slurp(built("a.csv")), "EV_ANIME,0,0,0,0,0,0,0,0,\n"
                                     "EV_TALK,0,CI_NONE,CI_NONE,0,0,0,0,0,山道、紅葉\\n～二行目～\n"
                                     "\n"
                                     "EV_END,0,0,0,0,0,0,0,0,\n");
}

TEST_F(EventScriptBuild, RefusesWhatTheGameWouldReadDifferently) {
    struct Case {
        const char8_t* text;
        const char* said;
    } cases[] = {
        {u8"EV_ANIME,0,0,0,0,0,0,0,0,\nEV_TALK,0,CI_NONE,CI_NONE,0,0,0,0,0,はい,いいえ\n", "a.csv:2: 11 fields"},
        {u8"EV_ANIME,0,0,0,0,0,0,0,0,\nEV_END,0,0,0,0,0,0,0\n", "a.csv:2: 8 fields"},
        {u8"EV_ANIME,0,0,0,0,0,0,0,0,\r\nEV_END,0,0,0,0,0,0,0,0,\n", "a.csv:1: a carriage return"},
        {u8"EV_ANIME,0,0,0,0,0,0,0,0,\nEV_END,0,0,0,0,0,0,0,0,", "the last line has no line feed"},
        {u8"\xEF\xBB\xBF"
         "EV_ANIME,0,0,0,0,0,0,0,0,\n",
         "byte-order mark"},
        {u8"EV_ANIME,0,0,0,0,0,0,0,0,\nEV_TALK,0,CI_NONE,CI_NONE,0,0,0,0,0,😀\n", "a.csv:2:"},
    };
    for (const Case& c : cases) {
        script("a.csv", c.text);
        EXPECT_NE(build(), 0) << reinterpret_cast<const char*>(c.text);
        EXPECT_NE(output.find(c.said), std::string::npos) << output;
        EXPECT_FALSE(fs::exists(built("a.csv"))) << "nothing is written while a script fails";
    }
}

TEST_F(EventScriptBuild, ScriptWhoseSourceIsGoneLeavesTheGameFolder) {
    script("a.csv", u8"EV_ANIME,0,0,0,0,0,0,0,0,\nEV_EVENT,0,0,0,0,0,0,0,0,b.csv\n");
    script("b.csv", u8"EV_ANIME,0,0,0,0,0,0,0,0,\nEV_END,0,0,0,0,0,0,0,0,\n");
    ASSERT_EQ(build(), 0) << output;
    ASSERT_TRUE(fs::exists(built("b.csv")));
    remove("b.csv");
    ASSERT_EQ(build(), 0) << output;
    EXPECT_TRUE(fs::exists(built("a.csv")));
    EXPECT_FALSE(fs::exists(built("b.csv")));
}
