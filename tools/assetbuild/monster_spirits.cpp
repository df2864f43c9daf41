// Spirit body plans: a ball of fluff, a column of smoke, a legless ghost, a flame, a flying strip of
// cloth, a paper lantern. Most of them float, rising and sinking with the walking frames.
#include "monster_plans.h"

#include <algorithm>
#include <cmath>

namespace {

enum SpiritPart { kBody = 1, kHeadPart, kArmA, kArmB, kTail, kExtra, kExtra2 };

// Points spread evenly over a unit ball (a Fibonacci spiral).
Vec3 spherePoint(int k, int n) {
    // y steps down from just under 1 to just above -1 in equal slices (k=0, n=44 gives 1 - 1/44 ≈
    // 0.977), and r is the ring radius at that height; the max keeps rounding near the poles from
    // passing a negative value to sqrt. n must be above zero.
    const float y = 1 - 2 * (k + 0.5f) / n, r = std::sqrt(std::max(0.0f, 1 - y * y));
    // Each point turns a fixed angle further round the axis than the last, so successive points
    // never line up into visible stripes.
    const float a = k * 2.39996f;
    return {r * std::cos(a), y, r * std::sin(a)};
}

// A mouth painted on a surface: a dark crescent below the eyes.
bool smile(Vec3 u, float width, float lat, float thickness) {
    const float lon = longitude(u), la = latitude(u);
    // The band's centre rises with the square of longitude, so at lon = ±width it sits 0.12 above
    // lat and the crescent's corners turn up; only the front half (z > 0) is painted.
    return u.z > 0 && std::abs(lon) < width && std::abs(la - lat - 0.12f * (lon * lon) / (width * width)) < thickness;
}

} // namespace

void buildPuff(Model& model, const Traits& t, const Pose& pose) {
    Solids& out = model.solids;
    const Rgba main = t.colour("main"), tips = t.colour("second", lighten(main, 0.4f));
    const Rgba eyes = t.colour("eyes", {0.1f, 0.08f, 0.1f, 1});
    const float radius = t.number("radius", 6);
    const bool twin = t.flag("twin");
    // Lifts the centre by the radius so the bottom of the ball sits at the float height rather
    // than sinking through it.
    const float y = floatHeight(t, pose, 4) + radius;
    struct Ball {
        Vec3 at;
        float r;
        Rgba main, tips;
    };
    std::vector<Ball> balls;
    // Twins sit either side of the centre and bob in opposite directions with pose.swing; the
    // second is pushed slightly back and takes its own colour, defaulting to the main one.
    if (twin) {
        const Rgba other = t.colour("twincolor", main);
        balls.push_back({{-radius * 0.62f, y + 0.6f * pose.swing, 0}, radius * 0.85f, main, tips});
        balls.push_back({{radius * 0.62f, y - 0.6f * pose.swing, -0.5f}, radius * 0.8f, other, lighten(other, 0.4f)});
    } else {
        balls.push_back({{0, y, 0}, radius, main, tips});
    }
    Rng rng = t.random("fur");
    for (const Ball& b : balls) {
        // The core is slightly smaller than the ball radius, so the tufts placed at 0.8 of the
        // radius poke out past it.
        out.push_back(ball(b.at, {b.r * 0.85f, b.r * 0.85f, b.r * 0.85f}, b.main, kBody));
        // Tufts all over: the fluff that makes the silhouette ragged.
        constexpr int kTufts = 44;
        for (int k = 0; k < kTufts; ++k) {
            const Vec3 d = spherePoint(k, kTufts);
            // Tuft sizes are drawn from one generator for the whole model, so in a twin model the
            // second ball continues the sequence rather than repeating the first ball's sizes.
            const float r = b.r * float(rng.range(0.3, 0.42));
            // Sway scales with the point's height, so the top tufts lean one way, the bottom ones
            // the other, and those round the middle barely move.
            const float sway = 0.3f * pose.swing * d.y;
            out.push_back(
                ball(b.at + Vec3{d.x + sway, d.y, d.z} * (b.r * 0.8f), {r, r, r}, k % 3 == 0 ? b.tips : b.main, kBody));
        }
        // The face ball is never added to the output; it only serves as the turned surface that
        // addEyes and the cheek positions are measured on, and its keep test rejects every point.
        Solid face = ball(b.at, {b.r * 1.02f, b.r * 1.02f, b.r * 1.02f}, b.main, kBody, turnAxes(pose.turn * 0.6f));
        face.keep = [](Vec3) { return false; };
        addEyes(out, face, 0.32f, 0.08f, b.r * 0.14f, eyes, false, kHeadPart);
        if (t.has("cheeks")) {
            for (float side : {-1.0f, 1.0f}) {
                out.push_back(ball(surfacePoint(face, side * 0.6f, -0.15f, -0.2f), {b.r * 0.15f, b.r * 0.09f, 0.3f},
                                   t.colour("cheeks"), kHeadPart, face.axes));
            }
        }
    }
    // Twins spread wider, so their shadow is 1.4 radii against 0.9 for a single ball.
    model.shadow = radius * (twin ? 1.4f : 0.9f);
}

void buildSmoke(Model& model, const Traits& t, const Pose& pose) {
    Solids& out = model.solids;
    const Rgba main = t.colour("main"), second = t.colour("second", darker(main, 0.8f));
    const Rgba eyes = t.colour("eyes", {0.95f, 0.85f, 0.3f, 1});
    const float radius = t.number("radius", 5);
    const int puffs = t.count("puffs", 6);
    // Billows rising in a loose spiral, the biggest low down, swaying with the frames.
    Vec3 faceAt;
    float faceR = 0;
    for (int k = 0; k < puffs; ++k) {
        // f runs 0 to 1 from the lowest billow to the highest; max(1, …) keeps a single puff from
        // dividing by zero, giving it f = 0.
        const float f = k / float(std::max(1, puffs - 1));
        // With radius 5 and 6 puffs the billows shrink from 5.25 at the bottom to 2.5 at the top,
        // and the top one sits at 3.5 + 4 + 20 = 27.5 high.
        const float r = radius * (1.05f - 0.55f * f);
        const float a = k * 2.3f;
        // The sideways sway grows with f, so the base stays put while the top of the column leans
        // furthest.
        const Vec3 at{std::cos(a) * radius * 0.45f + pose.swing * f * 2.2f, 3.5f + radius * 0.8f + k * radius * 0.8f,
                      std::sin(a) * radius * 0.3f};
        out.push_back(ball(at, {r, r * 0.9f, r}, k % 2 == 0 ? main : second, kBody));
        // The face sits on the second billow from the bottom.
        if (k == 1) {
            faceAt = at, faceR = r;
        }
    }
    // Wisps trailing from the bottom.
    for (int k = 0; k < 3; ++k) {
        // Adding pose.column turns the three wisps round the base from one walking frame to the
        // next.
        const float a = k * 2.1f + pose.column;
        out.push_back(
            ball({std::cos(a) * radius * 0.8f, 1.6f, std::sin(a) * radius * 0.6f}, {1.6f, 1.1f, 1.6f}, second, kTail));
    }
    // The face ball is pushed forward by 0.3 of its radius so it stands out of the billow it sits
    // on.
    Solid face =
        ball(faceAt + Vec3{0, 0, faceR * 0.3f}, {faceR, faceR, faceR}, main, kHeadPart, turnAxes(pose.turn * 0.8f));
    face.paint = [=](Vec3 u) { return smile(u, 0.55f, -0.4f, 0.08f) ? Rgba{0.2f, 0.15f, 0.2f, 1} : main; };
    out.push_back(face);
    for (float side : {-1.0f, 1.0f}) {
        // Slanted, glaring eyes.
        out.push_back(glowing(ball(surfacePoint(face, side * 0.38f, 0.12f, -0.2f), {faceR * 0.2f, faceR * 0.1f, 0.4f},
                                   eyes, kHeadPart, rollAxes(side * 0.35f).within(face.axes))));
    }
    if (t.has("core")) {
        // Embers glowing in the heart of the smoke.
        const Rgba core = t.colour("core");
        // The embers sit below and in front of the face, low in the body of the smoke.
        addFlame(out, faceAt + Vec3{0, -faceR * 1.2f, faceR * 0.9f}, faceR * 0.32f, core, {1, 0.95f, 0.6f, 1}, pose,
                 0.5f, kExtra);
    }
    model.shadow = radius * 1.2f;
}

void buildGhost(Model& model, const Traits& t, const Pose& pose) {
    Solids& out = model.solids;
    const Rgba main = t.colour("main"), trim = t.colour("second", darker(main, 0.8f));
    const Rgba skin = t.colour("face", lighten(main, 0.3f)), eyes = t.colour("eyes", {0.1f, 0.08f, 0.12f, 1});
    const float y = floatHeight(t, pose, 3);
    const float girth = t.number("girth", 5.5f);

    // The tail the body tapers into, curling back and swaying.
    for (int k = 0; k < 6; ++k) {
        // f = 0 is the tip of the tail and f = 1 joins the body; the tip is 0.8 thick at y + 1 and
        // 4.5 behind, and the last piece reaches 0.8 + 0.75·girth at y + 8 with no sideways
        // offset.
        const float f = k / 5.0f;
        const float r = 0.8f + f * (girth * 0.75f);
        // Sideways sway is scaled by (1 - f), so the tip whips most and the root stays still; only
        // the tip takes the trim colour.
        out.push_back(ball({std::sin(f * 3 + pose.column) * 1.5f * (1 - f), y + 1 + f * 7, -4.5f * (1 - f) * (1 - f)},
                           {r, r, r}, k == 0 ? trim : main, kTail));
    }
    Solid body = ball({0, y + 11, 0}, {girth, 6.5f, girth * 0.85f}, main, kBody);
    body.paint = [=](Vec3 u) {
        // A robe crossed at the front.
        return u.z > 0 && std::abs(std::abs(u.x) - (0.9f - u.y) * 0.3f) < 0.07f && u.y > -0.3f ? trim : main;
    };
    out.push_back(body);
    if (t.flag("belly")) {
        // The swollen belly of a starving ghost, and its ribs.
        Solid b = ball({0, y + 9, girth * 0.45f}, {girth * 0.8f, 4.4f, girth * 0.7f}, skin, kBody);
        out.push_back(b);
    }

    // Arms held out in front, hands hanging limp.
    for (int side = 0; side < 2; ++side) {
        const float sx = side == 0 ? -1.0f : 1.0f;
        const Vec3 shoulder{sx * (girth - 0.5f), y + 15, 0.5f};
        // Wrists rise and fall in opposite directions with the swing, and the arms reach 6 forward
        // of the body.
        const Vec3 wrist{sx * (girth * 0.55f), y + 13.5f + 0.6f * pose.swing * sx, 6.0f};
        const float thin = t.number("arms", 1.3f);
        // side 0 and 1 give the arms the two consecutive part ids starting at kArmA.
        out.push_back(limb(shoulder, wrist, thin * 1.2f, main, kArmA + side));
        out.push_back(limb(wrist, wrist + Vec3{0, -2.2f, 0.8f}, thin, skin, kArmA + side));
    }

    // The head: face, hair, the triangle band of the dead, horns.
    const Axes turn = turnAxes(pose.turn * 0.7f);
    const float headR = t.number("head", 5.2f);
    Solid head =
        ball({0, y + 17.5f + headR * 0.7f, 0.8f}, {headR, headR * 1.05f, headR * 0.95f}, skin, kHeadPart, turn);
    const bool mouth = t.flag("mouth");
    // The mouth is a dark patch on the front below the centre, drawn only when the mouth flag is
    // set; everywhere else keeps the skin colour.
    head.paint = [=](Vec3 u) {
        const float lon = longitude(u), lat = latitude(u);
        if (mouth && std::abs(lon) < 0.28f && std::abs(lat + 0.42f) < 0.14f) {
            return Rgba{0.25f, 0.05f, 0.1f, 1};
        }
        return skin;
    };
    out.push_back(head);
    // Glaring eyes are glowing slits rolled outward on each side; otherwise addEyes draws ordinary
    // eyes, with whites only when that flag is set.
    if (t.flag("glareeyes")) {
        for (float side : {-1.0f, 1.0f}) {
            out.push_back(
                glowing(ball(surfacePoint(head, side * 0.38f, 0.0f, -0.2f), {headR * 0.2f, headR * 0.12f, 0.4f}, eyes,
                             kHeadPart, rollAxes(side * 0.3f).within(turn))));
        }
    } else {
        addEyes(out, head, 0.36f, 0.0f, headR * 0.18f, eyes, t.flag("whites"), kHeadPart);
    }
    if (t.has("hair")) {
        const Rgba hair = t.colour("hair");
        Solid cap = ball(head.centre + turn.out({0, headR * 0.12f, -headR * 0.15f}),
                         {headR * 1.1f, headR * 1.08f, headR * 1.08f}, hair, kExtra, turn);
        // The cap drops a window at the front, below 0.4 and within 0.75 of centre, so the face
        // shows through the hair.
        cap.keep = [](Vec3 u) { return !(u.z > 0.2f && u.y < 0.4f && std::abs(u.x) < 0.75f); };
        out.push_back(cap);
        // A second, tall and shallow ball hangs behind and below the head as long hair.
        out.push_back(ball(head.centre + turn.out({0, -headR * 0.9f, -headR * 0.7f}),
                           {headR * 1.1f, headR * 1.6f, headR * 0.6f}, hair, kExtra, turn));
    }
    if (t.has("band")) {
        out.push_back(cone(surfacePoint(head, 0, 0.55f, -0.2f) + turn.out({0, -1.2f, 0}), turn.out({0, 1, 0.2f}), 2.6f,
                           1.6f, t.colour("band"), kExtra2));
        // Flattens the band to 0.3 of its depth; out.back() must still be that cone, so nothing
        // may be pushed between the two lines.
        out.back().size.z *= 0.3f;
    }
    if (t.has("horns")) {
        for (float side : {-1.0f, 1.0f}) {
            out.push_back(cone(surfacePoint(head, side * 0.45f, 0.7f, -0.4f), turn.out({side * 0.35f, 1, -0.2f}),
                               headR * 0.9f, headR * 0.22f, t.colour("horns"), kExtra2));
        }
    }
    if (t.has("wisps")) {
        // Ghost fire floating beside it.
        for (float side : {-1.0f, 1.0f}) {
            // The two fires bob in opposite directions, and side is also passed to addFlame, so
            // each is given a different value there.
            addFlame(out, {side * (girth + 4.5f), y + 14 + side * 1.5f * pose.swing, -1}, 1.4f, t.colour("wisps"),
                     {0.95f, 1, 1, 1}, pose, side, kExtra2);
        }
    }
    model.shadow = girth * 0.9f;
}

void buildFlame(Model& model, const Traits& t, const Pose& pose) {
    Solids& out = model.solids;
    const Rgba main = t.colour("main"), core = t.colour("core", {1, 0.95f, 0.6f, 1});
    const Rgba eyes = t.colour("eyes", {0.25f, 0.08f, 0.05f, 1});
    const float radius = t.number("radius", 5);
    const float y = floatHeight(t, pose, 5);
    const Vec3 base{0, y, 0};
    addFlame(out, base, radius, main, core, pose, 0.3f, kBody);
    // Copies the first solid in the list as the surface the face is placed on; this is the main
    // flame's first piece only when the model's solid list is empty on entry.
    const Solid body = out.front();
    if (t.flag("face")) {
        Solid front = body;
        // Only the copy gets turned axes, so the face follows the turn while the flame itself
        // stays upright.
        front.axes = turnAxes(pose.turn * 0.8f);
        for (float side : {-1.0f, 1.0f}) {
            out.push_back(ball(surfacePoint(front, side * 0.32f, 0.05f, 0.1f), {radius * 0.13f, radius * 0.2f, 0.4f},
                               eyes, kHeadPart, front.axes));
        }
        if (t.flag("grin")) {
            Solid mouth = ball(surfacePoint(front, 0, -0.38f, 0.1f), {radius * 0.32f, radius * 0.12f, 0.4f},
                               {0.5f, 0.1f, 0.05f, 1}, kHeadPart, front.axes);
            // The mouth keeps only its lower part, below u.y = 0.2.
            mouth.keep = [](Vec3 u) { return u.y < 0.2f; };
            out.push_back(mouth);
        }
    }
    // Smaller flames circling the first.
    const int extra = t.count("count", 1) - 1;
    for (int k = 0; k < extra; ++k) {
        // The extras are spread evenly round the main flame (count 3 puts them at 0 and π) and
        // circle with the frames, rising and falling as they go round.
        const float a = k * 2 * kPi / extra + pose.column * 0.35f;
        const float r = radius * 0.5f;
        addFlame(out,
                 base + Vec3{std::cos(a) * (radius + 3.5f), -radius * 0.6f + 2.5f * std::sin(a * 2 + 1),
                             std::sin(a) * (radius + 2.5f)},
                 r, main, core, pose, float(k) * 1.3f, kExtra);
    }
    // A wisp trailing behind.
    if (t.flag("tail")) {
        for (int k = 1; k <= 4; ++k) {
            // With radius 5 the tail balls shrink from 2.8 to 0.7, each one lower and further
            // behind the flame than the last.
            const float r = radius * (0.7f - 0.14f * k);
            out.push_back(glowing(ball({std::sin(k + pose.column * 1.5f) * 1.2f, y + radius * 1.1f - k * 0.9f,
                                        -radius * 0.6f - k * radius * 0.55f},
                                       {r, r, r}, main, kTail)));
        }
    }
    // Sparks flying off.
    const int sparks = t.count("sparks", 0);
    Rng rng = t.random("sparks");
    for (int k = 0; k < sparks; ++k) {
        const float a = float(rng.range(0, 2 * kPi)), h = float(rng.range(0.5, 2.6));
        // Every spark is lifted by the same amount, which grows with pose.column, so they drift
        // upward through the frames.
        const float drift = pose.column * 0.9f;
        out.push_back(
            glowing(ball(base + Vec3{std::cos(a) * (radius + 1.5f), radius * h + drift, std::sin(a) * (radius + 1)},
                         {0.6f, 0.6f, 0.6f}, core, kExtra2)));
    }
    if (t.has("ring")) {
        // A ring of light round a shining orb.
        Solid ring = glowing(ball(base + Vec3{0, radius, 0}, {radius + 2.5f, 0.5f, radius + 2.5f}, t.colour("ring"),
                                  kExtra2, rollAxes(0.35f + 0.15f * pose.swing)));
        // Keeping only points beyond 0.85 of the flattened ball's radius turns the disc into a
        // ring; its tilt rocks with the swing.
        ring.keep = [](Vec3 u) { return std::hypot(u.x, u.z) > 0.85f; };
        out.push_back(ring);
    }
    model.shadow = radius * 0.8f;
}

void buildCloth(Model& model, const Traits& t, const Pose& pose) {
    Solids& out = model.solids;
    const Rgba main = t.colour("main"), hem = t.colour("second", darker(main, 0.85f));
    const Rgba eyes = t.colour("eyes", {0.1f, 0.08f, 0.1f, 1});
    const int segments = t.count("length", 9), layers = t.count("layers", 1);
    const float width = t.number("width", 4.2f), y0 = floatHeight(t, pose, 9);
    // With 3 layers, dx is -2.6, 0 and 2.6 and the outer strips drop 1.2; the strips alternate
    // between the main colour and a blend towards the hem colour.
    for (int layer = layers - 1; layer >= 0; --layer) {
        const float dx = (layer - (layers - 1) / 2.0f) * 2.6f,
                    lift = -1.2f * std::abs(float(layer) - (layers - 1) / 2.0f);
        const Rgba colour = layer % 2 == 0 ? main : lerp(main, hem, 0.35f);
        // The strip: a face at the top, hanging down in front, then streaming back in waves.
        std::vector<Vec3> path;
        // Three fixed points hang the face down in front; the lowest of them swings with the
        // frames.
        path.push_back({dx, y0 + lift + 9, 3.2f});
        path.push_back({dx, y0 + lift + 4, 3.6f});
        path.push_back({dx + 0.6f * pose.swing, y0 + lift - 1.5f, 3.0f});
        for (int i = 0; i < segments; ++i) {
            const float f = i / float(segments);
            // Each further point goes 2 units back, climbs 0.5, and waves up and down, more
            // towards the end of the strip and shifting with pose.column.
            path.push_back({dx + std::sin(i * 0.7f + layer) * 1.4f,
                            y0 + lift - 2.5f + 2.0f * std::sin(i * 0.9f - pose.column * 1.3f) * (0.3f + f) + i * 0.5f,
                            1.2f - (i + 1) * 2.0f});
        }
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const Vec3 a = path[i], b = path[i + 1], dir = b - a;
            // The first two pieces keep the full width and later ones taper; with 12 points the
            // last piece (i = 10) is 1 - 0.3·10/12 = 0.75 wide.
            const float w = width * (i < 2 ? 1.0f : 1 - 0.3f * i / path.size());
            Solid s =
                box(mix(a, b, 0.5f), {w, length(dir) / 2 + 0.4f, 0.35f}, colour, kBody, alongAxes(dir, {1, 0, 0}));
            // Only the last piece paints its lower half in the hem colour.
            const bool end = i + 2 == path.size();
            s.paint = [=](Vec3 u) { return end && u.y < 0 ? hem : colour; };
            out.push_back(s);
        }
        // Integer division picks the middle layer for the eyes; with 2 layers that is layer 0.
        if (layer == (layers - 1) / 2) {
            // Two narrow eyes on the face.
            const Axes face = alongAxes(path[0] - path[1], {1, 0, 0});
            for (float side : {-1.0f, 1.0f}) {
                out.push_back(ball(mix(path[0], path[1], 0.45f) + face.out({side * width * 0.42f, 0, 0.4f}),
                                   {1.2f, 0.75f, 0.3f}, eyes, kHeadPart, face));
            }
        }
        // Two little arms fluttering from the sides.
        if (layer == 0 && t.flag("arms")) {
            for (float side : {-1.0f, 1.0f}) {
                const Vec3 root = path[1] + Vec3{side * width * 0.9f, -2, 0};
                Solid arm = box(root + Vec3{side * 2.2f, -0.4f + side * 0.6f * pose.swing, 0}, {2.2f, 0.3f, 1.2f},
                                colour, kArmA, rollAxes(side * (0.3f + 0.2f * pose.swing)));
                out.push_back(arm);
            }
        }
    }
    model.shadow = width * 1.3f;
}

void buildLantern(Model& model, const Traits& t, const Pose& pose) {
    Solids& out = model.solids;
    const Rgba paper = t.colour("main"), caps = t.colour("second", {0.16f, 0.12f, 0.12f, 1});
    const Rgba eyes = t.colour("eyes", {0.1f, 0.08f, 0.1f, 1}),
               mouthColour = t.colour("mouth", {0.55f, 0.1f, 0.12f, 1});
    const float radius = t.number("radius", 6.5f), height = t.number("height", 8.5f);
    const bool feet = t.flag("feet");
    // With feet the lantern stands, bobbing with the step, otherwise it floats; height is added so
    // y is its centre.
    const float y = (feet ? 5.5f - 0.6f * pose.step() : floatHeight(t, pose, 3)) + height;
    const Axes sway = rollAxes(0.07f * pose.swing);
    // The turn is built within the sway, so the face turns inside the rocking lantern.
    const Axes turn = turnAxes(pose.turn * 0.5f).within(sway);

    // The paper body with its ribs, a crest on either side, a grin that splits it.
    Solid body = ball({0, y, 0}, {radius, height, radius}, paper, kBody, turn);
    const bool crest = t.has("crest");
    const Rgba crestColour = t.colour("crest", caps);
    body.paint = [=](Vec3 u) {
        const float lon = longitude(u), lat = latitude(u);
        // The grin is a band that curves up towards the sides as longitude grows.
        if (std::abs(lon) < 0.95f && std::abs(lat + 0.22f - 0.25f * lon * lon) < 0.13f) {
            return mouthColour;
        }
        // On each side near longitude ±(π/2 + 0.2) the crest fills a patch with its colour,
        // leaving a ring of paper between radius 0.16 and 0.3 around a solid centre dot.
        if (crest && std::abs(std::abs(lon) - kPi / 2 - 0.2f) < 0.42f && std::abs(lat - 0.05f) < 0.38f) {
            const float r = std::hypot(std::abs(lon) - kPi / 2 - 0.2f, lat - 0.05f);
            return r > 0.3f || r < 0.16f ? crestColour : paper;
        }
        // Thin darker bands where sin(lat·13) exceeds 0.82 draw the paper's ribs.
        return std::sin(lat * 13) > 0.82f ? darker(paper, 0.82f) : paper;
    };
    out.push_back(body);
    // Teeth in the grin and a tongue lolling out.
    for (float side : {-1.0f, 1.0f}) {
        out.push_back(cone(surfacePoint(body, side * 0.35f, -0.08f, -0.4f), turn.out({0, -1, 0.3f}), 1.8f, 0.6f,
                           {1, 1, 0.95f, 1}, kHeadPart));
    }
    const Vec3 lip = surfacePoint(body, 0, -0.33f, -0.2f);
    const Vec3 tongueEnd = lip + turn.out({0.8f * pose.swing, -4.5f, 2.2f});
    out.push_back(limb(lip, tongueEnd, 1.3f, t.colour("tongue", {0.9f, 0.35f, 0.4f, 1}), kHeadPart));
    // Widens the tongue that was just pushed; out.back() must still be that limb.
    out.back().size.x *= 1.4f;
    const int eyeCount = t.count("eyecount", 1);
    // A single eye is set off centre, with the pupil placed on the white's own surface; any other
    // count goes to addEyes with whites.
    if (eyeCount == 1) {
        Solid eye = ball(surfacePoint(body, 0.15f, 0.3f, -0.8f), {2.2f, 2.0f, 1.2f}, {1, 1, 1, 1}, kHeadPart, turn);
        out.push_back(eye);
        out.push_back(ball(surfacePoint(eye, 0, 0, -0.4f), {1.1f, 1.3f, 0.5f}, eyes, kHeadPart, turn));
    } else {
        addEyes(out, body, 0.35f, 0.3f, 1.5f, eyes, true, kHeadPart);
    }
    for (float end : {-1.0f, 1.0f}) {
        Solid cap =
            tube({0, y + end * (height - 0.4f), 0}, {radius * 0.62f, 0.9f, radius * 0.62f}, 1, caps, kExtra, sway);
        cap.capped = true;
        out.push_back(cap);
    }
    // The hanger over the top.
    const Vec3 top{0, y + height + 0.5f, 0};
    // The two hanger strands meet 2.6 above the top, forming a peak.
    out.push_back(limb(top + sway.out({-2.2f, 0, 0}), top + sway.out({0, 2.6f, 0}), 0.4f, caps, kExtra));
    out.push_back(limb(top + sway.out({2.2f, 0, 0}), top + sway.out({0, 2.6f, 0}), 0.4f, caps, kExtra));
    if (feet) {
        for (int side = 0; side < 2; ++side) {
            const float sx = side == 0 ? -1.0f : 1.0f;
            const Vec3 hip{sx * 2.2f, y - height, 0};
            // Each foot swings forward and back, opposite to the other, with the swing.
            const Vec3 foot{sx * 2.4f, 0.8f, 2.2f * std::sin(0.5f * pose.swing * sx)};
            out.push_back(limb(hip, foot, 1.0f, t.colour("legs", {0.95f, 0.85f, 0.75f, 1}), kArmA + side));
            out.push_back(box(foot + Vec3{0, -0.4f, 0.4f}, {1.3f, 0.45f, 2.0f}, {0.75f, 0.6f, 0.35f, 1}, kArmA + side));
        }
    }
    if (t.has("flame")) {
        // Blue fire dancing above an empty lantern.
        addFlame(out, top + Vec3{0, 3, 0}, 1.8f, t.colour("flame"), {0.9f, 1, 1, 1}, pose, 0.7f, kExtra2);
    }
    // The shadow is 0.9 of the radius, as for a single puff.
    model.shadow = radius * 0.9f;
}
