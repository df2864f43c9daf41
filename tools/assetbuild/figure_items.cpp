// What the characters carry: a tool or weapon in the right hand, something in the left, and what
// floats beside them. An item sets the pose of the hand that holds it.
#include "figure_parts.h"

#include <cmath>

// Null-terminated, so a checker can walk the list without a count. Each word but "none" has a
// branch in addRightItem; "none" matches no branch there or in poseHands, so it adds nothing and
// leaves the right hand where it was.
const char* const kItems[] = {"none", "sword", "dagger",  "rapier", "staff",   "spear",  "scythe", "axe",  "mallet",
                              "wand", "gohei", "lantern", "camera", "parasol", "anchor", "club",   nullptr};
// Each word past "none" has a branch in addLeftItem and a hand position in poseHands.
const char* const kOffhands[] = {"none", "shield", "book", "bow", "sword", nullptr};
// Read by addItems, which floats a book or an orb; any other word adds nothing.
const char* const kFloating[] = {"none", "book", "orb", nullptr};

namespace {

constexpr float kPi = 3.14159265f;

// Parts built along an item's own frame, then placed at the hand that holds it.
struct Holder {
    // The list every added solid goes to; a Holder lives on the stack inside one call and must not
    // outlive it.
    Solids& out;
    // The item's own frame: parts are built along its y axis as if the item stood upright, then
    // turned by these axes. Branches that never set it, such as the lantern, keep the
    // default-constructed axes.
    Axes axes;
    Vec3 at;
    // Part tag written onto every solid this holder adds, replacing the 0 the builders are given,
    // so ink lines fall between the item and the body.
    int part;

    // Takes the solid by value, places it into the holder's frame at the hand, stamps the part and
    // moves it onto the list.
    void add(Solid s) {
        s.place(axes, at);
        s.part = part;
        out.push_back(std::move(s));
    }
};

// Returns the copy with its shine set, so a part can be made shiny inline around its builder call.
Solid shiny(Solid s, float amount = 0.9f) {
    s.shine = amount;
    return s;
}

Solid glowing(Solid s) {
    s.glow = true;
    return s;
}

// A straight blade with a pointed tip, `length` long from the guard, on a short grip.
void addBlade(Holder& h, const Palette& c, float length, float width) {
    // Sizes act as half-extents: the grip spans y -2.5..1.1, the guard 1.0..2.0, and the blade
    // below is centred at 2.0 + length/2 with half-height length/2, so it starts on the guard's
    // top.
    h.add(ball({0, -2.7f, 0}, {0.9f, 0.9f, 0.9f}, c.accent, 0));
    h.add(box({0, -0.7f, 0}, {0.55f, 1.8f, 0.55f}, c.wood, 0));
    h.add(shiny(box({0, 1.5f, 0}, {width + 1.5f, 0.5f, 0.8f}, c.accent, 0), 0.6f));
    Solid blade = shiny(box({0, 2.0f + length / 2, 0}, {width, length / 2, 0.3f}, c.metal, 0));
    // Fraction of the blade's unit height given to the point. In model units the point is tip ×
    // length/2 = 1.1 × width long whatever the length: the sword's 0.21 gives 1.21, the dagger's
    // 0.30 gives 0.99.
    const float tip = 2.2f * width / length;
    // Full width up to u.y = 1 - tip; above that the allowed |u.x| shrinks linearly from 1 to 0 at
    // u.y = 1, cutting a symmetric point.
    blade.keep = [tip](Vec3 u) { return u.y < 1 - tip || std::abs(u.x) < (1 - u.y) / tip; };
    // A lighter stripe down the middle, 18% of the half-width each side; the palette is captured
    // by copy so the lambda outlives this call.
    blade.paint = [c](Vec3 u) { return std::abs(u.x) < 0.18f ? lighten(c.metal, 0.35f) : c.metal; };
    h.add(blade);
}

// A five-pointed star lying in the x-y plane of its frame.
Solid star(Vec3 centre, float radius, Rgba colour) {
    // Flattened to a quarter of its radius in depth, so the star is a thick plate facing the
    // frame's z.
    Solid s = ball(centre, {radius, radius, radius * 0.25f}, colour, 0);
    s.keep = [](Vec3 u) {
        const float a = std::atan2(u.x, u.y);
        // The angle is measured from +y, and |cos(2.5a)| peaks every 72 degrees, giving five
        // points with one straight up: at a = 0 the edge is at the full radius, at 36 degrees it
        // drops to 0.42. Cubing narrows the points.
        return std::hypot(u.x, u.y) < 0.42f + 0.58f * std::pow(std::abs(std::cos(2.5f * a)), 3.0f);
    };
    return glowing(s);
}

// Builds the right-hand item around rig.hand[0], which poseHands has already moved for it; an item
// with no branch adds nothing. Every solid is tagged kItem.
void addRightItem(Solids& out, const Look& look, const Rig& rig) {
    const Palette& c = look.colours;
    const std::string& item = look.item;
    const Vec3 hand = rig.hand[0];
    Holder h{out, {}, hand, kItem};
    if (item == "sword" || item == "dagger") {
        // The blade leans toward -x, the figure's right side, and forward along +z.
        h.axes = alongAxes({-0.3f, 1, 0.55f});
        addBlade(h, c, item == "sword" ? 11.5f : 6.5f, item == "sword" ? 1.1f : 0.9f);
    } else if (item == "rapier") {
        // Mostly along +z: the rapier points forward rather than up.
        h.axes = alongAxes({-0.1f, 0.35f, 1});
        h.add(box({0, -0.8f, 0}, {0.5f, 1.6f, 0.5f}, c.wood, 0));
        h.add(shiny(ball({0, 1.3f, 0}, {2.0f, 0.9f, 2.0f}, c.accent, 0)));
        Solid blade = shiny(box({0, 10.5f, 0}, {0.36f, 8.8f, 0.36f}, c.metal, 0));
        // Full width up to u.y 0.9, then |u.x| narrows to zero at the end: the last 0.88 units of
        // the 17.6-long blade form the point.
        blade.keep = [](Vec3 u) { return u.y < 0.9f || std::abs(u.x) < (1 - u.y) * 10; };
        h.add(blade);
    } else if (item == "staff" || item == "spear" || item == "gohei") {
        // Held out to the side, so the shaft clears the head.
        h.axes = alongAxes({-0.12f, 1, 0.12f});
        const bool gohei = item == "gohei";
        // Shaft ends in item space: gohei -3.5..10, spear -12.5..20, staff -12.5..24; the heads
        // below are placed against these tops.
        const float bottom = gohei ? -3.5f : -12.5f, top = gohei ? 10.0f : item == "spear" ? 20.0f : 24.0f;
        Solid shaft = tube({0, (bottom + top) / 2, 0}, {0.7f, (top - bottom) / 2, 0.7f}, 0.9f, c.wood, 0);
        shaft.capped = true;
        h.add(shaft);
        if (item == "staff") {
            // A sprouting head: leaves round a glowing bud.
            for (int k = 0; k < 4; ++k) {
                // Four leaves a quarter turn apart, offset 0.4 rad so none points straight ahead,
                // ringed 1.8 out just above the shaft's top at 24 and alternating 24.8 and 25.2
                // high.
                const float a = k * kPi / 2 + 0.4f;
                Solid leaf = ball({1.8f * std::sin(a), 24.8f + 0.4f * (k % 2), 1.8f * std::cos(a)}, {1.5f, 2.6f, 0.7f},
                                  c.accent, 0);
                // Each leaf leans outward along its spoke; the second direction is the horizontal
                // tangent, perpendicular to (sin a, 0, cos a), so all four sit alike on their
                // spokes.
                leaf.axes = alongAxes({std::sin(a), 1.2f, std::cos(a)}, {std::cos(a), 0, -std::sin(a)});
                h.add(leaf);
            }
            h.add(glowing(ball({0, 26.2f, 0}, {1.6f, 1.9f, 1.6f}, c.glow, 0)));
        } else if (item == "spear") {
            h.add(ball({0, 20.2f, 0}, {1.1f, 1.0f, 1.1f}, c.accent, 0));
            h.add(shiny(ball({0, 23.6f, 0}, {1.5f, 3.6f, 0.6f}, c.metal, 0)));
        } else {
            // Paper streamers folded in zigzags either side of the top.
            for (float sx : {-1.0f, 1.0f}) {
                for (int k = 0; k < 4; ++k) {
                    // Each side steps down from 9 in 1.5 steps, alternating 1.4 and 2.0 out and
                    // rolling ±0.5, mirrored by sx, which folds the zigzag.
                    h.add(box({sx * (1.4f + 0.6f * (k % 2)), 9.0f - 1.5f * k, 0}, {0.9f, 0.75f, 0.12f}, c.accent, 0,
                              rollAxes(sx * (k % 2 == 0 ? 0.5f : -0.5f))));
                }
            }
        }
    } else if (item == "scythe") {
        h.axes = alongAxes({-0.14f, 1, 0.1f});
        Solid shaft = tube({0, 6.0f, 0}, {0.7f, 18.0f, 0.7f}, 1.0f, c.wood, 0);
        shaft.capped = true;
        h.add(shaft);
        // The blade sweeps out to the side and back, so it shows from the front and from the side.
        Solid blade = shiny(ball({0, 22.4f, -7.0f}, {0.45f, 3.8f, 8.6f}, c.metal, 0));
        // Turns the blade about the item frame's origin first; h.add then places the turned blade
        // into the hand frame, so the two placements compose.
        blade.place(turnAxes(0.8f), {});
        // A crescent: the ellipse less an offset one.
        blade.keep = [](Vec3 u) {
            // Keeps what lies above a slanted line and outside an ellipse shifted toward low u.y.
            // At the centre hypot(0.75, -0.14) ≈ 0.76 < 1, so it is cut; at u.y 0.9, u.z 0 the
            // value 1.65 keeps the outer rim.
            return u.y > 0.2f * u.z - 0.1f && std::hypot(u.y + 0.75f, (u.z - 0.15f) * 0.95f) > 1;
        };
        h.add(blade);
    } else if (item == "axe" || item == "mallet") {
        h.axes = alongAxes({-0.1f, 1, 0.5f});
        Solid shaft = tube({0, 2.5f, 0}, {0.6f, 6.0f, 0.6f}, 1.0f, c.wood, 0);
        shaft.capped = true;
        h.add(shaft);
        if (item == "axe") {
            Solid head = shiny(ball({0, 6.4f, 2.0f}, {0.55f, 3.1f, 2.9f}, c.metal, 0));
            // Cuts the ellipsoid behind u.z = -0.3, i.e. behind model z 2 - 0.3 × 2.9 ≈ 1.13,
            // leaving a flat face near the shaft and a curved edge outward.
            head.keep = [](Vec3 u) { return u.z > -0.3f; };
            h.add(head);
            h.add(box({0, 6.4f, -0.6f}, {0.6f, 1.0f, 1.0f}, shade(c.metal, 0.7f), 0));
        } else {
            Solid head = tube({0, 8.4f, 0}, {2.7f, 4.0f, 2.7f}, 1.0f, c.accent, 0, alongAxes({0, 0, 1}));
            head.capped = true;
            // Two trim bands where |u.y| is within 0.12 of 0.7, one near each end of the head.
            head.paint = [c](Vec3 u) { return std::abs(std::abs(u.y) - 0.7f) < 0.12f ? c.trim : c.accent; };
            h.add(head);
        }
    } else if (item == "wand") {
        h.axes = alongAxes({-0.15f, 1, 0.65f});
        Solid stick = tube({0, 1.5f, 0}, {0.45f, 4.0f, 0.45f}, 1.0f, c.wood, 0);
        stick.capped = true;
        h.add(stick);
        // Two stars crossed, so it reads from every side.
        for (float turn : {0.0f, kPi / 2}) {
            // Centred 7.2 along the wand's y axis from the hand, but framed only by the turn, not
            // h.axes, so both stars stand upright in model space whatever the wand's tilt.
            Holder top{out, turnAxes(turn), hand + h.axes.y * 7.2f, kItem};
            top.add(star({}, 3.4f, c.glow));
        }
        // Built directly in model space, so it carries kItem itself instead of going through a
        // Holder.
        out.push_back(glowing(ball(hand + h.axes.y * 7.2f, {1.1f, 1.1f, 1.1f}, c.accent, kItem)));
    } else if (item == "lantern") {
        // Hangs from the hand, always upright.
        h.add(box({0, -1.4f, 0}, {1.7f, 0.45f, 1.7f}, c.metal, 0));
        Solid glass = tube({0, -3.7f, 0}, {1.55f, 1.9f, 1.55f}, 1.0f, c.glow, 0);
        glass.capped = true;
        h.add(glowing(glass));
        h.add(box({0, -6.0f, 0}, {1.8f, 0.5f, 1.8f}, c.metal, 0));
        for (float sx : {-1.0f, 1.0f}) {
            h.add(box({sx * 1.55f, -3.7f, 1.55f}, {0.25f, 2.0f, 0.25f}, c.metal, 0));
        }
    } else if (item == "camera") {
        // Ignores the hand: the camera sits at a fixed point before the chest, a little above and
        // ahead of the two hands poseHands puts at y 15.8 + lift, z 6.6.
        const Vec3 at{0, 16.4f + rig.lift, 7.2f};
        Holder cam{out, {}, at, kItem};
        Solid body = box({}, {4.0f, 2.5f, 1.6f}, c.metal, 0);
        body.paint = [c](Vec3 u) { return u.y > 0.45f ? c.trim : c.metal; };
        cam.add(body);
        // Laid along z, centred 2.4 forward with half-length 1.4, so it spans z 1.0..3.8 and
        // stands out of the body's front face at 1.6.
        Solid lens = tube({0.4f, -0.2f, 2.4f}, {2.0f, 1.4f, 2.0f}, 0.9f, shade(c.metal, 0.6f), 0, alongAxes({0, 0, 1}));
        lens.capped = true;
        lens.paint = [c](Vec3 u) { return std::abs(u.y) < 0.25f ? c.trim : shade(c.metal, 0.6f); };
        cam.add(lens);
        cam.add(glowing(ball({0.4f, -0.2f, 3.85f}, {1.3f, 1.3f, 0.3f}, c.glow, 0)));
        cam.add(box({-2.5f, 2.9f, 0}, {1.1f, 0.6f, 0.9f}, c.trim, 0));
    } else if (item == "anchor") {
        // Shouldered like a staff: a shank, a ring and crossbar at the top, two flukes curving up below.
        h.axes = alongAxes({-0.12f, 1, 0.12f});
        Solid shank = tube({0, 2.0f, 0}, {0.8f, 9.5f, 0.8f}, 1.0f, c.metal, 0);
        shank.capped = true;
        h.add(shiny(shank, 0.5f));
        h.add(shiny(box({0, 9.5f, 0}, {4.2f, 0.6f, 0.6f}, c.metal, 0), 0.5f));
        Solid ring = ball({0, 12.6f, 0}, {2.0f, 2.0f, 0.5f}, c.accent, 0);
        // Keeps only what lies beyond 0.55 of the radius in the ball's x-y plane, leaving a ring
        // with a hole.
        ring.keep = [](Vec3 u) { return std::hypot(u.x, u.y) > 0.55f; };
        h.add(ring);
        for (float sx : {-1.0f, 1.0f}) {
            // From the shank's foot out and down to (±4.2, -5.4), then up to (±5.2, -2.6) where a
            // fluke ball ends it.
            h.add(shiny(limb({0, -7.6f, 0}, {sx * 4.2f, -5.4f, 0}, 0.8f, c.metal, 0), 0.5f));
            h.add(shiny(limb({sx * 4.2f, -5.4f, 0}, {sx * 5.2f, -2.6f, 0}, 0.7f, c.metal, 0), 0.5f));
            h.add(ball({sx * 5.4f, -2.0f, 0}, {1.2f, 1.2f, 0.6f}, c.metal, 0));
        }
    } else if (item == "club") {
        // An iron-studded club, thick at the head, held like an axe.
        h.axes = alongAxes({-0.1f, 1, 0.5f});
        Solid grip = tube({0, 0.5f, 0}, {0.7f, 2.5f, 0.7f}, 1.0f, c.wood, 0);
        grip.capped = true;
        h.add(grip);
        Solid head = tube({0, 8.5f, 0}, {1.6f, 6.0f, 1.6f}, 1.5f, c.metal, 0);
        head.capped = true;
        h.add(shiny(head, 0.4f));
        for (int k = 0; k < 9; ++k) {
            // Nine studs spiralling up the head, 2.4 rad apart and 1.1 higher each, from y 4.0 to
            // 12.8.
            const float a = k * 2.4f, y = 4.0f + 1.1f * k;
            // Follows the head's radius from 1.6 at its bottom (y 2.5) to 1.6 × 1.5 = 2.4 at its
            // top (y 14.5); stud 4 at y 8.4 sits at r ≈ 1.99.
            const float r = 1.6f + 0.8f * (y - 2.5f) / 12.0f;
            h.add(ball({r * std::sin(a), y, r * std::cos(a)}, {0.55f, 0.55f, 0.55f}, c.accent, 0));
        }
    } else if (item == "parasol") {
        // Held before the chest and leant back on the shoulder: the canopy opens behind the head, so the
        // face stays clear from every side.
        h.axes = alongAxes({-0.45f, 1, -1.0f});
        Solid shaft = tube({0, 13.0f, 0}, {0.35f, 15.0f, 0.35f}, 1.0f, c.wood, 0);
        shaft.capped = true;
        h.add(shaft);
        Solid canopy = tube({0, 22.0f, 0}, {12.0f, 3.2f, 12.0f}, 0.07f, c.accent, 0);
        // Scalloped lace round the rim.
        canopy.keep = [](Vec3 u) { return u.y > -0.92f + 0.12f * std::abs(std::sin(longitude(u) * 8)); };
        canopy.paint = [c](Vec3 u) {
            if (u.y < -0.7f) {
                return c.trim;
            }
            // cos(8·longitude) > 0.93 picks eight narrow ribs, darkened.
            return std::cos(longitude(u) * 8) > 0.93f ? shade(c.accent, 0.7f) : c.accent;
        };
        h.add(canopy);
        h.add(ball({0, 25.4f, 0}, {0.8f, 1.2f, 0.8f}, c.trim, 0));
    }
}

// Builds the left-hand item around rig.hand[1], tagging solids kOffhand; a word with no branch
// adds nothing.
void addLeftItem(Solids& out, const Look& look, const Rig& rig) {
    const Palette& c = look.colours;
    const std::string& item = look.offhand;
    const Vec3 hand = rig.hand[1];
    Holder h{out, {}, hand, kOffhand};
    if (item == "shield") {
        // Upright, with the second direction between +x and +z, so the shield faces out and
        // forward from the left side.
        h.axes = alongAxes({0, 1, 0}, normalize({1, 0, 0.75f}));
        Solid face = shiny(box({1.0f, 0.6f, 0}, {0.7f, 6.6f, 4.6f}, c.metal, 0), 0.6f);
        face.paint = [c](Vec3 u) {
            if (std::abs(u.z) > 0.82f || std::abs(u.y) > 0.9f) {
                return c.trim;
            }
            // A cross in accent: a vertical stripe and a bar set above centre at u.y 0.25.
            return std::abs(u.z) < 0.14f || std::abs(u.y - 0.25f) < 0.1f ? c.accent : c.metal;
        };
        h.add(face);
    } else if (item == "book") {
        h.axes = pitchAxes(-0.55f).within(turnAxes(0.35f));
        Solid book = box({0, 1.0f, 0.6f}, {3.2f, 4.0f, 1.2f}, c.trim, 0);
        const Rgba pages{0.96f, 0.92f, 0.8f, 1};
        book.paint = [c, pages](Vec3 u) {
            // Page colour on the edges between the covers (|u.z| < 0.7): the +x side and the top
            // and bottom; the -x side stays cover, as a spine.
            if (std::abs(u.z) < 0.7f && (u.x > 0.86f || std::abs(u.y) > 0.9f)) {
                return pages;
            }
            return std::abs(u.x) < 0.3f && std::abs(u.y) < 0.3f ? c.glow : c.trim;
        };
        h.add(book);
    } else if (item == "bow") {
        // An arc bulging forward, strung behind the hand, turned a little outward so it reads from the front.
        h.axes = turnAxes(0.7f);
        const float radius = 10.5f;
        // Seven segments on a circle of radius 10.5 in the y-z plane, 0.33 rad apart, shifted so
        // the middle sits 1.8 forward and the ends curve back. At k = 3: y = 10.5 sin 0.99 ≈ 8.78,
        // z ≈ -3.45.
        for (int k = -3; k <= 3; ++k) {
            const float a = k * 0.33f;
            const Vec3 p{0, radius * std::sin(a), radius * std::cos(a) - radius + 1.8f};
            // Each segment points along the arc's tangent; the middle one is the grip in accent.
            h.add(box(p, {0.8f, 1.7f, 0.7f}, k == 0 ? c.accent : c.wood, 0, alongAxes({0, std::cos(a), -std::sin(a)})));
        }
        const float end = 3 * 0.33f;
        // Half-height equals the ends' y, ≈ 8.78, and z equals theirs, ≈ -3.45, so the string runs
        // straight between the two end segments.
        h.add(box({0, 0, radius * std::cos(end) - radius + 1.8f}, {0.12f, radius * std::sin(end), 0.12f},
                  {0.95f, 0.93f, 0.88f, 1}, 0));
    } else if (item == "sword") {
        h.axes = alongAxes({0.3f, 1, 0.55f});
        addBlade(h, c, 10.5f, 1.0f);
    }
}

} // namespace

// A hand whose item is "none" or has no case here keeps its position. Heights add rig.lift so the
// grip rides with the upper body: with lift 0.5 a sword hand sits at (-7.8, 13.9, 2.4).
void poseHands(Rig& rig, const Look& look) {
    const float lift = rig.lift;
    const std::string& item = look.item;
    // The camera takes both hands, so the early return skips the offhand.
    if (item == "camera") {
        rig.hand[0] = {-4.9f, 15.8f + lift, 6.6f};
        rig.hand[1] = {4.9f, 15.8f + lift, 6.6f};
        return;
    }
    if (item == "sword" || item == "dagger" || item == "axe" || item == "mallet" || item == "club") {
        rig.hand[0] = {-7.8f, 13.4f + lift, 2.4f};
    } else if (item == "rapier" || item == "wand") {
        rig.hand[0] = {-7.6f, 14.6f + lift, 3.4f};
    } else if (item == "lantern") {
        rig.hand[0] = {-7.8f, 15.2f + lift, 3.8f};
    } else if (item == "parasol") {
        rig.hand[0] = {-2.6f, 16.2f + lift, 5.4f};
    } else if (item != "none") {
        // Every other item, such as staff, spear, gohei, scythe and anchor, is held farther out so
        // the long shaft clears the head.
        rig.hand[0] = {-10.2f, 14.4f + lift, 2.2f};
    }
    const std::string& off = look.offhand;
    if (off == "shield") {
        rig.hand[1] = {7.9f, 13.6f + lift, 2.0f};
    } else if (off == "book") {
        rig.hand[1] = {4.6f, 15.2f + lift, 5.4f};
    } else if (off == "bow") {
        rig.hand[1] = {9.4f, 15.0f + lift, 3.0f};
    } else if (off == "sword") {
        rig.hand[1] = {7.8f, 13.4f + lift, 2.4f};
    }
}

void addItems(Solids& out, const Look& look, const Rig& rig) {
    addRightItem(out, look, rig);
    addLeftItem(out, look, rig);
    const Palette& c = look.colours;
    // Floating things bob once per walking cycle.
    const float bob = 0.8f * rig.swing;
    if (look.floating == "book") {
        // Beside the head and a little behind it, so it never hides the face.
        const Vec3 at{13.0f, 27.0f + bob, -7.0f};
        const Rgba pages{0.96f, 0.92f, 0.8f, 1};
        for (float sx : {-1.0f, 1.0f}) {
            // Two halves 2 either side of the centre, rolled ±0.28: an open book in a shallow V.
            Holder h{out, rollAxes(sx * 0.28f), at + Vec3{sx * 2.0f, 0, 0}, kFloater};
            Solid page = box({}, {2.1f, 0.3f, 2.8f}, c.trim, 0);
            page.paint = [pages, c](Vec3 u) { return u.y > 0.5f ? pages : c.trim; };
            h.add(page);
        }
        // at already includes bob, so the spark moves half as much as the book: with swing 1 the
        // book is at 27.8 and the spark at 30.0 rather than 30.4.
        Solid spark = glowing(ball(at + Vec3{0, 2.6f - bob * 0.5f, 0}, {1.0f, 1.0f, 1.0f}, c.glow, kFloater));
        out.push_back(spark);
    } else if (look.floating == "orb") {
        Solid orb = glowing(ball({13.0f, 27.0f + bob, -7.0f}, {2.2f, 2.2f, 2.2f}, c.glow, kFloater));
        out.push_back(orb);
    }
}

// rig is const here, so poseHands must already have run on it: the items read the hand positions
// it set.
void addFigure(Solids& out, const Look& look, const Rig& rig) {
    addBody(out, look, rig);
    addHead(out, look, rig);
    addHat(out, look, rig);
    addBackAndNeck(out, look, rig);
    addItems(out, look, rig);
}
