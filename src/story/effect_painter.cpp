/*
 * Implements EffectPainter, which draws effect cells and fills through Graphics, and the Toward
 * helper that places points by distance and angle. Every drawing call goes through blend, which
 * sets the alpha mode or skips the call. The painter records whether it has left blending on, so
 * the destructor resets it only when needed.
 */
#include "story/effect_painter.h"

#include <cmath>
#include <numbers>

namespace vesk {

namespace {

constexpr int kViewSize = 480;

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

} // namespace

// Screen y grows downward, so cos and sin of increasing degrees turn clockwise on screen.
ViewPoint Toward(ViewPoint from, double distance, double degrees) {
    return {from.x + distance * std::cos(radians(degrees)), from.y + distance * std::sin(radians(degrees))};
}

// The cells are held by reference, so the vector must outlive the painter.
EffectPainter::EffectPainter(Graphics* gfx, const std::vector<Image>& cells)
    : gfx_(gfx && gfx->paints() ? gfx : nullptr), cells_(cells) {}

EffectPainter::~EffectPainter() {
    if (blended_) gfx_->setBlend(BlendMode::None, 0);
}

// Sets the blending for one drawing; false when it would show nothing.
bool EffectPainter::blend(int alpha) {
    // A missing Graphics object or an alpha of 0 or below makes every drawing call return early.
    if (!gfx_ || alpha <= 0) return false;
    if (alpha >= kOpaque) {
        // Opaque drawing turns off any blend left by an earlier call.
        if (blended_) gfx_->setBlend(BlendMode::None, 0);
        blended_ = false;
        return true;
    }
    gfx_->setBlend(BlendMode::Alpha, alpha);
    blended_ = true;
    return true;
}

void EffectPainter::cell(int c, ViewPoint p, double scale, double degrees, int alpha) {
    // A negative index, or one past the loaded cells, draws nothing. Kinds with no file have no
    // cells at all.
    if (!gfx_ || c < 0 || c >= static_cast<int>(cells_.size())) return;
    picture(cells_[static_cast<std::size_t>(c)], p, scale, degrees, alpha);
}

void EffectPainter::picture(const Image& img, ViewPoint p, double scale, double degrees, int alpha) {
    // A scale of 0 or below is skipped before the blend is touched, so the blend state stays as it
    // was.
    if (!img || scale <= 0 || !blend(alpha)) return;
    gfx_->drawRotated(img, static_cast<float>(p.x), static_cast<float>(p.y), scale, radians(degrees), true);
}

void EffectPainter::fillView(Color color, int alpha) {
    if (!blend(alpha)) return;
    gfx_->box(0, 0, kViewSize, kViewSize, color, true);
}

void EffectPainter::disc(ViewPoint centre, int radius, Color color, int alpha) {
    if (radius <= 0 || !blend(alpha)) return;
    gfx_->circle(static_cast<int>(centre.x), static_cast<int>(centre.y), radius, color, true);
}

} // namespace vesk
