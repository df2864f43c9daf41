// A run resumed from its file is recorded from the moment it resumes, with
// the file as where it began: played back in another game, it goes the same way.

#include "actors/player.h"
#include "persist/replay_file.h"
#include "persist/run_record.h"
#include "persist/saves.h"
#include "save_files.h"
#include "shell/game_context.h"
#include "story/dispatcher.h"
#include "support/floor_change.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vesk;
using namespace vesk::test;

namespace {

constexpr int kSweetDrink = 100, kWoodenSword = 0;
constexpr int kFramesPlayed = 400;

// Frames that rest a turn now and then, so that the floor's monsters move.
void play(FieldGame& game) {
    for (int f = 0; f < kFramesPlayed; ++f)
        game.frame(f % 6 == 0 ? std::initializer_list<int>{Z, X} : std::initializer_list<int>{});
}

TEST(ResumedReplay, AResumedRunPlaysBackAsItWasPlayed) {
    std::optional<ReplayRecord> recorded;
    {
        GameWithSaves g;
        GameContext& ctx = g.ctx();
        ctx.replay.buffer.assign(kReplayBufferBytes, 0);
        dispatch(ctx, kEnterEast);
        finishFloorChange(ctx);
        g.game.giveItem(kSweetDrink);
        g.game.player().weaponSlot = g.game.giveItem(kWoodenSword, 2);
        ASSERT_TRUE(SaveContinue(ctx));
        dispatch(ctx, DISPOSE_TYUDAN);
        finishFloorChange(ctx);

        ctx.run.onFinished = [&](const ReplayRecord& r) { recorded = r; };
        ctx.runSeed = 4242;
        ASSERT_TRUE(ResumeFromContinue(ctx));
        play(g.game);
        dispatch(ctx, DISPOSE_TYUDAN); // the run ends: given up
    }
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->start.entry, RunStart::kResumedRun);
    EXPECT_EQ(recorded->seed, 4242);
    EXPECT_EQ(recorded->frameCount(), static_cast<uint32_t>(kFramesPlayed));

    ReplayRefusal why;
    std::optional<ReplayRecord> decoded = DecodeReplay(EncodeReplay(*recorded), why);
    ASSERT_TRUE(decoded) << static_cast<int>(why);
    EXPECT_EQ(decoded->start.resumeImage, recorded->start.resumeImage);

    FieldGame other(PL_TESSA, kSmallRoom);
    other.ctx().replay.buffer.assign(kReplayBufferBytes, 0);
    BeginPlayback(other.ctx(), *decoded);
    play(other);
    dispatch(other.ctx(), DISPOSE_TYUDAN);
    ASSERT_TRUE(other.ctx().run.finished);
    EXPECT_EQ(other.ctx().run.firstMismatchFrame, -1);
    EXPECT_EQ(other.ctx().run.endChecksum, recorded->endChecksum);

    // A resumed run's file that is not a suspended run is refused.
    ReplayRecord damaged = *recorded;
    damaged.start.resumeImage[0] = 'X';
    EXPECT_FALSE(DecodeReplay(EncodeReplay(damaged), why));
    EXPECT_EQ(why, ReplayRefusal::OutOfRange);
}

} // namespace
