/*
 * Builds the side panel sheet by drawing each panel from its own recipe section and copying the
 * two side by side. makePanel reads and checks the style, then paints in layers. First come a
 * gradient body with a diagonal weave and the three edge lines on the left. Then a crest, drawn on
 * its own canvas and blended in at crestAlpha, followed by plates and wells at fixed spots
 * matching where the game draws text, the dial and the minimap. Because the order is fixed, the
 * plates and wells cover the crest where they overlap, and the minimap's rectangle is overwritten
 * outright.
 */
#include "side_panel.h"

#include "build_error.h"
#include "shapes.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kWidth = 160, kHeight = 480;

// Where the game writes: the dial's centre, the status rows and the minimap (x 0..157, y 342..465).
constexpr float kDialX = 128, kDialY = 36, kDialWell = 38;
// Row lines fall at y 217, 241, 265, 289 and 313, all inside the status plate from 197 to 337.
constexpr int kStatusTop = 197, kStatusBottom = 337, kRowTop = 217, kRowStep = 24, kRows = 5;
// Right and bottom are exclusive, so the loops cover x 0..157 and y 341..465.
constexpr int kMapLeft = 0, kMapTop = 341, kMapRight = 158, kMapBottom = 466;
constexpr float kCrestX = 80, kCrestY = 138;

struct PanelStyle {
    Rgba top, bottom, line, shadow, plate, plateLine, well, wellLine, weave;
    std::string crest;
    Rgba crestLight, crestDark, crestOutline;
    float crestAlpha;
};

PanelStyle readStyle(const RecipeSection& recipe) {
    const Params p = recipe.params();
    p.allowOnly({"top", "bottom", "line", "shadow", "plate", "plateline", "well", "wellline", "crest", "crestlight",
                 "crestdark", "crestoutline", "crestalpha", "weave"});
    // crestalpha defaults to 1; values outside 0..1 are rejected.
    const float alpha = float(p.number("crestalpha", 1));
    if (alpha < 0 || alpha > 1) {
        throw BuildError(p.where("crestalpha").str() + ": crestalpha must lie in 0..1");
    }
    // The order must follow PanelStyle's fields: weave comes before crest and the crest colours.
    return {p.color("top"),          p.color("bottom"),
            p.color("line"),         p.color("shadow"),
            p.color("plate"),        p.color("plateline"),
            p.color("well"),         p.color("wellline"),
            p.color("weave"),        p.text("crest"),
            p.color("crestlight"),   p.color("crestdark"),
            p.color("crestoutline"), alpha};
}

// A plate with rounded corners and a one-pixel rim.
void roundedPlate(Canvas& c, float x0, float y0, float x1, float y1, float radius, Rgba fill, Rgba rim) {
    auto shape = [=](float x, float y) {
        // Shrinking the box by the radius and subtracting it back rounds every corner with that
        // radius.
        return boxDistance(x0 + radius, y0 + radius, x1 - radius, y1 - radius, x, y) - radius;
    };
    fillShape(c, shape, fill);
    // |d + 0.5| - 0.5 is negative only for d in -1..0, a one-pixel band just inside the plate's
    // edge.
    fillShape(
        c, [&](float x, float y) { return std::fabs(shape(x, y) + 0.5f) - 0.5f; }, rim);
}

// A compass star of four long and four short points inside a ring.
void drawCompass(Canvas& e, Rgba light, Rgba dark, Rgba outline) {
    const float cx = kCrestX, cy = kCrestY;
    // The ring is 7 pixels of outline around radius 30, then a 4-pixel band over it, leaving 1.5
    // pixels of outline on each side.
    fillShape(
        e, [=](float x, float y) { return std::fabs(circleDistance(cx, cy, 30, x, y)) - 3.5f; }, outline);
    fillShape(
        e, [=](float x, float y) { return std::fabs(circleDistance(cx, cy, 30, x, y)) - 2; }, lerp(light, dark, 0.35f));
    // Four long points of 50 and four short of 30, both reaching past the ring's radius of 30.
    drawStarPoints(e, cx, cy, {4, 50, 30, 8, 6}, light, dark, outline);
    fillShape(
        e, [=](float x, float y) { return circleDistance(cx, cy, 7, x, y); }, outline);
    fillBall(e, cx, cy, 5.5f, light, dark);
}

// A crescent moon with three stars.
void drawCrescent(Canvas& e, Rgba light, Rgba dark, Rgba outline) {
    const float cx = kCrestX, cy = kCrestY;
    auto moon = [=](float x, float y) {
        // The crescent is the big circle with the offset circle cut out: the maximum of one
        // distance and the other's negative.
        return std::max(circleDistance(cx - 6, cy + 2, 40, x, y), -circleDistance(cx + 10, cy - 10, 33, x, y));
    };
    fillShape(
        e, [&](float x, float y) { return moon(x, y) - 2; }, outline);
    // Shading runs along the diagonal x + y through the crest's centre, from light at -40 to dark
    // at 50.
    fillShape(e, moon, [=](float x, float y) { return lerp(light, dark, smoothstep(-40, 50, x - cx + y - cy)); });
    const struct { float x, y, r; } stars[] = {{cx + 24, cy - 28, 10}, {cx + 40, cy - 2, 6.5f}, {cx + 26, cy + 16, 5}};
    for (const auto& s : stars) drawTwinkle(e, s.x, s.y, s.r, light, outline);
}

Canvas makePanel(const RecipeSection& recipe) {
    const PanelStyle s = readStyle(recipe);
    Canvas c(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        // The body goes from top at y 0 to bottom at y 479.
        const Rgba body = lerp(s.top, s.bottom, y / float(kHeight - 1));
        for (int x = 0; x < kWidth; ++x) {
            c.at(x, y) = withAlpha(body, 1);
            if ((x + y) % 6 == 0) {
                c.blend(x, y, s.weave);
            }
        }
    }
    // The edge against the floor view: a dark line, a bright one, a soft dark one.
    for (int y = 0; y < kHeight; ++y) {
        // Column 0 is opaque shadow, column 1 gets the line and column 2 half-strength shadow.
        c.at(0, y) = withAlpha(s.shadow, 1);
        c.blend(1, y, s.line);
        c.blend(2, y, s.shadow, 0.5f);
    }

    // Drawing the crest apart lets crestAlpha fade it as a whole, so its inner layers do not show
    // through one another.
    Canvas crest(kWidth, kHeight);
    if (s.crest == "compass") {
        drawCompass(crest, s.crestLight, s.crestDark, s.crestOutline);
    } else if (s.crest == "crescent") {
        drawCrescent(crest, s.crestLight, s.crestDark, s.crestOutline);
    } else {
        throw BuildError(recipe.where.str() + ": unknown crest '" + s.crest + "' (compass, crescent)");
    }
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgba px = crest.at(x, y);
            c.blend(x, y, px, s.crestAlpha);
        }
    }

    // Under the floor's name and number.
    roundedPlate(c, 4, 2, 90, 50, 6, s.plate, s.plateLine);
    // The dial's well: the coloured circles are added onto it, so it stays dark.
    fillShape(
        c, [](float x, float y) { return circleDistance(kDialX, kDialY, kDialWell, x, y); }, s.well);
    // A ring 1.5 pixels wide centred on the well's edge.
    fillShape(
        c, [](float x, float y) { return std::fabs(circleDistance(kDialX, kDialY, kDialWell, x, y)) - 0.75f; },
        s.wellLine);
    // The status rows, parted by faint lines.
    roundedPlate(c, 3, kStatusTop, kWidth - 2, kStatusBottom, 6, s.plate, s.plateLine);
    // One faint line across each row, 8 pixels short of each side.
    for (int row = 0; row < kRows; ++row) {
        const int y = kRowTop + kRowStep * row;
        for (int x = 8; x < kWidth - 8; ++x) {
            c.blend(x, y, s.plateLine, 0.35f);
        }
    }
    // The minimap's well.
    for (int y = kMapTop; y < kMapBottom; ++y) {
        for (int x = kMapLeft; x < kMapRight; ++x) {
            // The minimap's rim covers its top, bottom and right edges; the left edge has none.
            const bool rim = y == kMapTop || y == kMapBottom - 1 || x == kMapRight - 1;
            c.at(x, y) = rim ? withAlpha(s.wellLine, 1) : withAlpha(s.well, 1);
        }
    }
    return c;
}

} // namespace

Canvas makeSidePanels(const RecipeFile& recipes) {
    Canvas sheet(2 * kWidth, kHeight);
    const char* halves[] = {"panel left", "panel right"};
    for (int h = 0; h < 2; ++h) {
        // The left panel goes to x 0 and the right one to x 160.
        sheet.copy(makePanel(recipes.section(halves[h])), 0, 0, kWidth, kHeight, h * kWidth, 0);
    }
    return sheet;
}
