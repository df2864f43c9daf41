#pragma once
#include "platform/audio.h"

#include <array>
#include <string>

namespace vesk {

struct GameContext;

// The music player: one looping track at a time, its title shown for five
// seconds when it starts, and the music lowered while a level-up jingle plays.
class CBGM {
public:
    static constexpr int kTracks = 32;
    static constexpr int kCaptionFrames = 300;
    static constexpr int kOnceTrack = 11; // played once, never looped

    explicit CBGM(Audio& audio);
    virtual ~CBGM() = default;

    void setVolume();
    void play(int n);
    void stopAll();
    void duck();
    void update(const GameContext& ctx);
    void drawCaption(GameContext& ctx);
    // The caption's alpha for the frames left of it.
    static int captionAlpha(int timer);

    std::array<SoundHandle, kTracks> tracks;
    std::array<int, kTracks> loopPoints{};
    std::array<std::string, kTracks> titles;
    int volume = 100;
    int captionTimer = 0;
    int fadeCounter = 0;
    int fadeState = 0; // 0 idle, 1 lowering, 2 waiting for the jingles, 3 raising
    int currentTrack = 0;

private:
    Audio& audio_;
};

} // namespace vesk
