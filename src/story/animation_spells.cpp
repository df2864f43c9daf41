/*
 * Draws the player's spell effects for one frame. DrawSpell picks a case by kind and passes the
 * frame to one helper per spell, or draws the simpler spells inline. Each helper derives
 * positions, cells, scale and alpha from f, which counts down from the kind's length to 0.
 * Directions come from the facing at 45 degrees per step.
 */
#include "story/animation_draw.h"

namespace vesk {

namespace {

// Points the spells are drawn about, besides the centre of the view.
constexpr ViewPoint kAboveCentre{240, 192}, kBelowCentre{240, 248}, kPlayerPoint{240, 232};

// The fade of the water and leaf spells (18, 21): in, held, out.
int waveAlpha(int f) { return f >= 96 ? 768 - 6 * f : f >= 32 ? 192 : 6 * f; }

// Spells that sweep the screen (18, 21) scroll 8 pixels a frame over 480.
int sweep(int f) { return 8 * f % 480; }

// The flame starts at the centre and travels 4 pixels a frame along the facing, at double size.
// Its cell advances every 6 frames.
void flameAhead(const EffectFrame& e, EffectPainter& paint) { // 16
    int f = e.f, theta = 45 * e.facing;
    paint.cell((60 - f) / 6, Toward(kViewCentre, 4 * (60 - f), theta), 2, theta);
}

// Two flames run 5 degrees either side of the facing. Each loops from 0 to 54 pixels every 10
// frames, half a cycle out of step with the other.
void twinFlames(const EffectFrame& e, EffectPainter& paint) { // 17
    int f = e.f, theta = 45 * e.facing;
    paint.cell(5, Toward(kViewCentre, 6 * (f % 10), theta - 5), 1, theta - 5);
    paint.cell(5, Toward(kViewCentre, 6 * ((f + 5) % 10), theta + 5), 1, theta + 5);
}

// Two copies 480 pixels apart, drawn at five times the size, scroll up together so the view stays
// covered. The alpha fades in, holds at 192, then fades out. Example: f 128 gives alpha 0, and f
// 96 gives 192.
void flood(const EffectFrame& e, EffectPainter& paint) { // 18
    int m = sweep(e.f), a = waveAlpha(e.f);
    paint.cell(0, {240, 240.0 - m}, 5, 0, a);
    paint.cell(0, {240, 720.0 - m}, 5, 0, a);
}

// Four copies move diagonally up and to the right, one per corner of a 960 pixel square, so the
// sweep wraps without a gap.
void leaves(const EffectFrame& e, EffectPainter& paint) { // 21
    int m = sweep(e.f), a = waveAlpha(e.f);
    for (ViewPoint p : {ViewPoint{m + 240.0, 240.0 - m}, ViewPoint{m - 240.0, 720.0 - m},
                        ViewPoint{m + 240.0, 720.0 - m}, ViewPoint{m - 240.0, 240.0 - m}})
        paint.cell(0, p, 1, 0, a);
}

// There are three stages, each 60 frames long and overlapping by 30. The centre shows while f is
// at least 60, a ring of four at 96 pixels on the diagonals for f from 89 to 30, and a ring of
// four at 192 pixels on the axes for f below 60.
void quake(const EffectFrame& e, EffectPainter& paint) { // 23
    int f = e.f;
    if (f >= 60) paint.cell((120 - f) / 5, kAboveCentre, 3);
    if (f >= 30 && f < 90)
        for (int dir : {45, 135, 225, 315}) paint.cell((90 - f) / 5, Toward(kAboveCentre, 96, dir), 3);
    if (f < 60)
        for (int dir : {0, 90, 180, 270}) paint.cell((60 - f) / 5, Toward(kAboveCentre, 192, dir), 3);
}

// Each burst starts at cell 0 when f reaches its start. It sits 48 pixels further along the facing
// than the burst before it. Example: the second burst shows cell 0 at f 74 and has moved to cell
// 15 by f 45.
void fireBursts(const EffectFrame& e, EffectPainter& paint) { // 26
    // Five bursts along the facing, each in its own window of 30 frames.
    struct Burst {
        int from, to, start, distance; // drawn while from <= f < to; cell (start - f) / 2
    };
    static constexpr Burst kBursts[] = {
        {60, 1 << 30, 90, 0}, {45, 75, 75, 48}, {30, 60, 60, 96}, {15, 45, 45, 144}, {-(1 << 30), 30, 30, 192},
    };
    int f = e.f, theta = 45 * e.facing;
    for (const Burst& b : kBursts)
        if (f >= b.from && f < b.to) paint.cell((b.start - f) / 2, Toward(kAboveCentre, b.distance, theta), 3);
}

void logRoll(const EffectFrame& e, EffectPainter& paint) { // 29
    int f = e.f, theta = 45 * e.facing;
    // The log grows from scale 0 at f 60 to 3 at f 45, then holds at 3. It rolls 6 pixels a frame,
    // reaching 360 pixels out at f 0.
    double scale = f >= 45 ? (60 - f) * 0.2 : 3;
    paint.cell(0, Toward(kViewCentre, 6 * (60 - f), theta), scale, theta);
}

// The glow at the point below the centre steps through cells 1 to 4, one every 3 frames. Three
// sparks repeat every 16 frames: they slide 10 pixels a frame and grow brighter as they go.
void serene(const EffectFrame& e, EffectPainter& paint) { // 31
    int f = e.f, k = f % 16;
    paint.cell(1 + (f / 3) % 4, kBelowCentre);
    paint.cell(0, {240, 80.0 + 10 * k}, 1, 0, 16 * k);
    paint.cell(0, {216, 96.0 + 10 * k}, 1, 0, 16 * k);
    paint.cell(0, {264, 96.0 + 10 * k}, 1, 0, 16 * k);
}

void sunflowers(const EffectFrame& e, EffectPainter& paint) { // 32
    for (int i = 0; i < 64; ++i) {
        // Alpha is 0 or below, so nothing is drawn, until f plus i reaches 65. It is forced to 0
        // once f plus i reaches 128. A band of visible petals therefore sweeps around the circle
        // as f falls.
        int a = 4 * (e.f + i) - 256;
        if (a >= 256) a = 0;
        // 5.625 degrees is 360 divided by 64. Each i draws cell 0 and cell 1 on opposite sides of
        // the circle.
        double phi = 5.625 * i;
        paint.cell(0, Toward(kBelowCentre, 128, phi + 90), 1, 0, a);
        paint.cell(1, Toward(kBelowCentre, 128, phi - 90), 1, 0, a);
    }
}

void redFlash(const EffectFrame& e, EffectPainter& paint) { // 33
    int f = e.f;
    // The orange fill ramps up from alpha 0 at f 192, holds at 128 while f is from 127 down to 64,
    // and fades again below 64.
    paint.fillView(rgb(255, 128, 0), f >= 128 ? 384 - 2 * f : f >= 64 ? 128 : 2 * f);
    paint.cell((f + 8) % 20, kBelowCentre, 4);
}

void swordStrokes(const EffectFrame& e, EffectPainter& paint) { // 34
    int f = e.f;
    // There are three strokes, each lasting 64 frames with 32 frames of overlap. As f falls, each
    // stroke moves from the point toward the opposite side of its angle, reaching 256 pixels out,
    // while its alpha falls from full to 0.
    if (f >= 64) paint.cell(0, Toward(kBelowCentre, 4 * f - 512, 60), 1, 60, 4 * f - 256);
    if (f >= 32 && f < 96) paint.cell(0, Toward(kBelowCentre, 4 * f - 384, 120), 1, 120, 4 * f - 128);
    if (f < 64) paint.cell(0, Toward(kBelowCentre, 4 * f - 256, 90), 1, 90, 4 * f);
}

void pulse(const EffectFrame& e, EffectPainter& paint) { // 35
    int k = e.f % 16;
    // The radius shrinks from 450 to 0 every 16 frames, and a radius of 0 draws nothing. The
    // colour switches between yellow and black every 16 frames.
    paint.disc(kViewCentre, 30 * k, (e.f / 16) % 2 == 0 ? rgb(255, 255, 0) : rgb(0, 0, 0), 16 * k);
}

void fiveSages(const EffectFrame& e, EffectPainter& paint) { // 36
    // Five directions, 72 degrees apart, starting straight up.
    static constexpr int kDirections[] = {-90, -18, 54, 126, 198};
    int f = e.f;
    // The five cells wait 120 pixels out until f 60, then close in on the point at 2 pixels a
    // frame. The cells appear one after another, 6 frames apart.
    double distance = f >= 60 ? 120 : 2 * f;
    for (int j = 0; j < 5; ++j)
        if (f < 120 - 6 * j) paint.cell(j, Toward(kBelowCentre, distance, kDirections[j]));
}

} // namespace

void DrawSpell(const EffectFrame& e, EffectPainter& paint) {
    int f = e.f, theta = 45 * e.facing;
    switch (e.kind) {
    case 16:
        flameAhead(e, paint);
        break;
    case 17:
        twinFlames(e, paint);
        break;
    case 18:
        flood(e, paint);
        break;
    case 19:
        // The integer scale is 0 until f reaches 44, so nothing is drawn at first. The picture
        // then grows while its alpha of 4f fades it out.
        paint.cell(0, kViewCentre, (64 - f) / 20, 0, 4 * f);
        break;
    case 20:
        // Ten cells are cycled, each shown for 3 frames.
        paint.cell(((60 - f) / 3) % 10, kViewCentre);
        break;
    case 21:
        leaves(e, paint);
        break;
    case 22:
        paint.cell((60 - f) / 5, kAboveCentre, 3);
        break;
    case 23:
        quake(e, paint);
        break;
    case 24:
        paint.cell(e.facing, kPlayerPoint);
        break;
    case 25:
        // This kind lasts 60 frames, with 16 frames of fade in and 16 of fade out.
        paint.cell(0, kPlayerPoint, 1, 0, f < 16 ? 16 * f : f < 44 ? EffectPainter::kOpaque : 16 * (60 - f));
        break;
    case 26:
        fireBursts(e, paint);
        break;
    case 28:
        // The picture moves out along the facing, from 0 pixels at f 96 to 48 pixels at f 0.
        paint.cell(0, Toward(kViewCentre, (96 - f) / 2, theta));
        break;
    case 29:
        logRoll(e, paint);
        break;
    case 30:
        // The picture starts 45 pixels out along the facing and moves back to the centre, fading
        // out over its last 16 frames.
        paint.cell(0, Toward(kViewCentre, 1.5 * f, theta), 1, 0, f < 16 ? 16 * f : EffectPainter::kOpaque);
        break;
    case 31:
        serene(e, paint);
        break;
    case 32:
        sunflowers(e, paint);
        break;
    case 33:
        redFlash(e, paint);
        break;
    case 34:
        swordStrokes(e, paint);
        break;
    case 35:
        pulse(e, paint);
        break;
    case 36:
        fiveSages(e, paint);
        break;
    default:
        break; // 27 shows nothing
    }
}

} // namespace vesk
