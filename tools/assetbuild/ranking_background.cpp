// The ranking screen: a night-blue board with a gold title plate, ten row bands (the first three
// marked by medals) and a trophy in the panel on the right.
#include "ranking_background.h"

#include "book_pictures.h"
#include "noise.h"
#include "shapes.h"

#include <cmath>

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kRows = 10, kRowTop = 92, kRowHeight = 28, kRowLeft = 16, kRowRight = 464;

void roundedBox(Canvas& c, float x0, float y0, float x1, float y1, float radius, Rgba colour) {
    fillShape(
        c,
        [=](float x, float y) {
            return boxDistance(x0 + radius, y0 + radius, x1 - radius, y1 - radius, x, y) - radius;
        },
        colour);
}

void roundedFrame(Canvas& c, float x0, float y0, float x1, float y1, float radius, float width, Rgba colour) {
    fillShape(
        c,
        [=](float x, float y) {
            return std::abs(boxDistance(x0 + radius, y0 + radius, x1 - radius, y1 - radius, x, y) - radius) - width / 2;
        },
        colour);
}

// A cup on a stepped foot, lit from the left.
void drawTrophy(Canvas& c, float cx, float top, Rgba gold, Rgba dark) {
    const auto shadeAcross = [=](float x, float) {
        return lerp(shade(gold, 1.15f), dark, smoothstep(cx - 40, cx + 50, x));
    };
    // Handles first, so the bowl covers their ends.
    for (float side : {-1.0f, 1.0f}) {
        for (int k = 0; k < 24; ++k) {
            const float a0 = -1.3f + k * 2.6f / 24, a1 = -1.3f + (k + 1) * 2.6f / 24;
            c.line(cx + side * (44 + 16 * std::cos(a0)), top + 30 + 20 * std::sin(a0),
                   cx + side * (44 + 16 * std::cos(a1)), top + 30 + 20 * std::sin(a1), 5, dark);
        }
    }
    fillShape(
        c,
        [=](float x, float y) {
            // The bowl: the lower half of an ellipse under a flat rim.
            const float dx = (x - cx) / 48, dy = (y - top) / 80;
            return y < top ? top - y : (std::sqrt(dx * dx + dy * dy) - 1) * 48;
        },
        shadeAcross);
    c.fillRect(static_cast<int>(cx) - 50, static_cast<int>(top) - 4, 100, 6, shade(gold, 1.1f));
    c.fillPolygon({{cx - 7, top + 78}, {cx + 7, top + 78}, {cx + 10, top + 118}, {cx - 10, top + 118}}, dark);
    roundedBox(c, cx - 34, top + 116, cx + 34, top + 130, 3, gold);
    roundedBox(c, cx - 44, top + 130, cx + 44, top + 148, 3, dark);
    c.line(cx - 30, top + 12, cx - 18, top + 56, 3, withAlpha({1, 1, 1, 1}, 0.45f));
}

} // namespace

Canvas makeRankingBackground(const Params& p) {
    p.allowOnly({"top", "bottom", "band", "bandalt", "gold", "golddark", "plate", "medal1", "medal2", "medal3"});
    const Rgba top = p.color("top"), bottom = p.color("bottom"), gold = p.color("gold"), golddark = p.color("golddark");
    const PeriodicNoise haze(51, kWidth, kHeight, 200, 140, 4);
    Canvas c(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Rgba px = lerp(top, bottom, (y + 0.5f) / kHeight);
            px = shade(px, 0.85f + 0.3f * haze.at(float(x), float(y)));
            px.a = 1;
            c.at(x, y) = px;
        }
    }
    // The title plate round (240, 32), where the game centres the table's name.
    roundedBox(c, 56, 22, 424, 62, 10, p.color("plate"));
    roundedFrame(c, 56, 22, 424, 62, 10, 2, gold);
    roundedFrame(c, 61, 27, 419, 57, 7, 0.8f, withAlpha(gold, 0.6f));
    for (float x : {48.0f, 432.0f}) {
        c.fillPolygon({{x, 34}, {x + 8, 42}, {x, 50}, {x - 8, 42}}, gold);
    }
    // The ten row bands, the first three marked by a medal's colour at their left end.
    const Rgba medals[] = {p.color("medal1"), p.color("medal2"), p.color("medal3")};
    roundedBox(c, kRowLeft - 4, kRowTop - 4, kRowRight + 4, kRowTop + kRows * kRowHeight + 4, 6,
               withAlpha(bottom, 0.7f));
    for (int k = 0; k < kRows; ++k) {
        const int y = kRowTop + k * kRowHeight;
        c.fillRect(kRowLeft, y + 1, kRowRight - kRowLeft, kRowHeight - 2, p.color(k % 2 == 0 ? "band" : "bandalt"));
        if (k < 3) {
            c.fillRect(kRowLeft, y + 1, 4, kRowHeight - 2, medals[k]);
            c.fillRect(kRowLeft + 4, y + 1, 56, kRowHeight - 2, withAlpha(medals[k], 0.22f));
        }
        c.line(kRowLeft + 62, y + 5.0f, kRowLeft + 62, y + kRowHeight - 5.0f, 1, withAlpha(gold, 0.35f));
        c.line(350, y + 5.0f, 350, y + kRowHeight - 5.0f, 1, withAlpha(gold, 0.35f));
    }
    roundedFrame(c, kRowLeft - 4, kRowTop - 4, kRowRight + 4, kRowTop + kRows * kRowHeight + 4, 6, 1.5f,
                 withAlpha(gold, 0.8f));
    // Under the table, a flourish.
    const float fy = kRowTop + kRows * kRowHeight + 30;
    c.line(90, fy, 390, fy, 1, withAlpha(gold, 0.6f));
    c.fillPolygon({{240, fy - 7}, {248, fy}, {240, fy + 7}, {232, fy}}, gold);
    // The panel on the right: a divider, the trophy and the book's emblem under it.
    c.fillRect(480, 0, 160, kHeight, withAlpha(bottom, 0.55f));
    c.line(476, 16, 476, kHeight - 16.0f, 2, withAlpha(gold, 0.8f));
    c.line(481, 16, 481, kHeight - 16.0f, 0.8f, withAlpha(gold, 0.5f));
    drawTrophy(c, 560, 110, gold, golddark);
    drawMoonEmblem(c, 560, 380, 40, gold, golddark, 0.7f);
    return c;
}
