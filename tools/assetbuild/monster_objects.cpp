// Things that have come alive: a stone lantern, a rock, a net or a spider on its web, a mushroom, a
// mirror, a chest, a tree, clockwork creatures and a mass of eyes.
#include "monster_plans.h"

#include <algorithm>
#include <cmath>

namespace {

// Part ids start at 1 and follow one another, so kLegA + side and kWingA + side, with side 0 or 1,
// land on the A or B id.
enum ObjectPart { kBody = 1, kHeadPart, kLegA, kLegB, kWingA, kWingB, kExtra, kExtra2, kTop, kTail };

// A small stable hash of a direction, for speckles painted over a surface.
float speckle(Vec3 u, float scale) {
    // The sine of a weighted sum, times a large factor, is reduced to its fractional part below.
    // The same direction always gives the same value, so speckles stay put between frames. A
    // higher threshold paints fewer points, and a larger `scale` makes the speckles finer.
    const float v = std::sin(u.x * 12.9898f * scale + u.y * 78.233f * scale + u.z * 37.719f * scale) * 43758.5453f;
    // v - floor(v) is the fractional part, in [0, 1) even for negative v.
    return v - std::floor(v);
}

// A ball the paint of which is a face: two eyes and, optionally, a mouth, all painted.
Rgba paintedFace(Vec3 u, Rgba skin, Rgba ink, float eyeLat, float mouthLat, bool mouth) {
    const float lon = longitude(u), lat = latitude(u);
    // The back half (z ≤ 0) is bare skin, so the face shows only on the front.
    if (u.z <= 0) {
        return skin;
    }
    for (float side : {-1.0f, 1.0f}) {
        // Each eye is an ellipse centred at longitude ±0.36 and latitude eyeLat, with half-widths
        // 0.13 and 0.19. A point is inside when the scaled distance is below 1.
        if (std::hypot((lon - side * 0.36f) / 0.13f, (lat - eyeLat) / 0.19f) < 1) {
            return ink;
        }
    }
    // The mouth is a band 0.06 either side of lat = mouthLat - 0.3 * lon² over |lon| < 0.3. Its
    // ends sit 0.027 lower than its middle.
    if (mouth && std::abs(lon) < 0.3f && std::abs(lat - mouthLat + 0.3f * lon * lon) < 0.06f) {
        return ink;
    }
    return skin;
}

// A wind-up key on the back of a clockwork creature, its bow turned a little each frame.
void addKey(Solids& out, Vec3 at, Rgba metal, const Pose& pose) {
    // The shaft runs 2.4 straight back along -z from `at`, and the bow sits 0.4 further back.
    out.push_back(limb(at, at + Vec3{0, 0, -2.4f}, 0.35f, metal, kExtra));
    // Rolling by column * 0.7 turns the bow by 0, 0.7 and 1.4 radians in frames 0, 1 and 2.
    const Axes spin = rollAxes(pose.column * 0.7f);
    for (float side : {-1.0f, 1.0f}) {
        // Two lobes sit 1.3 either side along the rolled x axis and share its axes, so they turn
        // together.
        out.push_back(
            shiny(ball(at + Vec3{0, 0, -2.8f} + spin.out({side * 1.3f, 0, 0}), {1.2f, 0.7f, 0.3f}, metal, kExtra, spin),
                  0.8f));
    }
}

// A thin flat wing, seen through its veins.
Solid wingBlade(Vec3 at, Vec3 size, Rgba colour, const Axes& axes, int part) {
    Solid w = ball(at, size, colour, part, axes);
    // Vein stripes fall where sin(9 * u.x) is near zero, about every 0.35 across the wing, and are
    // painted 0.7 darker.
    w.paint = [colour](Vec3 u) { return std::abs(std::sin(u.x * 9)) < 0.12f ? darker(colour, 0.7f) : colour; };
    return w;
}

} // namespace

// Built upward: base, pillar, deck, fire box with corner posts, roof and finial. Every height
// above the base is offset from `deck`, so a taller pillar raises them all. With the default
// pillar 7, the deck is at 9.6, the fire box centre at 13.6, and the finial cone starts at 22.
void buildStoneLantern(Model& model, const Traits& t, const Pose& pose) {
    Solids& out = model.solids;
    const Rgba stone = t.colour("main"), roofColour = t.colour("second", darker(stone, 0.85f));
    const Rgba light = t.colour("glow", {1, 0.85f, 0.4f, 1});
    const float pillar = t.number("pillar", 7);
    // has records "moss" as read. The colour below falls back to stone when the key is missing.
    const bool moss = t.has("moss");
    const Rgba mossColour = t.colour("moss", stone);
    // Gives a solid the speckled stone paint, with moss only where u.y > 0.5 on that solid. The
    // paint captures its values by copy, so it does not depend on locals of this call.
    auto stoneSolid = [&](Solid s) {
        s.paint = [=](Vec3 u) {
            if (moss && u.y > 0.5f && speckle(u, 1) > 0.45f) {
                return mossColour;
            }
            return speckle(u, 2) > 0.85f ? darker(stone, 0.85f) : stone;
        };
        return s;
    };
    // The base spans y 0 to 2.6 (centre 1.3, half-height 1.3), which is why the pillar and deck
    // start at 2.6.
    Solid base = stoneSolid(tube({0, 1.3f, 0}, {5.2f, 1.3f, 5.2f}, 0.75f, stone, kBody));
    base.capped = true;
    out.push_back(base);
    Solid post = stoneSolid(tube({0, 2.6f + pillar / 2, 0}, {2.2f, pillar / 2, 2.2f}, 0.85f, stone, kBody));
    post.capped = true;
    out.push_back(post);
    // The top of the pillar: 2.6 plus the pillar's full height.
    const float deck = 2.6f + pillar;
    out.push_back(stoneSolid(box({0, deck + 0.7f, 0}, {4.6f, 0.7f, 4.6f}, stone, kBody)));
    // The fire box: a glowing chamber between four corner posts.
    const float flicker = 0.9f + 0.1f * std::sin(pose.column * 2.0f);
    // flicker dims the light away from frame 1: about 0.90 in frame 0, 0.99 in frame 1 and 0.82 in
    // frame 2.
    out.push_back(glowing(box({0, deck + 4.0f, 0}, {3.0f, 2.6f, 3.0f}, shade(light, flicker), kHeadPart)));
    for (int k = 0; k < 4; ++k) {
        // k from 0 to 3 walks the four corners: (-, -), (+, -), (-, +), (+, +) in x and z.
        const float sx = k % 2 == 0 ? -1.0f : 1.0f, sz = k < 2 ? -1.0f : 1.0f;
        out.push_back(stoneSolid(box({sx * 3.3f, deck + 4.0f, sz * 3.3f}, {0.8f, 2.7f, 0.8f}, stone, kBody)));
    }
    if (t.has("eyes")) {
        // One eye watching from inside the light.
        const Axes turn = turnAxes(pose.turn * 0.5f);
        // Built at the origin with the turned axes, then moved. Going 3.3 along the turned z puts
        // the eye 0.3 past the fire box's front face, whose half-depth is 3.0.
        Solid eye = ball({}, {2.0f, 1.6f, 1.0f}, {1, 1, 1, 1}, kExtra, turn);
        eye.centre = Vec3{0, deck + 4.0f, 0} + turn.out({0, 0, 3.3f});
        out.push_back(eye);
        // The pupil shifts 0.3 * swing sideways, looking one way in frame 0 and the other in frame
        // 2, and sits 0.6 further out.
        out.push_back(ball(eye.centre + turn.out({0.3f * pose.swing, 0, 0.6f}), {1.0f, 1.2f, 0.5f}, t.colour("eyes"),
                           kExtra, turn));
    }
    Solid roof = stoneSolid(tube({0, deck + 8.2f, 0}, {7.0f, 1.8f, 7.0f}, 0.18f, roofColour, kTop));
    roof.capped = true;
    // Clearing the paint leaves the roof in plain roofColour, with no speckle or moss.
    roof.paint = nullptr;
    out.push_back(roof);
    // A thin, darker band at deck + 6.8, lying over the roof's lower edge at deck + 6.4.
    out.push_back(tube({0, deck + 6.8f, 0}, {6.6f, 0.4f, 6.6f}, 1, darker(roofColour, 0.8f), kTop));
    out.back().capped = true;
    out.push_back(stoneSolid(ball({0, deck + 11.2f, 0}, {1.5f, 1.7f, 1.5f}, stone, kTop)));
    out.push_back(cone({0, deck + 12.4f, 0}, {0, 1, 0}, 1.6f, 0.8f, stone, kTop));
    model.shadow = 6.5f;
}

// A squat core with six random lumps, all sharing one paint; `face`, `rope` and `gleam` add
// optional parts. Through `breathe`, the rock is 2.5% taller in frame 0 and 2.5% shorter in frame
// 2.
void buildRock(Model& model, const Traits& t, const Pose& pose) {
    Solids& out = model.solids;
    const Rgba stone = t.colour("main"), fleck = t.colour("second", darker(stone, 0.8f));
    const float radius = t.number("radius", 11);
    const bool moss = t.has("moss");
    const Rgba mossColour = t.colour("moss", stone);
    const float breathe = 1 + 0.025f * pose.swing;
    // One generator serves the lumps and then the gleam spots, in that order, so drawing more
    // numbers in the lump loop would move the gleams too. Its seed is the same every frame, so the
    // lumps do not jump.
    Rng rng = t.random("lumps");
    Solid core =
        ball({0, radius * 0.72f * breathe, 0}, {radius, radius * 0.75f * breathe, radius * 0.85f}, stone, kBody);
    // Moss covers everything above the wavy line u.y = 0.25 + 0.2 * sin(5 * u.x + 3 * u.z), so its
    // edge undulates round the rock.
    auto paint = [=](Vec3 u) {
        if (moss && u.y > 0.25f + 0.2f * std::sin(u.x * 5 + u.z * 3)) {
            return speckle(u, 3) > 0.8f ? darker(mossColour, 0.8f) : mossColour;
        }
        return speckle(u, 2) > 0.82f ? fleck : stone;
    };
    core.paint = paint;
    out.push_back(core);
    for (int k = 0; k < 6; ++k) {
        // Each lump's radius is 0.4 to 0.6 of the rock's: 4.4 to 6.6 for the default radius of 11.
        const float a = float(rng.range(0, 2 * kPi)), r = radius * float(rng.range(0.4, 0.6));
        // Lumps sit on an ellipse 0.55 of the radius across and 0.45 deep, are raised by a random
        // 0 to 0.3 of the radius, and are turned to their own angle.
        Solid lump = ball({std::cos(a) * radius * 0.55f, r * 0.9f * breathe + float(rng.range(0, radius * 0.3)),
                           std::sin(a) * radius * 0.45f},
                          {r, r * 0.8f, r}, stone, kBody, turnAxes(a));
        lump.paint = paint;
        out.push_back(lump);
    }
    // `face` must be a nonzero number, while `rope` and `gleam` only need to be present.
    if (t.flag("face")) {
        // Eyes shut tight and tears running down: the stone that cries at night.
        const Axes turn = turnAxes(pose.turn * 0.4f);
        // A copy of the core with turned axes, used only to place features, so the face follows
        // the head turn while the core stays put.
        Solid front = core;
        front.axes = turn;
        for (float side : {-1.0f, 1.0f}) {
            // The shut eyes are flat slits tilted by a mirrored roll of ±0.25 within the turned
            // frame.
            out.push_back(ball(surfacePoint(front, side * 0.3f, 0.15f, -0.2f), {1.6f, 0.45f, 0.5f},
                               {0.15f, 0.12f, 0.12f, 1}, kHeadPart, rollAxes(-side * 0.25f).within(turn)));
            // Tears sink lower each frame: the latitude offset is 0.15, 0.27 and 0.39 in frames 0,
            // 1 and 2.
            const float drip = 0.15f + 0.12f * pose.column;
            out.push_back(glowing(ball(surfacePoint(front, side * 0.32f, 0.05f - drip, 0.3f), {0.6f, 0.9f, 0.5f},
                                       t.colour("tears", {0.6f, 0.85f, 1, 1}), kHeadPart, turn)));
        }
        out.push_back(
            ball(surfacePoint(front, 0, -0.25f, -0.1f), {1.4f, 0.9f, 0.5f}, {0.2f, 0.1f, 0.1f, 1}, kHeadPart, turn));
    }
    if (t.has("rope")) {
        // A sacred rope round the waist, its paper streamers hanging in front.
        const Rgba rope = t.colour("rope");
        // Twenty beads at even longitudes round the core, alternating latitude and shade so the
        // rope reads as twisted.
        for (int k = 0; k < 20; ++k) {
            const float lon = k * 2 * kPi / 20;
            out.push_back(ball(surfacePoint(core, lon, 0.12f + 0.03f * (k % 2), 0.3f), {1.2f, 1.0f, 1.2f},
                               k % 2 == 0 ? rope : darker(rope, 0.85f), kExtra));
        }
        for (float lon : {-0.55f, 0.0f, 0.55f}) {
            const Vec3 at = surfacePoint(core, lon, 0.02f, 0.8f);
            for (int j = 0; j < 3; ++j) {
                // Each streamer is three small boxes stepping down 1.3 apart, zigzagging ±0.5
                // sideways and turned to face out at its longitude.
                out.push_back(box(at + Vec3{(j % 2 ? 0.5f : -0.5f), -1.0f - j * 1.3f, 0}, {0.6f, 0.65f, 0.15f},
                                  {1, 1, 1, 1}, kExtra2, turnAxes(lon)));
            }
        }
    }
    if (t.has("gleam")) {
        // Gold glinting through the stone.
        const Rgba gold = t.colour("gleam");
        for (int k = 0; k < 5; ++k) {
            // The gold lands on the front of the rock, at longitude within ±1.4 and latitude -0.2
            // to 0.7, sunk 0.5 under the surface.
            const float lon = float(rng.range(-1.4, 1.4)), lat = float(rng.range(-0.2, 0.7));
            out.push_back(shiny(ball(surfacePoint(core, lon, lat, -0.5f), {1.3f, 1.3f, 1.3f}, gold, kExtra2), 1));
        }
    }
    model.shadow = radius * 1.15f;
}

// `heap` chooses between a net heap and a spider on a domed web. The heap path returns early, so
// keys read only in the spider path (spider, spidercolor, pattern, face) stay unread for a heap
// variant.
void buildWeb(Model& model, const Traits& t, const Pose& pose) {
    Solids& out = model.solids;
    const Rgba thread = t.colour("main"), knots = t.colour("second", thread);
    const float radius = t.number("radius", 9);
    const bool heap = t.flag("heap");
    if (heap) {
        // A tangled heap of old net, something peering out from inside.
        Solid net = ball({0, radius * 0.55f, 0}, {radius, radius * 0.62f, radius * 0.9f}, thread, kBody,
                         turnAxes(0.05f * pose.swing));
        // Only the mesh is kept: points where the sine of seven times the longitude, or of the
        // latitude term, is near zero. This gives crossing strands with gaps between them.
        net.keep = [](Vec3 u) {
            const float a = std::abs(std::sin(longitude(u) * 7)), b = std::abs(std::sin(latitude(u) * 8 + u.x * 1.5f));
            return a < 0.28f || b < 0.28f;
        };
        out.push_back(net);
        // A dark inner ball shows through the gaps.
        out.push_back(ball({0, radius * 0.5f, 0}, {radius * 0.6f, radius * 0.42f, radius * 0.55f},
                           {0.12f, 0.1f, 0.14f, 1}, kHeadPart));
        for (float side : {-1.0f, 1.0f}) {
            out.push_back(glowing(ball({side * 1.8f, radius * 0.62f, radius * 0.5f}, {0.9f, 0.7f, 0.4f},
                                       t.colour("eyes", {1, 0.85f, 0.3f, 1}), kHeadPart)));
        }
        for (int k = 0; k < 5; ++k) {
            // Angles step by 2.5 radians, so the five knots scatter unevenly round the heap, at
            // three heights cycling with k % 3.
            const float a = k * 2.5f + 0.4f;
            out.push_back(shiny(
                ball({std::cos(a) * radius * 0.85f, radius * (0.25f + 0.15f * (k % 3)), std::sin(a) * radius * 0.75f},
                     {1.3f, 1.3f, 1.3f}, knots, kExtra),
                0.6f));
        }
        model.shadow = radius * 1.1f;
        return;
    }
    // A dome of web on the ground, radial threads and rings.
    Solid dome = ball({0, 0, 0}, {radius, radius * 0.75f, radius}, thread, kBody);
    // Everything below y 0.02 is dropped, so the dome is open at the ground.
    dome.keep = [](Vec3 u) {
        if (u.y < 0.02f) {
            return false;
        }
        // |sin(4 * lon)| < 0.1 keeps eight radial threads, one every quarter pi. |sin(9 * lat)| <
        // 0.16 keeps the rings.
        return std::abs(std::sin(longitude(u) * 4)) < 0.1f || std::abs(std::sin(latitude(u) * 9)) < 0.16f;
    };
    out.push_back(dome);

    // The spider on top: a patterned abdomen, a head, eight legs gripping the web.
    const float s = t.number("spider", 1);
    const Rgba body = t.colour("spidercolor", {0.2f, 0.16f, 0.16f, 1});
    const Rgba pattern = t.colour("pattern", {0.95f, 0.8f, 0.2f, 1});
    // The top of the dome plus the spider's lift. It sinks 0.3 on stepping frames through step().
    const float top = radius * 0.75f + 1.2f * s - 0.3f * pose.step();
    Solid abdomen = ball({0, top + 2.6f * s, -3.2f * s}, Vec3{3.4f, 3.0f, 3.9f} * s, body, kTop, pitchAxes(-0.3f));
    // Stripes run across the abdomen where sin(9 * u.z) > 0.4, on all but its underside.
    abdomen.paint = [=](Vec3 u) { return std::sin(u.z * 9) > 0.4f && u.y > -0.3f ? pattern : body; };
    out.push_back(abdomen);
    Solid head = ball({0, top + 1.4f * s, 1.2f * s}, Vec3{2.0f, 1.6f, 2.2f} * s, body, kHeadPart);
    out.push_back(head);
    const Rgba eyes = t.colour("eyes", {0.95f, 0.2f, 0.2f, 1});
    for (float side : {-1.0f, 1.0f}) {
        for (int k = 0; k < 2; ++k) {
            // Two eyes per side: k 0 nearer the middle and higher, k 1 further out and lower.
            out.push_back(glowing(ball(surfacePoint(head, side * (0.2f + 0.25f * k), 0.35f - 0.15f * k, 0),
                                       Vec3{0.4f, 0.4f, 0.3f} * s, eyes, kHeadPart)));
        }
    }
    for (int k = 0; k < 8; ++k) {
        const float side = k < 4 ? -1.0f : 1.0f;
        // Legs 0 to 3 are on the -x side and 4 to 7 on +x. j is a leg's place from front to back.
        const int j = k % 4;
        // (j + k / 4) % 2 flips between neighbouring legs on one side, and between the two legs
        // with the same j. Adjacent legs therefore lift opposite ways.
        const float lift = (j + k / 4) % 2 == 0 ? 0.8f * pose.swing : -0.8f * pose.swing;
        // This spreads the legs front to back: j 0 to 3 give -0.825, -0.275, 0.275 and 0.825.
        const float along = (j - 1.5f) * 0.55f;
        const Vec3 hip{side * 1.4f * s, top + 1.2f * s, (0.6f - 0.4f * j) * s};
        const Vec3 knee = hip + Vec3{side * 3.6f * s, 3.2f * s + lift, along * 4.2f * s};
        // Feet reach 6.4 * s out and drop 2.8 * s plus a fixed 1.2 below the hip; the 1.2 is not
        // scaled by s.
        const Vec3 foot = hip + Vec3{side * 6.4f * s, -2.8f * s - 1.2f, along * 7 * s};
        out.push_back(limb(hip, knee, 0.45f * s, body, side < 0 ? kLegA : kLegB));
        out.push_back(limb(knee, foot, 0.38f * s, body, side < 0 ? kLegA : kLegB));
    }
    // The key only needs to be present. The face, hair and long hair follow the head turn at 0.7
    // of the pose's turn.
    if (t.has("face")) {
        // A woman's face on the spider's head, with black hair: the spider that takes a woman's shape.
        const Axes turn = turnAxes(pose.turn * 0.7f);
        Solid face = ball({0, top + 3.4f * s, 1.6f * s}, Vec3{2.2f, 2.4f, 2.1f} * s, t.colour("face"), kExtra2, turn);
        face.paint = [=](Vec3 u) {
            return paintedFace(u, t.colour("face"), {0.2f, 0.05f, 0.1f, 1}, 0.0f, -0.45f, true);
        };
        out.push_back(face);
        Solid hair = ball(face.centre + turn.out({0, 0.3f * s, -0.4f * s}), Vec3{2.5f, 2.6f, 2.4f} * s,
                          {0.1f, 0.08f, 0.1f, 1}, kExtra2, turn);
        // The hair is cut away at the front below u.y 0.5 so the painted face shows.
        hair.keep = [](Vec3 u) { return !(u.z > 0.2f && u.y < 0.5f); };
        out.push_back(hair);
        // A flatter ball low behind the head, as long hair.
        out.push_back(ball(face.centre + turn.out({0, -1.6f * s, -2.2f * s}), Vec3{2.4f, 3.0f, 1.2f} * s,
                           {0.1f, 0.08f, 0.1f, 1}, kExtra2, turn));
    }
    model.shadow = radius * 1.05f;
}

// Two feet, a stem with a painted face that turns with the head, a spotted cap, and optional
// glowing spots and spores. On stepping frames the stem squashes by 6%, so everything above it
// sinks.
void buildMushroom(Model& model, const Traits& t, const Pose& pose) {
    Solids& out = model.solids;
    const Rgba cap = t.colour("main"), spots = t.colour("second", {1, 1, 0.95f, 1});
    const Rgba stem = t.colour("stem", {0.96f, 0.9f, 0.78f, 1}), eyes = t.colour("eyes", {0.12f, 0.08f, 0.1f, 1});
    const float capR = t.number("radius", 9), height = t.number("height", 11);
    const float squash = 1 - 0.06f * pose.step();
    const float top = height * squash;
    const Axes turn = turnAxes(pose.turn * 0.5f);

    // Two little feet stepping under the stem.
    for (int side = 0; side < 2; ++side) {
        const float sx = side == 0 ? -1.0f : 1.0f;
        // The feet slide forward and back in opposite directions through sin(0.6 * swing * sx). In
        // frame 1 both rest at z 0.
        out.push_back(ball({sx * 2.0f, 1.0f, 1.8f * std::sin(0.6f * pose.swing * sx)}, {1.6f, 1.0f, 2.0f},
                           darker(stem, 0.85f), kLegA + side));
    }
    // The stem starts 0.6 up, on the feet. Being turned with the head, it carries the painted face
    // round.
    Solid body = tube({0, top / 2 + 0.6f, 0}, {3.8f, top / 2, 3.6f}, 0.8f, stem, kBody, turn);
    body.capped = true;
    const bool grin = t.flag("grin");
    body.paint = [=](Vec3 u) {
        // Longitude round the stem comes from its local x and z. The eyes are ellipses at
        // longitude ±0.42 and u.y 0.3.
        const float lon = std::atan2(u.x, u.z);
        for (float side : {-1.0f, 1.0f}) {
            if (std::hypot((lon - side * 0.42f) / 0.16f, (u.y - 0.3f) / 0.17f) < 1) {
                return eyes;
            }
        }
        // The mouth band is centred on u.y = -0.12 - curve * cos(3.6 * lon) and narrows toward the
        // corners by (1 - |lon|). With grin, the middle is at -0.34 and the corners at lon 0.42
        // are near -0.13.
        const float curve = grin ? 0.22f : 0.1f;
        if (std::abs(lon) < 0.42f &&
            std::abs(u.y + 0.12f + curve * std::cos(lon * 3.6f)) < (grin ? 0.11f : 0.05f) * (1 - std::abs(lon))) {
            return Rgba{0.5f, 0.15f, 0.18f, 1};
        }
        return stem;
    };
    out.push_back(body);
    // The cap, open underneath so the gills show darker.
    Solid hat = ball({0, top + 0.8f, 0}, {capR, capR * 0.62f, capR}, cap, kTop, rollAxes(0.06f * pose.swing));
    // Keeps the cap above u.y -0.12, leaving the underside open.
    hat.keep = [](Vec3 u) { return u.y > -0.12f; };
    Rng rng = t.random("spots");
    std::vector<Vec3> dots;
    for (int k = 0; k < 9; ++k) {
        // Nine spot directions on the upper cap, at latitude 0.25 to 1.3. The seed is fixed, so
        // spots keep their places in every frame.
        const float a = float(rng.range(0, 2 * kPi)), lat = float(rng.range(0.25, 1.3));
        dots.push_back({std::sin(a) * std::cos(lat), std::sin(lat), std::cos(a) * std::cos(lat)});
    }
    const bool glow = t.flag("glowspots");
    hat.paint = [=](Vec3 u) {
        const Vec3 n = normalize(u);
        for (const Vec3& d : dots) {
            // A dot product above 0.95 means within about 18 degrees of a spot's direction.
            if (dot(n, d) > 0.95f) {
                return spots;
            }
        }
        // Below u.y 0.05 the cap is lightened by 0.15.
        return u.y < 0.05f ? lighten(cap, 0.15f) : cap;
    };
    out.push_back(hat);
    if (glow) {
        // Every other spot, five of the nine, gets a glowing ball on the cap surface, scaled as
        // the cap is.
        for (std::size_t k = 0; k < dots.size(); k += 2) {
            const Vec3 d = dots[k];
            out.push_back(glowing(ball(Vec3{0, top + 0.8f, 0} + Vec3{d.x * capR, d.y * capR * 0.62f, d.z * capR},
                                       {0.8f, 0.8f, 0.8f}, spots, kExtra)));
        }
    }
    // Spores drifting off.
    if (t.has("spores")) {
        const Rgba spore = t.colour("spores");
        for (int k = 0; k < 6; ++k) {
            // Spores rise 0.7 and rotate 0.4 radians each column, at three heights cycling with k
            // % 3.
            const float a = k * 1.05f + pose.column * 0.4f;
            out.push_back(glowing(ball({std::cos(a) * (capR + 1.5f), top + 3 + (k % 3) * 2.2f + pose.column * 0.7f,
                                        std::sin(a) * (capR * 0.6f)},
                                       {0.55f, 0.55f, 0.55f}, spore, kExtra2)));
        }
    }
    model.shadow = capR * 0.85f;
}

// A round mirror: shiny rim, glass disc with an optional painted face, a rear knob, knobs round
// the edge, and either a stand or a float height. The parts share `face`, so they tip, turn and
// roll together.
void buildMirror(Model& model, const Traits& t, const Pose& pose) {
    Solids& out = model.solids;
    const Rgba frame = t.colour("main"), glass = t.colour("second", {0.78f, 0.86f, 0.92f, 1});
    const Rgba eyes = t.colour("eyes", {0.15f, 0.12f, 0.2f, 1});
    const float radius = t.number("radius", 8);
    const bool stand = t.flag("stand");
    // y is the disc centre: 5.5 on a stand, otherwise floatHeight with default 4, plus the radius
    // so the rim clears the ground.
    const float y = (stand ? 5.5f : floatHeight(t, pose, 4)) + radius;
    // The disc faces forward and turns toward the viewer like a head.
    const Axes face = pitchAxes(kPi / 2).within(turnAxes(pose.turn * 0.9f)).within(rollAxes(0.06f * pose.swing));
    Solid rim = shiny(tube({0, y, 0}, {radius + 1.3f, 1.1f, radius + 1.3f}, 1, frame, kBody, face), 0.5f);
    rim.capped = true;
    // u.y below -0.9 is the tube's back cap, painted with rings where sin(22 * r) > 0.4.
    rim.paint = [=](Vec3 u) {
        if (u.y < -0.9f) {
            // The back: a knob in the middle of rings of pattern.
            const float r = std::hypot(u.x, u.z);
            return std::sin(r * 22) > 0.4f ? darker(frame, 0.8f) : frame;
        }
        return frame;
    };
    out.push_back(rim);
    const bool faced = t.flag("face");
    Solid disc = shiny(tube({0, y, 0}, {radius, 1.3f, radius}, 1, glass, kHeadPart, face), 1);
    disc.capped = true;
    // Moved 0.2 along the tipped y axis so the glass stands just proud of the rim.
    disc.centre = Vec3{0, y, 0} + face.out({0, 0.2f, 0});
    disc.paint = [=](Vec3 u) {
        // Only the front cap (u.y ≥ 0.9) shows glass; the disc's sides take the frame colour.
        if (u.y < 0.9f) {
            return frame;
        }
        // The face in the glass, and a streak of reflected light.
        const Vec3 p{u.x, -u.z, 1};
        if (faced) {
            for (float side : {-1.0f, 1.0f}) {
                if (std::hypot((p.x - side * 0.33f) / 0.13f, (p.y - 0.12f) / 0.2f) < 1) {
                    return eyes;
                }
            }
            // A mouth band 0.07 either side of p.y = -0.35 - 0.6 * p.x², within |p.x| < 0.3.
            if (std::abs(p.x) < 0.3f && std::abs(p.y + 0.35f + 0.6f * p.x * p.x) < 0.07f) {
                return eyes;
            }
        }
        // A diagonal streak where p.x + p.y is within 0.1 of 0.55.
        return std::abs(p.x + p.y - 0.55f) < 0.1f ? lighten(glass, 0.6f) : glass;
    };
    out.push_back(disc);
    out.push_back(shiny(ball(Vec3{0, y, 0} + face.out({0, -1.3f, 0}), {1.6f, 0.8f, 1.6f}, frame, kBody, face), 0.6f));
    // Knobs round the rim.
    const int knobs = t.count("knobs", 8);
    // Knobs are spaced 2π / knobs apart. With knobs 0 or below the loop never runs, so the
    // division is never reached.
    for (int k = 0; k < knobs; ++k) {
        const float a = k * 2 * kPi / knobs;
        out.push_back(
            shiny(ball(Vec3{0, y, 0} + face.out({std::cos(a) * (radius + 1.4f), 0, std::sin(a) * (radius + 1.4f)}),
                       {1.1f, 1.1f, 1.1f}, t.colour("accent", frame), kExtra),
                  0.7f));
    }
    if (stand) {
        for (float side : {-1.0f, 1.0f}) {
            out.push_back(limb({side * radius * 0.55f, y - radius * 0.7f, -1.5f}, {side * radius * 0.75f, 1.0f, -2.5f},
                               0.8f, darker(frame, 0.8f), kLegA));
        }
        out.push_back(box({0, 0.8f, -2.5f}, {radius * 0.9f, 0.8f, 2.2f}, darker(frame, 0.7f), kLegA));
    }
    const int flames = t.count("flames", 0);
    for (int k = 0; k < flames; ++k) {
        // Flames fan out 0.75 radians apart, centred on π/2. Three flames sit at π/2 - 0.75, π/2
        // and π/2 + 0.75.
        const float a = kPi / 2 + (k - (flames - 1) / 2.0f) * 0.75f;
        // Each flame's flicker is k * 1.7, so flames in the same frame lean differently.
        addFlame(out, Vec3{0, y, 0} + face.out({std::cos(a) * (radius + 2.5f), -1, -std::sin(a) * (radius + 2.5f)}),
                 1.2f, t.colour("fire", {0.6f, 0.8f, 1, 1}), {0.95f, 1, 1, 1}, pose, k * 1.7f, kExtra2);
    }
    model.shadow = radius * 0.9f;
}

// Body and hinged lid are painted as wicker or planks, with teeth, eyes and a tongue in the gap,
// and optional fittings and legs. Everything is placed through `rock`, so a legless chest rocks as
// one piece.
void buildChest(Model& model, const Traits& t, const Pose& pose) {
    Solids& out = model.solids;
    const Rgba wood = t.colour("main"), bands = t.colour("second", darker(wood, 0.6f));
    const Rgba eyes = t.colour("eyes", {1, 0.85f, 0.3f, 1});
    const float w = t.number("width", 8), h = t.number("height", 5.5f), d = t.number("depth", 6);
    const std::string weave = t.word("style", {"wicker", "planks"});
    const bool legs = t.flag("legs");
    // With legs, the body rides 2.2 up and dips 0.6 on stepping frames. Without legs it sits at
    // 0.2 and rocks by 0.05 * swing instead.
    const float base = legs ? 2.2f - 0.6f * pose.step() : 0.2f;
    const float wobble = legs ? 0 : 0.05f * pose.swing;
    const Axes rock = rollAxes(wobble);
    // Shared by the body, lid and domed lid. Wicker has end bands at |u.x| 0.82 to 0.9 and a weave
    // whose phase shifts between rows. Planks have straps near |u.x| 0.6, rims where |u.y| > 0.85,
    // and plank lines.
    auto paint = [=](Vec3 u) {
        if (weave == "wicker") {
            const bool band = std::abs(u.x) > 0.82f && std::abs(u.x) < 0.9f;
            if (band) {
                return bands;
            }
            return std::sin(u.x * 28 + (std::sin(u.y * 14) > 0 ? 1.6f : 0)) > 0 ? wood : darker(wood, 0.85f);
        }
        const bool strap = std::abs(std::abs(u.x) - 0.6f) < 0.07f || std::abs(u.y) > 0.85f;
        return strap ? bands : std::sin(u.y * 9) > 0.85f ? darker(wood, 0.85f) : wood;
    };
    Solid body = box({0, base + h, 0}, {w, h, d}, wood, kBody, rock);
    body.paint = paint;
    out.push_back(body);
    // The lid, hinged at the back, lifting to show teeth and eyes inside.
    const float open = t.number("open", 0.35f) * (0.6f + 0.6f * (pose.column == 1 ? 0.3f : 1.0f));
    // box takes half sizes, so the body spans y base to base + 2h and z -d to d. The hinge is its
    // top back edge, in the rocked frame.
    const Vec3 hinge = rock.out({0, base + 2 * h, -d});
    const Axes lidAxes = pitchAxes(-open).within(rock);
    // The lid is offset from the hinge by half its height and depth (d + 0.3) along its own axes.
    // This puts its back edge on the hinge, so pitching lidAxes swings it about that edge.
    Solid lid = box(hinge + lidAxes.out({0, 1.1f, d + 0.3f}), {w + 0.4f, 1.1f, d + 0.3f}, wood, kTop, lidAxes);
    lid.paint = paint;
    out.push_back(lid);
    if (t.flag("roundlid")) {
        Solid dome = ball(hinge + lidAxes.out({0, 2.2f, d + 0.3f}), {w + 0.4f, 2.2f, d + 0.3f}, wood, kTop, lidAxes);
        dome.keep = [](Vec3 u) { return u.y > 0; };
        dome.paint = paint;
        out.push_back(dome);
    }
    out.push_back(
        box(rock.out({0, base + 2 * h - 0.8f, 0}), {w - 0.6f, 0.6f, d - 0.6f}, {0.12f, 0.05f, 0.08f, 1}, kExtra, rock));
    // One tooth per 1.6 of width, truncated: width 8 gives 5 teeth.
    const int teeth = int(w / 1.6f);
    for (int k = 0; k < teeth; ++k) {
        // Teeth are centred and spaced (2w - 2) / teeth apart. For w 8 that is 2.8 apart, at x
        // -5.6, -2.8, 0, 2.8 and 5.6.
        const float x = (k - (teeth - 1) / 2.0f) * (2 * w - 2) / teeth;
        // Lower teeth point up from the body's front top edge. Upper teeth hang from the lid's
        // front edge, 2d from the hinge, so they open with the lid.
        out.push_back(cone(rock.out({x, base + 2 * h - 0.5f, d - 0.5f}), rock.out({0, 1, 0}), 1.6f, 0.6f,
                           {1, 1, 0.95f, 1}, kExtra));
        out.push_back(cone(hinge + lidAxes.out({x, -0.1f, 2 * d}), lidAxes.out({0, -1, 0}), 1.5f, 0.6f,
                           {1, 1, 0.95f, 1}, kExtra));
    }
    for (float side : {-1.0f, 1.0f}) {
        out.push_back(glowing(
            ball(hinge + lidAxes.out({side * w * 0.35f, -1.2f, 2 * d - 1.5f}), {1.0f, 0.7f, 0.5f}, eyes, kExtra2)));
    }
    // The tongue runs from inside the front edge out and down, its tip swinging 0.6 * swing
    // sideways.
    out.push_back(limb(rock.out({0, base + 2 * h, d - 1}), rock.out({0.6f * pose.swing, base + 2 * h - 2.5f, d + 1.8f}),
                       1.2f, t.colour("tongue", {0.9f, 0.35f, 0.4f, 1}), kExtra2));
    if (t.has("fittings")) {
        const Rgba metal = t.colour("fittings");
        for (float side : {-1.0f, 1.0f}) {
            out.push_back(
                shiny(box(rock.out({side * (w + 0.3f), base + h * 1.2f, 0}), {0.4f, 1.0f, 2.0f}, metal, kExtra), 0.8f));
        }
        out.push_back(
            shiny(box(rock.out({0, base + 2 * h - 1.2f, d + 0.2f}), {1.2f, 1.2f, 0.3f}, metal, kExtra), 0.8f));
    }
    if (legs) {
        for (int k = 0; k < 4; ++k) {
            const float sx = k % 2 == 0 ? -1.0f : 1.0f, sz = k < 2 ? 1.0f : -1.0f;
            // sx * sz flips the swing by corner, so diagonal pairs step together: front -x with
            // back +x, and front +x with back -x.
            const float a = 0.45f * pose.swing * sx * sz;
            const Vec3 hip{sx * (w - 1.5f), base + 0.5f, sz * (d - 1.5f)};
            // Parts alternate between kLegA and kLegB with k % 2.
            out.push_back(
                limb(hip, {hip.x, 0.7f, hip.z + 2 * std::sin(a)}, 0.9f, t.colour("legcolor", bands), kLegA + (k % 2)));
        }
    }
    model.shadow = w * 1.15f;
}

// A bark face, roots, arm-like branches ending in leaf balls, a crown of leaf clumps and an
// optional moss beard. sway (0.8 * swing) moves the branch ends, the crown and the beard together.
void buildTree(Model& model, const Traits& t, const Pose& pose) {
    Solids& out = model.solids;
    const Rgba bark = t.colour("main"), leaves = t.colour("second", {0.35f, 0.6f, 0.3f, 1});
    const Rgba hollow = t.colour("eyes", {0.12f, 0.08f, 0.06f, 1});
    const float height = t.number("height", 14), girth = t.number("girth", 3.4f), canopy = t.number("canopy", 9);
    const float sway = 0.8f * pose.swing;
    Solid trunk =
        tube({0, height / 2, 0}, {girth, height / 2, girth * 0.9f}, 0.65f, bark, kBody, turnAxes(pose.turn * 0.4f));
    trunk.capped = true;
    const bool sleepy = t.flag("sleepy");
    trunk.paint = [=](Vec3 u) {
        const float lon = std::atan2(u.x, u.z);
        // A face in the bark: hollow eyes and mouth.
        for (float side : {-1.0f, 1.0f}) {
            // sleepy narrows the eyes to slits: a half-height of 0.06 in u.y instead of 0.14.
            const float e = std::hypot((lon - side * 0.45f) / 0.2f, (u.y - 0.25f) / (sleepy ? 0.06f : 0.14f));
            if (e < 1) {
                return hollow;
            }
        }
        // The mouth is an ellipse centred at longitude 0 and u.y -0.15.
        if (std::hypot(lon / 0.25f, (u.y + 0.15f) / 0.12f) < 1) {
            return hollow;
        }
        return std::sin(lon * 9 + u.y * 2) > 0.7f ? darker(bark, 0.8f) : bark;
    };
    out.push_back(trunk);
    // Roots spreading over the ground.
    for (int k = 0; k < 5; ++k) {
        const float a = k * 2 * kPi / 5 + 0.3f;
        // Five roots, 72 degrees apart from a 0.3 radian start, each running from inside the trunk
        // near 1.5 up out to 0.5 above the ground.
        out.push_back(limb({std::sin(a) * girth * 0.6f, 1.5f, std::cos(a) * girth * 0.6f},
                           {std::sin(a) * (girth + 3), 0.5f, std::cos(a) * (girth + 2.5f)}, 1.0f, bark, kBody));
    }
    // Branches like arms.
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 root{side * girth * 0.6f, height * 0.62f, 0.3f};
        // side * sway raises one branch end and lowers the other.
        const Vec3 end = root + Vec3{side * 5.5f, 3.2f + side * sway, 1.5f};
        // side > 0 adds 1, so the -x branch is kLegA and the +x branch kLegB.
        out.push_back(limb(root, end, 0.9f, bark, kLegA + (side > 0)));
        out.push_back(ball(end, {2.2f, 1.9f, 2.2f}, leaves, kLegA + (side > 0)));
    }
    // The crown: clumps of leaves, swaying with the frames.
    Rng rng = t.random("crown");
    const Rgba light = lighten(leaves, 0.2f), dark = darker(leaves, 0.82f);
    const bool blossoms = t.has("blossoms");
    const Rgba blossom = t.colour("blossoms", leaves);
    for (int k = 0; k < 9; ++k) {
        const float a = float(rng.range(0, 2 * kPi)), r = canopy * float(rng.range(0.45, 0.6));
        // The first clump sits over the trunk. The rest lie 0.55 of the canopy out at random
        // angles, and all shift by 0.6 * sway.
        const float spread = k == 0 ? 0 : canopy * 0.55f;
        const Vec3 at{std::cos(a) * spread + sway * 0.6f, height + canopy * 0.45f + float(rng.range(-1.5, 3.5)),
                      std::sin(a) * spread * 0.8f};
        // Clump colours cycle through light, leaves and dark.
        Solid clump = ball(at, {r, r * 0.85f, r}, k % 3 == 0 ? light : k % 3 == 1 ? leaves : dark, kTop);
        if (blossoms) {
            // Each clump's paint keeps its own colour, so blossom speckles lie on light, mid and
            // dark clumps alike.
            const Rgba base = clump.colour;
            clump.paint = [=](Vec3 u) { return speckle(u, 1.5f) > 0.8f ? blossom : base; };
        }
        out.push_back(clump);
    }
    if (t.has("beard")) {
        // Moss hanging from the chin like a beard.
        const Rgba beard = t.colour("beard");
        for (int k = 0; k < 4; ++k) {
            // Four strands at x -1.35, -0.45, 0.45 and 1.35, spreading 1.3 times wider at their
            // lower ends.
            const float x = (k - 1.5f) * 0.9f;
            out.push_back(limb({x, height * 0.42f, girth * 0.9f},
                               {x * 1.3f + 0.3f * sway, height * 0.12f, girth * 1.0f + 0.4f}, 0.7f, beard, kExtra));
        }
    }
    // The shadow covers the wider of the crown and the root spread.
    model.shadow = std::max(canopy, girth + 3.0f);
}

// Clockwork creatures in five forms chosen by `form`. Every form but the doll flies at
// floatHeight, and each gets a wind-up key and sets its own shadow.
void buildMachine(Model& model, const Traits& t, const Pose& pose) {
    Solids& out = model.solids;
    const Rgba brass = t.colour("main"), wood = t.colour("second", {0.45f, 0.3f, 0.2f, 1});
    const Rgba glow = t.colour("glow", {0.5f, 0.95f, 1, 1}), wing = t.colour("wingcolor", {0.85f, 0.92f, 0.95f, 1});
    const std::string form = t.word("form", {"doll", "bee", "dragonfly", "hawk", "dragon"});
    // floatHeight is called for every form, so `hover` is recorded as read even for the doll,
    // whose parts ignore y.
    const float y = floatHeight(t, pose, form == "doll" ? 0 : 9);
    auto metal = [](Solid s) { return shiny(s, 0.7f); };
    const Axes turn = turnAxes(pose.turn * 0.5f);
    if (form == "doll") {
        // A tea-serving doll: round body, lacquered head, a tray held out.
        const float bob = -0.5f * pose.step();
        Solid body = ball({0, 6 + bob, 0}, {4.8f, 5.2f, 4.4f}, wood, kBody);
        // A brass band runs round the middle where u.y is within 0.08 of -0.1.
        body.paint = [=](Vec3 u) { return std::abs(u.y + 0.1f) < 0.08f ? brass : wood; };
        out.push_back(body);
        Solid head = ball({0, 13.6f + bob, 0.3f}, {3.8f, 3.6f, 3.6f}, {1, 0.95f, 0.9f, 1}, kHeadPart, turn);
        head.paint = [=](Vec3 u) {
            return paintedFace(u, {1, 0.95f, 0.9f, 1}, {0.15f, 0.1f, 0.1f, 1}, 0.0f, -0.4f, true);
        };
        out.push_back(head);
        Solid hair =
            ball(head.centre + turn.out({0, 0.5f, -0.4f}), {4.1f, 3.9f, 3.9f}, {0.1f, 0.08f, 0.1f, 1}, kHeadPart, turn);
        // Cut away at the front below u.y 0.45 so the painted face shows.
        hair.keep = [](Vec3 u) { return !(u.z > 0.3f && u.y < 0.45f); };
        out.push_back(hair);
        for (float side : {-1.0f, 1.0f}) {
            // Arms reach from the shoulders forward to the tray at z 6.3.
            out.push_back(limb({side * 3.8f, 8.5f + bob, 0.5f}, {side * 2.2f, 8.0f + bob, 5.5f}, 1.1f, wood, kLegA));
            // Feet at x ±2.68 slide forward and back, opposite each other.
            out.push_back(ball({side * 2.2f * 0.4f + side * 1.8f, 1.0f, 1.5f * std::sin(0.6f * pose.swing * side)},
                               {1.4f, 1.0f, 1.8f}, darker(wood, 0.7f), kLegB));
        }
        Solid tray = metal(tube({0, 8.4f + bob, 6.3f}, {3.2f, 0.35f, 2.4f}, 1, brass, kExtra));
        tray.capped = true;
        out.push_back(tray);
        Solid cup = tube({0, 9.8f + bob, 6.3f}, {1.1f, 1.1f, 1.1f}, 1.3f, {0.95f, 0.95f, 0.9f, 1}, kExtra);
        cup.capped = true;
        out.push_back(cup);
        addKey(out, {0, 7 + bob, -4.2f}, brass, pose);
        model.shadow = 6;
    } else if (form == "bee" || form == "dragonfly") {
        const bool bee = form == "bee";
        Solid thorax = metal(ball({0, y, 0}, {2.6f, 2.4f, 2.8f}, brass, kBody));
        out.push_back(thorax);
        Solid head = metal(ball({0, y + 0.6f, 3.4f}, {2.2f, 2.0f, 1.8f}, brass, kHeadPart, turn));
        out.push_back(head);
        for (float side : {-1.0f, 1.0f}) {
            // The dragonfly's eyes are 1.3 times larger.
            out.push_back(glowing(ball(surfacePoint(head, side * 0.8f, 0.15f, -0.4f),
                                       Vec3{1.1f, 1.2f, 1.1f} * (bee ? 1 : 1.3f), glow, kHeadPart)));
        }
        if (bee) {
            Solid abdomen = ball({0, y - 1.5f, -5}, {3.4f, 3.2f, 4.4f}, brass, kBody, pitchAxes(0.35f));
            abdomen.paint = [=](Vec3 u) { return std::sin(u.z * 8) > 0.2f ? wood : brass; };
            out.push_back(metal(abdomen));
            out.push_back(metal(cone({0, y - 3.5f, -9}, {0, -0.4f, -1}, 2.4f, 0.6f, darker(wood, 0.7f), kBody)));
        } else {
            for (int k = 0; k < 7; ++k) {
                // Seven tail segments, each 0.06 smaller in radius, swing 0.06 * k * swing
                // sideways, so the tip moves most.
                const float r = 1.2f - 0.06f * k;
                out.push_back(metal(ball({0.3f * pose.swing * k * 0.2f, y + 0.2f * k * 0.3f, -3.2f - k * 2.1f},
                                         {r, r, r * 1.3f}, k % 2 == 0 ? brass : wood, kTail)));
            }
        }
        // Two pairs of wings beating: high in one frame, low in the other.
        const float beat = 0.35f * pose.swing;
        for (int pair = 0; pair < 2; ++pair) {
            for (float side : {-1.0f, 1.0f}) {
                const float span = bee ? 4.4f - pair * 1.2f : 8.5f - pair * 0.8f;
                // The roll side * (0.35 + beat) is mirrored per side, so both wings of a pair rise
                // and fall together. The pairs splay apart by opposite turns.
                const Axes a = rollAxes(side * (0.35f + beat)).within(turnAxes(side * (pair == 0 ? -0.25f : 0.2f)));
                Solid w = wingBlade({0, y + 2.2f, (pair == 0 ? 0.8f : -1.2f)}, {span, 0.25f, bee ? 2.2f : 1.5f}, wing,
                                    a, side < 0 ? kWingA : kWingB);
                // The centre is replaced after construction. Pushing the blade out span + 1.2
                // along its own rolled x keeps its inner end near the body as it rolls.
                w.centre = Vec3{0, y + 2.2f, pair == 0 ? 0.8f : -1.4f} + a.out({side * (span + 1.2f), 0, 0});
                out.push_back(w);
            }
        }
        for (float side : {-1.0f, 1.0f}) {
            // Three legs per side, 1.2 apart from front to back.
            for (int k = 0; k < 3; ++k) {
                const Vec3 hip{side * 1.6f, y - 1.6f, 1.2f - k * 1.2f};
                out.push_back(limb(hip, hip + Vec3{side * 1.8f, -2.6f, 0.6f}, 0.3f, darker(wood, 0.6f), kLegA));
            }
        }
        addKey(out, {0, y + 1.5f, -2.4f}, brass, pose);
        model.shadow = bee ? 6 : 7;
    } else if (form == "hawk") {
        Solid body = metal(ball({0, y, 0}, {3.6f, 3.4f, 5.2f}, brass, kBody, pitchAxes(-0.2f)));
        body.paint = [=](Vec3 u) { return std::sin(u.z * 10) > 0.6f && u.y > 0 ? darker(brass, 0.75f) : brass; };
        out.push_back(body);
        Solid head = metal(ball({0, y + 3.2f, 4.2f}, {2.6f, 2.5f, 2.6f}, brass, kHeadPart, turn));
        out.push_back(head);
        // The beak points forward and down, following the head's turn.
        out.push_back(cone(surfacePoint(head, 0, -0.1f, -0.4f), turn.out({0, -0.5f, 1}), 2.2f, 1.0f, wood, kHeadPart));
        for (float side : {-1.0f, 1.0f}) {
            out.push_back(
                glowing(ball(surfacePoint(head, side * 0.75f, 0.2f, -0.2f), {0.7f, 0.7f, 0.5f}, glow, kHeadPart)));
        }
        // Wings of overlapping plates, spread and beating.
        const float beat = 0.45f * pose.swing;
        for (float side : {-1.0f, 1.0f}) {
            // Each wing rolls by a mirrored angle, so both beat together.
            const Axes a = rollAxes(side * (0.15f + beat));
            for (int k = 0; k < 4; ++k) {
                Solid plate = metal(box({0, 0, 0}, {2.6f - 0.3f * k, 0.3f, 1.6f + 0.3f * k}, k % 2 == 0 ? brass : wood,
                                        side < 0 ? kWingA : kWingB, a));
                // Plates step out along the rolled wing, starting 2.5 out and moving 2.56 further
                // per plate, and 0.8 further back each. Since half-widths are 2.6 - 0.3k,
                // neighbouring plates overlap.
                plate.centre = Vec3{side * 2.5f, y + 1.5f, -0.8f * k} + a.out({side * (2.5f + 3.2f * k * 0.8f), 0, 0});
                out.push_back(plate);
            }
        }
        for (int k = 0; k < 3; ++k) {
            // Three tail plates fanned at -0.35, 0 and 0.35 radians.
            const float a = (k - 1) * 0.35f;
            out.push_back(metal(box({std::sin(a) * 2.5f, y + 0.5f, -6 - std::cos(a) * 1.5f}, {0.9f, 0.25f, 2.6f}, wood,
                                    kTail, turnAxes(a))));
        }
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 hip{side * 1.5f, y - 2.5f, 0.5f};
            out.push_back(limb(hip, hip + Vec3{0, -3.2f, 1.0f}, 0.5f, darker(brass, 0.7f), kLegA));
            for (float toe : {-0.6f, 0.0f, 0.6f}) {
                out.push_back(
                    cone(hip + Vec3{0, -3.2f, 1.0f}, {toe, -0.5f, 1}, 1.5f, 0.35f, darker(wood, 0.6f), kLegA));
            }
        }
        addKey(out, {0, y + 2.6f, -2.5f}, brass, pose);
        model.shadow = 8;
    } else {
        // The dragon: a sinuous jointed body with plates down its back.
        Vec3 last;
        // Eleven segments, from f 0 to 1, run from z 4 back to z -13 and shrink from radius 2.9 to
        // 1.0. The side-to-side wave shifts with the column so the body ripples between frames,
        // swinging wider toward the tail.
        for (int k = 0; k < 11; ++k) {
            const float f = k / 10.0f;
            const float r = 2.9f - 1.9f * f;
            last = {5.5f * std::sin(f * 5.2f + pose.column * 0.7f) * (0.4f + 0.6f * f),
                    y + 4 - 7 * f + 3 * std::sin(f * 6), 4 - 17 * f};
            Solid seg = metal(ball(last, {r, r, r}, k % 2 == 0 ? brass : wood, kBody));
            out.push_back(seg);
            // Back plates go on even segments except the last: five in all.
            if (k % 2 == 0 && k < 10) {
                out.push_back(cone(last + Vec3{0, r * 0.8f, 0}, {0, 1, -0.3f}, 1.8f, 0.7f,
                                   t.colour("accent", {0.8f, 0.2f, 0.15f, 1}), kExtra));
            }
        }
        const Vec3 neck{0, y + 5.5f, 5.5f};
        Solid head = metal(ball(neck, {3.0f, 2.5f, 3.8f}, brass, kHeadPart, turn));
        out.push_back(head);
        // The jaw sits under the head and pushes forward 0.4 on stepping frames.
        out.push_back(metal(
            ball(neck + turn.out({0, -1.4f, 2.2f + 0.4f * pose.step()}), {2.4f, 1.0f, 2.8f}, wood, kHeadPart, turn)));
        for (float side : {-1.0f, 1.0f}) {
            out.push_back(
                glowing(ball(surfacePoint(head, side * 0.55f, 0.35f, -0.3f), {0.7f, 0.5f, 0.5f}, glow, kHeadPart)));
            out.push_back(metal(cone(surfacePoint(head, side * 0.5f, 0.7f, -0.4f), turn.out({side * 0.3f, 0.7f, -1}),
                                     4.2f, 0.6f, {0.95f, 0.9f, 0.7f, 1}, kExtra)));
            // Whiskers run from the muzzle to points beside the neck that rise and fall with
            // swing.
            out.push_back(limb(surfacePoint(head, side * 0.3f, -0.2f, 0),
                               neck + turn.out({side * 5.0f, -2.5f + pose.swing, 3.0f}), 0.25f, wood, kExtra2));
            const Vec3 hip{side * 2.2f, y + 1.5f, 1.5f};
            out.push_back(limb(hip, hip + Vec3{side * 1.0f, -3.5f, 1.0f + pose.swing * side}, 0.6f, brass, kLegA));
        }
        addKey(out, {0, y + 6.5f, -1.5f}, brass, pose);
        model.shadow = 9;
    }
}

// Eyes on either a paper screen standing on two feet or a round blob with legs, with optional arms
// carrying an eye each and optional horns. One eye shuts in each stepping frame.
void buildEyes(Model& model, const Traits& t, const Pose& pose) {
    Solids& out = model.solids;
    const Rgba main = t.colour("main"), frame = t.colour("second", darker(main, 0.6f));
    const Rgba iris = t.colour("eyes", {0.55f, 0.2f, 0.15f, 1});
    const std::string shape = t.word("shape", {"screen", "blob"});
    const int count = t.count("count", 9);
    Rng rng = t.random("eyes");
    const Axes turn = turnAxes(pose.turn * 0.8f);
    // Which eye blinks in this frame.
    const int blink = pose.column == 1 ? -1 : (pose.column * 5) % std::max(1, count);
    // blink is -1 in frame 1, so no eye shuts. Frame 0 shuts eye 0 and frame 2 shuts eye 10 %
    // count, which is eye 1 for the default 9; max(1, count) keeps the modulo off zero. A shut eye
    // is a flat lid in a darker body colour, while an open one is a white, an iris pushed 0.35
    // size forward and a glint.
    auto eyeAt = [&](Vec3 at, const Axes& axes, float size, int k) {
        if (k == blink) {
            out.push_back(ball(at, {size, size * 0.25f, size * 0.5f}, darker(main, 0.6f), kExtra, axes));
            return;
        }
        out.push_back(ball(at, {size, size * 0.75f, size * 0.5f}, {1, 1, 1, 1}, kExtra, axes));
        out.push_back(
            ball(at + axes.out({0, 0, size * 0.35f}), {size * 0.45f, size * 0.6f, size * 0.3f}, iris, kExtra, axes));
        out.push_back(glowing(ball(at + axes.out({-size * 0.15f, size * 0.2f, size * 0.55f}),
                                   Vec3{0.25f, 0.25f, 0.2f} * size, {1, 1, 1, 1}, kExtra, axes)));
    };
    if (shape == "screen") {
        // A paper screen in its lattice, eyes opening in the panes.
        const float w = t.number("width", 8), h = t.number("height", 11);
        const float step = 0.35f * pose.step();
        Solid panel = box({0, h + 1.5f + step, 0}, {w, h, 0.7f}, main, kBody, turn);
        panel.paint = [=](Vec3 u) {
            // Lattice bars fall where sin(3π u.x) or sin(4π u.y) is near zero, every third across
            // and every quarter up, plus the border.
            const bool bar = std::abs(std::sin(u.x * 2 * kPi * 1.5f)) < 0.12f ||
                             std::abs(std::sin(u.y * 2 * kPi * 2)) < 0.1f || std::abs(u.x) > 0.93f ||
                             std::abs(u.y) > 0.95f;
            return bar ? frame : main;
        };
        out.push_back(panel);
        for (int k = 0; k < count; ++k) {
            // Eyes land within 75% of the panel's half width and height, on its front face at z
            // 0.7, with sizes 1.1 to 1.6.
            const float x = float(rng.range(-0.75, 0.75)) * w, yy = float(rng.range(-0.75, 0.75)) * h;
            eyeAt(Vec3{0, h + 1.5f + step, 0} + turn.out({x, yy, 0.7f}), turn, float(rng.range(1.1, 1.6)), k);
        }
        for (float side : {-1.0f, 1.0f}) {
            // Two feet at the panel's bottom corners shuffle forward and back in opposite
            // directions.
            out.push_back(box(Vec3{0, 0.8f, 0} + turn.out({side * (w - 1), 0, 0.3f * side * pose.swing}),
                              {1.2f, 0.9f, 1.6f}, frame, kLegA));
        }
        model.shadow = w;
        return;
    }
    const float r = t.number("radius", 7);
    const float bob = -0.6f * pose.step();
    Solid body = ball({0, r + 3 + bob, 0}, {r, r * 1.1f, r * 0.9f}, main, kBody, turn);
    out.push_back(body);
    for (int k = 0; k < count; ++k) {
        const float lon = float(rng.range(-1.4, 1.4)), lat = float(rng.range(-0.5, 1.0));
        const Vec3 at = surfacePoint(body, lon, lat, -0.3f);
        // Each eye faces out from the body centre, so it lies flat on the curve.
        eyeAt(at, facingAxes(normalize(at - body.centre)), float(rng.range(1.3, 1.9)), k);
    }
    for (int side = 0; side < 2; ++side) {
        const float sx = side == 0 ? -1.0f : 1.0f;
        const Vec3 hip{sx * r * 0.45f, 3.5f + bob, 0};
        out.push_back(limb(hip, {sx * r * 0.5f, 0.9f, 2 * std::sin(0.5f * pose.swing * sx)}, 1.5f, darker(main, 0.85f),
                           kLegA + side));
        if (t.flag("arms")) {
            const Vec3 shoulder{sx * r * 0.9f, r + 5 + bob, 0};
            const Vec3 hand = shoulder + Vec3{sx * 3.5f, -5, 2 - 2 * pose.swing * sx};
            out.push_back(limb(shoulder, hand, 1.5f, main, kWingA + side));
            // Arm eyes take indices count and count + 1, past the body's eyes. With count 1 or
            // more, blink stays below count, so these never shut. They use default axes.
            eyeAt(mix(shoulder, hand, 0.5f) + Vec3{0, 0, 1.3f}, {}, 0.9f, count + side);
        }
    }
    if (t.has("horns")) {
        for (float side : {-1.0f, 1.0f}) {
            // Horns sit near the top (latitude 1.05), sunk 0.6, pointing up and out with the head
            // turn.
            out.push_back(cone(surfacePoint(body, side * 0.4f, 1.05f, -0.6f), turn.out({side * 0.3f, 1, 0}), 3.5f, 1.0f,
                               t.colour("horns"), kExtra2));
        }
    }
    model.shadow = r;
}
