// Folk: yokai with a person's shape. The body, head, hair and clothes come from the figure generator's
// parts, posed by a rig of our own; the yokai's extras (horns, a long nose, a rain hat, a snake's tail,
// a whip) are added here. Also a flying head and a long-legged hopper.
#include "monster_plans.h"

#include <algorithm>
#include <cmath>

namespace {

// Part tags for the solids added here, numbered 40 to 43. buildStilts does not use them; it tags
// its solids with its own numbers.
enum FolkPart { kExtraA = 40, kExtraB, kExtraC, kTailPart };

// Joint positions for a walking frame, as the player figures walk: legs swinging from the hips,
// arms against them, the body dipping while the feet are apart.
Rig folkRig(const Pose& pose) {
    Rig rig;
    rig.swing = pose.swing;
    // Every joint height below adds lift, so the whole body dips together by 0.9 times
    // pose.step().
    rig.lift = -0.9f * pose.step();
    for (int side = 0; side < 2; ++side) {
        const float sx = side == 1 ? 1.0f : -1.0f;
        // The legs swing in opposite directions. With swing 1 (column 0), the right leg (side 1)
        // gets 0.55 rad and the left gets -0.55; column 1 has swing 0 and stands straight.
        const float a = 0.55f * rig.swing * sx;
        rig.hip[side] = {sx * 2.7f, 9.5f + rig.lift, 0};
        // The ankle stays 8 units from the hip and is rotated by a. For a = 0.55 the offset is
        // about {0, -6.82, 4.18}, so the foot moves forward and up a little.
        rig.ankle[side] = rig.hip[side] + Vec3{0, -8 * std::cos(a), 8 * std::sin(a)};
        rig.legTilt[side] = a;
        rig.shoulder[side] = {sx * 5.3f, 19.4f + rig.lift, 0};
        // The hand's z has the opposite sign to the same side's ankle. With swing 1 the right hand
        // sits at z = -3.4 while the right foot is at +4.18, so the arms swing against the legs.
        rig.hand[side] = {sx * 7.3f, 12.4f + rig.lift, -3.4f * rig.swing * sx};
    }
    rig.chest = {0, 15.3f + rig.lift, 0};
    rig.head = {0, 29.8f + rig.lift, 0.5f};
    rig.headAxes = turnAxes(pose.turn);
    return rig;
}

// This ball only gives surfacePoint a head-shaped surface to place horns, noses, eyes, plates and
// fangs on. It is never added to the solids.
Solid headProxy(const Rig& rig) { return ball(rig.head, rig.headSize, {}, kHead, rig.headAxes); }

// A snake's body in place of legs: coils on the ground rising into the waist.
void addSnakeTail(Solids& out, Rgba colour, Rgba belly, const Pose& pose, float lift) {
    // Fourteen balls whose radius shrinks with f squared. For example, k = 13 gives f = 1 and r =
    // 1.3.
    for (int k = 0; k < 14; ++k) {
        const float f = k / 13.0f;
        const float r = 4.2f - 2.9f * f * f;
        const float a = f * 5.2f + 0.5f * pose.swing;
        // The first four balls step down from the waist by 2.4 each. The rest lie on the ground,
        // with y = 0.85 r, and coil through 5.2 rad. Swing shifts the coil by 0.5 rad per frame.
        const Vec3 at = k < 4
                            ? Vec3{0, 10.5f + lift - k * 2.4f, -0.5f * k}
                            : Vec3{std::sin(a) * 6 * (1 - f * 0.3f), r * 0.85f, -2 - std::cos(a) * 5 * (1 - f * 0.2f)};
        Solid s = ball(at, {r, r, r}, colour, kTailPart);
        // A ball uses the belly colour where its local z is above 0.45, and the tail colour
        // everywhere else.
        s.paint = [=](Vec3 u) { return u.z > 0.45f ? belly : colour; };
        out.push_back(s);
    }
}

// A ghost's robe trailing away to nothing.
void addWispTail(Solids& out, Rgba colour, const Pose& pose, float lift) {
    // The six balls shrink from 5 to 1.2 as they fall 6 units and trail back by 6 f squared. The
    // sideways wobble follows pose.column, so the wisp sways from frame to frame.
    for (int k = 0; k < 6; ++k) {
        const float f = k / 5.0f;
        const float r = 5.0f - 3.8f * f;
        out.push_back(ball({std::sin(f * 3 + pose.column) * 1.4f * f, 9.5f + lift - 6 * f, -1 - 6 * f * f},
                           {r, r * 1.2f, r}, colour, kTailPart));
    }
}

} // namespace

void buildFolk(Model& model, const Traits& t, const Pose& pose) {
    // This dereferences t.look, so the plan must be one that the sheet builder dresses with figure
    // keys.
    const Look& look = *t.look;
    Solids& out = model.solids;
    Rig rig = folkRig(pose);
    const std::string lower = t.word("lower", {"legs", "snake", "wisp"});
    // A legless body is rebuilt from a pose with no swing, so it neither strides nor dips. Its bob
    // comes back from the float applied at the end.
    if (lower != "legs") {
        // Without feet the body floats a little and does not dip.
        rig = folkRig(Pose{1, 0, pose.turn, pose.viewer});
    }
    // The figure and the held items below are both built from the rig as poseHands leaves it.
    poseHands(rig, look);
    Solids body;
    addFigure(body, look, rig);
    for (Solid& s : body) {
        const bool leg = s.part == kLegRight || s.part == kLegLeft;
        // Legless bodies drop both leg parts, and a snake also drops the skirt. A wisp keeps its
        // skirt, so the robe flows into the trailing tail.
        if (lower != "legs" && (leg || (lower == "snake" && s.part == kSkirt))) {
            continue;
        }
        out.push_back(std::move(s));
    }
    if (lower == "snake") {
        addSnakeTail(out, t.colour("tailcolor"), t.colour("belly", {0.9f, 0.85f, 0.7f, 1}), pose, rig.lift);
    } else if (lower == "wisp") {
        addWispTail(out, t.colour("tailcolor", look.colours.main), pose, rig.lift);
    }
    const Solid head = headProxy(rig);
    const Axes& ha = rig.headAxes;

    if (t.has("horns")) {
        const int n = t.count("horncount", 2);
        const float len = t.number("hornsize", 5);
        for (int k = 0; k < n; ++k) {
            // A single horn sits in the middle of the head. Otherwise the first horn goes on the
            // left and later ones on the right.
            const float side = n == 1 ? 0 : (k == 0 ? -1.0f : 1.0f);
            out.push_back(cone(surfacePoint(head, side * 0.5f, 0.95f, 0.3f), ha.out({side * 0.35f, 1, 0.15f}), len,
                               1.6f, t.colour("horns"), kExtraA));
        }
    }
    if (t.has("nose")) {
        // A long red nose jutting from the middle of the face.
        out.push_back(cone(surfacePoint(head, 0, -0.25f, -1), ha.out({0, 0.12f, 1}), t.number("noselength", 8), 1.5f,
                           t.colour("nose"), kExtraA));
    }
    if (t.has("beak")) {
        const Vec3 root = surfacePoint(head, 0, -0.3f, -1.5f);
        out.push_back(cone(root, ha.out({0, -0.35f, 1}), 6.5f, 2.6f, t.colour("beak"), kExtraA));
    }
    if (t.has("glare")) {
        // Eyes that glow out of a face in shadow.
        for (float side : {-1.0f, 1.0f}) {
            out.push_back(glowing(ball(surfacePoint(head, side * 0.37f, -0.12f, 0.3f), {1.6f, 1.0f, 0.6f},
                                       t.colour("glare"), kExtraA, rollAxes(-side * 0.25f).within(ha))));
        }
    }
    if (t.has("kasa")) {
        // A wide straw rain hat.
        const Rgba straw = t.colour("kasa");
        // The hat sits 8.5 units above the head's centre along the head's own axes, so it tilts
        // and turns with the head.
        Solid hat = tube(rig.head + ha.out({0, 8.5f, 0}), {15, 4.6f, 15}, 0.06f, straw, kExtraB, ha);
        hat.capped = true;
        // Only the part of the sine above 0.7 is darkened, giving 14 narrow dark ribs around the
        // brim.
        hat.paint = [=](Vec3 u) { return std::sin(std::atan2(u.x, u.z) * 14) > 0.7f ? darker(straw, 0.85f) : straw; };
        out.push_back(hat);
    }
    if (t.has("plate")) {
        Solid dish = shiny(
            tube(surfacePoint(head, 0, kPi / 2, -1.2f), {5.5f, 0.7f, 5.5f}, 1, t.colour("plate"), kExtraB, ha), 0.7f);
        dish.capped = true;
        out.push_back(dish);
    }
    if (t.has("straw")) {
        // A straw cape over the shoulders.
        const Rgba straw = t.colour("straw");
        // The cape takes no head axes, so it stays square to the body when the head turns.
        Solid cape = tube({0, 15.5f + rig.lift, -0.3f}, {8.6f, 5.4f, 7.2f}, 0.62f, straw, kExtraC);
        cape.paint = [=](Vec3 u) { return std::sin(std::atan2(u.x, u.z) * 22) > 0.3f ? darker(straw, 0.82f) : straw; };
        out.push_back(cape);
    }

    // What the hands hold, beyond the figure generator's own items.
    const std::string held = t.word("held", {"none", "whip", "whips", "sack", "basket", "fan", "beads"});
    const Rgba heldColour = t.colour("heldcolor", {0.45f, 0.3f, 0.2f, 1});
    for (int side = 0; side < 2; ++side) {
        const Vec3 hand = rig.hand[side];
        const float sx = side == 1 ? 1.0f : -1.0f;
        // "whip" puts a lash in the left hand (side 0) only, while "whips" puts one in each hand.
        // Each of the lash's 6 segments thins by 0.04.
        if ((held == "whip" && side == 0) || held == "whips") {
            Vec3 at = hand;
            for (int k = 0; k < 6; ++k) {
                // The lash curls up from the grip and falls away in front.
                const Vec3 next =
                    at + Vec3{sx * (0.9f - 0.25f * k), 2.2f - k * 1.3f + pose.swing * sx * 0.6f, 1.4f + 0.3f * k};
                out.push_back(limb(at, next, 0.45f - 0.04f * k, heldColour, kExtraC));
                at = next;
            }
        } else if (held == "sack" && side == 0) {
            out.push_back(ball(hand + Vec3{-1.2f, -3.2f, 0}, {3.0f, 3.6f, 2.8f}, heldColour, kExtraC));
            out.push_back(ball(hand + Vec3{-1.2f, 0.4f, 0}, {1.2f, 0.8f, 1.2f}, darker(heldColour, 0.7f), kExtraC));
        } else if (held == "basket" && side == 0) {
            Solid basket = tube(hand + Vec3{1.5f, 0.6f, 3.5f}, {4.2f, 1.4f, 4.2f}, 1.15f, heldColour, kExtraC);
            basket.keep = [](Vec3 u) { return u.y > -0.9f || std::hypot(u.x, u.z) > 0; };
            basket.capped = true;
            // The top face above 0.98 is painted as beans. The sides alternate weave colour in 16
            // strips that spiral with height.
            basket.paint = [=](Vec3 u) {
                if (u.y > 0.98f) {
                    // Beans heaped in the basket.
                    return std::sin(u.x * 30) * std::sin(u.z * 30) > 0.1f ? Rgba{0.55f, 0.12f, 0.12f, 1}
                                                                          : Rgba{0.42f, 0.08f, 0.1f, 1};
                }
                return std::sin(std::atan2(u.x, u.z) * 16 + u.y * 3) > 0 ? heldColour : darker(heldColour, 0.8f);
            };
            out.push_back(basket);
        } else if (held == "fan" && side == 0) {
            Solid fan =
                ball(hand + Vec3{-1, 4.5f, 1}, {3.6f, 4.2f, 0.5f}, heldColour, kExtraC, rollAxes(0.3f * pose.swing));
            fan.paint = [=](Vec3 u) { return std::abs(u.x) < 0.06f ? darker(heldColour, 0.6f) : heldColour; };
            out.push_back(fan);
            out.push_back(limb(hand, hand + Vec3{-0.5f, 1.5f, 0.5f}, 0.5f, {0.5f, 0.35f, 0.2f, 1}, kExtraC));
        } else if (held == "beads" && side == 0) {
            for (int k = 0; k < 9; ++k) {
                // Nine beads are spaced 2π/9 apart on an ellipse 1.8 wide and 2.2 tall, centred
                // 2.2 below the hand.
                const float a = k * 2 * kPi / 9;
                out.push_back(ball(hand + Vec3{std::cos(a) * 1.8f, -2.2f + std::sin(a) * 2.2f, 1}, {0.7f, 0.7f, 0.7f},
                                   heldColour, kExtraC));
            }
        }
    }

    if (t.has("cloud")) {
        // A rain cloud overhead, raining.
        const Rgba cloud = t.colour("cloud");
        // The cloud floats 16 units above the head's centre. Its four puffs alternate height,
        // depth and shade.
        const float top = rig.head.y + 16;
        for (int k = 0; k < 4; ++k) {
            out.push_back(ball({(k - 1.5f) * 3.6f, top + (k % 2) * 1.2f, -2.0f + float(k % 2)}, {3.4f, 2.6f, 3.0f},
                               k % 2 == 0 ? cloud : darker(cloud, 0.9f), kExtraB));
        }
        for (int k = 0; k < 5; ++k) {
            // Each drop's drop-down cycles with the column. For k = 0 it is 0, then 2.4, then 4.8
            // units across columns 0 to 2, so the rain falls between frames.
            const float x = (k - 2) * 3.0f, y = top - 4 - ((k * 3 + pose.column * 2) % 6) * 1.2f;
            out.push_back(glowing(limb({x, y, 2}, {x - 0.3f, y - 1.6f, 2}, 0.3f, {0.6f, 0.8f, 1, 1}, kExtraB)));
        }
    }
    if (t.has("sand")) {
        // Sand swirling round the body.
        const Rgba sand = t.colour("sand");
        Rng rng = t.random("sand");
        for (int k = 0; k < 14; ++k) {
            // Each grain's angle advances 0.5 rad per column, so the swirl turns across the
            // frames.
            const float a = float(rng.range(0, 2 * kPi)) + pose.column * 0.5f, h = float(rng.range(2, 26));
            const float r = float(rng.range(9, 13));
            out.push_back(ball({std::cos(a) * r, h, std::sin(a) * r * 0.7f}, {0.7f, 0.7f, 0.7f},
                               k % 2 ? sand : darker(sand, 0.8f), kExtraB));
        }
    }
    const float hover = t.number("hover", 0);
    if (hover > 0) {
        // Hover lifts every solid added above, tails and props included, and bobs 1.2 per unit of
        // swing. When hover is set, it replaces the legless float.
        for (Solid& s : out) {
            s.centre.y += hover + 1.2f * pose.swing;
        }
    } else if (lower != "legs") {
        for (Solid& s : out) {
            s.centre.y += 1.5f + 0.8f * pose.swing;
        }
    }
    // drawCell turns this into a ground ellipse: rx = shadow × size × scale, and ry = 0.34 rx.
    model.shadow = 10.5f;
}

void buildHead(Model& model, const Traits& t, const Pose& pose) {
    const Look& look = *t.look;
    Solids& out = model.solids;
    // The head ignores the walk cycle; only its height bobs.
    Rig rig = folkRig(Pose{1, 0, pose.turn, pose.viewer});
    // With the default 12, the head's lowest point sits at 13.3, 12 and 10.7 in columns 0, 1 and
    // 2, assuming headSize.y is the head's vertical radius.
    const float hover = t.number("hover", 12) + 1.3f * pose.swing;
    rig.head = {0, hover + rig.headSize.y, 0};
    addHead(out, look, rig);
    addHat(out, look, rig);
    // Where the neck should be: a trail of ghostly fire, or a long neck winding down.
    const Rgba fire = t.colour("fire", {0.55f, 0.8f, 1, 1});
    if (t.flag("longneck")) {
        // The neck starts 0.8 of the head's height below its centre. Each of its 8 segments steps
        // down 1.4 and back 1.8, with a sideways wobble that shifts with the column.
        Vec3 at = rig.head + Vec3{0, -rig.headSize.y * 0.8f, -2};
        for (int k = 0; k < 8; ++k) {
            const Vec3 next = at + Vec3{std::sin(k * 1.1f + pose.column) * 2.2f, -1.4f, -1.8f};
            out.push_back(limb(at, next, 2.0f, look.colours.skin, kTailPart));
            at = next;
        }
    }
    for (int k = 0; k < 3; ++k) {
        const float a = (k - 1) * 1.2f + pose.column * 0.3f;
        // The three flames sit below and behind the head, spread 1.2 rad apart. Their k × 1.9
        // phase keeps them from flickering in step.
        addFlame(out, rig.head + Vec3{std::sin(a) * 9, -rig.headSize.y - 1 + (k % 2) * 3, -6 + std::cos(a) * 2}, 1.8f,
                 fire, {0.95f, 1, 1, 1}, pose, k * 1.9f, kExtraA);
    }
    if (t.flag("fangs")) {
        for (float side : {-1.0f, 1.0f}) {
            out.push_back(cone(surfacePoint(headProxy(rig), side * 0.15f, -0.42f, -0.6f),
                               rig.headAxes.out({0, -1, 0.3f}), 2.2f, 0.7f, {1, 1, 0.95f, 1}, kExtraA));
        }
    }
    model.shadow = 8;
}

void buildStilts(Model& model, const Traits& t, const Pose& pose) {
    Solids& out = model.solids;
    // This plan reads colours straight from the traits and never uses t.look.
    const Rgba straw = t.colour("main"), skin = t.colour("skin", {0.9f, 0.7f, 0.55f, 1});
    const Rgba eyes = t.colour("eyes", {0.9f, 0.8f, 0.2f, 1});
    const int legCount = t.count("legcount", 2);
    const float legs = t.number("legs", 12), arms = t.number("arms", 0);
    // One leg hops: the body rises between frames; two legs stride.
    const float hop = legCount == 1 ? 2.5f * (pose.swing > 0 ? 1 : pose.swing < 0 ? 0.4f : 0) : -0.8f * pose.step();
    const float hipY = legs + hop;
    for (int k = 0; k < legCount; ++k) {
        const float sx = legCount == 1 ? 0 : (k == 0 ? -1.0f : 1.0f);
        const float a = legCount == 1 ? 0 : 0.4f * pose.swing * sx;
        const Vec3 hip{sx * 2.2f, hipY, 0};
        // The stride scales with leg length. With legs = 12 and swing 1, the right foot's z is 12
        // sin(0.4), about 4.67. A single foot also rises half the hop, so it leaves the ground.
        const Vec3 foot{sx * 2.4f, 0.9f + (legCount == 1 ? hop * 0.5f : 0), legs * std::sin(a)};
        // Pushing the knee 1.2 forward of the hip-to-foot midpoint bends each leg the same way.
        const Vec3 knee = mix(hip, foot, 0.5f) + Vec3{0, 0, 1.2f};
        out.push_back(limb(hip, knee, 1.2f, skin, 10 + k));
        out.push_back(limb(knee, foot, 1.0f, skin, 10 + k));
        out.push_back(
            box(foot + Vec3{0, -0.2f, 0.6f}, {1.4f, 0.5f, 2.4f}, t.colour("geta", {0.6f, 0.45f, 0.3f, 1}), 10 + k));
    }
    // The body: a shaggy straw coat with a face peering out.
    const float y = hipY + 6;
    Solid coat = tube({0, y, 0}, {6.5f, 6.5f, 6}, 0.45f, straw, 1);
    coat.capped = true;
    coat.paint = [=](Vec3 u) {
        return std::sin(std::atan2(u.x, u.z) * 20 + u.y * 2) > 0.2f ? darker(straw, 0.82f) : straw;
    };
    out.push_back(coat);
    // The head turns only 0.7 as far as the figures' heads do.
    const Axes turn = turnAxes(pose.turn * 0.7f);
    Solid head = ball({0, y + 8, 0.5f}, {4.2f, 4.0f, 4.0f}, skin, 2, turn);
    out.push_back(head);
    Solid hood = ball(head.centre + turn.out({0, 0.6f, -0.4f}), {4.8f, 4.6f, 4.6f}, straw, 3, turn);
    // The hood drops a patch in front, below the middle and close to the centre line, to open a
    // window for the face.
    hood.keep = [](Vec3 u) { return !(u.z > 0.3f && u.y < 0.5f && std::abs(u.x) < 0.8f); };
    hood.paint = coat.paint;
    out.push_back(hood);
    // An eye count of 1 gives one large central eye with a pupil. Any other count uses the usual
    // pair.
    if (t.count("eyecount", 2) == 1) {
        Solid eye = ball(surfacePoint(head, 0, 0.05f, -0.4f), {1.5f, 1.4f, 0.8f}, {1, 1, 1, 1}, 2, turn);
        out.push_back(eye);
        out.push_back(ball(surfacePoint(eye, 0, 0, -0.2f), {0.8f, 0.9f, 0.4f}, eyes, 2, turn));
    } else {
        addEyes(out, head, 0.38f, 0.05f, 0.9f, eyes, true, 2);
    }
    if (arms > 0) {
        for (int side = 0; side < 2; ++side) {
            const float sx = side == 0 ? -1.0f : 1.0f;
            const Vec3 shoulder{sx * 5.5f, y + 3, 0};
            // With the default of 0 there are no arms. With arms = 10, each hand hangs 4.5 out and
            // 6 down from its shoulder and swings against the walk.
            const Vec3 hand = shoulder + Vec3{sx * arms * 0.45f, -arms * 0.6f, (1.5f - pose.swing * sx * 2)};
            out.push_back(limb(shoulder, hand, 0.9f, skin, 20 + side));
            out.push_back(ball(hand, {1.3f, 1.3f, 1.3f}, skin, 20 + side));
        }
    }
    model.shadow = 7;
}
