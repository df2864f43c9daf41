// The marks drawn beside a portrait's head: a question mark, the red cross of a throbbing vein, a
// drop of sweat, sparkles, three dots of thought and the strokes of a start. All are measured in head
// radii, above and to the viewer's right of the head.
#include "portrait_faces.h"

#include "build_error.h"
#include "shapes.h"
#include "text.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <tuple>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;

// A mark is drawn apart, ringed with the outline, and laid over the picture. One that reaches the
// picture's edge would be cut off there.
void layOver(Canvas& picture, const Canvas& mark, Rgba outline, float width) {
    Canvas ringed = mark;
    outlineWide(ringed, outline, width);
    for (int y = 0; y < ringed.height(); ++y) {
        for (int x = 0; x < ringed.width(); ++x) {
            const bool edge = x == 0 || y == 0 || x == ringed.width() - 1 || y == ringed.height() - 1;
            if (edge && ringed.at(x, y).a > 0) {
                throw BuildError("a mark beside the head reaches the picture's edge");
            }
        }
    }
    picture.draw(ringed, 0, 0);
}

// A four-pointed star, pinched to a quarter of its reach between the points.
std::vector<Point> sparkle(float cx, float cy, float radius) {
    std::vector<Point> out;
    for (int k = 0; k < 8; ++k) {
        const float a = k * kPi / 4;
        const float r = k % 2 == 0 ? radius : radius * 0.22f;
        out.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
    }
    return out;
}

void polyline(Canvas& c, const std::vector<Point>& points, float width, Rgba colour) {
    for (std::size_t k = 1; k < points.size(); ++k) {
        c.line(points[k - 1].first, points[k - 1].second, points[k].first, points[k].second, width, colour);
    }
    for (const auto& [x, y] : points) {
        c.fillCircle(x, y, width / 2, colour); // round joints
    }
}

} // namespace

void drawMark(Canvas& picture, Mark mark, float x, float y, float radius, Rgba outline, const std::string& font) {
    const float r = radius;
    const float line = std::max(2.0f, r * 0.025f);
    Canvas m(picture.width(), picture.height());
    switch (mark) {
    case Mark::None:
        return;
    case Mark::Question: {
        // The font library is not to be used from two threads at once.
        static std::mutex fonts;
        const std::lock_guard<std::mutex> lock(fonts);
        drawTextCentred(m, font, static_cast<int>(r * 0.8f), "?", x + 0.98f * r, y - 0.92f * r, {1, 0.8f, 0.25f, 1});
        break;
    }
    case Mark::Anger: {
        // Four bulging strokes round a middle, like a vein standing out.
        const float cx = x + 0.9f * r, cy = y - 0.82f * r, s = 0.15f * r;
        for (int k = 0; k < 4; ++k) {
            const float a = kPi / 4 + k * kPi / 2;
            const float px = cx + std::cos(a) * s * 1.55f, py = cy + std::sin(a) * s * 1.55f;
            std::vector<Point> arc;
            for (int i = 0; i <= 12; ++i) {
                const float t = a + kPi + (i / 12.0f - 0.5f) * 1.4f;
                arc.push_back({px + std::cos(t) * s, py + std::sin(t) * s});
            }
            polyline(m, arc, r * 0.05f, {0.88f, 0.14f, 0.2f, 1});
        }
        break;
    }
    case Mark::Sweat: {
        // A drop hanging by the temple, its point up, with a glint.
        const float cx = x + 0.98f * r, cy = y - 0.12f * r, s = 0.12f * r;
        const float tipY = cy - 2.3f * s, side = std::asin(1 / 2.3f);
        const std::vector<Point> cone = {{cx, tipY},
                                         {cx - s * std::cos(side), cy - s * std::sin(side)},
                                         {cx + s * std::cos(side), cy - s * std::sin(side)}};
        fillShape(
            m,
            [&](float px, float py) {
                return std::min(circleDistance(cx, cy, s, px, py), polygonDistance(cone, px, py));
            },
            [&](float, float py) {
                return lerp(Rgba{0.82f, 0.95f, 1, 1}, Rgba{0.42f, 0.7f, 0.98f, 1}, clamp01((py - tipY) / (3.3f * s)));
            });
        m.line(cx - s * 0.45f, cy - s * 0.5f, cx - s * 0.35f, cy + s * 0.3f, s * 0.25f, {1, 1, 1, 0.9f});
        break;
    }
    case Mark::Sparkle:
        for (const auto& [dx, dy, size] :
             {std::tuple{0.96f, -0.92f, 0.18f}, {1.08f, -0.5f, 0.1f}, {0.68f, -1.14f, 0.09f}}) {
            const auto points = sparkle(x + dx * r, y + dy * r, size * r);
            fillShape(
                m, [&](float px, float py) { return polygonDistance(points, px, py); }, Rgba{1, 0.95f, 0.62f, 1});
        }
        break;
    case Mark::Dots:
        for (int k = 0; k < 3; ++k) {
            m.fillCircle(x + (0.66f + 0.17f * k) * r, y - (0.98f + 0.06f * k) * r, 0.045f * r, {0.3f, 0.24f, 0.36f, 1});
        }
        break;
    case Mark::Shock:
        // Three short strokes flying out from the top of the head.
        for (int k = 0; k < 3; ++k) {
            const float a = -kPi / 2 + 0.25f + 0.3f * k;
            const float x0 = x + std::cos(a) * 1.08f * r, y0 = y + std::sin(a) * 1.08f * r;
            m.line(x0, y0, x0 + std::cos(a) * 0.24f * r, y0 + std::sin(a) * 0.24f * r, r * 0.06f, {1, 1, 0.85f, 1});
        }
        break;
    }
    layOver(picture, m, outline, line);
}
