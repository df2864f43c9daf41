/*
 * Draws two ground sheets. makeSpellAura checks the circle's fit, then draws 15 cells of 96 x 96
 * with drawAuraCell. Each cell is scaled by castStrength(cell) and turned 24 degrees more than the
 * last, and the cells are laid 5 across in a 480 x 288 sheet. makeMatchMarks draws three 64 x 64
 * cells, each starting from ring() with symbols placed evenly round it by around(), and lays them
 * side by side in a 192 x 64 sheet. Everything is blended onto canvases in turn, so drawing order
 * decides what lies on top.
 */
#include "ground_marks.h"

#include "build_error.h"
#include "condition_marks.h"
#include "shapes.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

// The cast's strength in each of the 15 cells: a steady glow, except the six cells the game plays.
float castStrength(int cell) {
    // Cells 8 to 13 ramp through this table; cell 10, for example, uses kCast[2] = 1.0.
    constexpr float kCast[6] = {0.45f, 0.85f, 1.0f, 1.0f, 0.8f, 0.45f};
    return cell >= 8 && cell <= 13 ? kCast[cell - 8] : 0.75f;
}

// A four-pointed sparkle.
float sparkleDistance(float cx, float cy, float r, float x, float y) {
    const float dx = std::abs(x - cx), dy = std::abs(y - cy);
    // The union of a tall thin diamond and a wide thin one, each reaching r from the centre and r
    // / 3.5 across.
    return std::min(std::max(dx * 3.5f, dy) - r, std::max(dy * 3.5f, dx) - r) / 2;
}

// groundY is the circle's centre row, radius its horizontal half-width, and squash the ratio of
// its vertical to horizontal size.
struct Aura {
    Rgba ring, rune, glow, light;
    float groundY, radius, squash;
};

void drawAuraCell(Canvas& c, const Aura& a, int cell) {
    // 24 degrees a cell over 15 cells is a full turn, so the circle turns once across the sheet.
    const float e = castStrength(cell), turn = cell * 24 * kPi / 180;
    const float cx = 48, gy = a.groundY, r = a.radius, q = a.squash;
    // Ground glow and the light rising from the circle, brightest in the middle.
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // The distance is normalised to the squashed ellipse: it is 1 on its edge.
            const float d = std::hypot((px - cx) / r, (py - gy) / (r * q));
            c.blend(x, y, a.glow, 0.5f * e * std::pow(clamp01(1 - d), 1.1f));
            const float across = clamp01(1 - std::abs(px - cx) / (r * 0.85f));
            // Ramps up from 70 pixels above the ground row to full at the ground row. Below it,
            // the rise fades out over the ellipse's half-height.
            const float rise = smoothstep(gy - 70, gy, py) * (py < gy ? 1.0f : clamp01(1 - (py - gy) / (r * q)));
            c.blend(x, y, a.light, 0.32f * e * std::pow(across, 1.5f) * rise);
        }
    }
    // Two rings, the runes between them, and a six-pointed star turning the other way.
    auto onGround = [&](float radius, float angle) {
        return Point{cx + radius * std::cos(angle), gy + radius * std::sin(angle) * q};
    };
    for (float k : {1.0f, 0.84f}) {
        fillShape(
            c,
            [&](float x, float y) {
                // A band about 1.1 pixels thick round an ellipse scaled by k. Multiplying by r * q
                // * k turns the normalised distance into rough pixels.
                return std::abs(std::hypot((x - cx) / (r * k), (y - gy) / (r * k * q)) - 1) * r * q * k - 0.55f;
            },
            withAlpha(a.ring, a.ring.a * e));
    }
    // Twelve runes, 30 degrees apart, at 0.92 r between the rings at 1.0 and 0.84, turning with
    // the cell.
    for (int j = 0; j < 12; ++j) {
        const auto [rx, ry] = onGround(r * 0.92f, turn + j * kPi / 6);
        fillShape(
            c, [=](float x, float y) { return std::abs(x - rx) / 1.6f + std::abs(y - ry) / 1.1f - 1; },
            withAlpha(a.rune, a.rune.a * e));
    }
    for (int t = 0; t < 2; ++t) {
        for (int k = 0; k < 3; ++k) {
            // Two triangles 60 degrees apart make the six-pointed star. Using -turn spins it
            // against the runes.
            const float a0 = -turn + t * kPi / 3 + k * 2 * kPi / 3, a1 = a0 + 2 * kPi / 3;
            const auto [x0, y0] = onGround(r * 0.8f, a0);
            const auto [x1, y1] = onGround(r * 0.8f, a1);
            c.line(x0, y0, x1, y1, 1.0f, withAlpha(a.ring, a.ring.a * e * 0.8f));
        }
    }
    // Sparkles drifting up from the circle, fading as they rise.
    for (int j = 0; j < 9; ++j) {
        // Each sparkle rises through two full cycles across the 15 cells, offset 0.37 from the
        // next. Phase 0 sits on the circle at full strength; by phase 1 it has risen 52 pixels and
        // faded to clear.
        const float phase = std::fmod(cell / 15.0f * 2 + j * 0.37f, 1.0f);
        const auto [sx, sy] = onGround(r * (0.35f + 0.07f * (j % 5)), j * 2.4f);
        const float h = phase * 52, size = 1.6f + (j % 3) * 0.6f;
        fillShape(
            c, [=](float x, float y) { return sparkleDistance(sx, sy - h, size, x, y); },
            withAlpha(a.light, e * (1 - phase)));
    }
}

// A soft round glow with a white heart, for the symbols on the match rings.
void glowBall(Canvas& c, float cx, float cy, float radius, Rgba colour) {
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
            // Colours out to 1.8 radii, adding a whiter heart inside 1.2 radii.
            if (d < 1.8f) {
                c.blend(x, y, colour, 0.6f * clamp01(1.8f - d));
                c.blend(x, y, lerp(colour, {1, 1, 1, 1}, 0.6f), clamp01(1.2f - d) * 1.5f);
            }
        }
    }
}

void ring(Canvas& c, Rgba colour) {
    // A band 1.8 pixels wide on the circle of radius 26 round the cell's centre, at 70% alpha.
    fillShape(
        c, [](float x, float y) { return std::abs(circleDistance(32, 32, 26, x, y)) - 0.9f; },
        withAlpha(colour, colour.a * 0.7f));
}

Point around(int k, int count) {
    // Starts at the top and steps clockwise on screen. For example, k = 1 of 4 gives angle 0, the
    // point (58, 32).
    const float a = -kPi / 2 + k * 2 * kPi / count;
    return {32 + 26 * std::cos(a), 32 + 26 * std::sin(a)};
}

} // namespace

Canvas makeSpellAura(const RecipeSection& recipe) {
    const Params p = recipe.params();
    p.allowOnly({"ring", "rune", "glow", "light", "groundy", "radius", "squash"});
    const Aura a{p.color("ring"),
                 p.color("rune"),
                 p.color("glow"),
                 p.color("light"),
                 float(p.number("groundy")),
                 float(p.number("radius")),
                 float(p.number("squash"))};
    // The radius must be 8..44, squash in (0, 1], and the ellipse's lowest row no lower than 95.
    // For example, groundy 70, radius 40 and squash 0.5 reach row 90.
    if (a.radius < 8 || a.radius > 44 || a.groundY + a.radius * a.squash > 95 || a.squash <= 0 || a.squash > 1) {
        throw BuildError(recipe.where.str() + ": the circle must fit its 96 x 96 cell");
    }
    Canvas sheet(480, 288);
    for (int cell = 0; cell < 15; ++cell) {
        Canvas c(96, 96);
        drawAuraCell(c, a, cell);
        // Cell n goes to column n % 5 and row n / 5; cell 8 lands at (288, 96).
        sheet.copy(c, 0, 0, 96, 96, (cell % 5) * 96, (cell / 5) * 96);
    }
    return sheet;
}

Canvas makeMatchMarks(const RecipeSection& recipe) {
    const Params p = recipe.params();
    p.allowOnly({"ring", "fire", "water", "wood", "metal", "earth", "spring", "summer", "autumn", "winter", "sun",
                 "moon", "star"});
    Canvas sheet(192, 64);
    Canvas element(64, 64), season(64, 64), light(64, 64);
    for (Canvas* c : {&element, &season, &light}) {
        ring(*c, p.color("ring"));
    }
    int k = 0;
    for (const char* name : {"fire", "water", "wood", "metal", "earth"}) {
        const auto [x, y] = around(k++, 5);
        glowBall(element, x, y, 4.2f, p.color(name));
    }
    k = 0;
    for (const char* name : {"spring", "summer", "autumn", "winter"}) {
        const auto [px, py] = around(k, 4);
        // The same angle around() used, so turning the frame a further quarter lays the petal
        // along the ring.
        const float a = -kPi / 2 + k++ * kPi / 2;
        const Rgba colour = p.color(name);
        // A petal lying along the ring.
        const Frame f{px, py, a + kPi / 2};
        fillShape(
            season,
            [&](float x, float y) {
                const auto [u, v] = f.local(x, y);
                // An ellipse 6.5 long by 3.2 wide, with the distance scaled to rough pixels.
                return (std::hypot(u / 6.5f, v / 3.2f) - 1) * 3.2f;
            },
            [&](float x, float y) {
                const auto [u, v] = f.local(x, y);
                return lerp(lerp(colour, {1, 1, 1, 1}, 0.55f), colour, clamp01(std::hypot(u / 6.5f, v / 3.2f)));
            });
        glowBall(season, px, py, 2.2f, colour);
    }
    const Rgba sun = p.color("sun"), moon = p.color("moon"), star = p.color("star");
    {
        const auto [x, y] = around(0, 3);
        // Eight rays 45 degrees apart, from 5 to 8 pixels out.
        for (int r = 0; r < 8; ++r) {
            const float a = r * kPi / 4;
            light.line(x + 5 * std::cos(a), y + 5 * std::sin(a), x + 8 * std::cos(a), y + 8 * std::sin(a), 1.4f, sun);
        }
        glowBall(light, x, y, 4, sun);
    }
    {
        const auto [x, y] = around(1, 3);
        fillShape(
            light,
            [=](float px, float py) {
                // Taking max with a negated distance subtracts a smaller disc set up and to the
                // right, leaving a crescent.
                return std::max(circleDistance(x, y, 5.5f, px, py), -circleDistance(x + 2.8f, y - 2, 4.6f, px, py));
            },
            moon);
    }
    {
        const auto [x, y] = around(2, 3);
        fillShape(
            light, [=](float px, float py) { return starDistance(x, y, 6.5f, px, py); }, star);
        glowBall(light, x, y, 1.8f, star);
    }
    // Cells run element, season and light from left to right.
    sheet.copy(element, 0, 0, 64, 64, 0, 0);
    sheet.copy(season, 0, 0, 64, 64, 64, 0);
    sheet.copy(light, 0, 0, 64, 64, 128, 0);
    return sheet;
}
