// The monster book: a leather cover with a label for the play statistics, an open book whose two
// pages each describe one monster, and a closing spread with an ink painting.
#include "book_pictures.h"

#include "noise.h"
#include "rng.h"
#include "shapes.h"
#include "text.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr float kPi = std::numbers::pi_v<float>;

// Darkens towards the picture's edges, by `strength` at the corners.
float vignette(int x, int y, float strength) {
    const float dx = (x + 0.5f) / kWidth * 2 - 1, dy = (y + 0.5f) / kHeight * 2 - 1;
    return 1 - strength * clamp01((dx * dx + dy * dy) * 0.5f);
}

void strokeBox(Canvas& c, float x0, float y0, float x1, float y1, float width, Rgba colour) {
    c.line(x0, y0, x1, y0, width, colour);
    c.line(x1, y0, x1, y1, width, colour);
    c.line(x1, y1, x0, y1, width, colour);
    c.line(x0, y1, x0, y0, width, colour);
}

// A four-pointed star, the points `r` from the middle.
void fillStar(Canvas& c, float cx, float cy, float r, Rgba colour) {
    std::vector<Point> points;
    for (int k = 0; k < 8; ++k) {
        const float a = k * kPi / 4 - kPi / 2, d = k % 2 == 0 ? r : r * 0.32f;
        points.emplace_back(cx + d * std::cos(a), cy + d * std::sin(a));
    }
    c.fillPolygon(points, colour);
}

void fillDiamond(Canvas& c, float cx, float cy, float rx, float ry, Rgba colour) {
    c.fillPolygon({{cx, cy - ry}, {cx + rx, cy}, {cx, cy + ry}, {cx - rx, cy}}, colour);
}

// Paper with soft foxing and fine fibres, an open book's fold in the middle and worn outer edges.
Canvas paperSpread(const Params& p, std::uint64_t seed) {
    const Rgba paper = p.color("paper"), dark = p.color("paperdark");
    const float fold = static_cast<float>(p.number("fold"));
    const PeriodicNoise blotches(seed, kWidth, kHeight, 160, 120, 4), fibres(seed + 1, kWidth, kHeight, 6, 2, 2);
    Canvas c(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            float shade = 0.12f * smoothstep(0.55f, 0.9f, blotches.at(float(x), float(y)));
            shade += 0.05f * (fibres.at(float(x), float(y)) - 0.5f);
            const float fromFold = std::abs(x + 0.5f - kWidth / 2.0f);
            shade += 0.55f * std::pow(clamp01(1 - fromFold / fold), 2.2f);
            const float edge = std::min({float(x), float(kWidth - 1 - x), float(y), float(kHeight - 1 - y)});
            shade += 0.35f * std::pow(clamp01(1 - edge / 14), 2.0f);
            Rgba px = lerp(paper, dark, clamp01(shade));
            px.a = 1;
            c.at(x, y) = px;
        }
    }
    // The fold itself, and the page edges stacked under each page.
    c.line(kWidth / 2.0f, 0, kWidth / 2.0f, kHeight, 1.2f, withAlpha(shade(dark, 0.45f), 0.8f));
    for (int k = 1; k <= 3; ++k) {
        const float y = kHeight - 1.5f * k;
        c.line(4, y, kWidth / 2.0f - 6, y, 0.8f, withAlpha(shade(dark, 0.8f), 0.35f));
        c.line(kWidth / 2.0f + 6, y, kWidth - 4.0f, y, 0.8f, withAlpha(shade(dark, 0.8f), 0.35f));
    }
    return c;
}

} // namespace

void drawMoonEmblem(Canvas& c, float cx, float cy, float radius, Rgba gold, Rgba dark, float alpha) {
    const Rgba g = withAlpha(gold, alpha), d = withAlpha(dark, alpha);
    for (float w : {3.0f, 1.2f}) {
        const float r = w > 2 ? radius : radius - 7;
        for (int k = 0; k < 96; ++k) {
            const float a0 = k * 2 * kPi / 96, a1 = (k + 1) * 2 * kPi / 96;
            c.line(cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1), cy + r * std::sin(a1), w, g);
        }
    }
    // The crescent: a disc with a second disc taken out of it, shaded towards its inner edge.
    const float moon = radius * 0.55f;
    fillShape(
        c,
        [=](float x, float y) {
            return std::max(circleDistance(cx, cy, moon, x, y),
                            -circleDistance(cx + moon * 0.45f, cy - moon * 0.2f, moon * 0.85f, x, y));
        },
        [=](float x, float) { return lerp(g, d, smoothstep(-moon, moon, x - cx) * 0.6f); });
    for (int k = 0; k < 8; ++k) {
        const float a = k * kPi / 4 + kPi / 8;
        fillStar(c, cx + (radius + 14) * std::cos(a), cy + (radius + 14) * std::sin(a), k % 2 == 0 ? 7.0f : 4.5f, g);
    }
}

Canvas makeBookCover(const Params& p) {
    p.allowOnly({"leather", "leatherdark", "grain", "gold", "golddark", "border", "plate", "platewidth", "plateheight",
                 "title", "titlefont", "titlesize", "titley", "emblemy", "emblemradius"});
    const Rgba leather = p.color("leather"), creases = p.color("leatherdark");
    const Rgba gold = p.color("gold"), golddark = p.color("golddark");
    const float grain = static_cast<float>(p.number("grain"));
    const PeriodicNoise pores(11, kWidth, kHeight, 5, 5, 2), wrinkles(12, kWidth, kHeight, 90, 40, 5);
    Canvas c(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float crease = std::abs(wrinkles.at(float(x), float(y)) - 0.5f) < 0.02f ? 0.35f : 0;
            const float t = clamp01(grain * pores.at(float(x), float(y)) + crease + (1 - vignette(x, y, 0.7f)));
            Rgba px = lerp(leather, creases, t);
            px.a = 1;
            c.at(x, y) = px;
        }
    }
    // The spine on the left: a darker strip with raised bands, each caught by the light on top.
    c.fillRect(0, 0, 28, kHeight, withAlpha(creases, 0.45f));
    for (int k = 0; k < 5; ++k) {
        const float y = 60 + k * 90.0f;
        c.fillRect(0, static_cast<int>(y) - 6, 28, 12, withAlpha(creases, 0.55f));
        c.line(0, y - 6, 28, y - 6, 1.2f, withAlpha(gold, 0.7f));
        c.line(0, y + 6, 28, y + 6, 1.2f, withAlpha(golddark, 0.7f));
    }
    c.line(28, 0, 28, kHeight, 2, withAlpha(creases, 0.9f));

    // The tooled frame: a strong outer line and a fine inner one, with fans in the corners.
    const float b = static_cast<float>(p.number("border"));
    strokeBox(c, b + 16, b, kWidth - b, kHeight - b, 3, gold);
    strokeBox(c, b + 24, b + 8, kWidth - b - 8, kHeight - b - 8, 1.2f, withAlpha(gold, 0.8f));
    for (const auto& [cx, cy] :
         {Point{b + 16, b}, Point{kWidth - b, b}, Point{b + 16, kHeight - b}, Point{kWidth - b, kHeight - b}}) {
        fillDiamond(c, cx, cy, 14, 14, golddark);
        fillDiamond(c, cx, cy, 10, 10, gold);
        fillDiamond(c, cx, cy, 3, 3, golddark);
    }

    // The label plate for the statistics, pasted over the frame's corner.
    const int pw = p.integer("platewidth", 262), ph = p.integer("plateheight", 236);
    c.fillRect(0, 0, pw, ph, p.color("plate"));
    c.line(0, ph + 0.5f, pw + 0.5f, ph + 0.5f, 2, gold);
    c.line(pw + 0.5f, 0, pw + 0.5f, ph + 0.5f, 2, gold);
    c.line(0, ph + 5.5f, pw + 5.5f, ph + 5.5f, 1, withAlpha(gold, 0.6f));
    c.line(pw + 5.5f, 0, pw + 5.5f, ph + 5.5f, 1, withAlpha(gold, 0.6f));

    // The title in gold over the emblem, both in the part of the cover right of the plate.
    const float middle = (pw + 6 + kWidth - b) / 2.0f;
    const float titleY = static_cast<float>(p.number("titley"));
    const std::string font = p.text("titlefont"), title = p.text("title");
    const int size = p.integer("titlesize", 54);
    drawTextCentred(c, font, size, title, middle + 2, titleY + 3, withAlpha(creases, 0.9f));
    drawTextCentred(c, font, size, title, middle, titleY, gold);
    c.line(middle - 120, titleY + size * 0.7f, middle + 120, titleY + size * 0.7f, 1.5f, gold);
    fillDiamond(c, middle, titleY + size * 0.7f, 6, 6, gold);
    drawMoonEmblem(c, middle, static_cast<float>(p.number("emblemy")), static_cast<float>(p.number("emblemradius")),
                   gold, golddark, 1);
    return c;
}

Canvas makeBookPages(const Params& p) {
    p.allowOnly({"paper", "paperdark", "ink", "fold", "nameline", "textline", "watermark"});
    Canvas c = paperSpread(p, 21);
    const Rgba ink = p.color("ink");
    const float nameLine = static_cast<float>(p.number("nameline")),
                textLine = static_cast<float>(p.number("textline"));
    for (int page = 0; page < 2; ++page) {
        const float x0 = page * 320.0f + 6, x1 = x0 + 308;
        // A ruled frame round the page, the rule under the name and the one above the description.
        strokeBox(c, x0, 14, x1, kHeight - 16, 1, withAlpha(ink, 0.55f));
        strokeBox(c, x0 + 4, 18, x1 - 4, kHeight - 20, 0.6f, withAlpha(ink, 0.35f));
        c.line(x0 + 12, nameLine, x1 - 12, nameLine, 1.4f, withAlpha(ink, 0.7f));
        fillDiamond(c, (x0 + x1) / 2, nameLine, 5, 3, withAlpha(ink, 0.7f));
        c.line(x0 + 12, textLine, x1 - 12, textLine, 0.8f, withAlpha(ink, 0.5f));
        // Faint writing lines under the description's three lines of 24 pixels.
        for (int k = 1; k <= 3; ++k) {
            const float y = textLine + 2 + 24.0f * k;
            c.line(x0 + 24, y, x1 - 16, y, 0.6f, withAlpha(ink, 0.18f));
        }
        // The book's emblem printed faintly low on the page, and a small ornament at its foot.
        drawMoonEmblem(c, (x0 + x1) / 2, 392, 40, ink, shade(ink, 0.6f), static_cast<float>(p.number("watermark")));
        fillDiamond(c, (x0 + x1) / 2, kHeight - 30.0f, 4, 4, withAlpha(ink, 0.6f));
        c.line((x0 + x1) / 2 - 40, kHeight - 30.0f, (x0 + x1) / 2 - 8, kHeight - 30.0f, 0.8f, withAlpha(ink, 0.5f));
        c.line((x0 + x1) / 2 + 8, kHeight - 30.0f, (x0 + x1) / 2 + 40, kHeight - 30.0f, 0.8f, withAlpha(ink, 0.5f));
    }
    return c;
}

Canvas makeBookClosing(const Params& p) {
    p.allowOnly({"paper", "paperdark", "ink", "fold", "word", "wordfont", "wordsize", "seal", "sealtext"});
    Canvas c = paperSpread(p, 31);
    const Rgba ink = p.color("ink"), paper = p.color("paper");
    // The left page: the moon over three ridges of mountains fading into mist, in washes of ink.
    const float x0 = 24, x1 = 296, top = 40, bottom = 440;
    strokeBox(c, x0 - 6, top - 6, x1 + 6, bottom + 6, 1, withAlpha(ink, 0.5f));
    c.fillCircle(200, 120, 34, withAlpha(ink, 0.12f));
    c.fillCircle(200, 120, 28, withAlpha(paper, 0.9f));
    const float depths[] = {0.18f, 0.32f, 0.55f};
    for (int ridge = 0; ridge < 3; ++ridge) {
        Rng rng(41 + ridge);
        const float base = 220 + ridge * 70.0f, height = 110 - ridge * 20.0f;
        float phase[3];
        for (float& f : phase) f = static_cast<float>(rng.range(0, 2 * kPi));
        for (int x = static_cast<int>(x0); x <= static_cast<int>(x1); ++x) {
            const float u = (x - x0) / (x1 - x0);
            const float h = height * (0.5f + 0.3f * std::sin(u * 5 + phase[0]) + 0.15f * std::sin(u * 13 + phase[1]) +
                                      0.05f * std::sin(u * 37 + phase[2]));
            for (int y = static_cast<int>(base - h); y <= static_cast<int>(bottom); ++y) {
                // Each ridge fades downwards into the mist before the next.
                const float fade = clamp01(1 - (y - (base - h)) / 90.0f);
                c.blend(x, y, ink, depths[ridge] * (0.35f + 0.65f * fade));
            }
        }
    }
    // A pine on the nearest ridge.
    c.line(86, 420, 92, 330, 3, withAlpha(ink, 0.85f));
    for (int k = 0; k < 4; ++k) {
        const float y = 340 + k * 18.0f, w = 18 + k * 8.0f;
        c.fillPolygon({{92 - w, y + 10}, {92, y - 8}, {92 + w, y + 8}}, withAlpha(ink, 0.7f));
    }
    // The right page: the closing word and the maker's seal.
    drawTextCentred(c, p.text("wordfont"), p.integer("wordsize", 120), p.text("word"), 480, 200, withAlpha(ink, 0.9f));
    const Rgba seal = p.color("seal");
    fillShape(
        c, [](float x, float y) { return boxDistance(518, 300, 578, 360, x, y) - 3; }, withAlpha(seal, 0.9f));
    strokeBox(c, 523, 305, 573, 355, 1.5f, withAlpha(paper, 0.8f));
    drawTextCentred(c, p.text("wordfont"), 40, p.text("sealtext"), 548, 330, paper);
    return c;
}
