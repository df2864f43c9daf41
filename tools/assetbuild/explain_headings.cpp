#include "explain_headings.h"

#include "build_error.h"
#include "shapes.h"
#include "text.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kW = 64, kH = 16;
// The picture sits in a 12 x 12 square at the left; the word starts after it.
constexpr float kIconX = 7.5f, kIconY = 8;
constexpr int kTextLeft = 16, kTextRight = kW - 2;

struct Heading {
    const char* section;
    void (*icon)(Canvas&, Rgba light, Rgba dark);
};

Rgba litFromTopLeft(Rgba light, Rgba dark, float x, float y) {
    return lerp(light, dark, smoothstep(-6, 6, (x - kIconX) + (y - kIconY)));
}

// A luggage tag on its side, pointing left, with a string hole: the item's name.
void drawTag(Canvas& c, Rgba light, Rgba dark) {
    const std::vector<Point> tag{{2.5f, 8}, {6, 3.5f}, {13, 3.5f}, {13, 12.5f}, {6, 12.5f}};
    fillShape(
        c, [&](float x, float y) { return std::max(polygonDistance(tag, x, y), -circleDistance(6, 8, 1.2f, x, y)); },
        [=](float x, float y) { return litFromTopLeft(light, dark, x, y); });
    c.line(8.5f, 6.5f, 11.5f, 6.5f, 0.8f, withAlpha(dark, 0.8f));
    c.line(8.5f, 9.5f, 11.5f, 9.5f, 0.8f, withAlpha(dark, 0.8f));
}

// A four-pointed sparkle: the power the item is born with.
void drawSparkle(Canvas& c, Rgba light, Rgba dark) {
    std::vector<Point> star;
    for (int k = 0; k < 8; ++k) {
        const float a = k * kPi / 4 - kPi / 2, len = k % 2 == 0 ? 6.0f : 2.0f;
        star.push_back({kIconX + len * std::cos(a), kIconY + len * std::sin(a)});
    }
    fillShape(
        c, [&](float x, float y) { return polygonDistance(star, x, y); },
        [=](float x, float y) { return litFromTopLeft(light, dark, x, y); });
    fillShape(c, [](float x, float y) { return circleDistance(kIconX, kIconY, 1.2f, x, y); }, {1, 1, 1, 1});
}

// A small cut stone, split into a lit and a shaded half: the slots and what is set in them.
void drawGem(Canvas& c, Rgba light, Rgba dark) {
    const std::vector<Point> crown{{3, 6.5f}, {5.5f, 3.5f}, {9.5f, 3.5f}, {12, 6.5f}};
    const std::vector<Point> pavilion{{3, 6.5f}, {12, 6.5f}, {7.5f, 13}};
    fillShape(
        c, [&](float x, float y) { return polygonDistance(crown, x, y); }, light);
    fillShape(
        c, [&](float x, float y) { return polygonDistance(pavilion, x, y); },
        [=](float x, float) { return x < kIconX ? lerp(light, dark, 0.4f) : dark; });
    c.line(5.5f, 6.5f, 7.5f, 12.5f, 0.6f, withAlpha(light, 0.6f));
}

const Heading kHeadings[] = {{"heading name", drawTag}, {"heading ability", drawSparkle}, {"heading slots", drawGem}};

// The ink a text leaves when drawn in a picture of its own, and the box round it.
struct Ink {
    Canvas picture;
    int x0, y0, x1, y1;
};

Ink inkOf(const std::string& font, int size, const std::string& text) {
    Ink ink{Canvas(size * 12, size * 3), 0, 0, -1, -1};
    drawTextCentred(ink.picture, font, size, text, ink.picture.width() / 2.0f, ink.picture.height() / 2.0f,
                    {1, 1, 1, 1});
    ink.x0 = ink.picture.width(), ink.y0 = ink.picture.height();
    for (int y = 0; y < ink.picture.height(); ++y) {
        for (int x = 0; x < ink.picture.width(); ++x) {
            if (ink.picture.at(x, y).a > 0) {
                ink.x0 = std::min(ink.x0, x), ink.y0 = std::min(ink.y0, y);
                ink.x1 = std::max(ink.x1, x), ink.y1 = std::max(ink.y1, y);
            }
        }
    }
    return ink;
}

// The word, left-aligned after the picture and centred on the bar's height, in the largest size up to
// `size` that leaves room for its outline.
void drawWord(Canvas& c, const Params& common, const Params& p, const std::string& where) {
    const std::string font = common.text("font"), text = p.text("text");
    for (int size = common.integer("size", 12); size >= 8; --size) {
        const Ink ink = inkOf(font, size, text);
        if (ink.x1 < 0) {
            throw BuildError(where + ": '" + text + "' draws nothing with " + font);
        }
        const int w = ink.x1 - ink.x0 + 1, h = ink.y1 - ink.y0 + 1;
        if (w > kTextRight - kTextLeft || h > kH - 2) {
            continue;
        }
        Canvas word(kW, kH);
        const int dx = kTextLeft - ink.x0, dy = (kH - h) / 2 - ink.y0;
        const Rgba colour = common.color("text");
        for (int y = ink.y0; y <= ink.y1; ++y) {
            for (int x = ink.x0; x <= ink.x1; ++x) {
                word.blend(x + dx, y + dy, colour, ink.picture.at(x, y).a);
            }
        }
        outlineSprite(word, common.color("textoutline"));
        c.draw(word, 0, 0);
        return;
    }
    throw BuildError(where + ": '" + text + "' does not fit in a heading even at size 8");
}

// A bar with a rounded left end, fading out towards the right, underlined by a thin line that fades
// the same way.
void drawBar(Canvas& c, const Params& common) {
    const Rgba bar = common.color("bar"), line = common.color("line");
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float fade = 1 - smoothstep(kW * 0.35f, kW, px);
            const float inside = clamp01(0.5f - (boxDistance(5, 6, kW + 8, 9, px, py) - 4.5f));
            c.blend(x, y, bar, inside * fade);
            if (y == kH - 2) {
                c.blend(x, y, line, fade * smoothstep(0, 6, px));
            }
        }
    }
}

} // namespace

Canvas makeExplainHeadings(const RecipeFile& recipes) {
    const Params common = recipes.section("headings").params();
    common.allowOnly({"font", "size", "bar", "line", "text", "textoutline", "iconoutline"});
    Canvas sheet(kW, 3 * kH);
    int cell = 0;
    for (const Heading& h : kHeadings) {
        const RecipeSection& section = recipes.section(h.section);
        const Params p = section.params();
        p.allowOnly({"text", "light", "dark"});
        Canvas c(kW, kH);
        drawBar(c, common);
        Canvas icon(kW, kH);
        h.icon(icon, p.color("light"), p.color("dark"));
        outlineSprite(icon, common.color("iconoutline"));
        c.draw(icon, 0, 0);
        drawWord(c, common, p, section.where.str());
        sheet.copy(c, 0, 0, kW, kH, 0, cell * kH);
        ++cell;
    }
    return sheet;
}
