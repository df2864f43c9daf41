/*
 * Moves the flying effects along their paths for each frame. FlyProjectile takes a shot from the
 * source to its target, or a fixed reach along the facing, and draws it at the distance flown so
 * far. SpreadFlames pushes a ring of flames outward from the source. Both work out distance from
 * frames elapsed, which is 1000 minus framesLeft, and return false once the end is reached so the
 * caller can end the effect early.
 */
#include "story/animation.h"
#include "story/animation_draw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vesk {

namespace {

constexpr int kFlightFrames = 1000;      // the length of every flying kind
constexpr double kReachWithoutEnd = 288; // six tiles
constexpr double kFlameReach = 480;
constexpr int kFlameSpeed = 8;
constexpr int kLastFlameCell = 5;

int speedOf(int kind) { return kind == CAnimation::kBeans ? 16 : 8; }

double degreesOf(double radians) { return radians * 180.0 / std::numbers::pi; }

} // namespace

bool FlyProjectile(const EffectFrame& e, EffectPainter& paint, const Image& icon) {
    ViewPoint s = e.source;
    // Without an end the shot goes its full reach in the source's facing.
    double distance = kReachWithoutEnd, theta = 45.0 * e.facing;
    // With a target, the shot flies straight at it. The angle comes from atan2 in screen
    // coordinates, so it uses the same clockwise degrees that Toward expects.
    if (e.hasTarget) {
        distance = std::hypot(e.target.x - s.x, e.target.y - s.y);
        theta = degreesOf(std::atan2(e.target.y - s.y, e.target.x - s.x));
    }
    // Example: a shot at speed 8 to a target 96 pixels away is drawn for flown 0 to 11 and ends at
    // flown 12, when f is 988.
    int flown = kFlightFrames - e.f;
    double d = static_cast<double>(speedOf(e.kind)) * flown;
    if (d >= distance) return false;
    // Timing still runs without graphics, so an undrawn shot ends on the same frame as a drawn
    // one.
    if (!paint.paints()) return true;
    ViewPoint at = Toward(s, d, theta);
    switch (e.kind) {
    case CAnimation::kThrownItem:
        paint.picture(icon, at);
        break;
    case CAnimation::kFireBolt:
        // The flame cell advances once per frame and holds on cell 5. It is turned 90 degrees less
        // than the flight angle.
        paint.cell(std::min(flown, kLastFlameCell), at, 1, theta - 90);
        break;
    default:
        paint.cell(0, at);
        break;
    }
    return true;
}

bool SpreadFlames(const EffectFrame& e, EffectPainter& paint) {
    int flown = kFlightFrames - e.f;
    double r = static_cast<double>(kFlameSpeed) * flown;
    // At 8 pixels a frame the ring ends at flown 60.
    if (r >= kFlameReach) return false;
    // There are eight flames, 45 degrees apart, each turned to point outward.
    for (int phi = 0; phi < 360 && paint.paints(); phi += 45)
        paint.cell(std::min(flown, kLastFlameCell), Toward(e.source, r, phi), 1, phi - 90);
    return true;
}

} // namespace vesk
