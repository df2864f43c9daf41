/*
 * Paints the 640 x 480 title picture and the cursor that frames one of its four entries. makeTitle
 * draws in a fixed order: an edge veil, the back half of a slanted ring, the name, the ring's
 * front half over it, and an optional subtitle. Last come four rounded plates with labels fitted
 * to one plate width. makeTitleCursor builds its frame from three bands about one rounded box,
 * widest first, plus two diamonds. Both check their sizes against kTitleEntryStep so neighbouring
 * plates keep a gap and the cursor stays near one entry's spacing.
 */
#include "title_screen.h"

#include "build_error.h"
#include "lettering.h"
#include "shapes.h"

#include <cmath>
#include <sstream>
#include <vector>

namespace {

// Splits on whitespace, so each entry is one word and runs of spaces count as one.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}

// Shrinking the box by the radius and subtracting the radius from its distance rounds the corners.
// Example: half-width 30 with radius 6 uses an inner half-width of 24, so the edge still lies 30
// out along the axes.
float roundedBox(float cx, float cy, float halfW, float halfH, float radius, float x, float y) {
    return boxDistance(cx - halfW + radius, cy - halfH + radius, cx + halfW - radius, cy + halfH - radius, x, y) -
           radius;
}

// A ring round the name, seen at a slant: the 環 of the name, in gold. Its back half lies behind the
// letters, its front half over them.
void drawRing(Canvas& c, const Params& p, bool front) {
    const float cx = float(p.number("ringx")), cy = float(p.number("ringy"));
    const float rx = float(p.number("ringrx")), ry = float(p.number("ringry"));
    const float width = float(p.number("ringwidth"));
    const Rgba ring = p.color("ring"), light = p.color("ringlight"), outline = p.color("ringoutline");
    for (int y = int(cy - ry - width - 3); y <= int(cy + ry + width + 3); ++y) {
        // Rows above the centre form the back half and rows below it the front, chosen by front.
        if ((y + 0.5f > cy) != front) {
            continue;
        }
        for (int x = int(cx - rx - width - 3); x <= int(cx + rx + width + 3); ++x) {
            const float u = (x + 0.5f - cx) / rx, v = (y + 0.5f - cy) / ry;
            const float r = std::hypot(u, v);
            // Distance to the ellipse in pixels, near enough for a thin band.
            const float grad = std::hypot(u * ry / rx, v) / std::max(r, 1e-4f);
            // |r - 1| is in units of the radii. Dividing by the gradient turns it into pixels: on
            // the long axis it gives |r - 1| * rx, on the short axis |r - 1| * ry.
            const float dist = std::abs(r - 1) * ry / std::max(grad, 0.3f);
            // The outline reaches 0.7 pixels beyond the band on each side.
            c.blend(x, y, outline, clamp01(width / 2 + 1.2f - dist));
            // Brighter where the band faces the top left.
            const float lit = clamp01(0.5f - 0.5f * (u * 0.7f + v * 0.7f));
            c.blend(x, y, lerp(ring, light, lit), clamp01(width / 2 + 0.5f - dist));
        }
    }
}

} // namespace

Canvas makeTitle(const RecipeSection& recipe) {
    std::vector<std::string> keys = {"name",         "namey",       "entries",     "veil",       "ringx",
                                     "ringy",        "ringrx",      "ringry",      "ringwidth",  "ring",
                                     "ringlight",    "ringoutline", "plate",       "platelight", "plateline",
                                     "plateoutline", "platewidth",  "plateheight", "subtitle",   "subtitley"};
    // Each lettering adds its own prefixed keys to the allowed set.
    Lettering::keys(keys, "name");
    Lettering::keys(keys, "label");
    Lettering::keys(keys, "subtitle");
    allowKeys(recipe, keys);
    const Params p = recipe.params();
    Canvas c(640, 480);

    // A soft dark veil at the edges frames the picture and leaves the middle to the flyers.
    const Rgba veil = p.color("veil");
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            // Distances are scaled so 1 reaches the middle of each edge. The centre stays clear
            // and the corners, at about 1.41, take nearly the full veil.
            const float dx = (x + 0.5f - 320) / 320, dy = (y + 0.5f - 240) / 240;
            c.at(x, y) = withAlpha(veil, veil.a * smoothstep(0.55f, 1.45f, std::hypot(dx, dy)));
        }
    }
    drawRing(c, p, false);
    const Lettering name = Lettering::read(p, "name");
    drawCentred(c, name.draw(p.text("name")), 320, float(p.number("namey")));
    drawRing(c, p, true);
    if (p.has("subtitle")) {
        const Lettering sub = Lettering::read(p, "subtitle");
        drawCentred(c, sub.draw(p.text("subtitle")), 320, float(p.number("subtitley")));
    }

    const std::vector<std::string> entries = words(p.text("entries"));
    if (entries.size() != kTitleEntries) {
        throw BuildError(p.where("entries").str() + ": the title has four entries: quit, continue, new game, pad");
    }
    const float halfW = float(p.number("platewidth")) / 2, halfH = float(p.number("plateheight")) / 2;
    // Plates must leave at least 6 pixels between neighbours, set kTitleEntryStep apart.
    if (halfW * 2 > kTitleEntryStep - 6 || halfW < 16 || halfH < 10 || halfH > 40) {
        throw BuildError(p.where("platewidth").str() + ": an entry is 32.." + std::to_string(kTitleEntryStep - 6) +
                         " pixels wide (they stand " + std::to_string(kTitleEntryStep) + " apart) and 20..80 high");
    }
    const Rgba plate = p.color("plate"), light = p.color("platelight"), line = p.color("plateline"),
               outline = p.color("plateoutline");
    const Lettering label =
        Lettering::read(p, "label").fitting({entries[0], entries[1], entries[2], entries[3]}, int(halfW * 2 - 4));
    for (int k = 0; k < kTitleEntries; ++k) {
        const float cx = float(kTitleEntryX + kTitleEntryStep * k), cy = float(kTitleEntryY);
        // A small window of the game's own skin: a dark outline, a light line, a body lit from above.
        fillShape(
            c, [&](float x, float y) { return roundedBox(cx, cy, halfW + 1.5f, halfH + 1.5f, 7.5f, x, y); }, outline);
        fillShape(
            c, [&](float x, float y) { return roundedBox(cx, cy, halfW, halfH, 6, x, y); }, line);
        fillShape(
            c, [&](float x, float y) { return roundedBox(cx, cy, halfW - 1.5f, halfH - 1.5f, 5, x, y); },
            [&](float, float y) { return lerp(light, plate, smoothstep(cy - halfH, cy + halfH * 0.3f, y)); });
        drawCentred(c, label.draw(entries[k]), cx, cy);
    }
    return c;
}

Canvas makeTitleCursor(const RecipeSection& recipe) {
    const Params p = recipe.params();
    p.allowOnly({"width", "height", "frame", "light", "outline", "glow", "thickness"});
    const int w = p.integer("width", 72), h = p.integer("height", 48);
    if (w > kTitleEntryStep + 4 || w < 24 || h < 16 || h > 96) {
        throw BuildError(p.where("width").str() + ": the cursor is 24.." + std::to_string(kTitleEntryStep + 4) +
                         " pixels wide and 16..96 high");
    }
    const float t = float(p.number("thickness", 3));
    const Rgba frame = p.color("frame"), light = p.color("light"), outline = p.color("outline"), glow = p.color("glow");
    Canvas c(w, h);
    // The 3-pixel margin leaves room for the glow around the frame.
    const float cx = w / 2.0f, cy = h / 2.0f, halfW = w / 2.0f - 3, halfH = h / 2.0f - 3;
    // A band between two rounded boxes: glow, outline, then the gilt frame lit from the top left.
    const auto band = [&](float grow) {
        return [=](float x, float y) {
            const float d = roundedBox(cx, cy, halfW - t / 2, halfH - t / 2, 8, x, y);
            // The band is centred on a box inset by half the thickness. grow widens it on both
            // sides: with thickness 3, widths are 3, 5.4 and 8, drawn widest first so each
            // narrower band covers the one before.
            return std::abs(d) - (t / 2 + grow);
        };
    };
    fillShape(c, band(2.5f), glow);
    fillShape(c, band(1.2f), outline);
    fillShape(c, band(0), [&](float x, float y) {
        // The gilt runs diagonally from light at the top-left to frame colour at the bottom-right.
        return lerp(light, frame, smoothstep(-0.6f, 0.6f, (x - cx) / w + (y - cy) / h));
    });
    // Diamonds at the middle of the long sides point at the entry.
    for (const float side : {-1.0f, 1.0f}) {
        // One diamond sits on the band's centreline at the top and one at the bottom.
        const float x = cx, y = cy + side * (halfH - t / 2);
        fillShape(
            c, [&](float px, float py) { return (std::abs(px - x) / 1.6f + std::abs(py - y) - 4.5f) * 0.8f; }, outline);
        fillShape(
            c, [&](float px, float py) { return (std::abs(px - x) / 1.6f + std::abs(py - y) - 3.2f) * 0.8f; }, light);
    }
    return c;
}
