#include "story/title_game.h"

#include "shell/bgm.h"
#include "shell/input.h"
#include "shell/scrambler.h"
#include "shell/settings_files.h"
#include "story/choice.h"
#include "story/dispatcher.h"
#include "story/message.h"
#include "world/areas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace vesk;
using namespace vesk::test;
namespace fs = std::filesystem;

// Left and right walk the row of four; without a game to continue the
// continue entry is stepped over both ways, and the row wraps at both ends.
TEST(Title, TheCursorWalksTheRow) {
    struct Case {
        bool save;
        int start;
        const char* moves; // L or R
        std::vector<int> after;
    };
    const Case cases[] = {
        {false, CTitle::kNewGame, "LLLRRR", {0, 3, 2, 3, 0, 2}},
        {true, CTitle::kContinue, "LLLLRRRR", {0, 3, 2, 1, 2, 3, 0, 1}},
    };
    for (const Case& c : cases) {
        TitleGame g(c.save ? "row-save" : "row-none");
        if (c.save) g.writeSave(true);
        g.enterAndWait();
        EXPECT_EQ(g.title().cursor, c.start);
        for (std::size_t i = 0; c.moves[i]; ++i) {
            g.press(c.moves[i] == 'L' ? Left : Right);
            EXPECT_EQ(g.title().cursor, c.after[i]) << "save " << c.save << ", move " << i;
        }
    }
}

// A save whose story has not begun (a deleted one) offers no continue.
TEST(Title, ASaveNotBegunOffersANewGame) {
    TitleGame g("not-begun");
    g.writeSave(false);
    g.enterAndWait();
    EXPECT_EQ(g.title().cursor, CTitle::kNewGame);
    g.press(Left);
    EXPECT_EQ(g.title().cursor, CTitle::kQuit);
}

// The first 33 frames take no input; the title music starts at frame 32.
TEST(Title, InputWaitsForTheFadeAndTheMusicComesWithIt) {
    TitleGame g("quiet");
    g.enter();
    g.ctx().bgm->stopAll();
    g.ctx().bgm->currentTrack = -1;
    for (int f = 0; f <= CTitle::kQuietFrames; ++f) {
        g.game.frame(f % 2 == 1 ? std::initializer_list<int>{Right} : std::initializer_list<int>{});
        EXPECT_EQ(g.ctx().bgm->currentTrack, f < CTitle::kQuietFrames ? -1 : 0) << "frame " << f;
    }
    EXPECT_EQ(g.title().cursor, CTitle::kNewGame) << "nothing moved during the fade";
    g.press(Right);
    EXPECT_EQ(g.title().cursor, CTitle::kPadSetup);
}

// The pad configuration takes one button at a time: a button held, two at
// once or a direction assigns nothing; the same button again needs a release
// between. The sixth completes it: the buttons work at once and "key.cfg" keeps them.
TEST(Title, ThePadsButtonsAreAssignedOneAtATime) {
    TitleGame g("pad");
    g.enterAndWait();
    g.press(Right); // pad configuration
    g.press(Z);
    ASSERT_EQ(g.title().subState, CTitle::kAssigningPad);
    struct Step {
        uint32_t pad;
        int assigned; // buttons assigned after the frame
    };
    const Step steps[] = {
        {1u << 10, 1},                // the first
        {1u << 10, 1},                // still held
        {0, 1},                       //
        {(1u << 11) | (1u << 12), 1}, // two at once
        {0, 1},                       //
        {4, 1},                       // a direction
        {0, 1},                       //
        {1u << 10, 2},                // the same button again, after a release
        {1u << 4, 3},
        {0, 3},
        {1u << 31, 4},
        {1u << 20, 5},
        {0, 5},
        {1u << 13, 0}, // the sixth completes it
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        g.pad(steps[i].pad);
        EXPECT_EQ(g.title().cursor, steps[i].assigned) << "step " << i;
    }
    EXPECT_EQ(g.title().subState, CTitle::kMenu);
    std::array<int, 16> want{10, 10, 4, 31, 20, 13};
    EXPECT_EQ(g.ctx().padButtons, want);
    // Decide is entry 0, cancel 1; the C button takes entry 3 and V entry 2.
    EXPECT_EQ(g.ctx().input->padMask[0][4], 1 << 10);
    EXPECT_EQ(g.ctx().input->padMask[0][6], static_cast<int>(1u << 31));
    EXPECT_EQ(g.ctx().input->padMask[0][7], 1 << 4);
    EXPECT_EQ(g.ctx().input->padMask[0][9], 1 << 13);
    auto file = readConfigFile("key.cfg");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), 25u);
    auto read = parsePadFile(*file, scramblerKeys().config);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, want);
}

TEST(Title, TheXKeyAbandonsThePadConfiguration) {
    TitleGame g("pad-abandon");
    g.enterAndWait();
    g.press(Right);
    g.press(Z);
    g.pad(1u << 10);
    g.pad(0);
    g.game.frame({X});
    EXPECT_EQ(g.title().subState, CTitle::kMenu);
    EXPECT_EQ(g.title().cursor, CTitle::kQuit);
    EXPECT_FALSE(fs::exists("key.cfg"));
    EXPECT_EQ(g.ctx().input->padMask[0][4], 1 << 7) << "the old assignment stands";
}

// Cancel on continue asks whether to delete the save: yes writes a save of a
// game not begun and the title offers a new game; no keeps it.
TEST(Title, DeletingTheSaveIsAskedFirst) {
    for (bool yes : {false, true}) {
        TitleGame g(yes ? "delete-yes" : "delete-no");
        g.writeSave(true);
        g.enterAndWait();
        g.press(X);
        ASSERT_TRUE(g.ctx().choice->active);
        EXPECT_EQ(g.title().subState, CTitle::kAskingToDelete);
        if (yes)
            g.press(Z);
        else
            g.press(X);
        EXPECT_FALSE(g.ctx().choice->active);
        EXPECT_EQ(g.title().subState, CTitle::kMenu);
        EXPECT_EQ(g.title().cursor, yes ? CTitle::kNewGame : CTitle::kContinue);
        EXPECT_EQ(g.ctx().storyFlags[1], yes ? 0 : 1);
        EXPECT_EQ(LoadGame(g.ctx()), SaveRead::Applied);
        EXPECT_EQ(g.ctx().storyFlags[1], yes ? 0 : 1) << "the save on the disk";
    }
}

// A save that cannot be read is said on the title, which offers a new game.
TEST(Title, ASaveThatCannotBeReadIsSaid) {
    TitleGame g("refused");
    std::ofstream("score.dat", std::ios::binary) << std::string(3000, 'x');
    g.enterAndWait();
    EXPECT_EQ(g.title().notice, kSaveUnreadable);
    EXPECT_EQ(g.title().cursor, CTitle::kNewGame);
}

// Continuing goes home: to the house until the village is open, and after the
// story's end until what follows it has been seen; otherwise to the village.
TEST(Title, ContinuingGoesHome) {
    struct Case {
        int village, ended, after;
        bool house;
    };
    const Case cases[] = {{0, 0, 0, true}, {1, 0, 0, false}, {1, 1, 0, true}, {1, 1, 1, false}, {0, 1, 1, true}};
    for (const Case& c : cases) {
        TitleGame g("continue-" + std::to_string(c.village) + std::to_string(c.ended) + std::to_string(c.after));
        g.ctx().storyFlags[10] = c.village;
        g.ctx().storyFlags[16] = c.ended;
        g.ctx().storyFlags[20] = c.after;
        g.writeSave(true);
        g.ctx().storyFlags.fill(0); // the title reads them back
        g.enterAndWait();
        g.press(Z);
        EXPECT_EQ(g.ctx().mode, MODE_FIELD);
        bool house = dynamic_cast<CDungeonSabel*>(g.ctx().dungeon.get()) != nullptr;
        bool village = dynamic_cast<CDungeonTsuga*>(g.ctx().dungeon.get()) != nullptr;
        EXPECT_TRUE(c.house ? house : village) << c.village << c.ended << c.after;
    }
}

// A new game from the title opens in the house with the story begun.
TEST(Title, ANewGameOpensInTheHouse) {
    TitleGame g("new");
    g.enterAndWait();
    g.press(Z);
    EXPECT_EQ(g.ctx().mode, MODE_FIELD);
    EXPECT_NE(dynamic_cast<CDungeonSabel*>(g.ctx().dungeon.get()), nullptr);
    EXPECT_EQ(g.ctx().storyFlags[1], 1);
}

// Quit ends the program after the frame.
TEST(Title, QuitEndsTheProgram) {
    TitleGame g("quit");
    g.enterAndWait();
    g.press(Left); // continue is stepped over
    ASSERT_EQ(g.title().cursor, CTitle::kQuit);
    g.press(Z);
    EXPECT_TRUE(g.ctx().quitRequested);
}

// Back to the title from the field: the floor's talk is gone, the storage
// comes back as the save holds it.
TEST(Title, BackToTheTitleReadsTheSaveAgain) {
    TitleGame g("back");
    g.writeSave(true);
    g.ctx().mode = MODE_FIELD;
    g.ctx().storyFlags[1] = 0;
    g.ctx().message->push("まだ残っている", MSG_WAITKEY, 0);
    dispatch(g.ctx(), DISPOSE_BACKTITLE);
    EXPECT_EQ(g.ctx().mode, MODE_TITLE);
    EXPECT_EQ(g.title().frames, 0);
    EXPECT_FALSE(g.ctx().message->showing);
    EXPECT_TRUE(g.ctx().message->queue.empty());
    EXPECT_EQ(g.ctx().storyFlags[1], 1);
    EXPECT_EQ(g.title().cursor, CTitle::kContinue);
}
