// The faces of the portraits, painted onto the figure's head as the walking figures' plain face is,
// but with what a large picture shows: lids and lashes, the whites of the eyes, brows and a mouth
// that speaks. Everything is placed by longitude and latitude on the head's unit ball (longitude 0
// straight ahead, positive toward the figure's left, which is the viewer's right).
#include "portrait_faces.h"

#include "build_error.h"
#include "figure_parts.h"

#include <cmath>
#include <optional>

namespace {

using Eyes = Expression::Eyes;
using Brows = Expression::Brows;
using Mouth = Expression::Mouth;

// Half the eye's width in longitude and half its height in latitude: a little larger than the walking
// figures' eyes, as a face seen close up is drawn.
constexpr float kEyeWidth = 0.16f, kEyeHeight = 0.23f;
// The middle of the mouth; the mouths below are drawn `kMouthSize` times their written size, lines
// keeping their half thickness `kLine`.
constexpr float kMouthLatitude = -0.44f, kMouthSize = 1.7f, kLine = 0.014f / kMouthSize;

struct Word {
    const char* name;
    int value;
};

template <typename Enum, std::size_t N>
Enum pick(const Params& p, const char* key, const Word (&words)[N], Enum fallback) {
    if (!p.has(key)) {
        return fallback;
    }
    const std::string value = p.text(key);
    std::string list;
    for (const Word& w : words) {
        if (value == w.name) {
            return static_cast<Enum>(w.value);
        }
        list += std::string(list.empty() ? "" : ", ") + w.name;
    }
    throw BuildError(p.where(key).str() + ": " + key + " '" + value + "' is none of: " + list);
}

constexpr Word kEyeWords[] = {{"open", int(Eyes::Open)}, {"wide", int(Eyes::Wide)},  {"happy", int(Eyes::Happy)},
                              {"shut", int(Eyes::Shut)}, {"half", int(Eyes::Half)},  {"glare", int(Eyes::Glare)},
                              {"wink", int(Eyes::Wink)}, {"aside", int(Eyes::Aside)}};
constexpr Word kBrowWords[] = {{"none", int(Brows::None)},       {"calm", int(Brows::Calm)},
                               {"raised", int(Brows::Raised)},   {"angry", int(Brows::Angry)},
                               {"worried", int(Brows::Worried)}, {"knit", int(Brows::Knit)}};
constexpr Word kMouthWords[] = {{"small", int(Mouth::Small)}, {"talk", int(Mouth::Talk)},
                                {"smile", int(Mouth::Smile)}, {"grin", int(Mouth::Grin)},
                                {"open", int(Mouth::Open)},   {"shout", int(Mouth::Shout)},
                                {"flat", int(Mouth::Flat)},   {"smirk", int(Mouth::Smirk)},
                                {"wavy", int(Mouth::Wavy)},   {"pout", int(Mouth::Pout)}};
constexpr Word kMarkWords[] = {{"none", int(Mark::None)},       {"question", int(Mark::Question)},
                               {"anger", int(Mark::Anger)},     {"sweat", int(Mark::Sweat)},
                               {"sparkle", int(Mark::Sparkle)}, {"dots", int(Mark::Dots)},
                               {"shock", int(Mark::Shock)}};

float ellipse(float x, float y, float rx, float ry) { return std::hypot(x / rx, y / ry); }

// How far toward the nose a point of the eye lies, -1 (outer corner) to 1 (inner corner).
float inward(float side, float ex) { return -side * ex; }

// The darkest line of the face: lashes, closed lids.
Rgba lashColour(const Palette& c) { return lerp(c.eyes, {0.1f, 0.05f, 0.08f, 1}, 0.75f); }

// An eye that is open, in the eye's own measure (ex, ey: -1..1 across its width and height).
// `lid` is where the upper lash line's underside crosses the middle, `slant` lowers its inner end,
// `iris` is the iris's size (1 fills the eye; smaller shows the white) and (dx, dy) where it looks.
struct OpenEye {
    float lid = 0.55f, slant = 0, iris = 1, dx = 0, dy = 0;
};

std::optional<Rgba> openEye(const Palette& c, float side, float ex, float ey, const OpenEye& e) {
    const float lid = e.lid - e.slant * (inward(side, ex) + 1) * 0.5f;
    // A heavy upper lash line, thinning toward the outer corner's flick.
    if (ey > lid && ey < lid + 0.62f && std::abs(ex) < 1.18f - (ey - lid) * 0.3f) {
        return lashColour(c);
    }
    if (ey >= lid || std::hypot(ex, ey) >= 1) {
        // A short, soft lower lash under the outer half.
        if (ey < -0.9f && ey > -1.12f && inward(side, ex) < -0.1f && inward(side, ex) > -0.85f) {
            return lerp(c.skin, lashColour(c), 0.55f);
        }
        return std::nullopt;
    }
    const float ix = (ex - e.dx) / e.iris, iy = (ey - e.dy) / e.iris;
    if (std::hypot(ix / 0.95f, iy) >= 1) {
        // The white, a little shaded under the lid.
        return lerp(Rgba{0.98f, 0.98f, 1, 1}, Rgba{0.82f, 0.82f, 0.9f, 1}, smoothstep(lid - 0.45f, lid, ey));
    }
    if (std::hypot((ix + 0.3f) / 0.38f, (iy - 0.15f) / 0.32f) < 1 ||
        std::hypot((ix - 0.38f) / 0.16f, (iy + 0.5f) / 0.13f) < 1) {
        return Rgba{1, 1, 1, 1};
    }
    if (std::hypot(ix / 0.42f, (iy + 0.1f) / 0.55f) < 1) {
        return shade(c.eyes, 0.32f);
    }
    // Dark under the lid, bright toward the bottom, ringed darker.
    const Rgba body = lerp(lighten(c.eyes, 0.35f), shade(c.eyes, 0.55f), clamp01((iy + 1) / 1.6f));
    return std::hypot(ix / 0.95f, iy) > 0.86f ? shade(c.eyes, 0.5f) : body;
}

// A closed eye: a lash line bowed upward (happy) or downward (at rest).
std::optional<Rgba> closedEye(const Palette& c, float ex, float ey, bool happy) {
    const float bow = 1 - ex * ex;
    const float middle = happy ? -0.3f + 0.7f * bow : 0.05f - 0.45f * bow;
    if (std::abs(ex) < 1.05f && std::abs(ey - middle) < 0.17f * (0.55f + 0.45f * bow)) {
        return lashColour(c);
    }
    return std::nullopt;
}

std::optional<Rgba> eye(const Look& look, float side, float lon, float lat) {
    const Palette& c = look.colours;
    const float ex = (lon - side * kEyeLongitude) / kEyeWidth, ey = (lat - kEyeLatitude) / kEyeHeight;
    if (std::abs(ex) > 1.5f || std::abs(ey) > 2.2f) {
        return std::nullopt;
    }
    switch (look.expression.eyes) {
    case Eyes::Happy:
        return closedEye(c, ex, ey, true);
    case Eyes::Shut:
        return closedEye(c, ex, ey, false);
    case Eyes::Wink:
        // The eye on the viewer's right winks.
        return side > 0 ? closedEye(c, ex, ey, true) : openEye(c, side, ex, ey, {});
    case Eyes::Wide:
        return openEye(c, side, ex, ey, {0.78f, 0, 0.62f, 0, -0.08f});
    case Eyes::Half:
        return openEye(c, side, ex, ey, {0.02f, -0.1f, 1, 0, -0.1f});
    case Eyes::Glare:
        return openEye(c, side, ex, ey, {0.5f, 0.55f, 0.9f, 0, -0.08f});
    case Eyes::Aside:
        return openEye(c, side, ex, ey, {0.5f, 0, 0.72f, -0.32f, 0.18f});
    case Eyes::Open:
    case Eyes::Plain:
        break;
    }
    return openEye(c, side, ex, ey, {});
}

// A mouth drawn as a line along y = curve(x), x running -1..1 across the mouth's half width.
template <typename Curve> bool onLine(float lon, float lat, float halfWidth, Curve curve) {
    const float x = lon / halfWidth;
    return std::abs(x) < 1 && std::abs(lat - curve(x)) < kLine * (0.6f + 0.4f * (1 - x * x));
}

std::optional<Rgba> mouth(const Look& look, float lon, float lat) {
    lon /= kMouthSize;
    lat = kMouthLatitude + (lat - kMouthLatitude) / kMouthSize;
    const Rgba skin = look.colours.skin;
    const Rgba line = lerp(skin, {0.42f, 0.16f, 0.18f, 1}, 0.85f);
    const Rgba inside = lerp(skin, {0.38f, 0.08f, 0.12f, 1}, 0.9f);
    const Rgba tongue{0.94f, 0.46f, 0.5f, 1};
    const float m = kMouthLatitude;
    if (std::abs(lon) > 0.22f || std::abs(lat - m) > 0.14f) {
        return std::nullopt;
    }
    // An open mouth between a top and a bottom edge; the tongue shows below `tongueTop`.
    auto open = [&](float halfWidth, float top, float bottom, float tongueTop) -> std::optional<Rgba> {
        if (std::abs(lon) >= halfWidth || lat >= top || lat <= bottom) {
            return std::nullopt;
        }
        return lat < tongueTop ? tongue : inside;
    };
    const float x = lon;
    switch (look.expression.mouth) {
    case Mouth::Small:
        if (onLine(lon, lat, 0.065f, [&](float t) { return m + 0.008f - 0.014f * (1 - t * t); })) {
            return line;
        }
        break;
    case Mouth::Pout:
        if (onLine(lon, lat, 0.055f, [&](float t) { return m - 0.012f + 0.016f * (1 - t * t); })) {
            return line;
        }
        break;
    case Mouth::Flat:
        if (onLine(lon, lat, 0.07f, [&](float) { return m; })) {
            return line;
        }
        break;
    case Mouth::Smirk:
        if (onLine(lon, lat, 0.085f, [&](float t) { return m + 0.012f * t + 0.014f * t * t - 0.006f; })) {
            return line;
        }
        break;
    case Mouth::Wavy:
        if (onLine(lon, lat, 0.085f, [&](float t) { return m + 0.011f * std::sin(t * 3.14159f * 1.5f); })) {
            return line;
        }
        break;
    case Mouth::Talk: {
        const float t = x / 0.075f;
        return open(0.075f, m + 0.025f * std::sqrt(std::max(0.0f, 1 - t * t)) + 0.004f,
                    m - 0.045f * std::sqrt(std::max(0.0f, 1 - t * t)), m - 0.02f);
    }
    case Mouth::Smile:
    case Mouth::Grin: {
        // A D turned on its back: a straight top with upturned corners over a round bottom.
        const float half = look.expression.mouth == Mouth::Grin ? 0.15f : 0.11f;
        const float depth = look.expression.mouth == Mouth::Grin ? 0.07f : 0.085f;
        const float t = x / half;
        const float top = m + 0.035f + 0.02f * t * t;
        return open(half, top, top - depth * std::sqrt(std::max(0.0f, 1 - t * t)), top - depth * 0.55f);
    }
    case Mouth::Open: {
        if (ellipse(lon, lat - m + 0.01f, 0.055f, 0.07f) < 1) {
            return lat < m - 0.045f ? tongue : inside;
        }
        break;
    }
    case Mouth::Shout: {
        // Open wide, corners down, the upper teeth showing.
        const float t = x / 0.1f;
        const float top = m + 0.01f + 0.035f * (1 - t * t);
        const float bottom = m - 0.075f + 0.02f * t * t;
        if (std::abs(t) < 1 && lat < top && lat > bottom && lat > top - 0.018f) {
            return Rgba{0.98f, 0.98f, 0.98f, 1};
        }
        return open(0.1f, top, bottom, bottom + 0.025f);
    }
    case Mouth::Plain:
        if (ellipse(lon, lat + 0.43f, 0.075f, 0.032f) < 1) {
            return lerp(skin, {0.6f, 0.2f, 0.22f, 1}, 0.75f);
        }
        break;
    }
    return std::nullopt;
}

// The blush: a soft pink patch under each eye with three short strokes on it.
Rgba blush(float lon, float lat, Rgba colour) {
    const float d = ellipse(std::abs(lon) - 0.58f, lat + 0.33f, 0.16f, 0.07f);
    if (d >= 1) {
        return colour;
    }
    colour = lerp(colour, {1, 0.45f, 0.5f, 1}, 0.45f * smoothstep(1, 0.6f, d));
    const float stroke = std::fmod(std::abs(lon) - 0.46f + 0.5f * (lat + 0.33f), 0.07f);
    return stroke > 0 && stroke < 0.018f && d < 0.75f ? lerp(colour, {0.85f, 0.3f, 0.38f, 1}, 0.6f) : colour;
}

// Round glasses: a thin frame round each eye, a bridge between them, a glint across each lens.
std::optional<Rgba> glasses(const Look& look, float lon, float lat, bool* onLens) {
    for (float side : {-1.0f, 1.0f}) {
        const float d = ellipse(lon - side * kEyeLongitude, lat - kEyeLatitude, kEyeWidth * 1.5f, kEyeHeight * 1.3f);
        if (d > 0.9f && d < 1) {
            return look.colours.glasses;
        }
        *onLens = *onLens || d <= 0.9f;
    }
    if (std::abs(lon) < kEyeLongitude - kEyeWidth * 1.4f && std::abs(lat - kEyeLatitude - 0.08f) < 0.012f) {
        return look.colours.glasses;
    }
    return std::nullopt;
}

} // namespace

Face readFace(const std::string& words, const Location& where) {
    auto [first, p] = parseCall("face " + words, where);
    p.allowOnly({"eyes", "brows", "mouth", "mark", "blush", "shadow", "mirror"});
    Face face;
    Expression& e = face.expression;
    e.eyes = pick(p, "eyes", kEyeWords, Eyes::Open);
    e.brows = pick(p, "brows", kBrowWords, Brows::Calm);
    e.mouth = pick(p, "mouth", kMouthWords, Mouth::Small);
    e.shadow = p.integer("shadow", 0) != 0;
    face.mark = pick(p, "mark", kMarkWords, Mark::None);
    face.blush = p.integer("blush", 0) != 0;
    face.mirror = p.integer("mirror", 0) != 0;
    return face;
}

Rgba paintExpressiveFace(const Look& look, Vec3 unit, Rgba under) {
    const float lon = longitude(unit), lat = latitude(unit);
    if (std::abs(lon) > 1.35f || lat > 0.4f) {
        return under;
    }
    Rgba colour = look.blush ? blush(lon, lat, look.colours.skin) : look.colours.skin;
    bool onLens = false;
    std::optional<Rgba> feature = look.face == "glasses" ? glasses(look, lon, lat, &onLens) : std::nullopt;
    for (float side : {-1.0f, 1.0f}) {
        if (!feature) {
            feature = eye(look, side, lon, lat);
        }
    }
    if (!feature) {
        feature = mouth(look, lon, lat);
    }
    if (feature) {
        colour = *feature;
    } else {
        colour = paintBrows(look, unit, colour);
    }
    if (onLens && std::abs(std::fmod(lon + 2 + 0.9f * lat, 0.37f) - 0.2f) < 0.025f) {
        colour = lerp(colour, {1, 1, 1, 1}, 0.45f);
    }
    if (look.expression.shadow) {
        // A dark mood: shade falls over the eyes and brow, while the glints stay bright.
        const bool glint = feature && feature->r > 0.97f && feature->g > 0.97f && feature->b > 0.97f;
        colour = glint ? colour : lerp(colour, {0.2f, 0.14f, 0.3f, 1}, 0.6f * smoothstep(-0.34f, -0.18f, lat));
    }
    return colour;
}

Rgba paintBrows(const Look& look, Vec3 unit, Rgba under) {
    float raise = 0, tilt = 0;
    switch (look.expression.brows) {
    case Brows::None:
        return under;
    case Brows::Calm:
        break;
    case Brows::Raised:
        raise = 0.05f;
        break;
    case Brows::Angry:
        raise = -0.015f, tilt = -0.075f;
        break;
    case Brows::Worried:
        raise = 0.02f, tilt = 0.075f;
        break;
    case Brows::Knit:
        raise = -0.01f, tilt = -0.035f;
        break;
    }
    const float lon = longitude(unit), lat = latitude(unit);
    for (float side : {-1.0f, 1.0f}) {
        const float x = (lon - side * (kEyeLongitude + 0.02f)) / 0.17f;
        if (std::abs(x) >= 1) {
            continue;
        }
        const float middle = kEyeLatitude + 0.33f + raise + 0.025f * (1 - x * x) + tilt * inward(side, x);
        // Tapering from the inner end to the outer.
        if (std::abs(lat - middle) < 0.017f * (1 - 0.6f * (1 - inward(side, x)) / 2)) {
            return shade(look.colours.hair, 0.5f);
        }
    }
    return under;
}
