/*
 * Draws the minimap mark strip and the bars' pixel strip from recipe colours. makeMapMarks walks
 * kMarkList in order and draws each mark twice in one colour: a 3 x 3 version in the top band at x
 * = 3k and an 8 x 8 version below it at x = 8k, its shape picked by the mark's Form. makeBarPieces
 * fills one-pixel columns, each blending down from a top colour to a foot colour.
 */
#include "display_marks.h"

#include "build_error.h"
#include "shapes.h"

#include <cmath>
#include <sstream>

namespace {

// kSmall is also the y where the large row starts, so the mark strip is 3 + 8 = 11 pixels high.
constexpr int kSmall = 3, kLarge = 8, kMarks = 8;

enum class Form { Square, Stairs, Dot, Diamond, Cross };

struct Mark {
    const char* key;
    Form form;
};

// In the game's order of minimap cells.
constexpr Mark kMarkList[kMarks] = {{"floor", Form::Square},    {"stairs", Form::Stairs}, {"player", Form::Dot},
                                    {"playerblink", Form::Dot}, {"enemy", Form::Dot},     {"item", Form::Diamond},
                                    {"trap", Form::Cross},      {"ally", Form::Dot}};

// A 3 x 3 mark: the floor and the stairs fill their cell so that rooms read as areas; the others
// are a plus, an X or a full dot, told apart by colour first.
void smallMark(Canvas& c, int left, Form form, Rgba colour) {
    for (int y = 0; y < kSmall; ++y) {
        for (int x = 0; x < kSmall; ++x) {
            // centreLine pixels make a plus and diagonal ones an X; Diamond inks the plus, Cross
            // the X, and every other form all nine pixels.
            const bool centreLine = x == 1 || y == 1, diagonal = x == y || x + y == 2;
            const bool ink = form == Form::Diamond ? centreLine : form == Form::Cross ? diagonal : true;
            if (ink) {
                c.at(left + x, y) = colour;
            }
        }
    }
}

// An 8 x 8 mark drawn as a small shape with a dark edge.
void largeMark(Canvas& c, int left, Form form, Rgba colour, Rgba edge) {
    Canvas cell(kLarge, kLarge);
    auto shape = [form](float x, float y) {
        switch (form) {
        case Form::Square:
            return boxDistance(0, 0, 8, 8, x, y);
        case Form::Stairs:
            return boxDistance(0.5f, 0.5f, 7.5f, 7.5f, x, y);
        case Form::Dot:
            return circleDistance(4, 4, 3.2f, x, y);
        case Form::Diamond:
            return polygonDistance({{4, 0.5f}, {7.5f, 4}, {4, 7.5f}, {0.5f, 4}}, x, y);
        case Form::Cross:
            // Distance to the nearer diagonal through (4, 4), with |a ± b| / 1.4142 turned into a
            // perpendicular distance, less a half-width of 1.1; adding how far the point lies
            // outside the box (1, 1)-(7, 7) cuts the arms off there.
            return std::min(std::fabs((x - 4) - (y - 4)), std::fabs((x - 4) + (y - 4))) / 1.4142f - 1.1f +
                   std::max(0.0f, boxDistance(1, 1, 7, 7, x, y));
        }
        return 1.0f;
    };
    if (form != Form::Square) {
        // The shape grown by 0.8 pixels is filled in the edge colour before the body, so an edge
        // 0.8 pixels wide shows round it; Square gets no edge and fills the whole cell.
        fillShape(
            cell, [&](float x, float y) { return shape(x, y) - 0.8f; }, edge);
    }
    fillShape(cell, shape, colour);
    if (form == Form::Stairs) {
        // Three steps going down to the right.
        for (int step = 0; step < 3; ++step) {
            // Steps sit on rows 2, 4 and 6, starting at x = 1, 3 and 5 and running to x = 6.
            for (int x = 1 + 2 * step; x < 7; ++x) {
                cell.blend(x, 2 + 2 * step, edge, 0.8f);
            }
        }
    }
    c.copy(cell, 0, 0, kLarge, kLarge, left, kSmall);
}

// "#top #foot": the colours at a bar's top and at its foot.
std::pair<Rgba, Rgba> shades(const Params& p, const std::string& key) {
    std::stringstream words(p.text(key));
    std::string top, foot, extra;
    if (!(words >> top >> foot) || (words >> extra)) {
        throw BuildError(p.where(key).str() + ": " + key + " takes two colours, 'top foot'");
    }
    return {parseColor(top, p.where(key)), parseColor(foot, p.where(key))};
}

} // namespace

Canvas makeMapMarks(const RecipeSection& recipe) {
    const Params p = recipe.params();
    p.allowOnly({"floor", "stairs", "player", "playerblink", "enemy", "item", "trap", "ally", "edge"});
    Canvas c(10 * kLarge, kSmall + kLarge);
    for (int k = 0; k < kMarks; ++k) {
        const Rgba colour = p.color(kMarkList[k].key);
        smallMark(c, kSmall * k, kMarkList[k].form, colour);
        largeMark(c, kLarge * k, kMarkList[k].form, colour, p.color("edge"));
    }
    return c;
}

Canvas makeBarPieces(const RecipeSection& recipe) {
    const Params p = recipe.params();
    p.allowOnly({"exp", "hp", "spirit", "food", "spare"});
    Canvas c(4, 8);
    auto column = [&](const std::string& key, int x, int y, int height) {
        const auto [top, foot] = shades(p, key);
        for (int k = 0; k < height; ++k) {
            // For height 4 the rows get fractions 0, 1/3, 2/3 and 1; height 1 takes the top colour
            // alone.
            c.at(x, y + k) = lerp(top, foot, height > 1 ? k / float(height - 1) : 0);
        }
    };
    column("exp", 0, 0, 2);
    column("hp", 1, 0, 4);
    column("spirit", 2, 0, 4);
    column("food", 3, 0, 4);
    column("spare", 0, 4, 2);
    // Both spare pieces read the same spare key, so they share one pair of colours.
    column("spare", 1, 4, 4);
    return c;
}
