#pragma once

namespace vesk {

struct GameContext;
class Platform;

// Watching a recorded run in the window: Space pauses and resumes, "." plays one
// frame while paused, 1 to 5 choose 1x, 2x, 4x, 8x or as fast as it goes, Esc stops.
class PlaybackControls {
public:
    // Reads the keys; how many frames to play before the next picture is shown.
    int framesBeforePicture(Platform& platform);
    bool stopped() const { return stopped_; }
    // A line at the top of the screen: speed, pause, frame and the keys.
    void drawOverlay(GameContext& ctx, long long frame, long long total) const;

private:
    bool edge(const Platform& platform, int key);
    bool paused_ = false;
    bool stopped_ = false;
    int speed_ = 0; // index into the speeds
    bool wasDown_[256] = {};
};

} // namespace vesk
