/*
 * Tests the event-script runner by writing small CSV scripts into the game's event folder, loading
 * them into a running field game and stepping frames to watch messages, flags, fades, positions
 * and choices change. Scripts owns the files it writes, line builds a ten-field command line, and
 * tapZ gives one clean press of the decide button. Each script is loaded through ctx().event and
 * advances only as frames run, so every check depends on how many frames came before it. The last
 * test calls ParseEventScript directly to see which lines the reader reports.
 */
#include "actors/player.h"
#include "shell/game_context.h"
#include "story/choice.h"
#include "story/event.h"
#include "story/message.h"
#include "story/transition.h"
#include "support/field_game.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

using namespace vesk;
using namespace vesk::test;

namespace {

// Scripts written into the game's event folder for one test, removed afterwards.
class Scripts {
public:
    // Each file this object wrote is removed when it goes out of scope, so no test script is left
    // for a later test to load; the created folders stay.
    ~Scripts() {
        for (const auto& p : written_) std::filesystem::remove(p);
    }
    // Writes the script (the test's texts are already Shift-JIS, as the game's are).
    void write(const std::string& name, const std::string& text) {
        // The path is relative to the working folder, where the game under test looks for its
        // event scripts.
        std::filesystem::path p = std::filesystem::path("vesk") / "event" / name;
        std::filesystem::create_directories(p.parent_path());
        // Binary mode keeps each "\n" as a single line feed, and the temporary stream is flushed
        // and closed at the end of this statement, before any load reads the file.
        std::ofstream(p, std::ios::binary) << text;
        written_.push_back(p);
    }

private:
    std::vector<std::filesystem::path> written_;
};

// A line of ten fields: the command, eight fields and the text.
std::string line(const std::string& command, std::initializer_list<std::string> fields = {},
                 const std::string& text = "") {
    // For example, line("EV_WAIT", {"60"}) gives "EV_WAIT,60,,,,,,,,\n": the 60, seven empty
    // fields to make eight, then an empty text. More than eight fields are appended as given, with
    // no padding.
    std::string l = command;
    std::size_t n = 0;
    for (const std::string& f : fields) l += "," + f, ++n;
    for (; n < 8; ++n) l += ",";
    return l + "," + text + "\n";
}

// Down for one frame, then up for one, so the next Z counts as a new press rather than a held
// button.
void tapZ(FieldGame& g) {
    g.frame({Z});
    g.frame();
}

} // namespace

TEST(EventScripts, TalkLinesShowOneAtATimeAndTheScriptEnds) {
    FieldGame g(PL_TESSA, kSmallRoom);
    Scripts s;
    s.write("zz_talk.csv", line("EV_ANIME") + line("EV_TALK", {"0", "CI_ORLA_NORMAL", "CI_NONE"}, "一つ目") +
                               line("EV_TALK", {"1", "CI_ORLA_NORMAL", "CI_BRENNA_SMILE"}, "二つ目") + line("EV_END"));
    g.ctx().event->load(g.ctx(), "zz_talk.csv");
    g.frames(3);
    CMessage& m = *g.ctx().message;
    ASSERT_TRUE(m.showing);
    EXPECT_STREQ(m.current.text, "一つ目");
    EXPECT_EQ(m.portraitLeft, 10);
    g.frames(20);
    EXPECT_STREQ(m.current.text, "一つ目") << "a talk line waits for the decide button";
    g.frame({Z});
    // A held Z both closes the first talk line and opens the second within this one frame.
    EXPECT_STREQ(m.current.text, "二つ目") << "the next line comes in the same frame";
    EXPECT_EQ(m.portraitRight, 211);
    g.frame();
    tapZ(g);
    g.frames(2);
    EXPECT_FALSE(g.ctx().event->running);
    EXPECT_EQ(m.portraitLeft, -1);
}

TEST(EventScripts, AChainedScriptStartsAtItsSecondLine) {
    FieldGame g(PL_TESSA, kSmallRoom);
    Scripts s;
    s.write("zz_a.csv", line("EV_EVENT", {}, "zz_b.csv"));
    s.write("zz_b.csv", line("EV_SETFLAG", {"40", "1"}) + line("EV_SETFLAG", {"41", "1"}) + line("EV_END"));
    g.ctx().event->load(g.ctx(), "zz_a.csv");
    g.frame();
    // After one frame the chain has already moved to the second script, at its second command.
    EXPECT_EQ(g.ctx().event->pc, 1);
    g.frame();
    EXPECT_EQ(g.ctx().storyFlags[40], 0) << "the chained script's first line is skipped";
    EXPECT_EQ(g.ctx().storyFlags[41], 1);
}

TEST(EventScripts, FadesAndWaitsHoldTheScript) {
    FieldGame g(PL_TESSA, kSmallRoom);
    Scripts s;
    s.write("zz_fade.csv", line("EV_ANIME") + line("EV_FADEOUT", {"30", "TP_BLACK"}) + line("EV_SETFLAG", {"40", "1"}) +
                               line("EV_WAIT", {"60"}) + line("EV_SETFLAG", {"41", "1"}) + line("EV_END"));
    g.ctx().event->load(g.ctx(), "zz_fade.csv");
    g.frames(2); // the first line, then the fade starts
    EXPECT_EQ(g.ctx().transition->colourKind, 1);
    // With two frames already run, 29 more still leave the 30-frame fade unfinished; the flag set
    // after it appears only after two more.
    g.frames(29);
    EXPECT_EQ(g.ctx().storyFlags[40], 0) << "still fading";
    g.frames(2);
    EXPECT_EQ(g.ctx().storyFlags[40], 1);
    g.frames(60);
    EXPECT_EQ(g.ctx().storyFlags[41], 0) << "still waiting";
    g.frames(2);
    EXPECT_EQ(g.ctx().storyFlags[41], 1);
}

TEST(EventScripts, ATimedTalkGoesOnByItself) {
    FieldGame g(PL_TESSA, kSmallRoom);
    Scripts s;
    s.write("zz_timed.csv", line("EV_ANIME") + line("EV_TIMETALK", {"0", "CI_NONE", "CI_NONE", "90"}, "待つ") +
                                line("EV_SETFLAG", {"40", "1"}) + line("EV_END"));
    g.ctx().event->load(g.ctx(), "zz_timed.csv");
    // The 90-frame talk is still showing after 60 frames, and after 100 it has passed on to the
    // flag with no button pressed.
    g.frames(60);
    EXPECT_EQ(g.ctx().storyFlags[40], 0);
    g.frames(40);
    EXPECT_EQ(g.ctx().storyFlags[40], 1);
}

TEST(EventScripts, ActorsArePlacedAndMoved) {
    FieldGame g(PL_TESSA, kSmallRoom);
    Scripts s;
    s.write("zz_pos.csv",
            line("EV_ANIME") + line("EV_SETPOS", {"-1", "7", "3"}) + line("EV_SETMOVE", {"-1", "4"}) + line("EV_END"));
    g.ctx().event->load(g.ctx(), "zz_pos.csv");
    g.frames(2);
    EXPECT_EQ(g.px(), 7);
    EXPECT_EQ(g.py(), 3);
    g.frame();
    // One frame after EV_SETMOVE the player has stepped from x 7 to 6 and faces 4.
    EXPECT_EQ(g.px(), 6);
    EXPECT_EQ(g.player().facing, 4);
}

TEST(EventScripts, AChoiceOffersItsTextsAndCodes) {
    FieldGame g(PL_TESSA, kSmallRoom);
    Scripts s;
    s.write("zz_choice.csv",
            line("EV_ANIME") + line("EV_CHOICE", {"2", "0", "33", "0", "0"}, "帰る|残る") + line("EV_END"));
    g.ctx().event->load(g.ctx(), "zz_choice.csv");
    g.frames(2);
    const CChoice& c = *g.ctx().choice;
    ASSERT_TRUE(c.active);
    EXPECT_EQ(c.count, 2);
    EXPECT_STREQ(c.texts[0].data(), "帰る");
    EXPECT_EQ(c.codes[0], 33);
    EXPECT_EQ(c.cancelIndex, -1);
}

TEST(EventScripts, BadScriptsEndCleanly) {
    FieldGame g(PL_TESSA, kSmallRoom);
    Scripts s;
    // Out-of-range actors, tiles and tracks, short lines, unknown commands, too many options,
    // no EV_END and a last line without its line feed.
    s.write("zz_bad.csv", line("EV_ANIME") + line("EV_SETPOS", {"40", "1", "1"}) +
                              line("EV_SETPOS", {"-1", "900", "2"}) + "EV_PLAYBGM,99\n" + "EV_SETMOVE,7,2\n" +
                              line("EV_NOSUCH") + line("EV_CHOICE", {"20", "0", "1"}, "") +
                              line("EV_SETFLAG", {"999", "1"}) + "EV_END");
    g.ctx().event->load(g.ctx(), "zz_bad.csv");
    // Each X closes the choice that the oversized EV_CHOICE opens, so the script can run through
    // to its end.
    for (int i = 0; i < 20; ++i) g.frame({X}), g.frame(); // the choice it opens is cancelled
    EXPECT_FALSE(g.ctx().event->running);
    // None of the out-of-range EV_SETPOS lines moved the player.
    EXPECT_EQ(g.px(), 4);

    // A chain that starts itself for ever is ended with a line in the log.
    s.write("zz_loop.csv",
            line("EV_ANIME") + line("EV_SETPOS", {"-1", "4", "2"}) + line("EV_EVENT", {}, "zz_loop.csv"));
    g.ctx().event->load(g.ctx(), "zz_loop.csv");
    // 400 frames give the chain that starts itself ample time to be detected and stopped.
    g.frames(400);
    EXPECT_FALSE(g.ctx().event->running);
    EXPECT_TRUE(g.logged("イベントが循環しているので中断した。"));

    // A missing script ends at its first step; an oversized one is read up to the limit.
    g.ctx().event->load(g.ctx(), "zz_missing.csv");
    g.frame();
    EXPECT_FALSE(g.ctx().event->running);
    std::string big = line("EV_ANIME");
    while (big.size() < kEventFileLimit + 100) big += line("EV_SETFLAG", {"42", "1"}, "あいうえお");
    s.write("zz_big.csv", big);
    g.ctx().event->load(g.ctx(), "zz_big.csv");
    // Reading stops at kEventFileLimit, so far fewer commands are parsed than the script's roughly
    // 20-byte lines would make.
    EXPECT_LT(g.ctx().event->commands.size(), big.size() / 20);
}

TEST(EventScripts, TheReaderReportsWhatItCutsOrLeavesOut) {
    std::vector<ScriptProblem> problems;
    std::string text = (line("EV_ANIME") + "EV_TALK,0\n" + line("EV_DISPOSE", {"DISPOSE_NOTHING"}) +
                        line("EV_TALK", {"0", "CI_NOBODY", "CI_NONE"}, std::string(200, 'a')) +
                        line("EV_CHOICE", {"2", "0", "1", "0", "2"}, "一つだけ") + "EV_END");
    std::vector<EventCommand> commands = ParseEventScript(text, &problems);
    // The six lines produce five commands.
    EXPECT_EQ(commands.size(), 5u) << "the last line has no line feed";
    // The 200-byte text is cut to 163 bytes.
    EXPECT_EQ(std::strlen(commands[3].text), 163u);
    std::vector<int> lines;
    for (const ScriptProblem& p : problems) lines.push_back(p.line);
    EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 4, 5, 6}));
}
