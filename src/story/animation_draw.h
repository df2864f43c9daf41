#pragma once
#include "story/effect_painter.h"

namespace vesk {

// What an effect's drawing needs to know of its frame, worked out by
// CAnimation::draw: f is `framesLeft`.
struct EffectFrame {
    int kind;
    int f;
    ViewPoint source;      // the source's screen point; the centre without a source
    int facing;            // the source's facing 0..7 (0 without a source)
    bool hasTargetActor;   // the effect goes to an actor
    ViewPoint targetActor; // its screen point
    bool hasTarget;        // it goes to an actor or to a tile
    ViewPoint target;      // the actor's or the tile's screen point
};

constexpr ViewPoint kViewCentre{240, 240};

// Projectiles (2, 7, 11, 13): draws the frame and returns false once the
// projectile has arrived (nothing shows, and the effect ends). `icon` is what
// a thrown item shows.
bool FlyProjectile(const EffectFrame& e, EffectPainter& paint, const Image& icon);
// Kind 8's flames: false once they are 480 pixels out.
bool SpreadFlames(const EffectFrame& e, EffectPainter& paint);
// The player's spells, kinds 16 to 36.
void DrawSpell(const EffectFrame& e, EffectPainter& paint);
// Timed pictures and fills: kinds 6, 9, 10, 14, 37, 38, 41 to 46, 50.
void DrawTimedPicture(const EffectFrame& e, EffectPainter& paint);

} // namespace vesk
