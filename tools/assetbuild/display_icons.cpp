/*
 * Builds the display's icon sheet and the dial's label strip as canvases. makeInfoIcons copies
 * four cells out of the item icon sheet built from the ui recipes. It then paints a heart and a
 * flame that share one outline colour, and twelve medallions whose light and dark colours come
 * from three groups read in the order elements, seasons, times. makeDialLabels draws twelve
 * blank-separated words, each centred and outlined in its own cell. A wrong count or an
 * out-of-range size throws BuildError naming the recipe line.
 */
#include "display_icons.h"

#include "build_error.h"
#include "icons.h"
#include "shapes.h"
#include "text.h"

#include <cmath>
#include <sstream>

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kCell = 24, kAcross = 12;
// The medallions fill cells 12..23, the whole second row, and their count also fixes how many dial
// labels there must be.
constexpr int kMedallionCells = 12, kFirstMedallion = 12;

// Item icon cells reused as the display's first four icons: weapon, shield, food, money.
constexpr int kItemCells[] = {0, 1, 3, 7};

// Cell k sits at column k % kAcross and row k / kAcross, so cell 13 lands at pixel (24, 24).
void placeCell(Canvas& sheet, const Canvas& cell, int k) {
    sheet.copy(cell, 0, 0, kCell, kCell, kCell * (k % kAcross), kCell * (k / kAcross));
}

// A heart, lit from the top left, with a glint.
Canvas makeHeart(const Params& p, Rgba outline) {
    p.allowOnly({"light", "dark", "glint"});
    std::vector<Point> heart;
    // Samples the curve x = 16 sin³t, y = 13 cos t − 5 cos 2t − 2 cos 3t − cos 4t at 64 points,
    // scales it by 0.6 and flips y because the canvas grows downward; t = 0 gives (12, 9.5), the
    // notch at the top.
    for (int k = 0; k < 64; ++k) {
        const float t = k * 2 * kPi / 64;
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        heart.push_back({12 + x * 0.6f, 12.5f - y * 0.6f});
    }
    Canvas c(kCell, kCell);
    const Rgba light = p.color("light"), dark = p.color("dark");
    fillShape(
        c, [&](float x, float y) { return polygonDistance(heart, x, y); },
        [=](float x, float y) { return lerp(light, dark, smoothstep(8, 36, x + y)); });
    fillShape(
        c, [](float x, float y) { return circleDistance(8, 8.5f, 2, x, y); }, withAlpha(p.color("glint"), 0.8f));
    outlineSprite(c, outline);
    return c;
}

// A spirit flame: a round foot narrowing to a tip that leans to the right, with a bright core.
Canvas makeFlame(const Params& p, Rgba outline) {
    p.allowOnly({"light", "dark", "core"});
    auto flame = [](float x, float y) {
        const std::vector<Point> tip{{6.5f, 14}, {9, 8}, {14, 2.5f}, {13.5f, 7}, {17.5f, 14}};
        // The smaller of the two signed distances gives the union of the round foot and the
        // leaning tip.
        return std::min(circleDistance(12, 15.5f, 6, x, y), polygonDistance(tip, x, y));
    };
    Canvas c(kCell, kCell);
    const Rgba light = p.color("light"), dark = p.color("dark");
    fillShape(c, flame, [=](float x, float y) {
        return lerp(light, dark, smoothstep(0, 8, std::hypot(x - 12, (y - 16) * 0.8f)));
    });
    fillBall(c, 12, 16, 2.5f, p.color("core"), light);
    outlineSprite(c, outline);
    return c;
}

// "#a #b, #c #d, ...": the light and dark colours of each medallion of a group.
std::vector<std::pair<Rgba, Rgba>> colourPairs(const Params& p, const std::string& key, std::size_t count) {
    std::vector<std::pair<Rgba, Rgba>> pairs;
    std::stringstream groups(p.text(key));
    std::string group;
    // Each comma-separated group must hold exactly two words; empty text yields no pairs and so
    // fails the count check below.
    while (std::getline(groups, group, ',')) {
        std::stringstream words(group);
        std::string light, dark, extra;
        if (!(words >> light >> dark) || (words >> extra)) {
            throw BuildError(p.where(key).str() + ": " + key +
                             " takes pairs of colours, 'light dark', parted by commas");
        }
        pairs.push_back({parseColor(light, p.where(key)), parseColor(dark, p.where(key))});
    }
    if (pairs.size() != count) {
        throw BuildError(p.where(key).str() + ": " + key + " needs " + std::to_string(count) + " pairs");
    }
    return pairs;
}

} // namespace

Canvas makeInfoIcons(const RecipeFile& display, const RecipeFile& ui) {
    Canvas sheet(kCell * kAcross, kCell * 2);
    const Canvas items = makeItemIcons(ui);
    for (int k = 0; k < 4; ++k) {
        Canvas cell(kCell, kCell);
        // Item icons lie in one row, so icon n starts at x = 24n; food, n = 3, is read from x =
        // 72.
        cell.copy(items, kCell * kItemCells[k], 0, kCell, kCell, 0, 0);
        placeCell(sheet, cell, k);
    }
    const Params common = display.section("icons").params();
    common.allowOnly({"outline"});
    const Rgba outline = common.color("outline");
    placeCell(sheet, makeHeart(display.section("icon hp").params(), outline), 4);
    placeCell(sheet, makeFlame(display.section("icon spirit").params(), outline), 5);

    const Params m = display.section("medallions").params();
    m.allowOnly({"ring", "radius", "elements", "seasons", "times"});
    const float radius = float(m.number("radius"));
    if (radius < 6 || radius > 11) {
        throw BuildError(m.where("radius").str() + ": radius must lie in 6..11, so the ring stays in the cell");
    }
    std::vector<std::pair<Rgba, Rgba>> colours;
    // Groups are appended in order, giving 5 + 4 + 3 = 12 pairs, so pair k belongs to medallion k:
    // 0..4 elements, 5..8 seasons, 9..11 times.
    for (const auto& [key, count] : {std::pair{"elements", 5}, {"seasons", 4}, {"times", 3}}) {
        const auto group = colourPairs(m, key, static_cast<std::size_t>(count));
        colours.insert(colours.end(), group.begin(), group.end());
    }
    for (int k = 0; k < kMedallionCells; ++k) {
        Canvas cell(kCell, kCell);
        fillShape(
            cell, [=](float x, float y) { return circleDistance(12, 12, radius + 1.2f, x, y); }, m.color("ring"));
        fillBall(cell, 12, 12, radius, colours[static_cast<std::size_t>(k)].first,
                 colours[static_cast<std::size_t>(k)].second);
        placeCell(sheet, cell, kFirstMedallion + k);
    }
    return sheet;
}

Canvas makeDialLabels(const RecipeSection& recipe) {
    const Params p = recipe.params();
    p.allowOnly({"font", "size", "text", "outline", "words"});
    std::stringstream list(p.text("words"));
    std::vector<std::string> words;
    for (std::string w; list >> w;) {
        words.push_back(w);
    }
    if (words.size() != kMedallionCells) {
        throw BuildError(p.where("words").str() + ": words needs twelve labels, parted by blanks");
    }
    const int size = p.integer("size", 15);
    if (size < 8 || size > 20) {
        throw BuildError(p.where("size").str() + ": size must lie in 8..20, so a word stays in its cell");
    }
    Canvas sheet(kCell * kMedallionCells, kCell);
    for (int k = 0; k < kMedallionCells; ++k) {
        Canvas cell(kCell, kCell);
        drawTextCentred(cell, p.text("font"), size, words[static_cast<std::size_t>(k)], 12, 12, p.color("text"));
        outlineSprite(cell, p.color("outline"));
        // The label sheet is a single row, so word k goes to x = 24k.
        sheet.copy(cell, 0, 0, kCell, kCell, kCell * k, 0);
    }
    return sheet;
}
