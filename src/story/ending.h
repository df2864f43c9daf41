#pragma once
#include "platform/graphics.h"

#include <array>

namespace vesk {

struct GameContext;

// The ending: ten slides that come one after another and pile up, a fade to
// black, a closing message; then the game is saved and the title comes back.
// The frame loop counts its frames; the draw step does the rest.
class CEnding {
public:
    static constexpr int kSlides = 10;
    static constexpr int kFramesPerSlide = 300;
    static constexpr int kSlidesFadeFrom = 3000, kSlidesEnd = 3256;
    static constexpr int kMessageEnd = 384;
    enum Phase : int { kShowingSlides = 0, kShowingMessage = 2 };

    explicit CEnding(Graphics* gfx = nullptr);
    virtual ~CEnding() = default;

    void start();
    void draw(GameContext& ctx);

    std::array<Image, kSlides> slides;
    int phase = kShowingSlides;
    int counter = 0;

private:
    void drawSlides(GameContext& ctx);
    void drawMessage(GameContext& ctx);
};

} // namespace vesk
