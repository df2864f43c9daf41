/*
 * Draws the effects that are timed pictures or screen fills, one frame at a time, according to the
 * kind and framesLeft. Each case turns f, which counts down to 0, into a cell index, position,
 * scale or alpha.
 */
#include "story/animation_draw.h"

namespace vesk {

namespace {

constexpr ViewPoint kAboveCentre{240, 224};
constexpr double kThunderRise = 72;

// The eye (6) fades in over 8 frames, stays, and fades out over the last 8.
int eyeAlpha(int f) { return f >= 24 ? 32 * (32 - f) : f >= 8 ? EffectPainter::kOpaque : 32 * f; }

} // namespace

void DrawTimedPicture(const EffectFrame& e, EffectPainter& paint) {
    int f = e.f;
    switch (e.kind) {
    case 6:
        paint.cell(0, kAboveCentre, 1, 0, eyeAlpha(f));
        break;
    case 9:
        // As f counts down from 30 to 0, the picture moves down from y 194 to y 224.
        paint.cell(0, {kAboveCentre.x, kAboveCentre.y - f});
        break;
    case 10:
        // Kind 10 lasts 19 frames: f 19 gives cell 5, and f 0 gives cell 9.
        paint.cell(9 - f / 4, kViewCentre, 2);
        break;
    case 14:
        // The thunder is drawn 72 pixels above the actor. It runs from cell 24 at f 39 down to
        // cell 5 at f 0.
        if (e.hasTargetActor) paint.cell(5 + f / 2, {e.targetActor.x, e.targetActor.y - kThunderRise}, 2);
        break;
    case 37:
    case 41:
        // The picture grows as it fades in. At f 128 the scale is 0, so nothing is drawn. At f 96
        // it has scale 1 and alpha 192, and it reaches scale 4 near the end.
        paint.cell(0, e.source, (128 - f) / 32, 0, 2 * f);
        break;
    case 38:
        // The screen shows red on the first frame and blue on the last.
        if (f == 2) paint.fillView(rgb(255, 0, 0));
        if (f == 1) paint.fillView(rgb(0, 0, 255));
        break;
    case 42:
        paint.fillView(rgb(255, 255, 128));
        break;
    case 43:
        paint.cell(6 - f / 4, e.source);
        break;
    case 44:
        paint.cell(f / 4, e.source);
        break;
    case 46:
        paint.cell(2 - f / 20, kViewCentre);
        break;
    case 50:
        if (e.hasTarget) paint.cell(f / 5, e.target, 2);
        break;
    default:
        break; // 0 is a pause and shows nothing
    }
}

} // namespace vesk
