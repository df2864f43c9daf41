#pragma once

namespace vesk {

struct GameContext;

// A full-screen fade to or from black or white over the play area, or a
// plain wait. While it counts, the game's logic stands still.
class CTransition {
public:
    virtual ~CTransition() = default;

    void fadeOut(int frames, int colour) {
        total = counter = frames;
        colourKind = colour;
        fadingOut = true;
    }
    void fadeIn(int frames) {
        total = counter = frames;
        fadingOut = false;
    }
    void wait(int frames) {
        colourKind = 0;
        total = counter = frames;
    }
    bool running() const { return counter > 0; }
    // The cover's alpha now (0..256).
    int alpha() const;
    void draw(GameContext& ctx) const;

    int colourKind = 0; // 0 nothing drawn, 1 black, else white
    int counter = 0;
    int total = 0;
    bool fadingOut = true;
};

} // namespace vesk
