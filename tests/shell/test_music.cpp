/*
 * Checks the music player CBGM against a ListeningAudio that records starts, stops, looping, loop
 * points, volumes and which sounds are playing. The fixture puts a CSound and a CBGM into a bare
 * context before each test. The tests then call play, duck and update frame by frame, and read the
 * caption timer, fade state and current track.
 */
#include "shell/bgm.h"
#include "shell/sound.h"
#include "support/interface.h"
#include "support/listening_audio.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace vesk;

namespace {

struct MusicPlayer : ::testing::Test {
    test::BareContext c;
    test::ListeningAudio audio;
    void SetUp() override {
        c->sound = std::make_unique<CSound>(audio);
        c->bgm = std::make_unique<CBGM>(audio);
    }
    CBGM& bgm() { return *c->bgm; }
};

} // namespace

// The pairs fit alpha = min(255, 4 * min(300 - timer, timer)): 285 gives 15 * 4 = 60, 236 gives
// 256, capped at 255, and 63 gives 252.
TEST_F(MusicPlayer, CaptionAlphaCurve) {
    struct Case {
        int timer, alpha;
    } cases[] = {{300, 0},   {299, 4},  {285, 60}, {237, 252}, {236, 255},
                 {100, 255}, {64, 255}, {63, 252}, {1, 4},     {0, 0}};
    for (const Case& k : cases) EXPECT_EQ(CBGM::captionAlpha(k.timer), k.alpha) << k.timer;
}

TEST_F(MusicPlayer, PlayStartsOnceLoopsAndShowsTheCaption) {
    bgm().play(5);
    EXPECT_EQ(audio.starts, 1);
    EXPECT_TRUE(audio.lastLooping);
    EXPECT_EQ(audio.lastLoopPoint, 26480);
    EXPECT_EQ(bgm().captionTimer, 300);
    // One update counts the caption from 300 to 299, so the next assertion can see that replaying
    // track 5 leaves the timer alone.
    bgm().update(*c);
    audio.stops = 0;
    bgm().play(5);
    EXPECT_EQ(audio.starts, 1) << "the playing track is not restarted";
    EXPECT_EQ(audio.stops, 0);
    EXPECT_EQ(bgm().captionTimer, 299) << "and its caption does not come back";
    bgm().play(11);
    EXPECT_EQ(audio.stops, 1) << "another track stops the music first";
    EXPECT_FALSE(audio.lastLooping) << "track 11 plays once";
    EXPECT_EQ(bgm().currentTrack, 11);
    // Track 14 has no file, so play leaves track 11 current.
    bgm().play(14);
    EXPECT_EQ(bgm().currentTrack, 11) << "a track without a file never starts";
}

// A level-up: from full volume down to a ninth over 32 frames, low while a
// jingle sounds, back up over 32 frames.
TEST_F(MusicPlayer, DuckingCurveFrameByFrame) {
    bgm().volume = 100;
    bgm().play(12);
    audio.volumes.clear();
    // Marks the level-up jingle as sounding; the fade holds low until it is cleared.
    audio.sounding.insert("vesk\\lvup_e.wav");
    bgm().duck();
    for (int i = 0; i < 32; ++i) bgm().update(*c);
    ASSERT_EQ(audio.volumes.size(), 32u);
    EXPECT_EQ(audio.volumes.front(), 255);
    // Frame i of the ramp down gets 100 / (1 + 0.25 * i) scaled by 255/100: 255 at i = 0, 204 at i
    // = 1, and 29 at i = 31.
    EXPECT_EQ(audio.volumes[1], static_cast<int>(100 / (9 - 0.25 * 31) * 255 / 100));
    EXPECT_EQ(audio.volumes.back(), 29);
    for (int i = 0; i < 10; ++i) bgm().update(*c);
    // The cases show fade state 2 holds low, 3 ramps up and 0 is idle.
    EXPECT_EQ(bgm().fadeState, 2) << "waits while the jingle sounds";
    audio.sounding.clear();
    bgm().update(*c);
    EXPECT_EQ(bgm().fadeState, 3);
    audio.volumes.clear();
    for (int i = 0; i < 32; ++i) bgm().update(*c);
    // There are 33 volumes because the update that left state 2 also set one. The first is 100 / 9
    // * 255 / 100 = 28.
    ASSERT_EQ(audio.volumes.size(), 33u);
    EXPECT_EQ(audio.volumes.front(), static_cast<int>(100 / (1 + 0.25 * 32) * 255 / 100));
    EXPECT_EQ(audio.volumes.back(), 255) << "back to full volume";
    EXPECT_EQ(bgm().fadeState, 0);
}

TEST_F(MusicPlayer, VolumesAsThePlatformTakesThem) {
    // 0..100 is scaled to 0..255 and truncated: 30 * 255 / 100 = 76.5 gives 76.
    EXPECT_EQ(platformVolume(30), 76);
    EXPECT_EQ(platformVolume(100), 255);
    EXPECT_EQ(platformVolume(0), 0);
}
