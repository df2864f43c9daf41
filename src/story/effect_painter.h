#pragma once
#include "platform/graphics.h"

#include <vector>

namespace vesk {

// A point of the floor view, in screen pixels.
struct ViewPoint {
    double x, y;
};

// The point `distance` pixels from `from` in the direction `degrees` (0 is
// screen right, angles grow clockwise); a negative distance lies opposite.
ViewPoint Toward(ViewPoint from, double distance, double degrees);

// Paints an effect's cells and fills over the floor view. Alpha runs 1..255;
// 255 and above is opaque, 0 and below draws nothing. Blending is switched
// off again when the painter goes. Without graphics (or with graphics that
// paint nothing) every call returns at once.
class EffectPainter {
public:
    static constexpr int kOpaque = 255;

    EffectPainter(Graphics* gfx, const std::vector<Image>& cells);
    ~EffectPainter();
    EffectPainter(const EffectPainter&) = delete;
    EffectPainter& operator=(const EffectPainter&) = delete;

    bool paints() const { return gfx_ != nullptr; }
    // Cell c centred at p, scaled, turned by `degrees`; a cell the kind did not load draws nothing.
    void cell(int c, ViewPoint p, double scale = 1, double degrees = 0, int alpha = kOpaque);
    void picture(const Image& img, ViewPoint p, double scale = 1, double degrees = 0, int alpha = kOpaque);
    // The whole floor view, 480 x 480.
    void fillView(Color color, int alpha = kOpaque);
    void disc(ViewPoint centre, int radius, Color color, int alpha = kOpaque);

private:
    bool blend(int alpha);

    Graphics* gfx_;
    const std::vector<Image>& cells_;
    bool blended_ = false;
};

} // namespace vesk
