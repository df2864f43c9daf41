/*
 * Draws the pad configuration diagram onto a 640 x 480 clear canvas, painting from back to front
 * so later shapes cover earlier ones: shoulders, body, cross, sticks, face buttons, then the six
 * labels with their lines and number boxes. Each shape is a distance function handed to solid,
 * which paints an outline and then a diagonal light-to-dark fill. Colours, label texts and
 * lettering come from the recipe's parameters. Every label is placed from kPadPoints and the box
 * constants, and a label too long for its place stops the build.
 */
#include "pad_diagram.h"

#include "build_error.h"
#include "lettering.h"
#include "shapes.h"

#include <cmath>

namespace {

// The labels' keys in the order of the points, and which part of the drawn pad each one points at.
constexpr const char* kLabelKeys[6] = {"decide", "cancel", "menu", "turn", "diagonal", "book"};
struct Spot {
    float x, y;
};
constexpr Spot kCentre{290, 262};
constexpr Spot kFaceTop{360, 224}, kFaceRight{384, 248}, kFaceBottom{360, 272}, kFaceLeft{336, 248};
constexpr Spot kShoulderL{210, 190}, kShoulderR{370, 190};
// Indexed like kLabelKeys: decide and cancel point at the right and bottom face buttons, menu and
// turn at the top and left ones, diagonal and book at the left and right shoulders.
constexpr Spot kButtonSpots[6] = {kFaceRight, kFaceBottom, kFaceTop, kFaceLeft, kShoulderL, kShoulderR};

// The box is shrunk by the radius and its distance reduced by the radius, which rounds the
// corners. For example, halfW 34 and radius 8 give an inner half-width of 26, and the edge still
// lies 34 from the centre.
float roundedBox(float cx, float cy, float halfW, float halfH, float radius, float x, float y) {
    return boxDistance(cx - halfW + radius, cy - halfH + radius, cx + halfW - radius, cy + halfH - radius, x, y) -
           radius;
}

// A shape lit from the top left with a dark outline, in the game's light.
void solid(Canvas& c, const Distance& d, Rgba light, Rgba dark, Rgba outline, float x0, float y0, float size) {
    // The outline is the shape grown by 1.6 pixels. The fill drawn over it leaves that rim
    // showing.
    fillShape(
        c, [&](float x, float y) { return d(x, y) - 1.6f; }, outline);
    // The shade runs along x + y through (x0, y0): fully light at -size, fully dark at +size, so
    // the top left is lit.
    fillShape(c, d, [&](float x, float y) { return lerp(light, dark, smoothstep(-size, size, (x - x0) + (y - y0))); });
}

void button(Canvas& c, Spot s, float r, Rgba colour, Rgba outline) {
    solid(
        c, [&](float x, float y) { return circleDistance(s.x, s.y, r, x, y); }, lerp(colour, {1, 1, 1, 1}, 0.45f),
        shade(colour, 0.7f), outline, s.x, s.y, r);
    // A small translucent white spot up and left of centre acts as a highlight.
    c.fillCircle(s.x - r * 0.35f, s.y - r * 0.4f, r * 0.25f, {1, 1, 1, 0.6f});
}

} // namespace

Canvas makePadDiagram(const RecipeSection& recipe) {
    std::vector<std::string> keys = {"body",     "bodydark", "outline",   "dpad",     "stick",
                                     "shoulder", "faceup",   "faceright", "facedown", "faceleft",
                                     "line",     "box",      "boxline",   "note",     "notey"};
    for (const char* k : kLabelKeys) {
        keys.push_back(k);
    }
    Lettering::keys(keys, "label");
    Lettering::keys(keys, "note");
    // Every key this picture reads is named here before any value is read.
    allowKeys(recipe, keys);
    const Params p = recipe.params();
    const Rgba body = p.color("body"), bodyDark = p.color("bodydark"), outline = p.color("outline");
    // Clear white, so the picture reads the same whether the game blends it or not.
    Canvas c(640, 480, {1, 1, 1, 0});

    // Shoulder buttons peek out above the body.
    const Rgba shoulder = p.color("shoulder");
    for (const Spot s : {kShoulderL, kShoulderR}) {
        solid(
            c, [&](float x, float y) { return roundedBox(s.x, s.y, 34, 11, 8, x, y); },
            lerp(shoulder, {1, 1, 1, 1}, 0.4f), shade(shoulder, 0.75f), outline, s.x, s.y, 30);
    }
    // The body: a wide middle and two grips.
    const auto bodyShape = [&](float x, float y) {
        const float middle = roundedBox(kCentre.x, kCentre.y - 14, 118, 54, 30, x, y);
        const float left = circleDistance(kCentre.x - 82, kCentre.y + 30, 50, x, y);
        const float right = circleDistance(kCentre.x + 82, kCentre.y + 30, 50, x, y);
        // The min of the three distances gives their union.
        return std::min(middle, std::min(left, right));
    };
    solid(c, bodyShape, body, bodyDark, outline, kCentre.x, kCentre.y, 150);
    // The cross of directions.
    const Rgba dpad = p.color("dpad");
    const Spot d{220, 248};
    solid(
        c,
        [&](float x, float y) {
            // Two thin rounded boxes, one wide and one tall, joined into a cross.
            return std::min(roundedBox(d.x, d.y, 23, 8, 2, x, y), roundedBox(d.x, d.y, 8, 23, 2, x, y));
        },
        lerp(dpad, {1, 1, 1, 1}, 0.3f), shade(dpad, 0.7f), outline, d.x, d.y, 20);
    // Two sticks and two small buttons in the middle.
    const Rgba stick = p.color("stick");
    for (const Spot s : {Spot{255, 300}, Spot{325, 300}}) {
        solid(
            c, [&](float x, float y) { return circleDistance(s.x, s.y, 17, x, y); }, shade(stick, 1.2f),
            shade(stick, 0.7f), outline, s.x, s.y, 16);
        // A smaller cap over each stick, with a fainter outline.
        solid(
            c, [&](float x, float y) { return circleDistance(s.x, s.y, 10, x, y); }, lerp(stick, {1, 1, 1, 1}, 0.3f),
            shade(stick, 0.8f), withAlpha(outline, 0.6f), s.x, s.y, 10);
    }
    // The two small middle buttons sit side by side at y 236.
    for (const float x : {274.0f, 306.0f}) {
        solid(
            c, [&](float px, float py) { return roundedBox(x, 236, 9, 4, 4, px, py); }, shade(stick, 1.2f),
            shade(stick, 0.8f), outline, x, 236, 8);
    }
    button(c, kFaceTop, 10, p.color("faceup"), outline);
    button(c, kFaceRight, 10, p.color("faceright"), outline);
    button(c, kFaceBottom, 10, p.color("facedown"), outline);
    button(c, kFaceLeft, 10, p.color("faceleft"), outline);

    // Labels, lines and the boxes the numbers are written in.
    const Lettering label = Lettering::read(p, "label");
    const Rgba line = p.color("line"), box = p.color("box"), boxLine = p.color("boxline");
    for (int k = 0; k < 6; ++k) {
        const PadPoint at = kPadPoints[k];
        const Canvas words = label.draw(p.text(kLabelKeys[k]));
        // The vertical middle of the number box. For decide at (577, 175) this is 175 - 3 + 11 =
        // 183.
        const float midY = at.y - kPadBoxUp + kPadBoxH / 2.0f;
        // The label ends 6 pixels left of its box: 577 - 5 - 6 = 566 for decide.
        const float right = float(at.x - kPadBoxLeft - 6);
        const float left = right - words.width();
        // Text that would start within 8 pixels of the picture's left edge is rejected.
        if (left < 8) {
            throw BuildError(p.where(kLabelKeys[k]).str() + ": the label is too long for its place");
        }
        // The line runs from the button to the label's nearer end: the right column's left end, the
        // lone left label's box.
        const Spot from = kButtonSpots[k];
        // Only the diagonal point (x 168) lies left of the centre. Its line ends at the bottom
        // middle of its box, (178, 131), which sits above the left shoulder.
        const bool leftColumn = at.x < kCentre.x;
        const float toX = leftColumn ? at.x - kPadBoxLeft + kPadBoxW / 2.0f : left - 5;
        const float toY = leftColumn ? float(at.y - kPadBoxUp + kPadBoxH) : midY;
        // A wider, nearly opaque white line goes under the coloured one, so it stands out over the
        // body.
        c.line(from.x, from.y, toX, toY, 3.2f, {1, 1, 1, 0.9f});
        c.line(from.x, from.y, toX, toY, 1.4f, line);
        c.fillCircle(from.x, from.y, 3.2f, line);
        c.fillCircle(toX, toY, 2.4f, line);
        c.draw(words, static_cast<int>(std::lround(left)), static_cast<int>(std::lround(midY - words.height() / 2.0f)));
        const float bx = float(at.x - kPadBoxLeft), by = float(at.y - kPadBoxUp);
        // The box is a boxline-coloured rounded rectangle with a box-coloured one inset by 1.5
        // pixels, leaving a 1.5-pixel border.
        fillShape(
            c,
            [&](float x, float y) {
                return roundedBox(bx + kPadBoxW / 2.0f, by + kPadBoxH / 2.0f, kPadBoxW / 2.0f, kPadBoxH / 2.0f, 5, x,
                                  y);
            },
            boxLine);
        fillShape(
            c,
            [&](float x, float y) {
                return roundedBox(bx + kPadBoxW / 2.0f, by + kPadBoxH / 2.0f, kPadBoxW / 2.0f - 1.5f,
                                  kPadBoxH / 2.0f - 1.5f, 4, x, y);
            },
            box);
    }
    // The note is optional and is centred on the picture's middle column at the height given by
    // notey.
    if (p.has("note")) {
        drawCentred(c, Lettering::read(p, "note").draw(p.text("note")), 320, float(p.number("notey")));
    }
    return c;
}
