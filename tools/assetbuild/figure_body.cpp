// The body below the head: torso and clothes, arms and legs, and what hangs on the back or round the
// neck.
#include "figure_parts.h"

#include <cmath>

// Each table ends in nullptr, which is where `choice` stops scanning, and every outfit, sleeve,
// leg, back and neck word a recipe gives must appear here.
const char* const kOutfits[] = {"tunic", "dress",  "robe",   "coat", "armour",
                                "miko",  "sailor", "sporty", "vest", nullptr};
const char* const kSleeves[] = {"short", "long", "wide", "none", nullptr};
const char* const kLegs[] = {"bare", "stockings", "trousers", nullptr};
const char* const kBacks[] = {"none", "cape", "cloak", "quiver", "wings", "batwings", "satchel", nullptr};
const char* const kNecks[] = {"none", "scarf", "bow", "collar", "fur", nullptr};

namespace {

// A skirt, robe or coat: a flared tube from the waist down to `hem`, `flare` wide at the hem. It swings
// toward the leading foot, so even a long robe shows the walk.
Solid skirt(const Rig& rig, float top, float hem, float flare, float waist, Rgba colour) {
    // The tube is built hanging down from its own top at the origin, then placed at waist height
    // `top` plus the frame's lift, 0.2 back. So `hem` only sets its length. For example, the
    // tunic's 12.6 down to 7.0 gives a half-length of 2.8. The taper waist / flare narrows the
    // top.
    const float half = (top - hem) / 2;
    // Rolling against the swing and pitching by its size tips the skirt toward the leading foot. A
    // standing frame, with swing 0, hangs straight.
    const Axes swing = rollAxes(-0.05f * rig.swing).within(pitchAxes(0.05f * std::abs(rig.swing)));
    Solid s = tube({0, -half, 0}, {flare, half, flare * 0.86f}, waist / flare, colour, kSkirt);
    s.place(swing, {0, top + rig.lift, -0.2f});
    return s;
}

// True on the front half (z > 0) within `width` of the centre line, in the solid's unit
// coordinates.
bool frontPanel(Vec3 u, float width) { return u.z > 0 && std::abs(u.x) < width; }

Rgba torsoColour(const Look& look, Vec3 u) {
    const Palette& c = look.colours;
    const std::string& o = look.outfit;
    // Only wide necklines show skin: a narrow one would sit in the chin's ink line and read as a shadow.
    const bool neckline = (o == "sporty" || o == "dress") && u.z > 0 && std::hypot(u.x / 0.4f, (u.y - 1) / 0.42f) < 1;
    if (o == "armour") {
        return frontPanel(u, 0.07f) && u.y > -0.3f ? c.trim : c.main;
    }
    if (o == "miko") {
        // White robe crossed at the front over a red under-collar.
        const float cross = std::abs(std::abs(u.x) - (0.85f - u.y) * 0.35f);
        // Trim where |x| lies within 0.09 of (0.85 - y)·0.35. That traces two lines meeting on the
        // centre line at y 0.85 and about 0.37 apart each side by y -0.2, where they stop.
        if (u.z > 0 && u.y > -0.2f && cross < 0.09f) {
            return c.trim;
        }
        return neckline ? c.skin : c.main;
    }
    if (o == "coat" || o == "robe") {
        if (frontPanel(u, 0.13f)) {
            return o == "coat" ? c.trim : c.accent;
        }
        return neckline ? c.skin : c.main;
    }
    if (o == "vest") {
        if (frontPanel(u, 0.3f)) {
            return neckline ? c.skin : c.trim;
        }
        return c.main;
    }
    if (o == "tunic" && u.y > -0.62f && u.y < -0.38f) {
        return c.trim;
    }
    if (o == "dress" && u.y < -0.55f) {
        return c.accent;
    }
    if (o == "sporty" && u.y < -0.45f) {
        return c.skin;
    }
    return neckline ? c.skin : c.main;
}

// Sporty and vest add nothing below the waist here, while coat and armour each add two layers.
void addSkirt(Solids& out, const Look& look, const Rig& rig) {
    const Palette& c = look.colours;
    const std::string& o = look.outfit;
    if (o == "tunic") {
        Solid s = skirt(rig, 12.6f, 7.0f, 7.9f, 5.9f, c.main);
        s.paint = [c](Vec3 u) { return u.y < -0.6f ? c.trim : c.main; };
        out.push_back(s);
    } else if (o == "dress") {
        Solid s = skirt(rig, 13.4f, 5.4f, 9.6f, 5.7f, c.under);
        s.paint = [c](Vec3 u) {
            // |sin(9·lon)| has 18 humps round the skirt, so the accent hem rises and falls by up
            // to 0.08 in 18 scallops.
            const float frill = -0.72f + 0.08f * std::abs(std::sin(longitude(u) * 9));
            return u.y < frill ? c.accent : c.under;
        };
        out.push_back(s);
    } else if (o == "robe") {
        Solid s = skirt(rig, 13.6f, 1.0f, 9.4f, 5.8f, c.main);
        s.paint = [c](Vec3 u) { return u.y < -0.82f || frontPanel(u, 0.12f) ? c.accent : c.main; };
        out.push_back(s);
    } else if (o == "coat") {
        Solid s = skirt(rig, 13.4f, 4.2f, 8.8f, 5.9f, c.main);
        // Open at the front, wider toward the hem.
        s.keep = [](Vec3 u) { return !(u.z > 0 && std::abs(u.x) < 0.12f + 0.18f * (1 - u.y)); };
        s.paint = [c](Vec3 u) { return u.y < -0.78f ? c.trim : c.main; };
        out.push_back(s);
        // A shorter, narrower under-skirt that fills the coat's front opening.
        out.push_back(skirt(rig, 12.4f, 7.6f, 7.0f, 5.6f, c.under));
    } else if (o == "armour") {
        out.push_back(skirt(rig, 12.4f, 6.6f, 8.2f, 5.7f, c.under));
        Solid t = skirt(rig, 12.8f, 8.4f, 7.8f, 6.2f, c.main);
        t.shine = 0.8f;
        // A darker band within 0.12 of the plate's middle height.
        t.paint = [c](Vec3 u) { return std::abs(u.y) < 0.12f ? shade(c.main, 0.7f) : c.main; };
        out.push_back(t);
    } else if (o == "miko") {
        Solid s = skirt(rig, 13.6f, 1.2f, 8.9f, 6.0f, c.under);
        // sin(8·lon) exceeds 0.85 once per period, which gives eight narrow darker stripes round
        // the skirt.
        s.paint = [c](Vec3 u) { return std::sin(longitude(u) * 8) > 0.85f ? shade(c.under, 0.82f) : c.under; };
        out.push_back(s);
    } else if (o == "sailor") {
        Solid s = skirt(rig, 12.8f, 6.8f, 8.6f, 6.0f, c.under);
        s.paint = [c](Vec3 u) {
            if (u.y < -0.62f && u.y > -0.78f) {
                return c.trim;
            }
            // Nine periods round the skirt, half of each darker, with a trim band between y -0.62
            // and -0.78 drawn over them.
            return std::sin(longitude(u) * 9) > 0 ? c.under : shade(c.under, 0.86f);
        };
        out.push_back(s);
    }
}

void addLegs(Solids& out, const Look& look, const Rig& rig) {
    const Palette& c = look.colours;
    // Trousers take the under colour, stockings the legwear colour, and anything else is bare
    // skin.
    const Rgba legwear = look.legs == "trousers" ? c.under : look.legs == "stockings" ? c.legwear : c.skin;
    const float boots = look.boots;
    for (int side = 0; side < 2; ++side) {
        // Side 0 sits at negative x in the rig and is tagged with kLegRight.
        const int part = side == 0 ? kLegRight : kLegLeft;
        // y runs from -1 at the ankle to +1 at the hip.
        Solid leg = limb(rig.hip[side], rig.ankle[side], 2.2f, legwear, part);
        // With the default boots of 0.3, the shoe colour covers u.y below -0.4, the lowest 30% of
        // the leg's length.
        leg.paint = [=](Vec3 u) { return u.y < -1 + 2 * boots ? c.shoes : legwear; };
        out.push_back(leg);
        // The foot pitches half as far as its leg, so the toe follows the stride only partly.
        const Axes foot = pitchAxes(rig.legTilt[side] * 0.5f);
        Solid shoe = ball({0, -0.5f, 0.9f}, {2.4f, 1.7f, 3.2f}, c.shoes, part);
        shoe.place(foot, rig.ankle[side]);
        out.push_back(shoe);
    }
    // A hip piece joining the legs to the torso. It uses the under colour when the legs are bare,
    // and otherwise the leg colour.
    out.push_back(
        ball({0, 10.9f + rig.lift, -0.1f}, {5.4f, 2.9f, 4.1f}, look.legs == "bare" ? c.under : legwear, kTorso));
}

void addArms(Solids& out, const Look& look, const Rig& rig) {
    const Palette& c = look.colours;
    const std::string& sleeves = look.sleeves;
    // A vest leaves the shirt's sleeves showing.
    const Rgba cloth = look.outfit == "vest" ? c.trim : c.main;
    for (int side = 0; side < 2; ++side) {
        const int part = side == 0 ? kArmRight : kArmLeft;
        const Vec3 shoulder = rig.shoulder[side], hand = rig.hand[side];
        // y runs from +1 at the shoulder to -1 at the hand.
        Solid arm = limb(shoulder, hand, 1.9f, cloth, part);
        // "none" is all skin. "short" covers only u.y above 0.15. "long" and "wide" cover the
        // whole arm with a trim cuff below -0.7.
        arm.paint = [=](Vec3 u) {
            if (sleeves == "none") {
                return c.skin;
            }
            if (sleeves == "short") {
                return u.y > 0.15f ? cloth : c.skin;
            }
            return u.y < -0.7f ? c.trim : cloth;
        };
        out.push_back(arm);
        if (sleeves == "wide") {
            // The wide sleeve's bell runs from the shoulder 78% of the way to the hand. Its axes
            // point from that end toward the shoulder.
            const Vec3 end = mix(shoulder, hand, 0.78f);
            Solid sleeve = tube(mix(shoulder, end, 0.5f), {4.2f, length(end - shoulder) / 2, 4.2f}, 0.55f, c.main, part,
                                alongAxes(shoulder - end));
            sleeve.paint = [c](Vec3 u) { return u.y < -0.75f ? c.trim : c.main; };
            out.push_back(sleeve);
        }
        out.push_back(ball(hand, {2.0f, 2.0f, 2.0f}, c.skin, part));
        if (look.outfit == "armour") {
            // Each pad sits 0.8 outward from its shoulder and 0.9 above it.
            Solid pad = ball(shoulder + Vec3{side == 1 ? 0.8f : -0.8f, 0.9f, 0}, {3.5f, 2.6f, 3.5f}, c.main, part);
            pad.shine = 0.8f;
            out.push_back(pad);
        }
    }
}

} // namespace

void addBody(Solids& out, const Look& look, const Rig& rig) {
    Solid torso = ball(rig.chest, {6.0f, 6.3f, 4.6f}, look.colours.main, kTorso);
    // The paint keeps a reference to `look`, so the Look must outlive these solids until they are
    // rendered.
    torso.paint = [&look](Vec3 u) { return torsoColour(look, u); };
    torso.shine = look.outfit == "armour" ? 0.8f : 0;
    out.push_back(torso);
    addSkirt(out, look, rig);
    addLegs(out, look, rig);
    addArms(out, look, rig);
}

void addBackAndNeck(Solids& out, const Look& look, const Rig& rig) {
    const Palette& c = look.colours;
    const std::string& back = look.back;
    const float lift = rig.lift, swing = std::abs(rig.swing);
    if (back == "cape" || back == "cloak") {
        const bool cloak = back == "cloak";
        // The cloak is slightly wider than the cape, and both hang tilted back a little more at
        // full stride.
        Solid s = tube({0, 12.6f + lift, -1.0f}, {cloak ? 10.4f : 9.8f, 8.4f, 8.6f}, 0.56f, c.cloak, kBack,
                       pitchAxes(-0.08f - 0.05f * swing));
        const float wrap = cloak ? 0.55f : 0.0f;
        // A cape keeps only the back (z < 0). A cloak keeps up to z 0.05 at the top (y 1),
        // widening to 0.55 at the hem (y -1), so it wraps further round the sides toward the
        // bottom.
        s.keep = [wrap](Vec3 u) { return u.z < wrap - 0.25f * (u.y + 1) * (wrap > 0 ? 1 : 0); };
        s.paint = [c](Vec3 u) { return u.y < -0.86f ? c.trim : c.cloak; };
        out.push_back(s);
        // A clasp at the throat, in front at z 4.1.
        out.push_back(ball({0, 20.4f + lift, 4.1f}, {1.3f, 1.3f, 0.8f}, c.accent, kNeck));
    } else if (back == "quiver") {
        const Axes lean = rollAxes(-0.45f);
        out.push_back(tube({2.6f, 17.2f + lift, -5.6f}, {2.0f, 5.8f, 2.0f}, 1.0f, c.wood, kBack, lean));
        out.back().capped = true;
        for (int k = 0; k < 3; ++k) {
            // Three arrow tips sit 6.8 along the quiver's leaning axis from its centre, 0.9 apart
            // across.
            const Vec3 tip = Vec3{2.6f, 17.2f + lift, -5.6f} + lean.y * 6.8f + Vec3{-0.9f + 0.9f * k, 0, 0.3f};
            out.push_back(ball(tip, {0.7f, 1.5f, 0.5f}, c.accent, kBack));
        }
    } else if (back == "wings" || back == "batwings") {
        const bool bat = back == "batwings";
        for (float sx : {-1.0f, 1.0f}) {
            // Each wing is rolled outward and turned by its side's sign, so the pair mirror each
            // other.
            const Axes spread = rollAxes(-sx * 0.55f).within(turnAxes(sx * 0.5f));
            Solid wing = ball({sx * 9.0f, 20.5f + lift + 0.5f * swing, -6.0f},
                              {bat ? 8.4f : 10.5f, bat ? 5.4f : 7.4f, 0.8f}, c.cloak, kBack, spread);
            if (bat) {
                // Scalloped between the ribs.
                wing.keep = [](Vec3 u) { return u.y > -0.55f + 0.5f * std::abs(std::sin(u.x * 4.7f)); };
                wing.paint = [c](Vec3 u) {
                    return std::abs(std::sin(u.x * 4.7f)) < 0.12f ? shade(c.cloak, 0.6f) : c.cloak;
                };
            } else {
                wing.paint = [c](Vec3 u) {
                    // The bands slant with |x|, and only the tops of the sine (above 0.75) are
                    // darkened, which leaves thin rows.
                    const float row = std::sin((u.y + 0.3f * std::abs(u.x)) * 9);
                    return row > 0.75f ? shade(c.cloak, 0.9f) : c.cloak;
                };
            }
            out.push_back(wing);
        }
    } else if (back == "satchel") {
        // The bag hangs at the hip on the +x side, with its top third darkened as a flap.
        Solid bag = box({7.4f, 11.6f + lift, 0.8f}, {1.5f, 2.6f, 3.0f}, c.accent, kBack);
        bag.paint = [c](Vec3 u) { return u.y > 0.35f ? shade(c.accent, 0.8f) : c.accent; };
        out.push_back(bag);
    }

    const std::string& neck = look.neck;
    if (neck == "scarf") {
        out.push_back(ball({0, 20.2f + lift, 0.4f}, {6.6f, 2.6f, 5.9f}, c.accent, kNeck));
        out.push_back(limb({-2.2f, 19.6f + lift, 5.2f}, {-3.0f, 14.8f + lift, 5.6f}, 1.3f, c.accent, kNeck));
        // Two ends streaming out behind.
        for (float k : {0.0f, 1.0f}) {
            // The two ends reach about 14.5 behind the neck. The first end's tip shifts sideways
            // with the swing, so it moves with the step.
            out.push_back(limb({-1.5f + 2.5f * k, 20.6f + lift, -4.5f},
                               {-3.5f + 3.5f * k + rig.swing, 18.8f - 2.2f * k + lift, -14.5f + 2.0f * k}, 1.6f,
                               shade(c.accent, 1 - 0.1f * k), kBack));
        }
    } else if (neck == "bow") {
        for (float sx : {-1.0f, 1.0f}) {
            out.push_back(ball({sx * 1.7f, 20.6f + lift, 4.5f}, {1.7f, 1.1f, 0.7f}, c.accent, kNeck));
        }
        out.push_back(ball({0, 20.6f + lift, 4.8f}, {0.8f, 0.8f, 0.6f}, shade(c.accent, 0.8f), kNeck));
    } else if (neck == "collar") {
        Solid collar = ball({0, 20.6f + lift, -1.8f}, {6.7f, 1.3f, 5.2f}, c.trim, kNeck);
        collar.keep = [](Vec3 u) { return u.z < 0.55f; };
        // The outer rim, beyond 0.78 in x-z, is main, and the inside is trim. Its front beyond z
        // 0.55 is cut away.
        collar.paint = [c](Vec3 u) { return std::hypot(u.x, u.z) > 0.78f ? c.main : c.trim; };
        out.push_back(collar);
        out.push_back(ball({0, 19.2f + lift, 4.6f}, {1.6f, 1.8f, 0.7f}, c.accent, kNeck));
    } else if (neck == "fur") {
        out.push_back(ball({0, 20.8f + lift, 0}, {7.2f, 2.8f, 6.0f}, c.hatTrim, kNeck));
    }
}
