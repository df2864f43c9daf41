/*
 * Draws small shapes described by signed distance, negative inside. Polygons, circles and boxes
 * each return a distance that fillShape turns into per-pixel coverage, giving anti-aliased edges
 * about one pixel wide. The outline functions spread each pixel's alpha to its neighbours into a
 * separate ring canvas and then replace the picture with it. Frame rotates local shape coordinates
 * about a centre. The star drawers use it to lay out polygons, filling an enlarged outline shape
 * first and the lit and shaded faces over it.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Projects the point onto the segment and clamps to its ends: a (0, 0), b (4, 0), p (6, 3) gives t
// = 1.5, clamped to 1, and distance hypot(2, 3) ≈ 3.61; a zero-length segment measures to a.
float segmentDistance(float px, float py, Point a, Point b) {
    const float vx = b.first - a.first, vy = b.second - a.second;
    const float len2 = vx * vx + vy * vy;
    const float t = len2 > 0 ? std::clamp(((px - a.first) * vx + (py - a.second) * vy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - (a.first + t * vx), py - (a.second + t * vy));
}

} // namespace

float polygonDistance(const std::vector<Point>& points, float x, float y) {
    bool inside = false;
    float edge = 1e9f;
    // j starts at the last point, so the closing edge from the last point back to the first is
    // tested too.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const auto [xi, yi] = points[i];
        const auto [xj, yj] = points[j];
        // Even-odd crossing test on a ray to the right; the y test is half-open so a shared vertex
        // counts once, and it ensures yj != yi before the division runs.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
            inside = !inside;
        }
        // The magnitude is the distance to the nearest edge; being inside only flips the sign.
        edge = std::min(edge, segmentDistance(x, y, points[i], points[j]));
    }
    return inside ? -edge : edge;
}

float circleDistance(float cx, float cy, float radius, float x, float y) { return std::hypot(x - cx, y - cy) - radius; }

// Outside it is the Euclidean distance to the box, inside minus the distance to the nearest side:
// box 0..10, point (13, 14) gives 5, point (5, 5) gives -5.
float boxDistance(float x0, float y0, float x1, float y1, float x, float y) {
    const float qx = std::max(x0 - x, x - x1), qy = std::max(y0 - y, y - y1);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
}

void fillShape(Canvas& c, const Distance& shape, const std::function<Rgba(float x, float y)>& colour) {
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            // Each pixel is sampled at its centre.
            const float px = x + 0.5f, py = y + 0.5f;
            // Coverage is 0.5 minus the distance: -0.5 or less is full, 0 is half, 0.5 or more is
            // none.
            const float cover = clamp01(0.5f - shape(px, py));
            // The colour function runs only for pixels the shape touches.
            if (cover > 0) {
                c.blend(x, y, colour(px, py), cover);
            }
        }
    }
}

void fillShape(Canvas& c, const Distance& shape, Rgba colour) {
    fillShape(c, shape, [colour](float, float) { return colour; });
}

void fillBall(Canvas& c, float cx, float cy, float radius, Rgba light, Rgba dark) {
    // The highlight sits 0.4 radius up and left of the centre, and the colour reaches dark 1.5
    // radii from it.
    const float hx = cx - radius * 0.4f, hy = cy - radius * 0.4f;
    fillShape(
        c, [=](float x, float y) { return circleDistance(cx, cy, radius, x, y); },
        [=](float x, float y) { return lerp(light, dark, smoothstep(0, radius * 1.5f, std::hypot(x - hx, y - hy))); });
}

void outlineSprite(Canvas& c, Rgba outline) {
    Canvas ring(c.width(), c.height());
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            // The strongest neighbour decides; diagonal ones count less, which rounds the line's corners.
            float a = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    // Neighbours off the canvas are skipped; the pixel itself counts as a
                    // neighbour at full weight.
                    if (c.contains(x + dx, y + dy)) {
                        a = std::max(a, c.at(x + dx, y + dy).a * (dx != 0 && dy != 0 ? 0.6f : 1.0f));
                    }
                }
            }
            ring.at(x, y) = over(withAlpha(outline, outline.a * a), c.at(x, y));
        }
    }
    // Results go to a separate canvas so every pixel reads unchanged neighbours.
    c = ring;
}

void outlineWide(Canvas& c, Rgba outline, float width) {
    // The line's alpha is the strongest neighbour within its width, softened at the rim.
    struct Tap {
        int dx, dy;
        float cover;
    };
    std::vector<Tap> taps;
    const int reach = static_cast<int>(std::ceil(width));
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            // Offsets are weighted by how far the disc reaches them: width 2 gives (2, 0) a cover
            // of 0.5 and (2, 1) about 0.26, and (2, 2) is dropped.
            const float cover = clamp01(width + 0.5f - std::hypot(float(dx), float(dy)));
            if (cover > 0) {
                taps.push_back({dx, dy, cover});
            }
        }
    }
    Canvas ring(c.width(), c.height());
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (c.at(x, y).a >= 1) {
                ring.at(x, y) = c.at(x, y); // nothing shows under an opaque pixel
                continue;
            }
            float a = 0;
            for (const Tap& t : taps) {
                if (c.contains(x + t.dx, y + t.dy)) {
                    a = std::max(a, c.at(x + t.dx, y + t.dy).a * t.cover);
                }
            }
            ring.at(x, y) = over(withAlpha(outline, outline.a * a), c.at(x, y));
        }
    }
    c = ring;
}

Point Frame::at(float u, float v) const {
    // Rotates (u, v) by angle about the centre: at angle π/2, at(1, 0) is (cx, cy + 1).
    const float cs = std::cos(angle), sn = std::sin(angle);
    return {cx + u * cs - v * sn, cy + u * sn + v * cs};
}

std::vector<Point> Frame::at(const std::vector<Point>& local) const {
    std::vector<Point> out;
    for (const auto& [u, v] : local) {
        out.push_back(at(u, v));
    }
    return out;
}

Point Frame::local(float x, float y) const {
    const float cs = std::cos(angle), sn = std::sin(angle), dx = x - cx, dy = y - cy;
    // The inverse rotation, so local(at(u, v)) gives back (u, v).
    return {dx * cs + dy * sn, -dx * sn + dy * cs};
}

constexpr float kStarPi = 3.14159265f;

void drawStarPoints(Canvas& c, float cx, float cy, const StarPoints& star, Rgba light, Rgba dark, Rgba outline) {
    // Short points are drawn first so the long ones cover their bases.
    for (int pass = 0; pass < 2; ++pass) {
        const bool longPoint = pass == 1;
        const float len = longPoint ? star.longLength : star.shortLength;
        const float waist = longPoint ? star.longWaist : star.shortWaist;
        for (int k = 0; k < star.points; ++k) {
            // The first long point lies at -π/2, straight up with y downward; short points sit
            // half a step between, so 4 points give long ones at 0°, 90°, 180° and 270° and short
            // ones at the diagonals.
            const float a = (k + (longPoint ? 0.0f : 0.5f)) * 2 * kStarPi / star.points - kStarPi / 2;
            const Frame f{cx, cy, a};
            // Each point is two triangles from the centre to the tip, split along u: the -v side
            // lit, the +v side shaded.
            const auto lit = f.at({{0, 0}, {waist, -waist}, {len, 0}});
            const auto shaded = f.at({{0, 0}, {len, 0}, {waist, waist}});
            // The outline shape extends 1.5 pixels past the back and waists and 2 past the tip; it
            // is filled first, so only that margin shows as the line.
            const auto whole = f.at({{-1.5f, 0}, {waist, -waist - 1.5f}, {len + 2, 0}, {waist, waist + 1.5f}});
            fillShape(
                c, [&](float x, float y) { return polygonDistance(whole, x, y); }, outline);
            fillShape(
                c, [&](float x, float y) { return polygonDistance(lit, x, y); }, light);
            fillShape(
                c, [&](float x, float y) { return polygonDistance(shaded, x, y); }, dark);
        }
    }
}

void drawTwinkle(Canvas& c, float x, float y, float r, Rgba light, Rgba outline) {
    std::vector<Point> star;
    for (int k = 0; k < 8; ++k) {
        // Eight vertices 45° apart, starting straight up, alternate r and 0.3 r, making four long
        // points.
        const float a = k * kStarPi / 4 - kStarPi / 2, len = k % 2 == 0 ? r : r * 0.3f;
        star.push_back({x + len * std::cos(a), y + len * std::sin(a)});
    }
    fillShape(
        c, [&](float px, float py) { return polygonDistance(star, px, py) - 1.5f; }, outline);
    fillShape(
        c, [&](float px, float py) { return polygonDistance(star, px, py); }, light);
}
