#pragma once
#include "platform/graphics.h"

#include <array>

namespace vesk {

struct GameContext;

// Paints framed windows from the nine pieces of the skin picture, and keeps
// the skin's cursor, blinker and emblem pictures.
class CWindow {
public:
    static constexpr int kBands = 5;
    static constexpr int kPiece = 16;

    explicit CWindow(Graphics& gfx);
    virtual ~CWindow() = default;

    // A window of band 0 with its top-left corner at (x, y), w by h pixels.
    void drawFrame(Graphics& gfx, int x, int y, int w, int h) const;

    struct Band {
        std::array<Image, 9> pieces; // corners, edges and centre, row by row
        Image cursorMark, nextMark, windowEmblem;
    };
    std::array<Band, kBands> bands;
    const Image& cursorMark() const { return bands[0].cursorMark; }
    const Image& nextMark() const { return bands[0].nextMark; }
    const Image& windowEmblem() const { return bands[0].windowEmblem; }
};

} // namespace vesk
