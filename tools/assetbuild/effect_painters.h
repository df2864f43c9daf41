#pragma once

#include "effect_brush.h"

// The painters of the effect pictures, one per look, named by the `style` of a block of
// content/art/effects.txt. Each paints one cell; the sheet's layout is the family's business.

// Things that fly: a bean, a magic bolt, a falling flame, a ball of water or light, a log, a blade.
void paintBean(Canvas& cell, const EffectCell& at, const Params& p);
void paintBolt(Canvas& cell, const EffectCell& at, const Params& p);
void paintComet(Canvas& cell, const EffectCell& at, const Params& p);
void paintOrb(Canvas& cell, const EffectCell& at, const Params& p);
void paintLog(Canvas& cell, const EffectCell& at, const Params& p);
void paintBlade(Canvas& cell, const EffectCell& at, const Params& p);

// Fire: a flying fireball, a pillar of flame, an explosion, a ring of fire that turns.
void paintFireball(Canvas& cell, const EffectCell& at, const Params& p);
void paintPillar(Canvas& cell, const EffectCell& at, const Params& p);
void paintBlast(Canvas& cell, const EffectCell& at, const Params& p);
void paintInferno(Canvas& cell, const EffectCell& at, const Params& p);

// Water and wind: a pouring cascade, a bubble, a whirlwind, drifting leaves, frosty breath, a splash.
void paintCascade(Canvas& cell, const EffectCell& at, const Params& p);
void paintBubble(Canvas& cell, const EffectCell& at, const Params& p);
void paintWhirl(Canvas& cell, const EffectCell& at, const Params& p);
void paintLeaves(Canvas& cell, const EffectCell& at, const Params& p);
void paintFrost(Canvas& cell, const EffectCell& at, const Params& p);
void paintSplash(Canvas& cell, const EffectCell& at, const Params& p);

// Light: lightning, healing glitter, a camera's flash, a gaze, a halo, sunflowers, five elements.
void paintLightning(Canvas& cell, const EffectCell& at, const Params& p);
void paintGlitter(Canvas& cell, const EffectCell& at, const Params& p);
void paintFlash(Canvas& cell, const EffectCell& at, const Params& p);
void paintGaze(Canvas& cell, const EffectCell& at, const Params& p);
void paintAura(Canvas& cell, const EffectCell& at, const Params& p);
void paintSunflower(Canvas& cell, const EffectCell& at, const Params& p);
void paintElements(Canvas& cell, const EffectCell& at, const Params& p);

// Ground and shadow: spores, rocks bursting up, an iron guard, a shadow's thrust, a curse.
void paintSpores(Canvas& cell, const EffectCell& at, const Params& p);
void paintQuake(Canvas& cell, const EffectCell& at, const Params& p);
void paintWard(Canvas& cell, const EffectCell& at, const Params& p);
void paintShadow(Canvas& cell, const EffectCell& at, const Params& p);
void paintCurse(Canvas& cell, const EffectCell& at, const Params& p);
