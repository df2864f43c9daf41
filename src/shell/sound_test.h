#pragma once

namespace vesk {

struct GameContext;

// Plays every sound effect and then every music track in turn, each with a
// caption, so that content authors can hear them all. Left and right skip
// back and forth; it ends after the last track.
class SoundTest {
public:
    static constexpr int kEffectFrames = 90;
    static constexpr int kTrackFrames = 600;

    void update(GameContext& ctx);
    void draw(GameContext& ctx);
    bool finished() const { return finished_; }

private:
    void start(GameContext& ctx);
    int item_ = -1; // effects 0..63, then tracks 64..95
    int frames_ = 0;
    bool finished_ = false;
};

} // namespace vesk
