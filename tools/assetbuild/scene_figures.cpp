/*
 * Draws a named person or monster at any size as a tightly cropped picture with its foot point.
 * The constructor loads the people's looks and the monster recipe file once. It also reads the
 * shared outline colour, ink colour and pitch. Both drawing methods build solids turned to one of
 * eight directions. Both then go through render, which sizes a view from a reach, renders the
 * solids, outlines them by scale and crops the result. Monsters are named as block/variant: the
 * block's lines and the variant's key=value words are merged into one trait list before the
 * block's plan builds the model.
 */
#include "scene_figures.h"

#include "build_error.h"
#include "character_looks.h"
#include "figure_parts.h"
#include "monster_model.h"
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Crops a render to what shows, with a clear pixel all round, and moves the foot point along.
Cast::Drawn cropped(const Canvas& full, float footX, float footY) {
    // The box starts inverted (x0 at the width, x1 at -1), so the first visible pixel sets all
    // four edges; x1 still at -1 afterwards means nothing showed.
    int x0 = full.width(), y0 = full.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < full.height(); ++y) {
        for (int x = 0; x < full.width(); ++x) {
            if (full.at(x, y).a > 0) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
    }
    // An empty render gives a blank 1 x 1 picture with the foot at 0, 0.
    if (x1 < 0) {
        return {Canvas(1, 1), 0, 0};
    }
    // Visible columns 10..19 give 10 pixels plus one clear pixel each side, 12 wide; the foot
    // moves by -x0 + 1 so it stays on the same spot of the copy pasted at (1, 1).
    Cast::Drawn out{Canvas(x1 - x0 + 3, y1 - y0 + 3), footX - x0 + 1, footY - y0 + 1};
    out.picture.copy(full, x0, y0, x1 - x0 + 1, y1 - y0 + 1, 1, 1);
    return out;
}

// Renders placed solids in the sheets' light and lines, thicker as the figure grows.
Cast::Drawn render(const Solids& solids, float unit, float pitch, Rgba outline, Rgba ink, float reach) {
    View view;
    // The view grows with reach and unit: reach 44 at unit 1.1 gives ceil(62.92) = 63 by
    // ceil(72.6) = 73, with the origin at x 31.5 and 9.68 above the bottom.
    view.width = static_cast<int>(std::ceil(reach * 1.3f * unit));
    view.height = static_cast<int>(std::ceil(reach * 1.5f * unit));
    view.originX = view.width / 2.0f;
    view.originY = view.height - 0.2f * reach * unit;
    view.scale = unit;
    view.pitch = pitch;
    // Small scales take more samples per pixel: 3 up to unit 3, 2 above.
    view.samples = unit > 3 ? 2 : 3;
    Lighting lighting;
    lighting.ink = ink;
    lighting.inkDepth = 1.0f;
    // Ink lines are drawn only above unit 2, at 0.17 pixels per unit.
    lighting.inkWidth = unit > 2 ? unit * 0.17f : 0;
    Canvas figure = renderSolids(solids, view, lighting);
    if (unit > 2) {
        // The line widens by 0.15 pixels per unit from 1 and stops at 3 near unit 13.3.
        outlineWide(figure, outline, std::min(3.0f, 1 + unit * 0.15f));
    } else {
        outlineSprite(figure, outline);
    }
    return cropped(figure, view.originX, view.originY);
}

} // namespace

Cast::Cast(const std::filesystem::path& art) : people_(art), monsters_(RecipeFile::load(art / "monsters.txt")) {
    const Params p = people_.figure().params();
    outline_ = p.color("outline");
    ink_ = p.color("ink");
    // The recipe gives pitch in degrees; the view wants radians.
    pitch_ = float(p.number("pitch")) * kPi / 180;
}

Cast::Drawn Cast::person(const std::string& name, float unit, int direction, int column, const Location& where) {
    const Look& who = people_.find(name, where);
    // Each step of direction is an eighth of a turn, so 2 gives a quarter turn.
    const Axes turn = yawAxes(direction * kPi / 4);
    Rig rig = makeRig(column);
    const Vec3 viewer = turn.in({0, 0, 1});
    // The head turns toward the viewer as seen in the body's turned axes: a viewer straight along
    // z gives atan2(0, 1) = 0 and no head turn, and the sine keeps the turn within ±0.85.
    rig.headAxes = turnAxes(0.85f * std::sin(std::atan2(viewer.x, viewer.z)));
    poseHands(rig, who);
    Solids solids;
    addFigure(solids, who, rig);
    // The figure is built facing its own way and only turned afterwards, solid by solid.
    for (Solid& s : solids) {
        s.place(turn, {});
    }
    // People are framed with reach 44 and monsters with 60.
    return render(solids, unit, pitch_, outline_, ink_, 44);
}

Cast::Drawn Cast::monster(const std::string& name, float unit, int direction, int column, const Location& where) {
    const auto slash = name.find('/');
    const RecipeSection* block = monsters_.find(name.substr(0, slash));
    // A name without a slash is looked up whole and then still rejected, as is the "style" block.
    if (block == nullptr || block->name == "style" || slash == std::string::npos) {
        throw BuildError(where.str() + ": no monster '" + name + "' (block/variant) in " + monsters_.name());
    }
    const std::string label = name.substr(slash + 1);
    const Params p = block->params();
    const std::string planName = p.text("plan");
    if (planUsesFigure(planName)) {
        throw BuildError(where.str() + ": " + name + " is dressed by the figure generator; pick another");
    }
    // The block's shared keys, then the variant's own words, as on its sheet.
    std::vector<RecipeLine> lines;
    for (const RecipeLine& line : block->lines) {
        // Variant lines are read word by word below; file and cell lines stay out of the traits.
        if (line.key != "file" && line.key != "cell" && line.key != "variant") {
            lines.push_back(line);
        }
    }
    bool found = false;
    // Every variant line whose first word is the label adds its words, so a variant may span
    // several lines.
    for (const RecipeLine* variant : block->all("variant")) {
        std::istringstream words(variant->value);
        std::string first, word;
        words >> first;
        if (first != label) {
            continue;
        }
        found = true;
        while (words >> word) {
            const auto eq = word.find('=');
            // "size=2" splits into size and 2; a word with no '=' or starting with '=' is an
            // error, while "size=" gives an empty value.
            if (eq == std::string::npos || eq == 0) {
                throw BuildError(variant->where.str() + ": expected 'key=value', got '" + word + "'");
            }
            // Variant words go after all the block's own lines and keep the variant line's
            // location for later errors.
            lines.push_back({word.substr(0, eq), word.substr(eq + 1), variant->where});
        }
    }
    if (!found) {
        throw BuildError(where.str() + ": [" + block->name + "] has no variant '" + label + "'");
    }
    const Traits traits(block->name + "/" + label, lines);
    const Axes turn = yawAxes(direction * kPi / 4);
    Pose pose;
    pose.column = column;
    // Columns 0 and 2 swing opposite ways (1 and -1); any other column stands still.
    pose.swing = column == 0 ? 1.0f : column == 2 ? -1.0f : 0.0f;
    pose.viewer = turn.in({0, 0, 1});
    pose.turn = 0.85f * std::sin(std::atan2(pose.viewer.x, pose.viewer.z));
    Model model;
    findPlan(planName, p.where("plan"))(model, traits, pose);
    // The model is turned, then scaled by the plan's scale times the variant's size, which
    // defaults to 1.
    transform(model.solids, turn, {}, planScale(planName) * traits.number("size", 1));
    // A monster's outline colour can come from its traits; otherwise the sheet's outline is used.
    return render(model.solids, unit, pitch_, traits.colour("outline", outline_), ink_, 60);
}
