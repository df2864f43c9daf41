/*
 * Keeps the table of body plans keyed by name, the Traits view of one variant's recipe, and
 * geometry helpers the plans share. findPlan, planUsesFigure and planScale each scan kPlans in
 * order for an exact name. Only findPlan turns an unknown name into a BuildError; the other two
 * fall back to false and 1. Traits parses its lines into Params once, and each accessor adds its
 * key to used_ before reading, whether or not the recipe sets that key.
 */
#include "monster_model.h"

#include "build_error.h"
#include "monster_plans.h"

#include <cmath>

namespace {

// One row of kPlans: the recipe name, the function that builds it, the flag planUsesFigure
// returns, and the factor planScale returns.
struct PlanEntry {
    const char* name;
    Plan build;
    bool figure;
    float scale; // the plan's models are built this much smaller than they are drawn
};

// Names are compared exactly and the first match wins, so a repeated name would hide later rows.
// Row order is also the order of names in findPlan's error.
constexpr PlanEntry kPlans[] = {
    {"serpent", buildSerpent, false, 1.3f},    {"beast", buildBeast, false, 1.3f},
    {"critter", buildCritter, false, 1.25f},   {"bird", buildBird, false, 1.45f},
    {"toad", buildToad, false, 1.45f},         {"puff", buildPuff, false, 1.35f},
    {"smoke", buildSmoke, false, 1.3f},        {"ghost", buildGhost, false, 1.3f},
    {"flame", buildFlame, false, 1.5f},        {"cloth", buildCloth, false, 1.3f},
    {"lantern", buildLantern, false, 1.35f},   {"stonelantern", buildStoneLantern, false, 1.4f},
    {"rock", buildRock, false, 1.25f},         {"web", buildWeb, false, 1.4f},
    {"mushroom", buildMushroom, false, 1.25f}, {"mirror", buildMirror, false, 1.35f},
    {"chest", buildChest, false, 1.45f},       {"tree", buildTree, false, 1.3f},
    {"machine", buildMachine, false, 1.4f},    {"eyes", buildEyes, false, 1.35f},
    {"folk", buildFolk, true, 1.0f},           {"head", buildHead, true, 1.0f},
    {"stilts", buildStilts, false, 1.15f},
};

} // namespace

// Names are collected while searching, so when no row matches the message lists every row. A name
// that differs only in case, such as "Beast", does not match.
Plan findPlan(const std::string& name, const Location& where) {
    std::string known;
    for (const PlanEntry& p : kPlans) {
        if (name == p.name) {
            return p.build;
        }
        known += std::string(known.empty() ? "" : ", ") + p.name;
    }
    throw BuildError(where.str() + ": plan '" + name + "' is none of: " + known);
}

bool planUsesFigure(const std::string& name) {
    for (const PlanEntry& p : kPlans) {
        if (name == p.name) {
            return p.figure;
        }
    }
    return false;
}

float planScale(const std::string& name) {
    for (const PlanEntry& p : kPlans) {
        if (name == p.name) {
            return p.scale;
        }
    }
    return 1;
}

Traits::Traits(std::string name, std::vector<RecipeLine> lines) : name_(std::move(name)) {
    section_.name = name_;
    // The first line's location is read before the next line moves the lines away. An empty recipe
    // gets a default Location.
    section_.where = lines.empty() ? Location{} : lines.front().where;
    section_.lines = std::move(lines);
    // Parsed from section_, so this must come after the lines are moved into it.
    params_ = section_.params();
}

bool Traits::has(const char* key) const {
    // Probing for an optional key counts as reading it, even when the key is absent.
    used_.insert(key);
    return params_.has(key);
}

Rgba Traits::colour(const char* key) const {
    used_.insert(key);
    return params_.color(key);
}

Rgba Traits::colour(const char* key, Rgba fallback) const {
    used_.insert(key);
    return params_.color(key, fallback);
}

float Traits::number(const char* key, float fallback) const {
    used_.insert(key);
    return static_cast<float>(params_.number(key, fallback));
}

std::string Traits::word(const char* key, std::initializer_list<const char*> allowed) const {
    used_.insert(key);
    // The first allowed word is the default, so the list must hold at least one word. With
    // {"wicker", "planks"}, a missing key yields "wicker" and "plank" throws.
    const std::string value = params_.text(key, *allowed.begin());
    std::string list;
    for (const char* w : allowed) {
        if (value == w) {
            return value;
        }
        list += std::string(list.empty() ? "" : ", ") + w;
    }
    throw BuildError(params_.where(key).str() + ": " + key + " '" + value + "' is none of: " + list);
}

Vec3 surfacePoint(const Solid& s, float lon, float lat, float out) {
    const Vec3 unit{std::sin(lon) * std::cos(lat), std::sin(lat), std::cos(lon) * std::cos(lat)};
    // Scaling the unit direction by each half size lands on the ellipsoid, and `out` is added
    // along that direction, not the normal. With size (4, 3, 2), lon 0, lat 0 and out 1, the local
    // point is (0, 0, 3).
    const Vec3 local{unit.x * s.size.x, unit.y * s.size.y, unit.z * s.size.z};
    return s.centre + s.axes.out(local + unit * out);
}

void addEyes(Solids& out, const Solid& head, float lon, float lat, float size, Rgba iris, bool white, int part) {
    for (float side : {-1.0f, 1.0f}) {
        // The white is sunk 0.35 size below the surface. The iris is smaller when there is a white
        // (0.6 against 0.75 size), so the white shows round it.
        const Vec3 at = surfacePoint(head, side * lon, lat, -size * 0.35f);
        if (white) {
            out.push_back(ball(at, {size * 0.95f, size * 1.05f, size * 0.7f}, {1, 1, 1, 1}, part, head.axes));
        }
        const Vec3 front = surfacePoint(head, side * lon, lat, white ? size * 0.15f : 0);
        const float r = white ? size * 0.6f : size * 0.75f;
        out.push_back(ball(front, {r, r * 1.2f, r * 0.8f}, iris, part, head.axes));
        // The glint shifts -0.06 in longitude on both sides rather than mirrored, so both
        // highlights fall toward the same side.
        Solid glint = ball(surfacePoint(head, side * lon - 0.06f, lat + 0.08f, r * 0.55f),
                           {r * 0.35f, r * 0.35f, r * 0.35f}, {1, 1, 1, 1}, part, head.axes);
        glint.glow = true;
        out.push_back(glint);
    }
}

Axes facingAxes(Vec3 normal) {
    const Vec3 z = normalize(normal);
    Vec3 x = cross({0, 1, 0}, z);
    // Up crossed with the facing direction gives a level x axis. For a normal near vertical it
    // vanishes and +x is used. Normal (0, 0, 1) yields x (1, 0, 0) and y (0, 1, 0).
    x = length(x) < 1e-4f ? Vec3{1, 0, 0} : normalize(x);
    return {x, cross(z, x), z};
}

Solid glowing(Solid s) {
    s.glow = true;
    return s;
}

Solid shiny(Solid s, float amount) {
    s.shine = amount;
    return s;
}

Solid cone(Vec3 base, Vec3 dir, float length, float radius, Rgba colour, int part) {
    const Vec3 d = normalize(dir);
    // Centring half a length along d with half-height length/2 makes the tube span from base to
    // base + d * length.
    Solid s = tube(base + d * (length / 2), {radius, length / 2, radius}, 0.02f, colour, part, alongAxes(d));
    s.capped = true;
    return s;
}

void addFlame(Solids& out, Vec3 base, float size, Rgba outer, Rgba inner, const Pose& pose, float flicker, int part) {
    // Lean and stretch depend on flicker and the column, so flames with different flicker differ
    // within a frame.
    const float lean = 0.25f * std::sin(flicker + pose.column * 2.1f);
    const float stretch = 1 + 0.12f * std::sin(flicker * 1.7f + pose.column * 2.9f);
    const Axes axes = rollAxes(lean);
    // The body of the flame, then a tip drawn out above it.
    out.push_back(glowing(ball(base + Vec3{0, size, 0}, {size, size * 1.05f, size}, outer, part, axes)));
    out.push_back(glowing(tube(base + axes.out({0, size * (1.7f + 0.3f * stretch), 0}),
                               {size * 0.82f, size * 0.75f * stretch, size * 0.82f}, 0.05f, outer, part, axes)));
    out.back().capped = true;
    // The core is pushed 0.45 size toward the viewer so it stays in front of the outer body.
    const Vec3 toward = pose.viewer * (size * 0.45f);
    out.push_back(glowing(
        ball(base + Vec3{0, size * 0.95f, 0} + toward, {size * 0.58f, size * 0.7f, size * 0.58f}, inner, part, axes)));
}

void transform(Solids& solids, const Axes& axes, Vec3 origin, float scale) {
    for (Solid& s : solids) {
        // Scaling is about the model origin, before place moves the solid.
        s.centre = s.centre * scale;
        s.size = s.size * scale;
        s.place(axes, origin);
    }
}

float floatHeight(const Traits& traits, const Pose& pose, float fallback) {
    // With fallback 9 this gives 10.2 in frame 0, 9 in frame 1 and 7.8 in frame 2.
    return traits.number("hover", fallback) + 1.2f * pose.swing;
}
