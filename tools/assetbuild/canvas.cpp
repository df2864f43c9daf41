/*
 * A pixel canvas and the drawing primitives that the picture makers use to composite onto it.
 * Nearly every primitive goes through blend, which skips pixels off the canvas, so callers can
 * scan padded boxes without clipping them. Circles, polygons and lines are anti-aliased by
 * measuring a pixel centre's distance to the outline, with coverage ramping across about one
 * pixel. copy replaces pixels outright, while draw and the shapes composite. glowAround derives a
 * separate halo canvas from a figure's alpha.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

// The pixel count is computed in size_t so width times height cannot overflow int.
Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

// C++ % keeps the dividend's sign, so -1 % 640 is -1; adding width_ once maps it to 639, which is
// enough because % already brings the value within one width.
const Rgba& Canvas::wrapped(int x, int y) const {
    x %= width_;
    y %= height_;
    return at(x < 0 ? x + width_ : x, y < 0 ? y + height_ : y);
}

void Canvas::blend(int x, int y, Rgba c, float coverage) {
    if (contains(x, y)) {
        at(x, y) = over(at(x, y), c, coverage);
    }
}

// Uses the same wrap as wrapped. For example, x = 645 on a 640-wide canvas lands on 5, so a shape
// can cross the seam of a tiling picture.
void Canvas::blendWrapped(int x, int y, Rgba c, float coverage) {
    x %= width_;
    y %= height_;
    blend(x < 0 ? x + width_ : x, y < 0 ? y + height_ : y, c, coverage);
}

void Canvas::fill(Rgba c) { std::fill(pixels_.begin(), pixels_.end(), c); }

// The loop bounds clip the rectangle, so negative origins or oversized sizes just trim it, and a
// width or height of zero or less draws nothing.
void Canvas::fillRect(int x, int y, int w, int h, Rgba c) {
    for (int j = std::max(y, 0); j < std::min(y + h, height_); ++j) {
        for (int i = std::max(x, 0); i < std::min(x + w, width_); ++i) {
            at(i, j) = over(at(i, j), c);
        }
    }
}

// Coverage is radius - d + 0.5, clamped. A pixel centre on the rim gets 0.5, and with radius 28 a
// centre 28.3 away gets 0.2.
void Canvas::fillCircle(float cx, float cy, float radius, Rgba c) {
    const int x0 = static_cast<int>(std::floor(cx - radius - 1));
    const int x1 = static_cast<int>(std::ceil(cx + radius + 1));
    const int y0 = static_cast<int>(std::floor(cy - radius - 1));
    const int y1 = static_cast<int>(std::ceil(cy + radius + 1));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            blend(x, y, c, clamp01(radius - d + 0.5f));
        }
    }
}

namespace {

// t is clamped to [0, 1], so points past an end measure to that endpoint. A zero-length segment
// measures from a.
float segmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay;
    const float len2 = vx * vx + vy * vy;
    const float t = len2 > 0 ? std::clamp(((px - ax) * vx + (py - ay) * vy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - (ax + t * vx), py - (ay + t * vy));
}

} // namespace

void Canvas::fillPolygon(const std::vector<std::pair<float, float>>& points, Rgba c) {
    if (points.size() < 3) {
        return;
    }
    float minX = points[0].first, maxX = minX, minY = points[0].second, maxY = minY;
    for (const auto& [px, py] : points) {
        minX = std::min(minX, px), maxX = std::max(maxX, px);
        minY = std::min(minY, py), maxY = std::max(maxY, py);
    }
    // The box is padded by a pixel so that half-covered rim pixels are reached.
    for (int y = static_cast<int>(minY) - 1; y <= static_cast<int>(maxY) + 1; ++y) {
        for (int x = static_cast<int>(minX) - 1; x <= static_cast<int>(maxX) + 1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            bool inside = false;
            float edge = 1e9f;
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const auto [xi, yi] = points[i];
                const auto [xj, yj] = points[j];
                // This is an even-odd crossing count along a ray to the right. The first test
                // excludes horizontal edges, so the division never has yj == yi.
                if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) {
                    inside = !inside;
                }
                edge = std::min(edge, segmentDistance(px, py, xi, yi, xj, yj));
            }
            // Coverage is 0.5 on an edge, 1 from half a pixel inside and 0 from half a pixel
            // outside.
            const float cover = inside ? clamp01(0.5f + edge) : clamp01(0.5f - edge);
            blend(x, y, c, cover);
        }
    }
}

// The line is a capsule with rounded ends. With width 3, pixels within 1 of the segment are fully
// covered and coverage fades to none at 2.
void Canvas::line(float x0, float y0, float x1, float y1, float width, Rgba c) {
    const float r = width / 2;
    const int minX = static_cast<int>(std::floor(std::min(x0, x1) - r - 1));
    const int maxX = static_cast<int>(std::ceil(std::max(x0, x1) + r + 1));
    const int minY = static_cast<int>(std::floor(std::min(y0, y1) - r - 1));
    const int maxY = static_cast<int>(std::ceil(std::max(y0, y1) + r + 1));
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            const float d = segmentDistance(x + 0.5f, y + 0.5f, x0, y0, x1, y1);
            blend(x, y, c, clamp01(r - d + 0.5f));
        }
    }
}

// Each source pixel is composited with blend's default coverage; parts that fall off this canvas
// are dropped.
void Canvas::draw(const Canvas& src, int dx, int dy) {
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) blend(dx + x, dy + y, src.at(x, y));
    }
}

// Alpha is copied as well, and a pixel is skipped if it lies outside either canvas.
void Canvas::copy(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (src.contains(sx + x, sy + y) && contains(dx + x, dy + y)) at(dx + x, dy + y) = src.at(sx + x, sy + y);
        }
    }
}

// Each pixel above row ground takes the strongest figure alpha within the square of side 2 * reach
// + 1, scaled by a falloff that reaches 0 at reach + 0.5. With reach 4, an opaque pixel 2 away
// gives about 0.56. Rows from ground down keep the constructor's fill.
Canvas glowAround(const Canvas& figure, Rgba colour, int ground, int reach) {
    const int w = figure.width(), h = figure.height();
    Canvas glow(w, h);
    for (int y = 0; y < std::min(h, ground); ++y) {
        for (int x = 0; x < w; ++x) {
            float a = 0;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    if (figure.contains(x + dx, y + dy)) {
                        const float fall = clamp01(1 - std::hypot(float(dx), float(dy)) / (reach + 0.5f));
                        a = std::max(a, figure.at(x + dx, y + dy).a * fall);
                    }
                }
            }
            // The colour's own alpha caps the glow, so a half-transparent colour never exceeds
            // half opacity.
            glow.at(x, y) = withAlpha(colour, colour.a * a);
        }
    }
    return glow;
}
