/*
 * Reads one character's look from its recipe block, checking every style word against the part
 * tables, and draws that look as a single 64 x 64 walking cell. `draw` builds a Rig of joint
 * positions for the frame, turns the head toward the viewer, lets `addFigure` collect the solids,
 * then turns every solid by the facing direction before rendering and outlining. The outlined
 * figure is then laid over a ground shadow and, if the look has one, an aura glow. The outline,
 * ink, shadow, scale and pitch are fixed by the constructor and shared by every cell one
 * FigureMaker draws. The small makers here (ball, box, tube, limb) are what the part files build
 * their shapes from.
 */
#include "figure.h"

#include "build_error.h"
#include "figure_parts.h"
#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

// Returns the recipe's word for `key`, or `fallback` when it is absent, but only if it appears in
// the nullptr-terminated `allowed` list. Any other word throws with the key's source position and
// every allowed word joined by commas.
std::string choice(const Params& p, const char* key, const char* const* allowed, const char* fallback) {
    const std::string value = p.text(key, fallback);
    for (const char* const* word = allowed; *word != nullptr; ++word) {
        if (value == *word) {
            return value;
        }
    }
    // This second walk over the list only builds the error message, so it runs just on failure.
    std::string list;
    for (const char* const* word = allowed; *word != nullptr; ++word) {
        list += std::string(list.empty() ? "" : ", ") + *word;
    }
    throw BuildError(p.where(key).str() + ": " + key + " '" + value + "' is none of: " + list);
}

} // namespace

Solid ball(Vec3 centre, Vec3 size, Rgba colour, int part, const Axes& axes) {
    Solid s;
    s.centre = centre, s.size = size, s.colour = colour, s.part = part, s.axes = axes;
    return s;
}

Solid box(Vec3 centre, Vec3 size, Rgba colour, int part, const Axes& axes) {
    Solid s = ball(centre, size, colour, part, axes);
    s.shape = Shape::Box;
    return s;
}

Solid tube(Vec3 centre, Vec3 size, float taper, Rgba colour, int part, const Axes& axes) {
    Solid s = ball(centre, size, colour, part, axes);
    s.shape = Shape::Tube, s.taper = taper;
    return s;
}

Solid limb(Vec3 a, Vec3 b, float radius, Rgba colour, int part) {
    Solid s = ball((a + b) * 0.5f, {radius, length(b - a) / 2 + radius * 0.6f, radius}, colour, part);
    s.axes = alongAxes(a - b);
    return s;
}

Rgba lighten(Rgba c, float amount) { return lerp(c, {1, 1, 1, c.a}, amount); }

// The angle round the vertical axis from +z toward +x, so 0 is the face side and ±pi is straight
// behind.
float longitude(Vec3 u) { return std::atan2(u.x, u.z); }
// The elevation above the horizontal, from -pi/2 to pi/2. The 1e-6 floor avoids dividing by zero
// at the origin, and the clamp keeps asin's argument in range despite rounding.
float latitude(Vec3 u) { return std::asin(std::clamp(u.y / std::max(length(u), 1e-6f), -1.0f, 1.0f)); }

// Joint positions for walking frame `column`: the legs swing from the hips and the arms against them,
// and the body dips a little while the feet are apart.
Rig makeRig(int column) {
    Rig rig;
    // Columns 0 and 2 step with opposite feet forward, and any other column stands with no swing
    // and no dip.
    rig.swing = column == 0 ? 1.0f : column == 2 ? -1.0f : 0.0f;
    rig.lift = -0.9f * std::abs(rig.swing);
    const float legLength = 8;
    for (int side = 0; side < 2; ++side) {
        const float sx = side == 1 ? 1.0f : -1.0f;
        // The two legs swing opposite ways. At full stride a is ±0.55 rad, which puts each ankle
        // 8·cos 0.55 ≈ 6.8 below its hip and about 4.2 forward or back. Each hand's z has the
        // opposite sign to its own leg's, so the arms swing against the legs.
        const float a = 0.55f * rig.swing * sx;
        rig.hip[side] = {sx * 2.7f, 9.5f + rig.lift, 0};
        rig.ankle[side] = rig.hip[side] + Vec3{0, -legLength * std::cos(a), legLength * std::sin(a)};
        rig.legTilt[side] = a;
        rig.shoulder[side] = {sx * 5.3f, 19.4f + rig.lift, 0};
        rig.hand[side] = {sx * 7.3f, 12.4f + rig.lift, -3.4f * rig.swing * sx};
    }
    rig.chest = {0, 15.3f + rig.lift, 0};
    rig.head = {0, 29.8f + rig.lift, 0.5f};
    return rig;
}

FigureMaker::FigureMaker(const RecipeSection& style) {
    const Params p = style.params();
    p.allowOnly({"outline", "ink", "shadow", "scale", "pitch"});
    outline_ = p.color("outline");
    ink_ = p.color("ink");
    shadow_ = p.color("shadow");
    scale_ = float(p.number("scale"));
    pitch_ = float(p.number("pitch")) * kPi / 180;
    // The pitch was read in degrees and is kept in radians. A scale or pitch outside these ranges
    // stops the build at the style section's position.
    if (scale_ < 0.5f || scale_ > 2 || pitch_ < 0 || pitch_ > kPi / 3) {
        throw BuildError(style.where.str() + ": scale must lie in 0.5..2 and pitch in 0..60 degrees");
    }
}

std::shared_ptr<const Look> FigureMaker::read(const RecipeSection& character) const {
    const Params p = character.params();
    p.allowOnly({"file",      "npc",  "hair",   "bangs", "hat",     "outfit",  "sleeves", "legs",      "boots",
                 "back",      "neck", "face",   "item",  "offhand", "float",   "blush",   "aura",      "skin",
                 "haircolor", "eyes", "main",   "trim",  "under",   "legwear", "shoes",   "hatcolor",  "hattrim",
                 "metal",     "wood", "accent", "glow",  "cloak",   "glasses", "crest",   "crestcolor"});
    auto look = std::make_shared<Look>();
    look->name = character.name;
    Palette& c = look->colours;
    c.skin = p.color("skin");
    c.hair = p.color("haircolor");
    c.eyes = p.color("eyes");
    c.main = p.color("main");
    // Order matters, because later fallbacks read colours already set. Trim must be read before
    // hattrim and accent, and main before under, hatcolor and cloak. Skin, haircolor, eyes and
    // main are read with no fallback.
    c.trim = p.color("trim", shade(c.main, 0.7f));
    c.under = p.color("under", c.main);
    c.legwear = p.color("legwear", c.skin);
    c.shoes = p.color("shoes", {0.29f, 0.2f, 0.16f, 1});
    c.hat = p.color("hatcolor", c.main);
    c.hatTrim = p.color("hattrim", c.trim);
    c.metal = p.color("metal", {0.8f, 0.82f, 0.88f, 1});
    c.wood = p.color("wood", {0.55f, 0.36f, 0.2f, 1});
    c.accent = p.color("accent", c.trim);
    c.glow = p.color("glow", {1, 0.95f, 0.63f, 1});
    c.cloak = p.color("cloak", c.main);
    c.glasses = p.color("glasses", {0.23f, 0.16f, 0.16f, 1});
    c.crest = p.color("crestcolor", c.hair);
    look->hair = choice(p, "hair", kHairStyles, "short");
    look->bangs = choice(p, "bangs", kBangs, "straight");
    look->hat = choice(p, "hat", kHats, "none");
    look->crest = choice(p, "crest", kCrests, "none");
    look->outfit = choice(p, "outfit", kOutfits, "tunic");
    look->sleeves = choice(p, "sleeves", kSleeves, "short");
    look->legs = choice(p, "legs", kLegs, "bare");
    look->back = choice(p, "back", kBacks, "none");
    look->neck = choice(p, "neck", kNecks, "none");
    look->face = choice(p, "face", kFaces, "plain");
    look->item = choice(p, "item", kItems, "none");
    look->offhand = choice(p, "offhand", kOffhands, "none");
    look->floating = choice(p, "float", kFloating, "none");
    // `boots` is the fraction of each leg, measured up from the ankle, that is painted in the shoe
    // colour.
    look->boots = float(p.number("boots", 0.3));
    look->blush = p.integer("blush", 0) != 0;
    look->aura = p.has("aura");
    look->auraColour = p.color("aura", {});
    if (look->boots < 0 || look->boots > 1) {
        throw BuildError(p.where("boots").str() + ": boots must lie in 0..1");
    }
    return look;
}

Canvas FigureMaker::draw(const Look& look, int direction, int column) const {
    const Axes turn = yawAxes(direction * kPi / 4);
    Rig rig = makeRig(column);
    // Where the viewer stands, as a longitude round the figure (0 straight ahead).
    const Vec3 viewer = turn.in({0, 0, 1});
    // The sine of the viewer's longitude is 0 when the viewer is straight ahead or behind and ±1
    // side-on. So the head turns toward the viewer, up to 0.85, only as the body shows its
    // profile.
    rig.headAxes = turnAxes(0.85f * std::sin(std::atan2(viewer.x, viewer.z)));
    poseHands(rig, look);
    Solids solids;
    addFigure(solids, look, rig);
    for (Solid& s : solids) {
        s.place(turn, {});
    }

    View view;
    view.width = view.height = kCell;
    view.originX = kCell / 2.0f;
    view.originY = kCell - 8.0f;
    view.scale = scale_;
    view.pitch = pitch_;
    Lighting lighting;
    lighting.ink = ink_;
    lighting.inkDepth = 1.0f;
    Canvas figure = renderSolids(solids, view, lighting);
    outlineSprite(figure, outline_);

    // Under the figure: its shadow on the ground, then its glow.
    Canvas cell(kCell, kCell);
    fillShape(
        cell,
        [&](float x, float y) {
            // A distance-like value for an ellipse 21 wide and 7.2 tall centred on the view
            // origin. The hypot is 1 on its edge, and multiplying by 3.6 turns the error back into
            // about pixels along the short axis. The value is negative inside the ellipse.
            return (std::hypot((x - view.originX) / 10.5f, (y - view.originY) / 3.6f) - 1) * 3.6f;
        },
        shadow_);
    if (look.aura) {
        cell.draw(glowAround(figure, look.auraColour, int(view.originY) + 3, 3), 0, 0);
    }
    cell.draw(figure, 0, 0);
    return cell;
}
