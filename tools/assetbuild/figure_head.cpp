// The head: face, hair and headwear. Everything here is placed relative to the head's centre.
#include "figure_parts.h"

#include <algorithm>
#include <cmath>

// Every hair, bangs, hat, crest and face word a recipe gives must appear in these
// nullptr-terminated tables. A hat word with no case in addHat, such as "none", adds only the
// crest.
const char* const kHairStyles[] = {"short", "bob", "long", "ponytail", "twintails", "buns", "braid", nullptr};
const char* const kBangs[] = {"straight", "parted", "swept", "open", "blunt", nullptr};
const char* const kHats[] = {"none",   "witch", "beret",    "hood",   "bandana", "helmet",
                             "furhat", "cap",   "cavalier", "ribbon", "tiara",   nullptr};
const char* const kCrests[] = {"none", "catears", "foxears", "wolfears", "rabbitears", "horns", "halo", nullptr};
const char* const kFaces[] = {"plain", "glasses", nullptr};

namespace {

// A scaled radius that is below 1 inside an ellipse with semi-axes rx and ry and exactly 1 on its
// edge.
float ellipse(float x, float y, float rx, float ry) { return std::hypot(x / rx, y / ry); }

// The face painted onto the front of the head; `away` is what the rest of the head shows.
Rgba paintFace(const Look& look, Vec3 unit, Rgba away) {
    const Palette& c = look.colours;
    const float lon = longitude(unit), lat = latitude(unit);
    // The face covers only longitudes within 1.35 of front and latitudes up to 0.4. Everywhere
    // else the head shows `away`, the hair colour, so the skin ball reads as hair from behind.
    if (std::abs(lon) > 1.35f || lat > 0.4f) {
        return away;
    }
    Rgba colour = c.skin;
    const Rgba lash = shade(lerp(c.eyes, {0.1f, 0.05f, 0.08f, 1}, 0.75f), 1);
    for (float side : {-1.0f, 1.0f}) {
        // ex and ey measure in eye half-widths (0.14 of longitude) and half-heights (0.2 of
        // latitude), so each eye is the unit circle.
        const float ex = (lon - side * kEyeLongitude) / 0.14f, ey = (lat - kEyeLatitude) / 0.2f;
        // The blush test uses |lon| and does not return, so it only tints, and any eye, frame or
        // mouth found later paints over it.
        if (look.blush && ellipse(std::abs(lon) - 0.62f, lat + 0.33f, 0.13f, 0.06f) < 1) {
            colour = lerp(colour, {1, 0.45f, 0.5f, 1}, 0.45f);
        }
        if (look.face == "glasses") {
            // Scaling back by 0.14 and 0.2 turns ex and ey into raw angle offsets. The frame is
            // the ring from 0.8 to 1.08 of a 0.2 by 0.24 ellipse, a little larger than the eye.
            const float r = ellipse(ex * 0.14f, ey * 0.2f, 0.2f, 0.24f);
            if (r > 0.8f && r < 1.08f) {
                return c.glasses;
            }
        }
        // A heavy upper lash line over a tall iris, darker at the top, with a glint.
        if (ey > 0.55f && ey < 1.25f && std::abs(ex) < 1.2f - (ey - 0.55f) * 0.3f) {
            return lash;
        }
        if (std::hypot(ex, ey) < 1) {
            // The glint is checked first, so it sits over the pupil. It is centred at ex -0.3, ey
            // 0.15.
            if (std::hypot((ex + 0.3f) / 0.38f, (ey - 0.15f) / 0.32f) < 1) {
                return {1, 1, 1, 1};
            }
            if (std::hypot(ex / 0.42f, (ey + 0.1f) / 0.55f) < 1) {
                return shade(c.eyes, 0.35f);
            }
            // The iris grades from lightened at the bottom (ey -1) to shaded at ey 0.6 and above.
            return lerp(lighten(c.eyes, 0.3f), shade(c.eyes, 0.6f), clamp01((ey + 1) / 1.6f));
        }
    }
    // A thin bridge between the lenses, just above the eyes' latitude.
    if (look.face == "glasses" && std::abs(lon) < 0.2f && std::abs(lat - kEyeLatitude - 0.06f) < 0.03f) {
        return c.glasses;
    }
    // A small mouth ellipse centred at latitude -0.43 on the centre line.
    if (ellipse(lon, lat + 0.43f, 0.075f, 0.032f) < 1) {
        return lerp(c.skin, {0.6f, 0.2f, 0.22f, 1}, 0.75f);
    }
    return colour;
}

// The lowest latitude of the fringe at a longitude: below it, in front, the face shows.
float fringe(const std::string& bangs, float lon) {
    const float strands = 0.06f * std::abs(std::sin(lon * 10));
    if (bangs == "parted") {
        return 0.25f + 0.3f * std::max(0.0f, 1 - std::abs(lon - 0.22f) / 0.22f) - strands;
    }
    if (bangs == "swept") {
        return 0.12f + 0.28f * clamp01((lon + 1.1f) / 2.2f) - strands * 0.5f;
    }
    if (bangs == "open") {
        return 0.5f - strands * 0.5f;
    }
    if (bangs == "blunt") {
        return 0.21f;
    }
    return 0.25f - strands;
}

// How far down the back and sides of the head the hair reaches.
float nape(const std::string& hair) {
    if (hair == "short" || hair == "buns" || hair == "ponytail") {
        return -0.35f;
    }
    return -0.7f;
}

// Every head piece is built around the head's centre and then placed by the head's turn and
// position, so hair and hats follow the head's turn toward the viewer.
void inHead(Solids& out, const Rig& rig, Solid s) {
    s.place(rig.headAxes, rig.head);
    out.push_back(std::move(s));
}

void addHairStyle(Solids& out, const Look& look, const Rig& rig) {
    const Rgba hair = look.colours.hair, tie = look.colours.accent;
    // Tails swing sideways by 1.2 per unit of stride.
    const float sway = 1.2f * rig.swing;
    const std::string& style = look.hair;
    if (style == "short") {
        inHead(out, rig, ball({0, -4.5f, -7.2f}, {7.2f, 4.5f, 3.6f}, hair, kHairTail));
    } else if (style == "bob" || style == "long") {
        const bool longHair = style == "long";
        for (float sx : {-1.0f, 1.0f}) {
            inHead(out, rig,
                   ball({sx * 9.4f, longHair ? -6.5f : -3.8f, 1.8f}, {3.0f, longHair ? 8.5f : 5.8f, 3.4f}, hair,
                        kHairTail));
        }
        if (longHair) {
            // Long hair adds a large back piece that tilts back further with the stride.
            Solid back = ball({0, -10.5f, -7.2f}, {10.4f, 14.5f, 4.6f}, hair, kHairTail2);
            back.axes = pitchAxes(-0.08f - 0.03f * std::abs(rig.swing));
            inHead(out, rig, back);
        } else {
            inHead(out, rig, ball({0, -4.2f, -6.4f}, {9.8f, 6.6f, 4.6f}, hair, kHairTail));
        }
    } else if (style == "ponytail") {
        inHead(out, rig, ball({0, 5.6f, -10.4f}, {1.9f, 1.9f, 1.6f}, tie, kHairTail2));
        // The tail runs from behind the tie down to y -10, shifted sideways by the sway.
        inHead(out, rig, limb({0, 5, -11.8f}, {sway, -10, -15.5f}, 3.3f, hair, kHairTail));
    } else if (style == "twintails") {
        for (float sx : {-1.0f, 1.0f}) {
            inHead(out, rig, ball({sx * 7.8f, 5.0f, -7.0f}, {1.9f, 1.9f, 1.9f}, tie, kHairTail2));
            inHead(out, rig,
                   limb({sx * 9.6f, 3.6f, -8.2f}, {sx * 12.6f + sway * 0.5f, -17, -8.0f}, 2.6f, hair,
                        sx < 0 ? kHairTail : kHairTail2));
        }
    } else if (style == "buns") {
        for (float sx : {-1.0f, 1.0f}) {
            inHead(out, rig, ball({sx * 6.4f, 7.2f, -4.8f}, {3.3f, 3.3f, 3.3f}, hair, kHairTail));
            inHead(out, rig, ball({sx * 5.0f, 5.3f, -3.8f}, {2.0f, 0.9f, 2.0f}, tie, kHairTail2));
        }
        inHead(out, rig, ball({0, -4.5f, -7.2f}, {7.2f, 4.5f, 3.6f}, hair, kHairTail));
    } else if (style == "braid") {
        inHead(out, rig, ball({0, -4.2f, -6.4f}, {9.6f, 6.0f, 4.4f}, hair, kHairTail));
        // Five links, each 0.14 smaller in radius than the one above, alternating colour and part.
        // The tie hangs below the last link, at -25.5.
        for (int k = 0; k < 5; ++k) {
            const float r = 2.5f - 0.14f * k;
            inHead(out, rig,
                   ball({sway * 0.2f * k, -8.5f - 3.3f * k, -9.6f - 0.5f * k}, {r, r * 1.05f, r},
                        k % 2 == 0 ? hair : shade(hair, 0.9f), k % 2 == 0 ? kHairTail2 : kHairTail));
        }
        inHead(out, rig, ball({sway, -25.5f, -12.2f}, {1.6f, 1.2f, 1.6f}, tie, kHairTail));
    }
}

} // namespace

void addHead(Solids& out, const Look& look, const Rig& rig) {
    const Rgba hair = look.colours.hair;
    // The head's paint keeps a reference to `look`, so the Look must outlive rendering. A plain
    // expression uses paintFace, and any other uses paintExpressiveFace.
    Solid head = ball({}, rig.headSize, look.colours.skin, kHead);
    if (look.expression.plain()) {
        head.paint = [&look, hair](Vec3 u) { return paintFace(look, u, hair); };
    } else {
        head.paint = [&look, hair](Vec3 u) { return paintExpressiveFace(look, u, hair); };
    }
    inHead(out, rig, head);

    // A shell of hair a little larger than the head, open over the face below the fringe.
    const Vec3 capOffset{0, 0.8f, -0.5f};
    const Vec3 capSize{rig.headSize.x * 1.08f, rig.headSize.y * 1.1f, rig.headSize.z * 1.1f};
    Solid cap = ball(capOffset, capSize, hair, kHairCap);
    const Vec3 headSize = rig.headSize;
    const std::string bangs = look.bangs, style = look.hair;
    // Maps a point on the cap's unit surface into the head's unit frame. This lets the fringe and
    // nape limits use the face's own latitude and longitude, not those of the larger, offset cap.
    auto headward = [=](Vec3 u) {
        const Vec3 p = capOffset + Vec3{u.x * capSize.x, u.y * capSize.y, u.z * capSize.z};
        return Vec3{p.x / headSize.x, p.y / headSize.y, p.z / headSize.z};
    };
    cap.keep = [=](Vec3 u) {
        const Vec3 h = headward(u);
        const float lon = longitude(h), lat = latitude(h);
        // The cap is removed within 1.15 of front below the fringe, which is the face opening.
        // Elsewhere it stops at the nape's latitude.
        if (std::abs(lon) < 1.15f && lat < fringe(bangs, lon)) {
            return false;
        }
        return lat > nape(style);
    };
    // A band of sheen across the crown.
    cap.paint = [=](Vec3 u) {
        const Vec3 h = headward(u);
        const float lon = longitude(h), lat = latitude(h);
        // The sheen band wavers by 0.04 around latitude 0.5 and is 0.12 thick. It is left off the
        // back of the head, where |lon| exceeds 2.2.
        const float band = 0.5f + 0.04f * std::sin(lon * 14);
        return std::abs(lon) < 2.2f && std::abs(lat - band) < 0.06f ? lighten(hair, 0.35f) : hair;
    };
    if (look.expression.brows != Expression::Brows::None) {
        // A portrait's brows show through the fringe, as drawn faces do.
        cap.paint = [&look, headward, sheen = cap.paint](Vec3 u) { return paintBrows(look, headward(u), sheen(u)); };
    }
    inHead(out, rig, cap);
    addHairStyle(out, look, rig);
}

namespace {

// An animal's ear: a flattened cone in the crest colour with a paler hollow facing forward.
void addEar(Solids& out, const Rig& rig, const Look& look, float sx, Vec3 at, Vec3 size, float splay) {
    const Axes lean = rollAxes(-sx * splay).within(pitchAxes(-0.15f));
    Solid ear = tube(at, size, 0.04f, look.colours.crest, kHatBrim, lean);
    ear.capped = true;
    inHead(out, rig, ear);
    const Rgba hollow = lerp(look.colours.skin, {1, 0.6f, 0.66f, 1}, 0.45f);
    // The hollow is smaller and sits 0.55 of the ear's depth along its forward axis and 0.15 of
    // its height down, so it shows on the ear's front face.
    Solid inner = tube(at + lean.z * (size.z * 0.55f) + lean.y * (-size.y * 0.15f),
                       {size.x * 0.55f, size.y * 0.75f, size.z * 0.5f}, 0.04f, hollow, kHatBrim, lean);
    inner.capped = true;
    inHead(out, rig, inner);
}

// What grows from the head or hangs over it: ears, horns or a halo. Drawn over any hat.
void addCrest(Solids& out, const Look& look, const Rig& rig) {
    const Palette& c = look.colours;
    const std::string& crest = look.crest;
    // The ears and horns are added once per side, and the halo is added once after the loop.
    for (float sx : {-1.0f, 1.0f}) {
        if (crest == "catears") {
            addEar(out, rig, look, sx, {sx * 6.0f, 12.0f, -1.0f}, {3.0f, 3.6f, 1.3f}, 0.38f);
        } else if (crest == "foxears") {
            addEar(out, rig, look, sx, {sx * 5.8f, 12.8f, -1.2f}, {3.1f, 5.2f, 1.3f}, 0.3f);
        } else if (crest == "wolfears") {
            addEar(out, rig, look, sx, {sx * 6.8f, 12.0f, -1.4f}, {3.3f, 4.4f, 1.5f}, 0.62f);
        } else if (crest == "rabbitears") {
            const Axes lean = rollAxes(-sx * 0.18f).within(pitchAxes(-0.2f));
            inHead(out, rig, ball({sx * 3.4f, 15.6f, -1.6f}, {2.1f, 6.8f, 1.2f}, c.crest, kHatBrim, lean));
            const Rgba hollow = lerp(c.skin, {1, 0.6f, 0.66f, 1}, 0.5f);
            inHead(out, rig, ball({sx * 3.4f, 15.4f, -0.7f}, {1.1f, 5.1f, 0.6f}, hollow, kHatBrim, lean));
        } else if (crest == "horns") {
            Solid horn = tube({sx * 5.0f, 12.4f, 1.2f}, {2.0f, 4.6f, 2.0f}, 0.06f, c.crest, kHatBrim,
                              rollAxes(-sx * 0.3f).within(pitchAxes(0.2f)));
            horn.capped = true;
            horn.shine = 0.5f;
            inHead(out, rig, horn);
        }
    }
    if (crest == "halo") {
        Solid ring = ball({0, 15.5f, -2.5f}, {8.0f, 0.7f, 8.0f}, c.crest, kHatBrim, pitchAxes(-0.3f));
        // Keeping only the part beyond 0.72 of the radius in x-z turns the flat ball into a ring.
        ring.keep = [](Vec3 u) { return std::hypot(u.x, u.z) > 0.72f; };
        ring.glow = true;
        inHead(out, rig, ring);
    }
}

} // namespace

void addHat(Solids& out, const Look& look, const Rig& rig) {
    const Palette& c = look.colours;
    const std::string& hat = look.hat;
    auto add = [&](Solid s) { inHead(out, rig, std::move(s)); };
    if (hat == "witch") {
        const Axes tilt = pitchAxes(-0.14f);
        // The witch hat is built from a brim, a cone, a near-cylinder band (taper 0.97), a tip
        // bent back by pitch -1.2, and a shiny buckle on the front.
        add(ball({0, 6.6f, -0.8f}, {15.5f, 1.0f, 15.5f}, c.hat, kHatBrim, tilt));
        add(tube({0, 12.3f, -2.0f}, {7.4f, 5.8f, 7.4f}, 0.14f, c.hat, kHat, pitchAxes(-0.22f)));
        add(tube({0, 8.1f, -1.0f}, {7.5f, 1.1f, 7.5f}, 0.97f, c.hatTrim, kHat, tilt));
        add(tube({0, 17.4f, -5.0f}, {1.3f, 2.4f, 1.3f}, 0.15f, c.hat, kHat, pitchAxes(-1.2f)));
        Solid buckle = box({0, 8.1f, 6.4f}, {1.4f, 1.0f, 0.5f}, c.accent, kHatBrim, tilt);
        buckle.shine = 0.8f;
        add(buckle);
    } else if (hat == "beret") {
        add(ball({1.4f, 7.4f, -0.9f}, {10.9f, 3.4f, 10.5f}, c.hat, kHat, rollAxes(-0.24f)));
        add(ball({2.4f, 11.0f, -0.9f}, {1.0f, 1.3f, 1.0f}, c.hat, kHat));
    } else if (hat == "hood") {
        Solid hood = ball({0, 1.2f, -1.0f}, {12.0f, 11.6f, 12.0f}, c.cloak, kHat);
        // The opening is an elliptic radius on the front (z > 0.2) and 9 elsewhere, so the back is
        // never cut. The face hole is where it falls below 1, and the trim hem covers 1 to 1.18.
        auto opening = [](Vec3 u) { return u.z > 0.2f ? ellipse(u.x, u.y + 0.12f, 0.84f, 0.72f) : 9.0f; };
        hood.keep = [opening](Vec3 u) { return opening(u) >= 1; };
        // A hem round the opening, and a seam over the crown.
        hood.paint = [opening, c](Vec3 u) {
            return opening(u) < 1.18f || (std::abs(u.x) < 0.05f && u.y > 0) ? c.trim : c.cloak;
        };
        add(hood);
    } else if (hat == "bandana") {
        const Axes tilt = pitchAxes(-0.3f);
        add(tube({0, 4.8f, -0.6f}, {12.0f, 1.6f, 11.5f}, 1.0f, c.hat, kHat, tilt));
        add(ball({0, 1.4f, -11.8f}, {1.9f, 1.8f, 1.5f}, c.hat, kHatBrim));
        for (float sx : {-1.0f, 1.0f}) {
            add(ball({sx * 1.8f, -2.2f + rig.swing * sx * 0.4f, -12.2f}, {1.2f, 3.0f, 0.8f}, c.hat, kHatBrim,
                     rollAxes(sx * 0.45f)));
        }
    } else if (hat == "helmet") {
        Solid helm = ball({0, 1.6f, -0.5f}, {12.0f, 11.8f, 11.8f}, c.metal, kHat);
        // The front below y 0.22 is left open for the face, and the helmet stops at y -0.72.
        helm.keep = [](Vec3 u) { return !(u.z > 0.3f && u.y < 0.22f) && u.y > -0.72f; };
        helm.shine = 0.9f;
        helm.paint = [c](Vec3 u) { return std::abs(u.x) < 0.08f && u.y > 0.2f ? c.hatTrim : c.metal; };
        add(helm);
        add(ball({0, 12.2f, -2.5f}, {1.5f, 4.4f, 9.2f}, c.hat, kHatBrim, pitchAxes(0.25f)));
    } else if (hat == "furhat") {
        add(ball({0, 5.8f, -0.6f}, {12.3f, 4.2f, 11.8f}, c.hatTrim, kHatBrim));
        add(ball({0, 9.6f, -1.2f}, {9.9f, 6.4f, 9.6f}, c.hat, kHat));
        add(ball({0, 16.2f, -1.5f}, {3.1f, 3.1f, 3.1f}, c.hatTrim, kHatBrim));
    } else if (hat == "cap") {
        Solid crown = ball({0, 4.0f, -0.8f}, {11.4f, 7.6f, 11.2f}, c.hat, kHat);
        // Only the upper half of the ball is kept, which leaves a dome that the brim juts from.
        crown.keep = [](Vec3 u) { return u.y > -0.05f; };
        add(crown);
        add(ball({0, 4.1f, 9.8f}, {7.6f, 0.8f, 5.0f}, c.hatTrim, kHatBrim, pitchAxes(0.18f)));
        add(ball({0, 11.5f, -0.8f}, {1.1f, 0.8f, 1.1f}, c.hatTrim, kHatBrim));
    } else if (hat == "cavalier") {
        const Axes tilt = rollAxes(0.12f).within(pitchAxes(-0.12f));
        add(ball({0, 6.6f, -0.9f}, {14.6f, 0.9f, 13.6f}, c.hat, kHatBrim, tilt));
        Solid crown = ball({0.6f, 9.6f, -1.2f}, {8.4f, 5.6f, 8.2f}, c.hat, kHat, tilt);
        crown.paint = [c](Vec3 u) { return u.y < -0.25f && u.y > -0.55f ? c.accent : c.hat; };
        add(crown);
        // A plume sweeping back from the crown.
        add(ball({5.5f, 11.5f, -7.5f}, {1.9f, 7.6f, 0.7f}, c.hatTrim, kHatBrim, alongAxes({0.5f, 0.6f, -1.0f})));
    } else if (hat == "ribbon") {
        for (float sx : {-1.0f, 1.0f}) {
            add(ball({sx * 4.8f, 9.7f, -3.4f}, {4.7f, 3.0f, 1.6f}, c.hat, kHatBrim, rollAxes(-sx * 0.45f)));
        }
        add(ball({0, 9.4f, -3.0f}, {1.8f, 1.8f, 1.8f}, c.hatTrim, kHat));
    } else if (hat == "tiara") {
        Solid band = tube({0, 7.4f, 0.4f}, {7.6f, 1.5f, 7.4f}, 0.93f, c.hatTrim, kHat, pitchAxes(-0.25f));
        // Keeping below -0.2 + 1.2·|cos(3.5·lon)| raises points where the cosine reaches ±1 and
        // dips between them.
        band.keep = [](Vec3 u) { return u.y < -0.2f + 1.2f * std::abs(std::cos(longitude(u) * 3.5f)); };
        band.shine = 0.9f;
        add(band);
        Solid gem = ball({0, 8.4f, 7.6f}, {1.6f, 1.9f, 1.0f}, c.glow, kHatBrim);
        gem.glow = true;
        add(gem);
    }
    // addCrest is called only from here, so every head gets its crest through addHat, even when
    // the hat is "none".
    addCrest(out, look, rig);
}
