// Animal body plans: a coiling snake, a four-legged beast, an animal standing upright, a bird, a toad.
#include "monster_plans.h"

#include <algorithm>
#include <cmath>

namespace {

// Part tags start at 1 and are attached to every solid. Legs and wings are tagged as kLegA + k,
// kLegC + side and kWingA + side, so kLegA to kLegD and kWingA, kWingB must stay consecutive.
enum AnimalPart { kBody = 1, kHeadPart, kLegA, kLegB, kLegC, kLegD, kTail, kWingA, kWingB, kExtra, kExtra2 };

// A head turned a little toward the viewer, so a face seen from the side still reads.
Axes headTurn(const Pose& pose, float amount = 0.6f) { return turnAxes(pose.turn * amount); }

// Two ears on a head: pointed cones or round flaps, with a paler hollow.
void addEars(Solids& out, const Solid& head, const std::string& kind, Rgba colour, Rgba hollow, float size) {
    // The kind is compared as text. "pointy" and "long" give cones, and any other word except
    // "none" gives round flaps.
    if (kind == "none") {
        return;
    }
    for (float side : {-1.0f, 1.0f}) {
        if (kind == "pointy" || kind == "long") {
            // Long ears are 1.5 times the pointy length. Size 4 gives 9.6 against 6.4.
            const float len = kind == "long" ? size * 2.4f : size * 1.6f;
            // The side sign mirrors the first surfacePoint argument. The inner cone is shifted out
            // along the head's local z, and is shorter and thinner, so the outer ear surrounds it.
            const Vec3 base = surfacePoint(head, side * 0.55f, 0.75f, -size * 0.3f);
            const Vec3 dir = head.axes.out(normalize(Vec3{side * 0.35f, 1, -0.1f}));
            out.push_back(cone(base, dir, len, size * 0.62f, colour, kHeadPart));
            out.push_back(
                cone(base + head.axes.out({0, 0, size * 0.22f}), dir, len * 0.7f, size * 0.34f, hollow, kHeadPart));
        } else {
            const Vec3 at = surfacePoint(head, side * 0.7f, 0.62f, 0);
            out.push_back(ball(at, {size * 0.62f, size * 0.6f, size * 0.3f}, colour, kHeadPart, head.axes));
            // The hollow flap is a smaller, flatter ball nudged forward over the outer flap.
            out.push_back(ball(at + head.axes.out({0, -size * 0.05f, size * 0.15f}), {size * 0.38f, size * 0.36f, 0.2f},
                               hollow, kHeadPart, head.axes));
        }
    }
}

} // namespace

// Builds a snake as twenty overlapping balls laid along a wave or a spiral, then adds one or more
// necks and heads at the front ball. Optional horns, an open jaw with fangs, or a forked tongue
// come last. The shadow is sized from the length.
void buildSerpent(Model& model, const Traits& t, const Pose& pose) {
    Solids& out = model.solids;
    const Rgba main = t.colour("main"), belly = t.colour("belly", lighten(main, 0.5f));
    const Rgba second = t.colour("second", main), eyes = t.colour("eyes", {0.95f, 0.8f, 0.2f, 1});
    const float length = t.number("length", 26), girth = t.number("girth", 3.6f);
    const float hammer = t.number("hammer", 0);
    // At least one head is built, even if the count is 0 or negative.
    const int heads = std::max(1, t.count("heads", 1));
    const bool jaw = t.flag("jaw"), horns = t.has("horns");
    const Rgba hornColour = t.colour("horns", {0.95f, 0.9f, 0.75f, 1});

    // The body lies in an S along the ground, or coiled on itself, thin at the tail; its front
    // rises into the neck.
    const bool coil = t.flag("coil");
    constexpr int kSegments = 20;
    Vec3 last;
    float lastRadius = girth;
    for (int i = 0; i < kSegments; ++i) {
        // f runs from 0 at the tail tip to 1 at the front ball.
        const float f = i / float(kSegments - 1);
        // slim grows from 0.3 at the tail to 1 by f = 0.45. fat is a sine bulge: 0.45 at both
        // ends, peaking at 1.3 near the middle. hammer blends between them, so 0 gives the plain
        // taper and 1 the bulge.
        const float slim = 0.3f + 0.7f * smoothstep(0, 0.45f, f);
        const float fat = 0.45f + 0.85f * std::sqrt(std::max(0.0f, std::sin(kPi * std::min(1.0f, f * 1.05f))));
        const float r = girth * (slim + (fat - slim) * hammer);
        // Only the front 28% rises, on a power curve. At f = 1 the lift is girth*1.5 + 6, so girth
        // 3.6 raises the front 11.4.
        const float rise = f > 0.72f ? std::pow((f - 0.72f) / 0.28f, 1.4f) * (girth * 1.5f + 6) : 0;
        Vec3 at;
        if (coil) {
            // A spiral from the tail outside to the middle, the coils piling up a little.
            const float g = std::min(f, 0.72f) / 0.72f;
            // The spiral makes 1.2 turns, and the pose's swing shifts the whole spiral a little.
            const float a = g * 2 * kPi * 1.2f + 0.5f + 0.15f * pose.swing;
            // The coil radius shrinks from 0.3 to 0.12 of the length toward the centre. Length 26
            // gives 7.8 down to 3.12.
            const float spiral = length * 0.3f * (1 - 0.6f * g);
            // Height grows with g, so the inner coils sit on top of the outer ones.
            at = {std::sin(a) * spiral, r * 0.92f + g * girth * 0.8f, -std::cos(a) * spiral * 0.9f};
            if (f > 0.72f) {
                // The rising front slides from its spiral point to the centre line at z =
                // girth*0.8, keeping its height.
                at = mix(at, Vec3{0, at.y, girth * 0.8f}, (f - 0.72f) / 0.28f);
            }
        } else {
            // The phase runs over 2.1π, just over one full side-to-side wave along the body. The
            // swing shifts the wave between poses.
            const float wave = std::sin(kPi * 2.1f * f + 0.7f * pose.swing + 0.4f);
            // The sway shrinks from 0.2 to 0.08 of the length toward the front. z runs from -0.42
            // to +0.18 of the length. Centres sit at 0.92 of the radius.
            at = {length * 0.2f * (1 - 0.6f * f) * wave, r * 0.92f, -length * 0.42f + length * 0.6f * f};
        }
        at.y += rise;
        // The front ball's position and radius anchor every neck and head below.
        last = at;
        lastRadius = r;
        Solid s = ball(last, {r, r, r * 1.05f}, main, kBody);
        // Segments 1, 4, 7 and so on carry the second colour on their upper side. The belly band
        // below u.y -0.35 is tested first, so it wins over the stripe.
        const bool stripe = i % 3 == 1;
        s.paint = [=](Vec3 u) { return u.y < -0.35f ? belly : stripe && u.y > -0.2f ? second : main; };
        out.push_back(s);
    }

    // One neck and head, or several fanning out from the front of the body.
    for (int k = 0; k < heads; ++k) {
        // Heads fan out evenly around 0. For 3 heads, a is -0.633, 0 and 0.633, that is (k -
        // 1)*1.9/3.
        const float a = heads == 1 ? 0 : (k - (heads - 1) / 2.0f) * 1.9f / heads;
        Vec3 neck = last;
        // With several heads, each neck is five balls from the body's front to a point about 9
        // units out along its fan angle. A single head sits straight on the front ball.
        if (heads > 1) {
            const Vec3 end = last + Vec3{std::sin(a) * 9, 7 + 2.5f * std::cos(a * 2), std::cos(a) * 2};
            for (int j = 1; j <= 5; ++j) {
                const float f = j / 5.0f;
                neck =
                    mix(last, end, f) + Vec3{0, std::sin(f * kPi) * 1.5f + 0.4f * pose.swing * f * (k % 2 ? 1 : -1), 0};
                // The neck thins from 0.8 to 0.55 of the front radius.
                const float r = lastRadius * (0.8f - 0.25f * f);
                Solid s = ball(neck, {r, r, r}, main, kBody);
                s.paint = [=](Vec3 u) { return u.z > 0.4f ? belly : main; };
                out.push_back(s);
            }
        }
        // Heads on a fan use 0.9 of the front radius. A single head uses at least 0.9 girth,
        // enlarged by 1.1.
        const float g = heads > 1 ? lastRadius * 0.9f : std::max(lastRadius, girth * 0.9f) * 1.1f;
        // Each head turns 60% as far as its neck's fan angle, plus half the pose's turn. An open
        // jaw tips the head up (-0.15), a closed one down (0.1).
        const Axes turn = turnAxes(a * 0.6f + pose.turn * 0.5f).within(pitchAxes(jaw ? -0.15f : 0.1f));
        Solid head = ball(neck + Vec3{0, g * 0.3f, g * 0.9f}, {g * 1.0f, g * 0.72f, g * 1.4f}, main, kHeadPart, turn);
        head.paint = [=](Vec3 u) { return u.y < -0.45f ? belly : main; };
        out.push_back(head);
        addEyes(out, head, 0.55f, 0.32f, g * 0.34f, eyes, true, kHeadPart);
        if (horns) {
            for (float side : {-1.0f, 1.0f}) {
                out.push_back(cone(surfacePoint(head, side * 0.7f, 0.45f, -0.3f),
                                   turn.out(normalize(Vec3{side * 0.4f, 1, -0.8f})), g * 1.3f, g * 0.3f, hornColour,
                                   kHeadPart));
            }
        }
        if (jaw) {
            // The lower jaw hangs open under the head, red inside.
            Solid lower = ball(head.centre + turn.out({0, -g * 0.75f, g * 0.35f}), {g * 0.85f, g * 0.35f, g * 1.2f},
                               main, kExtra, turnAxes(a * 0.6f + pose.turn * 0.5f).within(pitchAxes(0.35f)));
            // The jaw's upper side, above u.y 0.3, is the red mouth inside.
            lower.paint = [=](Vec3 u) { return u.y > 0.3f ? Rgba{0.75f, 0.2f, 0.25f, 1} : belly; };
            out.push_back(lower);
            for (float side : {-1.0f, 1.0f}) {
                // Two fangs hang down from the front of the upper head.
                out.push_back(cone(surfacePoint(head, side * 0.35f, -0.55f, -0.2f), turn.out({0, -1, 0.2f}), g * 0.5f,
                                   g * 0.14f, {1, 1, 0.95f, 1}, kHeadPart));
            }
        } else {
            const Vec3 tip = surfacePoint(head, 0, -0.3f, 0);
            // The tongue's reach grows with pose.step(), so it flicks between frames.
            const Vec3 fork = tip + turn.out({0, -0.4f, g * (0.8f + 0.4f * pose.step())});
            const Rgba tongue = t.colour("tongue", {0.85f, 0.15f, 0.2f, 1});
            out.push_back(limb(tip, fork, 0.35f, tongue, kExtra));
            for (float side : {-1.0f, 1.0f}) {
                out.push_back(limb(fork, fork + turn.out({side * 0.5f, -0.2f, 0.8f}), 0.3f, tongue, kExtra));
            }
        }
    }
    // The shadow follows the length alone, not the girth or coiling.
    model.shadow = length * 0.42f;
}

// Builds a four-legged animal: a trunk and chest, four legs, a head on a neck limb with snout,
// eyes and ears, then optional sickles, antlers, horns, tails, flames, a burning wheel, lightning
// and wind rings. Everything on the body is lifted together by bob.
void buildBeast(Model& model, const Traits& t, const Pose& pose) {
    Solids& out = model.solids;
    const Rgba main = t.colour("main"), belly = t.colour("belly", lighten(main, 0.45f));
    const Rgba second = t.colour("second", darker(main, 0.6f)), eyes = t.colour("eyes", {0.2f, 0.12f, 0.1f, 1});
    const Rgba nose = t.colour("nose", {0.18f, 0.12f, 0.12f, 1});
    const float body = t.number("body", 8), girth = t.number("girth", 4.6f), legs = t.number("legs", 6);
    const float headSize = t.number("head", 4.4f), snout = t.number("snout", 2.6f), neck = t.number("neck", 2.5f);
    const std::string marks = t.word("marks", {"none", "stripes", "spots", "saddle"});
    // Puts the trunk centre so the hips sit legs + 0.55 girth high. With defaults legs 6 and girth
    // 4.6, bodyY is 9.45.
    const float bodyY = legs + girth * 0.75f;
    // The body dips by half a unit per unit of pose.step().
    const float bob = -0.5f * pose.step();

    Solid trunk = ball({0, bodyY + bob, 0}, {girth * 0.92f, girth * 0.85f, body}, main, kBody);
    trunk.paint = [=](Vec3 u) {
        // The belly test comes first, so marks never cover the underside.
        if (u.y < -0.45f) {
            return belly;
        }
        // Stripes come from a sine across the body's length, slanted by |u.x| so they wrap round
        // the sides.
        if (marks == "stripes" && u.y > -0.4f && std::sin(u.z * 11 + std::abs(u.x) * 2) > 0.45f) {
            return second;
        }
        // Spots use a product of two sines, which gives scattered pale patches on the upper body.
        if (marks == "spots" && u.y > -0.2f && std::sin(u.z * 13) * std::sin(u.x * 9 + u.y * 5) > 0.45f) {
            return belly;
        }
        if (marks == "saddle" && u.y > 0.35f) {
            return second;
        }
        return main;
    };
    out.push_back(trunk);
    // A second ball at 0.55 of body length fills out the chest.
    out.push_back(
        ball({0, bodyY + bob + girth * 0.1f, body * 0.55f}, {girth * 0.95f, girth * 0.95f, girth * 0.9f}, main, kBody));

    // Legs in diagonal pairs, swinging from hip and shoulder.
    const Rgba paw = t.colour("paws", darker(main, 0.7f));
    const float legWidth = t.number("legwidth", girth * 0.36f);
    for (int k = 0; k < 4; ++k) {
        // k = 0 is front left, 1 front right, 2 rear left, 3 rear right. Because a uses sx*sz,
        // front left and rear right swing together, and the other diagonal swings the opposite
        // way.
        const float sx = k % 2 == 0 ? -1.0f : 1.0f, sz = k < 2 ? 1.0f : -1.0f;
        const float a = 0.42f * pose.swing * sx * sz;
        const Vec3 hip{sx * girth * 0.55f, bodyY + bob - girth * 0.2f, sz * body * 0.62f};
        // The foot stays at the hip's x, a little off the ground, and moves forward or back by
        // legs*sin(a).
        const Vec3 foot{hip.x, legWidth * 0.7f, hip.z + legs * std::sin(a)};
        // kLegA + k tags the legs kLegA to kLegD.
        out.push_back(limb(hip, foot, legWidth, main, kLegA + k));
        out.push_back(ball(foot + Vec3{0, 0, legWidth * 0.4f}, {legWidth * 1.05f, legWidth * 0.75f, legWidth * 1.35f},
                           paw, kLegA + k));
        // Sickles go only on the front legs (sz > 0), set forward and pitched by 0.9.
        if (t.flag("sickles") && sz > 0) {
            // A weasel's sickles: blades curving forward from the forelegs.
            Solid blade = shiny(ball(foot + Vec3{sx * 0.8f, 3.2f, 2.4f}, {0.5f, 3.4f, 1.5f}, {0.85f, 0.88f, 0.95f, 1},
                                     kExtra, pitchAxes(0.9f)),
                                0.9f);
            // keep drops the rear part of the blade ball, leaving a curved edge.
            blade.keep = [](Vec3 u) { return u.z > -0.1f; };
            out.push_back(blade);
        }
    }

    // Head on a short neck, its snout, nose, eyes and ears.
    const Axes turn = headTurn(pose);
    // The head sits forward of the trunk's end and above it by girth*0.7 plus the neck trait.
    const Vec3 headAt{0, bodyY + bob + girth * 0.7f + neck, body + headSize * 0.35f};
    // The neck limb runs from high on the chest to the head's centre, so a longer neck stretches
    // it.
    out.push_back(limb({0, bodyY + bob + girth * 0.3f, body * 0.75f}, headAt, girth * 0.55f, main, kBody));
    Solid head = ball(headAt, {headSize, headSize * 0.92f, headSize}, main, kHeadPart, turn);
    const Rgba face = t.colour("face", main);
    head.paint = [=](Vec3 u) { return u.z > 0.45f && u.y < 0.3f ? face : main; };
    out.push_back(head);
    // A snout of 0 skips both muzzle and nose.
    if (snout > 0) {
        const float droop = t.number("droop", 0);
        Solid muzzle =
            ball(head.centre + turn.out({0, -headSize * 0.3f - droop * 0.5f, headSize * 0.7f + snout * 0.55f}),
                 {headSize * 0.5f, headSize * 0.42f, snout}, t.colour("muzzle", belly), kHeadPart,
                 pitchAxes(droop * 0.12f).within(turn));
        out.push_back(muzzle);
        out.push_back(ball(surfacePoint(muzzle, 0, 0.2f, -0.3f), {headSize * 0.22f, headSize * 0.18f, headSize * 0.16f},
                           nose, kHeadPart, turn));
    }
    addEyes(out, head, 0.5f, 0.2f, headSize * 0.26f, eyes, t.flag("whites"), kHeadPart);
    addEars(out, head, t.word("ears", {"pointy", "round", "long", "none"}), main, t.colour("hollow", belly),
            headSize * 0.9f);
    if (t.has("antlers")) {
        const Rgba horn = t.colour("antlers");
        const float span = t.number("antlerspan", 1);
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 base = surfacePoint(head, side * 0.4f, 0.8f, -0.3f);
            // antlerspan scales the whole beam and tine offsets. Two tines branch at 45% and 80%
            // along each beam.
            const Vec3 top = base + turn.out(Vec3{side * 3.5f, 6.5f, -1.0f} * span);
            out.push_back(limb(base, top, 0.55f, horn, kExtra));
            for (float f : {0.45f, 0.8f}) {
                const Vec3 at = mix(base, top, f);
                out.push_back(limb(at, at + turn.out(Vec3{side * 1.8f, 2.4f, 1.2f} * span), 0.45f, horn, kExtra));
            }
        }
    }
    if (t.has("horns")) {
        for (float side : {-1.0f, 1.0f}) {
            out.push_back(cone(surfacePoint(head, side * 0.45f, 0.75f, -0.3f), turn.out({side * 0.3f, 1, -0.3f}),
                               headSize * 0.9f, headSize * 0.22f, t.colour("horns"), kExtra));
        }
    }

    // The tail or tails, from the rump; bushy ones end in a paler tip.
    const std::string tail = t.word("tail", {"bushy", "thin", "snake", "none"});
    // At least one tail is built, and the loop stops at once when the tail word is "none".
    const int tails = std::max(1, t.count("tails", 1));
    const Rgba tip = t.colour("tailtip", main);
    for (int k = 0; k < tails && tail != "none"; ++k) {
        // Tails fan evenly. For 3 tails, spread is -1.1, 0 and 1.1.
        const float spread = tails == 1 ? 0 : (k - (tails - 1) / 2.0f) / (tails - 1) * 2.2f;
        const Vec3 root{0, bodyY + bob + girth * 0.3f, -body * 0.9f};
        const float sway = 0.25f * pose.swing;
        if (tail == "bushy") {
            const float len = t.number("taillength", 7);
            for (int j = 0; j < 4; ++j) {
                const float f = (j + 1) / 4.0f;
                const float r = girth * (0.35f + 0.45f * std::sin(f * kPi * 0.85f));
                const Vec3 at =
                    root + Vec3{std::sin(spread + sway) * len * f, len * 0.75f * f * (1 - 0.25f * std::abs(spread)),
                                -std::cos(spread) * len * 0.6f * f};
                // Only the last of the four balls takes the tail-tip colour.
                out.push_back(ball(at, {r, r, r * 1.1f}, j == 3 ? tip : main, kTail));
            }
        } else if (tail == "thin") {
            const Vec3 end = root + Vec3{sway * 4, 4.5f, -4.5f};
            out.push_back(limb(root, end, girth * 0.16f, main, kTail));
            out.push_back(ball(end, {girth * 0.3f, girth * 0.3f, girth * 0.3f}, tip, kTail));
        } else {
            // A snake for a tail, with a head of its own.
            Vec3 at = root;
            for (int j = 0; j < 5; ++j) {
                // A snake tail climbs 1.2 up and 1.6 back per ball over five balls, wriggling
                // sideways with the swing.
                at = at + Vec3{std::sin(j * 1.3f + pose.swing) * 1.2f, 1.2f, -1.6f};
                out.push_back(ball(at, {1.1f, 1.1f, 1.1f}, tip, kTail));
            }
            // The small head is pitched upward and given red eyes, and stays tagged as tail.
            Solid snakeHead = ball(at + Vec3{0, 1.2f, 0.4f}, {1.3f, 1.0f, 1.8f}, tip, kTail, pitchAxes(-0.6f));
            out.push_back(snakeHead);
            addEyes(out, snakeHead, 0.6f, 0.3f, 0.45f, {0.9f, 0.2f, 0.1f, 1}, false, kTail);
        }
    }

    // Fire along the back, and a burning wheel beside it.
    const int flames = t.count("flames", 0);
    const Rgba fire = t.colour("fire", {1, 0.45f, 0.15f, 1}), core = t.colour("core", {1, 0.9f, 0.4f, 1});
    for (int k = 0; k < flames; ++k) {
        // Flames spread from -0.5 to 0.5 of the scale body*1.4. Three flames land at z -0.7 body,
        // 0 and 0.7 body, and a single flame sits at the middle.
        const float f = flames == 1 ? 0 : k / float(flames - 1) - 0.5f;
        // sin(k*2.4) jitters each flame sideways over the back, and k*1.9 offsets each flame's
        // phase.
        addFlame(out, {std::sin(k * 2.4f) * girth * 0.4f, bodyY + bob + girth * 0.55f, f * body * 1.4f}, 1.6f, fire,
                 core, pose, k * 1.9f, kExtra2);
    }
    if (t.flag("wheel")) {
        // The hub sits beside the body on the +x side, a little behind the middle.
        const Vec3 hub{girth + 2.2f, 5.6f, -body * 0.3f};
        Solid wheel =
            tube(hub, {5.2f, 0.9f, 5.2f}, 1, t.colour("wood", {0.45f, 0.28f, 0.16f, 1}), kExtra, rollAxes(kPi / 2));
        wheel.capped = true;
        // Turning the spokes by pose.column makes the wheel roll between poses.
        const float roll = 0.5f * pose.column;
        wheel.paint = [=](Vec3 u) {
            const float r = std::hypot(u.x, u.z), a = std::atan2(u.z, u.x) + roll;
            // |sin(3a)| is small near multiples of π/3, which gives six spokes inside r 0.8.
            const bool spoke = std::abs(std::sin(a * 3)) < 0.2f && r < 0.8f;
            // The rim past r 0.78 and the hub under r 0.2 share the dark wood with the spokes.
            return r > 0.78f || r < 0.2f || spoke ? Rgba{0.3f, 0.18f, 0.12f, 1} : Rgba{0.6f, 0.4f, 0.22f, 1};
        };
        out.push_back(wheel);
        for (int k = 0; k < 4; ++k) {
            // Four flames ride the rim at quarter turns, offset by 0.8 radians.
            const float a = k * kPi / 2 + 0.8f;
            addFlame(out, hub + Vec3{1.2f, 5.2f * std::sin(a) - 1, 5.2f * std::cos(a)}, 1.3f, fire, core, pose,
                     k * 2.3f, kExtra2);
        }
    }
    // Lightning crackling over the back.
    if (t.has("bolts")) {
        const Rgba bolt = t.colour("bolts");
        for (int k = 0; k < 2; ++k) {
            const float sx = k == 0 ? -1.0f : 1.0f;
            // One zigzag bolt on each side, starting above the back and shifted forward or back by
            // the swing.
            Vec3 at{sx * (girth + 2.5f), bodyY + girth + 6, -body * 0.2f + pose.swing * sx * 1.5f};
            for (int j = 0; j < 3; ++j) {
                // Each step drops 2.6 and alternates its x direction, three steps per bolt.
                const Vec3 next = at + Vec3{sx * (j % 2 == 0 ? 1.2f : -1.2f), -2.6f, 0.4f};
                out.push_back(glowing(limb(at, next, 0.45f, bolt, kExtra2)));
                at = next;
            }
        }
    }
    // Rings of wind round the body: a whirlwind.
    if (t.has("whirl")) {
        const Rgba wind = t.colour("whirl");
        for (int k = 0; k < 4; ++k) {
            // Four flat rings widen by 1.6 and rise 4.2 apart from near the ground.
            const float r = girth + 3 + k * 1.6f;
            Solid ring = ball({0, 2.5f + k * 4.2f, 0}, {r, 0.5f, r}, wind, kExtra2,
                              rollAxes(0.15f * std::sin(k * 2.0f + pose.column)));
            const float gap = k * 1.7f + pose.column * 1.1f;
            // Keeps only the outer band past 0.88 and cuts a gap about a third of the way round,
            // where the sine falls below -0.5. Each ring's gap is placed differently and moves
            // with pose.column.
            ring.keep = [gap](Vec3 u) {
                return std::hypot(u.x, u.z) > 0.88f && std::sin(std::atan2(u.x, u.z) + gap) > -0.5f;
            };
            out.push_back(ring);
        }
    }
    // The shadow takes the larger of the body's width and length measures.
    model.shadow = std::max(girth * 1.4f, body * 0.9f);
}

// Builds an upright animal: a round torso with an optional shell and coat, two stubby legs and
// arms, a head with ears and a beak or muzzle, then optional hair, a dish, a hat, something held
// in one hand and a bushy tail.
void buildCritter(Model& model, const Traits& t, const Pose& pose) {
    Solids& out = model.solids;
    const Rgba main = t.colour("main"), belly = t.colour("belly", lighten(main, 0.5f));
    const Rgba second = t.colour("second", darker(main, 0.6f)), eyes = t.colour("eyes", {0.15f, 0.1f, 0.1f, 1});
    const float girth = t.number("girth", 7), legs = t.number("legs", 3.5f), headSize = t.number("head", 6.2f);
    const float lift = -0.6f * pose.step();
    // The torso stands on the legs, and the whole upper body drops with the step.
    const float bodyY = legs + girth + lift;

    // A round body with a paler belly; a shell on the back if it has one.
    Solid torso = ball({0, bodyY, 0}, {girth, girth * 1.05f, girth * 0.88f}, main, kBody);
    torso.paint = [=](Vec3 u) { return u.z > 0.35f && u.y < 0.55f ? belly : main; };
    out.push_back(torso);
    if (t.has("shell")) {
        const Rgba shell = t.colour("shell");
        Solid s = ball({0, bodyY + 0.5f, -girth * 0.55f}, {girth * 0.95f, girth * 1.0f, girth * 0.6f}, shell, kExtra);
        // The shell keeps only its back part (u.z < 0.1) and is drawn with a sine-checked pattern.
        s.keep = [](Vec3 u) { return u.z < 0.1f; };
        s.paint = [=](Vec3 u) { return std::sin(u.x * 7) * std::sin(u.y * 7) > 0.55f ? darker(shell, 0.7f) : shell; };
        out.push_back(s);
    }
    if (t.has("clothes")) {
        // A short coat over the shoulders, open at the front.
        const Rgba coat = t.colour("clothes");
        Solid c = ball({0, bodyY + 0.6f, -0.2f}, {girth * 1.06f, girth * 0.95f, girth * 0.95f}, coat, kExtra);
        // The coat covers the body above u.y -0.35, minus a narrow front opening where u.z > 0.5
        // and |u.x| < 0.35.
        c.keep = [](Vec3 u) { return u.y > -0.35f && !(u.z > 0.5f && std::abs(u.x) < 0.35f); };
        const Rgba trim = t.colour("clothestrim", darker(coat, 0.6f));
        c.paint = [=](Vec3 u) { return u.y < -0.2f ? trim : coat; };
        out.push_back(c);
    }

    // Stubby legs and arms swinging against them.
    for (int side = 0; side < 2; ++side) {
        // Legs swing with +swing*sx and arms with -swing*sx, so each arm moves against the leg on
        // its side.
        const float sx = side == 0 ? -1.0f : 1.0f, a = 0.5f * pose.swing * sx;
        const Vec3 hip{sx * girth * 0.45f, legs + lift + 1, 0};
        const Vec3 foot{hip.x, 1.2f, legs * std::sin(a) + 0.5f};
        out.push_back(limb(hip, foot, 1.7f, main, kLegA + side));
        out.push_back(
            ball(foot + Vec3{0, -0.2f, 0.8f}, {1.9f, 1.3f, 2.5f}, t.colour("feet", darker(main, 0.75f)), kLegA + side));
        const Vec3 shoulder{sx * girth * 0.85f, bodyY + girth * 0.45f, 0};
        const Vec3 hand = shoulder + Vec3{sx * 2.0f, -girth * 0.7f, -2.2f * pose.swing * sx + 1.0f};
        out.push_back(limb(shoulder, hand, 1.5f, main, kWingA + side));
        out.push_back(ball(hand, {1.6f, 1.6f, 1.6f}, t.colour("hands", main), kWingA + side));
    }
    // Repeats the hand position of the sx = -1 side from the loop, so held items line up with that
    // hand. Both must change together.
    const Vec3 hand{-girth * 0.85f - 2.0f, bodyY - girth * 0.25f, -2.2f * pose.swing * -1 + 1.0f};

    // The head: face, ears, muzzle or beak, and what sits on top.
    const Axes turn = headTurn(pose, 0.8f);
    Solid head = ball({0, bodyY + girth * 0.9f + headSize * 0.6f, 0.8f}, {headSize, headSize * 0.92f, headSize * 0.9f},
                      main, kHeadPart, turn);
    const Rgba face = t.colour("face", main);
    const bool mask = t.has("mask");
    const Rgba maskColour = t.colour("mask", second);
    head.paint = [=](Vec3 u) {
        // The mask is two patches around longitude ±0.45 near latitude 0.08, tested before the
        // face colour.
        const float lon = longitude(u), lat = latitude(u);
        if (mask && std::abs(std::abs(lon) - 0.45f) < 0.28f && std::abs(lat - 0.08f) < 0.2f) {
            return maskColour;
        }
        // The face covers the front within 1 radian of longitude and below latitude 0.35.
        return std::abs(lon) < 1.0f && lat < 0.35f ? face : main;
    };
    out.push_back(head);
    addEyes(out, head, 0.42f, 0.1f, headSize * 0.2f, eyes, t.flag("whites"), kHeadPart);
    addEars(out, head, t.word("ears", {"round", "pointy", "none"}), main, t.colour("hollow", belly), headSize * 0.55f);
    if (t.has("beak")) {
        // A beak replaces the muzzle and nose altogether.
        Solid beak = ball(surfacePoint(head, 0, -0.3f, -headSize * 0.15f),
                          {headSize * 0.45f, headSize * 0.28f, headSize * 0.5f}, t.colour("beak"), kHeadPart, turn);
        out.push_back(beak);
    } else {
        // A longer snout both pushes the muzzle out and lengthens it by snout*0.4.
        const float snout = t.number("snout", 1.6f);
        Solid muzzle =
            ball(surfacePoint(head, 0, -0.3f, -headSize * 0.2f + snout * 0.4f),
                 {headSize * 0.4f, headSize * 0.3f, headSize * 0.25f + snout * 0.4f}, belly, kHeadPart, turn);
        out.push_back(muzzle);
        out.push_back(ball(surfacePoint(muzzle, 0, 0.3f, -0.2f), {headSize * 0.16f, headSize * 0.12f, headSize * 0.12f},
                           t.colour("nose", {0.15f, 0.1f, 0.1f, 1}), kHeadPart, turn));
    }
    if (t.has("hair")) {
        // A shaggy fringe round the crown.
        const Rgba hair = t.colour("hair");
        for (int k = 0; k < 9; ++k) {
            // lon spreads from -2.2 to 2.2. Adding kPi moves each fringe tuft to the back of the
            // head. The second ball puts a crown tuft at half that longitude, higher up.
            const float lon = (k - 4) * 0.55f;
            out.push_back(ball(surfacePoint(head, lon + kPi, 0.25f + 0.1f * (k % 2), -0.4f), {2.0f, 2.6f, 2.0f}, hair,
                               kExtra, turn));
            if (std::abs(lon) < 2.5f) {
                out.push_back(
                    ball(surfacePoint(head, lon * 0.5f, 0.62f, -0.5f), {1.8f, 1.8f, 1.6f}, hair, kExtra, turn));
            }
        }
    }
    if (t.has("plate")) {
        // A kappa's dish: water on the crown.
        Solid dish = tube(surfacePoint(head, 0, kPi / 2, -0.6f), {headSize * 0.55f, 0.5f, headSize * 0.55f}, 1,
                          t.colour("plate"), kExtra2, turn);
        dish.capped = true;
        dish.shine = 0.6f;
        out.push_back(dish);
    }
    const std::string hat = t.word("hat", {"none", "leaf", "jingasa", "crown", "helmet"});
    const Rgba hatColour = t.colour("hatcolor", second);
    // The hats below all sit on this top point.
    const Vec3 crown = surfacePoint(head, 0, kPi / 2, 0);
    if (hat == "leaf") {
        Solid leaf =
            ball(crown + Vec3{0.5f, 0.3f, 0}, {3.2f, 0.4f, 1.8f}, hatColour, kExtra2, rollAxes(0.3f).within(turn));
        leaf.paint = [=](Vec3 u) { return std::abs(u.z) < 0.08f ? darker(hatColour, 0.7f) : hatColour; };
        out.push_back(leaf);
    } else if (hat == "jingasa" || hat == "helmet") {
        const bool flat = hat == "jingasa";
        // The jingasa is wider (1.3 of the head) and flatter, sitting a little higher. The helmet
        // is taller, narrower and sunk 1 unit lower.
        Solid h = tube(crown + Vec3{0, flat ? 0.2f : -1.0f, 0},
                       {headSize * (flat ? 1.3f : 1.0f), flat ? 1.2f : 2.6f, headSize * (flat ? 1.3f : 1.0f)},
                       flat ? 0.25f : 0.7f, hatColour, kExtra2, turn);
        h.capped = true;
        h.shine = 0.5f;
        out.push_back(h);
        if (!flat) {
            // Only the helmet gets two shiny horns, angled outward.
            for (float side : {-1.0f, 1.0f}) {
                out.push_back(shiny(cone(crown + turn.out({side * 1.5f, 1.2f, 1.2f}), turn.out({side * 0.9f, 1, 0.2f}),
                                         4, 0.6f, t.colour("trim", {0.95f, 0.8f, 0.3f, 1}), kExtra2),
                                    0.8f));
            }
        }
    } else if (hat == "crown") {
        Solid c = tube(crown + Vec3{0, 0.6f, 0}, {2.6f, 1.6f, 2.6f}, 1.25f, hatColour, kExtra2, turn);
        // |sin(2.5θ)| peaks five times round the ring, so the crown's top edge has five points.
        c.keep = [](Vec3 u) { return u.y < 0.3f + 0.7f * std::abs(std::sin(std::atan2(u.x, u.z) * 2.5f)); };
        c.shine = 0.8f;
        out.push_back(c);
    }

    // What it carries in its right hand.
    const std::string held = t.word("held", {"none", "bottle", "fan", "trident", "flag"});
    const Rgba heldColour = t.colour("heldcolor", {0.85f, 0.75f, 0.55f, 1});
    if (held == "bottle") {
        // The bottle is a body, a neck above it and a pale label on its front.
        out.push_back(ball(hand + Vec3{-0.6f, -1.5f, 0.8f}, {1.9f, 2.2f, 1.9f}, heldColour, kExtra));
        out.push_back(ball(hand + Vec3{-0.6f, 0.9f, 0.8f}, {0.9f, 1.4f, 0.9f}, heldColour, kExtra));
        out.push_back(ball(hand + Vec3{-0.6f, -1.3f, 1.9f}, {1.2f, 0.9f, 0.4f}, {0.95f, 0.95f, 0.9f, 1}, kExtra));
    } else if (held == "fan") {
        Solid fan = ball(hand + Vec3{-0.5f, 3.5f, 0.8f}, {2.8f, 3.4f, 0.4f}, heldColour, kExtra);
        fan.paint = [=](Vec3 u) {
            // The sine of the angle about a point below the fan's centre gives 12 dark ribs
            // radiating from the handle.
            return std::sin(std::atan2(u.x, u.y + 1) * 12) > 0.7f ? darker(heldColour, 0.8f) : heldColour;
        };
        out.push_back(fan);
        out.push_back(limb(hand, hand + Vec3{-0.3f, 1.5f, 0.6f}, 0.4f, {0.5f, 0.35f, 0.2f, 1}, kExtra));
    } else if (held == "trident" || held == "flag") {
        const Vec3 top = hand + Vec3{-0.5f, 14, 1};
        // One pole serves both the trident and the flag, running from 6 below the hand to 14 above
        // it.
        out.push_back(limb(hand + Vec3{0, -6, 0}, top, 0.45f, {0.5f, 0.35f, 0.2f, 1}, kExtra));
        if (held == "trident") {
            for (float dx : {-1.4f, 0.0f, 1.4f}) {
                out.push_back(shiny(cone(top + Vec3{dx, -0.5f, 0}, {0, 1, 0}, 3, 0.4f, heldColour, kExtra), 0.8f));
            }
            out.push_back(shiny(box(top, {1.6f, 0.3f, 0.3f}, heldColour, kExtra), 0.8f));
        } else {
            Solid flag =
                box(top + Vec3{-0.3f, -3.4f, -2.8f - 0.3f * pose.swing}, {0.2f, 3.4f, 2.6f}, heldColour, kExtra);
            flag.paint = [=](Vec3 u) {
                // The flag shows a red disc within 0.45 of its centre.
                return std::hypot(u.y, u.z) < 0.45f ? Rgba{0.85f, 0.15f, 0.15f, 1} : heldColour;
            };
            out.push_back(flag);
        }
    }

    const std::string tail = t.word("tail", {"none", "bushy"});
    if (tail == "bushy") {
        // Three tail balls grow and trail back and up, alternating main and second colour, and
        // sway more toward the tip.
        for (int j = 0; j < 3; ++j) {
            const float r = 2.0f + 0.5f * j;
            out.push_back(ball({0.3f * pose.swing * j, 3.0f + 0.6f * j, -girth * 0.9f - 1.6f * j}, {r, r, r * 1.1f},
                               j % 2 == 0 ? main : second, kTail));
        }
    }
    model.shadow = girth * 1.1f;
}

void buildBird(Model& model, const Traits& t, const Pose& pose) {
    Solids& out = model.solids;
    const Rgba main = t.colour("main"), belly = t.colour("belly", lighten(main, 0.3f));
    const Rgba wing = t.colour("second", darker(main, 0.8f)), beakColour = t.colour("beak", {0.95f, 0.75f, 0.2f, 1});
    const Rgba eyes = t.colour("eyes", {0.1f, 0.08f, 0.08f, 1}), legColour = t.colour("legcolor", beakColour);
    const float girth = t.number("girth", 5), legs = t.number("legs", 4.5f), headSize = t.number("head", 3.4f);
    // When hover is positive, the bird floats at that height and bobs by 1.2*swing. Hover 3 with
    // swing 1 gives 4.2. Otherwise hover is 0 and the body dips with the step instead.
    const float hover = t.number("hover", 0) + (t.number("hover", 0) > 0 ? 1.2f * pose.swing : 0);
    const float bodyY = legs + girth * 0.8f + hover - (hover > 0 ? 0 : 0.5f * pose.step());

    Solid torso = ball({0, bodyY, 0}, {girth * 0.85f, girth * 0.85f, girth * 1.2f}, main, kBody, pitchAxes(-0.25f));
    torso.paint = [=](Vec3 u) { return u.z > 0.3f && u.y < 0.4f ? belly : main; };
    out.push_back(torso);

    // Legs: two, or three for the sun's crow; tucked up in flight.
    const int legCount = t.count("legcount", 2);
    for (int k = 0; k < legCount; ++k) {
        // Legs are spaced 1.6 apart around the middle. Three legs sit at -1.6, 0 and 1.6, and tags
        // alternate kLegA and kLegB by k % 2.
        const float sx = legCount == 1 ? 0 : (k - (legCount - 1) / 2.0f) * 1.6f;
        // In flight, every leg takes the same 0.5 angle and the feet hang just below the body
        // rather than reaching the ground.
        const float a = hover > 0 ? 0.5f : 0.4f * pose.swing * (k % 2 == 0 ? 1 : -1);
        const Vec3 hip{sx, bodyY - girth * 0.5f, 0.3f};
        const Vec3 foot{sx, hover > 0 ? bodyY - girth - 2 : 0.5f, 0.3f + legs * std::sin(a)};
        out.push_back(limb(hip, foot, 0.55f, legColour, kLegA + k % 2));
        for (float toe : {-0.5f, 0.0f, 0.5f}) {
            out.push_back(limb(foot, foot + Vec3{toe * 1.8f, -0.1f, 1.6f}, 0.4f, legColour, kLegA + k % 2));
        }
    }

    // Wings at the sides, raised in one frame and lowered in the other.
    const float flap = t.number("flap", 0.5f);
    for (int side = 0; side < 2; ++side) {
        const float sx = side == 0 ? -1.0f : 1.0f;
        // A positive swing raises the wing by up to 1.1*flap, and a negative one lowers it by at
        // most 0.2*flap. With flap 0.5, that is 0.55 up and 0.1 down.
        const float raise =
            flap * (0.2f + 0.9f * std::max(0.0f, pose.swing)) - flap * 0.4f * std::max(0.0f, -pose.swing);
        const Axes axes = rollAxes(sx * (0.25f + raise)).within(pitchAxes(-0.3f));
        Solid w =
            ball({sx * (girth * 0.75f), bodyY + 0.6f, -0.6f},
                 {girth * 0.95f * (0.6f + flap * 0.6f), girth * 0.3f + 0.8f, girth * 1.1f}, wing, kWingA + side, axes);
        // The centre is reset after the ball is made, sliding the wing outward along its own
        // rolled axes by girth*0.45*flap.
        w.centre = Vec3{sx * girth * 0.7f, bodyY + 0.5f, -0.5f} + axes.out({sx * girth * 0.45f * flap, 0, 0});
        const Rgba tipColour = t.colour("wingtip", darker(wing, 0.75f));
        // The outer half and the rear of each wing take the tip colour.
        w.paint = [=](Vec3 u) { return u.x * sx > 0.5f || u.z < -0.6f ? tipColour : wing; };
        out.push_back(w);
    }

    // Tail feathers.
    const std::string tail = t.word("tail", {"fan", "long", "plumes"});
    const Rgba tailColour = t.colour("tailcolor", wing);
    // Any tail word other than fan or long gets the plumes' five feathers.
    const int feathers = tail == "fan" ? 3 : tail == "long" ? 2 : 5;
    for (int k = 0; k < feathers; ++k) {
        // Plumes fan 0.45 apart and the others 0.35 apart. Five plumes span -0.9 to 0.9.
        const float a = feathers == 1 ? 0 : (k - (feathers - 1) / 2.0f) * (tail == "plumes" ? 0.45f : 0.35f);
        // Plume length is 8 + 2.5cos(2a): 10.5 for the middle feather and about 7.4 for the outer
        // pair.
        const float len = tail == "fan" ? 4.5f : tail == "long" ? 10 : 8 + 2.5f * std::cos(a * 2);
        const Vec3 root{0, bodyY + 0.8f, -girth * 0.9f};
        const Vec3 dir = normalize({std::sin(a), tail == "plumes" ? 0.2f : 0.55f, -1});
        const Vec3 end = root + dir * len + Vec3{0.4f * pose.swing, tail == "plumes" ? -1.5f : 0, 0};
        Solid f =
            limb(root, end, tail == "plumes" ? 1.1f : 1.3f, k % 2 == 0 ? tailColour : darker(tailColour, 0.85f), kTail);
        // Widening x and thinning z after the limb is made turns each round limb into a flat
        // feather.
        f.size.x *= 1.5f, f.size.z *= 0.45f;
        out.push_back(f);
        if (tail == "plumes") {
            out.push_back(ball(end, {1.3f, 1.3f, 0.7f}, t.colour("accent", {0.95f, 0.8f, 0.3f, 1}), kTail));
        }
    }

    // Head, beak, eyes, comb and wattle, a crest.
    const Axes turn = headTurn(pose, 0.5f);
    // A face trait swaps the bird head for a human one, 1.25 times larger, with a hair cap, hair
    // at the back and lips, and no beak.
    const bool human = t.has("face");
    const float hs = human ? headSize * 1.25f : headSize;
    Solid head = ball({0, bodyY + girth * 0.85f + hs * 0.7f, girth * 0.85f}, {hs, hs, hs},
                      human ? t.colour("face") : main, kHeadPart, turn);
    out.push_back(head);
    if (human) {
        const Rgba hair = t.colour("haircolor", {0.12f, 0.1f, 0.12f, 1});
        Solid cap = ball(head.centre + turn.out({0, hs * 0.18f, -hs * 0.2f}), {hs * 1.08f, hs * 1.05f, hs * 1.05f},
                         hair, kExtra, turn);
        // The cap leaves the lower front open (u.z > 0.25 and u.y < 0.45) so the face shows.
        cap.keep = [](Vec3 u) { return !(u.z > 0.25f && u.y < 0.45f); };
        out.push_back(cap);
        out.push_back(ball(head.centre + turn.out({0, -hs * 0.7f, -hs * 1.3f}), {hs * 0.9f, hs * 1.3f, hs * 0.6f}, hair,
                           kExtra, turn));
        addEyes(out, head, 0.38f, 0.05f, hs * 0.2f, eyes, true, kHeadPart);
        out.push_back(ball(surfacePoint(head, 0, -0.45f, -0.2f), {hs * 0.2f, hs * 0.08f, 0.3f}, {0.75f, 0.25f, 0.3f, 1},
                           kHeadPart, turn));
    } else {
        addEyes(out, head, 0.75f, 0.2f, hs * 0.28f, eyes, t.flag("whites"), kHeadPart);
        // Beak length and width follow headSize, not the enlarged hs.
        const float beakLength = t.number("beaklength", headSize * 0.95f);
        out.push_back(cone(surfacePoint(head, 0, -0.05f, -0.5f), turn.out({0, -0.25f, 1}), beakLength, headSize * 0.42f,
                           beakColour, kExtra));
    }
    if (t.has("comb")) {
        const Rgba comb = t.colour("comb");
        for (int k = 0; k < 3; ++k) {
            // Three comb lobes step back over the crown, each pitched 0.4 more. The extra ball
            // below the beak is the wattle.
            out.push_back(ball(surfacePoint(head, 0, 1.2f - k * 0.45f, 0.2f), {0.6f, 1.4f, 0.9f}, comb, kExtra,
                               pitchAxes(-0.4f + k * 0.4f).within(turn)));
        }
        out.push_back(ball(surfacePoint(head, 0, -0.8f, 0.5f), {0.7f, 1.2f, 0.7f}, comb, kExtra, turn));
    }
    if (t.has("crest")) {
        const Rgba crest = t.colour("crest");
        for (int k = 0; k < 3; ++k) {
            // Crest feathers start further back and reach further back, and the middle one is the
            // tallest.
            const Vec3 base = surfacePoint(head, 0, 1.1f - 0.3f * k, -0.3f);
            out.push_back(
                limb(base, base + turn.out({(k - 1) * 0.8f, 3.2f - 0.5f * k, -1.8f - k * 0.6f}), 0.5f, crest, kExtra));
        }
    }
    if (t.flag("fire")) {
        // Fire breathed from the beak.
        const Vec3 mouth = surfacePoint(head, 0, -0.1f, headSize * 0.9f);
        addFlame(out, mouth + turn.out({0, -1.5f, 1.2f}), 1.3f, {1, 0.45f, 0.12f, 1}, {1, 0.9f, 0.4f, 1}, pose, 1.0f,
                 kExtra2);
    }
    if (t.has("sun")) {
        // A sun disc behind the back.
        Solid disc = glowing(tube({0, bodyY + girth + 3, -girth - 1.5f}, {5.0f, 0.3f, 5.0f}, 1, t.colour("sun"),
                                  kExtra2, pitchAxes(kPi / 2 - 0.3f)));
        disc.capped = true;
        out.push_back(disc);
    }
    // The shadow follows the girth alone.
    model.shadow = girth * 1.2f;
}

void buildToad(Model& model, const Traits& t, const Pose& pose) {
    Solids& out = model.solids;
    const Rgba main = t.colour("main"), belly = t.colour("belly", lighten(main, 0.5f));
    const Rgba warts = t.colour("second", darker(main, 0.75f)), eyes = t.colour("eyes", {0.95f, 0.75f, 0.2f, 1});
    const float girth = t.number("girth", 8.5f);
    // The hop lifts the body, thighs and front legs by different fractions, so the toad crouches
    // and stretches between poses.
    const float hop = 1.4f * pose.step();

    Solid body =
        ball({0, girth * 0.62f + hop, -0.5f}, {girth, girth * 0.62f, girth * 0.95f}, main, kBody, pitchAxes(-0.2f));
    body.paint = [=](Vec3 u) {
        const float lon = longitude(u), lat = latitude(u);
        // The mouth is a thin dark band on the front, following a curve 0.08cos(2·lon) - 0.02 in
        // latitude, within 1.1 radians of the middle.
        if (u.z > 0.2f && std::abs(lat + 0.02f - 0.08f * std::cos(lon * 2)) < 0.06f && std::abs(lon) < 1.1f) {
            return Rgba{0.25f, 0.1f, 0.12f, 1}; // the wide mouth
        }
        // The belly covers the lower front below latitude -0.15, except the back part.
        return lat < -0.15f && u.z > -0.2f ? belly : main;
    };
    out.push_back(body);
    Rng rng = t.random("warts");
    // Fourteen warts, with longitude, latitude and size all drawn from the random source, are
    // placed on the upper body only, latitude 0.25 to 1.2.
    for (int k = 0; k < 14; ++k) {
        const float lon = float(rng.range(-2.8, 2.8)), lat = float(rng.range(0.25, 1.2));
        const float r = float(rng.range(0.45, 0.9));
        out.push_back(ball(surfacePoint(body, lon, lat, -0.15f), {r, r * 0.7f, r}, warts, kBody, body.axes));
    }
    const Axes turn = headTurn(pose, 0.4f);
    for (float side : {-1.0f, 1.0f}) {
        // Two eye bulges sit high on the front. Each carries an eyeball and a narrow, tall dark
        // pupil.
        const Vec3 at = surfacePoint(body, side * 0.42f, 0.55f, -0.8f);
        Solid bulge = ball(at, {2.1f, 2.0f, 2.0f}, main, kHeadPart, turn);
        out.push_back(bulge);
        out.push_back(ball(surfacePoint(bulge, 0.2f * side, 0.25f, -0.6f), {1.3f, 1.3f, 0.8f}, eyes, kHeadPart, turn));
        out.push_back(ball(surfacePoint(bulge, 0.2f * side, 0.25f, -0.1f), {0.35f, 1.0f, 0.4f},
                           {0.05f, 0.05f, 0.05f, 1}, kHeadPart, turn));
    }
    for (int side = 0; side < 2; ++side) {
        const float sx = side == 0 ? -1.0f : 1.0f;
        // The front legs reach down to hands on the ground, and the hands move forward with the
        // hop.
        const Vec3 shoulder{sx * girth * 0.55f, girth * 0.5f + hop, girth * 0.5f};
        const Vec3 hand{sx * girth * 0.7f, 0.7f, girth * 0.75f + hop * 0.8f};
        out.push_back(limb(shoulder, hand, 1.4f, main, kLegA + side));
        out.push_back(ball(hand, {1.8f, 0.7f, 1.8f}, main, kLegA + side));
        // The thighs are turned outward by -sx*0.3 and rise only half as much as the hop.
        Solid thigh = ball({sx * girth * 0.85f, girth * 0.35f + hop * 0.5f, -girth * 0.4f}, {2.4f, 2.2f, 3.6f}, main,
                           kLegC + side, turnAxes(-sx * 0.3f));
        out.push_back(thigh);
        // The hind feet lie flat on the ground and slide forward with the hop.
        out.push_back(ball({sx * girth * 0.95f, 0.6f, -girth * 0.1f + hop}, {1.9f, 0.7f, 2.6f}, belly, kLegC + side));
    }
    if (t.has("crown")) {
        const Vec3 top = surfacePoint(body, 0, 1.0f, -0.6f);
        Solid c = shiny(tube(top + Vec3{0, 1.2f, 0}, {2.4f, 1.6f, 2.4f}, 1.25f, t.colour("crown"), kExtra), 0.8f);
        // The same five-point zigzag edge as the critter's crown, here made shiny.
        c.keep = [](Vec3 u) { return u.y < 0.3f + 0.7f * std::abs(std::sin(std::atan2(u.x, u.z) * 2.5f)); };
        out.push_back(c);
    }
    if (t.has("scroll")) {
        // A scroll held in the mouth, the toad wizard's sign.
        Solid roll = tube(surfacePoint(body, 0, -0.05f, 0.5f), {0.9f, girth * 0.7f, 0.9f}, 1, t.colour("scroll"),
                          kExtra, rollAxes(kPi / 2).within(turn));
        roll.capped = true;
        out.push_back(roll);
    }
    model.shadow = girth * 1.1f;
}
