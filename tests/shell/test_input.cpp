/*
 * Drives CInput one frame at a time against a fake platform whose keyboard set and joypad bitmask
 * the test fills in by hand. The fixture gives a GameContext the fake platform and a fresh CInput,
 * then installs the button assignments. Each frame() is one update, so counters and repeats are
 * counted in calls. The tests cover the held and idle counters, menu repeat timing, the mapping
 * from pad bits to buttons, and recording to or playing from the replay buffer.
 */
#include "platform/platform.h"
#include "shell/game_context.h"
#include "shell/input.h"

#include <gtest/gtest.h>

#include <set>

using namespace vesk;

namespace {

// A platform whose keys and joypad the test sets by hand.
class FakePlatform final : public Platform {
public:
    // Input never draws, so reaching graphics stops the test at once.
    Graphics& graphics() override { std::abort(); }
    Audio& audio() override { return *audio_; }
    TextCodec& codec() override { return codec_; }
    bool pumpMessages() override { return true; }
    void present() override {}
    bool headless() const override { return true; }
    void setVsync(bool on) override { vsync = on; }
    bool keyDown(int code) const override { return keys.count(code) > 0; }
    uint32_t padState() const override { return pad; }
    int padCount() const override { return 1; }
    // Scripted keys are ignored here; the keys set and pad field are the only input.
    void setScriptedKeys(const std::array<bool, key::Count>&) override {}
    uint32_t milliseconds() const override { return 0; }

    std::set<int> keys;
    uint32_t pad = 0;
    bool vsync = false;

private:
    TextCodec codec_;
    std::unique_ptr<Audio> audio_ = createSilentAudio();
};

struct Input : ::testing::Test {
    FakePlatform platform;
    std::unique_ptr<GameContext> ctx = std::make_unique<GameContext>();
    void SetUp() override {
        ctx->platform = &platform;
        ctx->input = std::make_unique<CInput>();
        // Assignments go in after the platform and the input exist on the context.
        installButtonAssignments(*ctx);
    }
    CInput& in() { return *ctx->input; }
    void frame() { in().update(*ctx); }
};

} // namespace

TEST_F(Input, HeldAndIdleCountersCountFramesNotButtons) {
    platform.keys = {key::Z, key::X};
    // Z and X are both held, yet 30 frames give a count of 30, not 60.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(in().heldFrames[0], 30);
    EXPECT_EQ(in().idleFrames[0], 0);
    platform.keys.clear();
    frame();
    EXPECT_EQ(in().heldFrames[0], 0);
    EXPECT_EQ(in().idleFrames[0], 1);
}

TEST_F(Input, MenuRepeatFiresOnTheFramesItShould) {
    platform.keys = {key::Down};
    std::vector<int> fired;
    for (int f = 1; f <= 40; ++f) {
        frame();
        if (in().menuPressed(0)) fired.push_back(f);
    }
    // The first frame fires at once, the next fires after a 24-frame delay, and after that every 5
    // frames.
    EXPECT_EQ(fired, (std::vector<int>{1, 25, 30, 35, 40}));
    EXPECT_FALSE(in().heldLong(0) && in().heldFrames[0] <= 10);
}

TEST_F(Input, JoypadButtonsAndTheCrosswiseCAndV) {
    // Pad bit 5 makes button 6 (C) down and leaves button 7 (V) up; bit 4 then gives V.
    platform.pad = 1U << 5; // the default bit of entry 3
    frame();
    EXPECT_TRUE(in().down[0][6]) << "C takes entry 3";
    EXPECT_FALSE(in().down[0][7]);
    platform.pad = 1U << 4;
    frame();
    EXPECT_TRUE(in().down[0][7]) << "V takes entry 2";
    // A value of 8 is bit 3, which reaches button 3.
    platform.pad = 8;
    frame();
    EXPECT_TRUE(in().down[0][3]);
}

// Buttons 10 to 15 have no key and no joypad bit: no press makes them down,
// and a press of an unassigned joypad button counts as no button at all.
TEST_F(Input, UnassignedButtonsAreNeverDown) {
    platform.pad = 1U << 20;
    for (int i = 0; i < 5; ++i) frame();
    for (int b = 0; b < kButtons; ++b) EXPECT_FALSE(in().down[0][b]) << b;
    // The press of the unassigned bit 20 leaves the idle counter running as if nothing were held.
    EXPECT_EQ(in().idleFrames[0], 5);
}

TEST_F(Input, PadBitsOfThirtyTwoAndMoreGiveNoBit) {
    EXPECT_EQ(padMaskOfBit(31), static_cast<int>(1U << 31));
    // A shift of 32 would overflow a 32-bit mask, so the mask is 0 instead.
    EXPECT_EQ(padMaskOfBit(32), 0);
    ctx->padButtons[0] = 32;
    applyPadButtons(*ctx);
    platform.pad = 1; // what a wrapped shift would have hit: the down direction
    frame();
    // With entry 0's mask at zero, a pad value of 1 leaves button 4 up; button 0 still reads down
    // from that value.
    EXPECT_FALSE(in().down[0][4]);
    EXPECT_TRUE(in().down[0][0]);
}

TEST_F(Input, RecordingAndPlayback) {
    ctx->replay.buffer.assign(16, 0);
    ctx->replay.position = 0;
    platform.keys = {key::Z, key::LeftCtrl};
    frame();
    // Recording writes two bytes per frame: Z is bit 4 of the first byte, LeftCtrl is bit 1 of the
    // second, and the position moves on by 2.
    EXPECT_EQ(ctx->replay.buffer[0], 1 << 4);
    EXPECT_EQ(ctx->replay.buffer[1], 1 << 1);
    EXPECT_EQ(ctx->replay.position, 2);

    // Played back, the record decides and the keyboard does not.
    ctx->replay.playing = true;
    ctx->replay.position = 0;
    ctx->replay.recordSize = 16;
    platform.keys = {key::Up};
    // Replaying the recorded frame makes buttons 4 and 9 down, while the real Up key is ignored,
    // so button 3 stays up.
    frame();
    EXPECT_TRUE(in().down[0][4]);
    EXPECT_TRUE(in().down[0][9]);
    EXPECT_FALSE(in().down[0][3]);
    EXPECT_TRUE(platform.vsync) << "near the end of a record, playback slows to the display again";
}
