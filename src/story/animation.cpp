/*
 * Runs one effect animation. The constructors record the source and target, note where those
 * actors stand, and load the kind's length and pictures. Each draw refreshes those notes from the
 * live actors, plays any cue sound for the current frame, turns positions into screen points and
 * hands off to a drawing routine chosen by the kind. Projectiles and flames can end the effect
 * early by setting framesLeft to 0.
 */
#include "story/animation.h"

#include "actors/chara.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "shell/game_context.h"
#include "shell/sound.h"
#include "story/animation_draw.h"
#include "story/animation_kinds.h"

#include <algorithm>
#include <cmath>

namespace vesk {

namespace {

// Tile size in pixels, the scale screenPoint uses.
constexpr double kTile = 48;
// Kinds 16 to 36 are drawn through DrawSpell.
constexpr int kFirstSpellKind = 16, kLastSpellKind = 36;

// Sounds some kinds play at one frame of theirs.
struct CueSound {
    int kind, f, slot;
};
// Each cue is kind, the framesLeft value it fires at, and the sound slot; kind 6 plays slot 47
// when 31 frames remain.
constexpr CueSound kCueSounds[] = {{6, 31, 47}, {9, 29, 45}, {CAnimation::kCameraFlash, 24, 32}};

// Where a tile shows on the floor view, the player's tile at its centre.
ViewPoint screenPoint(const GameContext& ctx, float tx, float ty) {
    const CCharaPlayer& p = *ctx.player;
    // Both positions are truncated, so a tile at (12, 5) with the player at (10.5, 5) lands 2*48 =
    // 96 pixels right of the centre.
    return {(std::trunc(tx) - std::trunc(p.x)) * kTile + kViewCentre.x,
            (std::trunc(ty) - std::trunc(p.y)) * kTile + kViewCentre.y};
}

bool isProjectile(int kind) {
    return kind == CAnimation::kBeans || kind == CAnimation::kFireBolt || kind == CAnimation::kRodBolt ||
           kind == CAnimation::kThrownItem;
}

} // namespace

CAnimation::CAnimation(GameContext& ctx, const CChara* from, const CChara* to, int k)
    : source(ActorRef::to(from)), target(ActorRef::to(to)), kind(k) {
    see(sourceSeen_, from);
    see(targetSeen_, to);
    load(ctx);
}

CAnimation::CAnimation(GameContext& ctx, const CChara* from, float tx, float ty, int k)
    : source(ActorRef::to(from)), tileX(tx), tileY(ty), kind(k) {
    see(sourceSeen_, from);
    load(ctx);
}

void CAnimation::see(Seen& seen, const CChara* actor) {
    if (!actor) return;
    // The facing is masked to 0..7.
    seen = {actor->x, actor->y, actor->facing & 7, true};
}

void CAnimation::load(GameContext& ctx) {
    const AnimationKind* k = FindAnimationKind(kind);
    // A kind nobody knows shows nothing and holds nothing up.
    framesLeft = k ? k->length : 0;
    // Pictures only matter to graphics that paint them.
    if (!k || !k->file || !ctx.gfx || !ctx.gfx->paints()) return;
    // A kind with one cell loads a single image; others are cut from a sheet of at most kMaxCells
    // cells.
    if (k->cells <= 1)
        cells = {ctx.gfx->load(k->file)};
    else
        cells = ctx.gfx->loadSheet(k->file, std::min(k->cells, kMaxCells), k->across, k->w, k->h);
}

void CAnimation::playSounds(GameContext& ctx) const {
    if (!ctx.sound) return;
    for (const CueSound& cue : kCueSounds)
        if (cue.kind == kind && cue.f == framesLeft) ctx.sound->play(cue.slot);
}

void CAnimation::draw(GameContext& ctx) {
    // When an actor is gone, get gives null, see ignores it, and the last noted position stays.
    see(sourceSeen_, source.get(ctx));
    see(targetSeen_, target.get(ctx));
    playSounds(ctx);

    EffectFrame e{};
    e.kind = kind;
    e.f = framesLeft;
    // With no known source, the effect starts from the view centre.
    e.source = sourceSeen_.known ? screenPoint(ctx, sourceSeen_.x, sourceSeen_.y) : kViewCentre;
    e.facing = sourceSeen_.facing;
    e.hasTargetActor = targetSeen_.known;
    if (targetSeen_.known) {
        e.targetActor = screenPoint(ctx, targetSeen_.x, targetSeen_.y);
        e.hasTarget = true;
        e.target = e.targetActor;
    } else if (tileX != 0 || tileY != 0) {
        e.hasTarget = true;
        e.target = screenPoint(ctx, tileX, tileY);
    }

    EffectPainter paint(ctx.gfx, cells);
    if (isProjectile(kind)) {
        // The item icon is fetched only for a thrown item, and only when pixels are painted.
        Image icon = kind == kThrownItem && paint.paints() && ctx.items ? ctx.items->icon(iconIndex) : Image();
        // A false result means the effect is over, so framesLeft is set to 0.
        if (!FlyProjectile(e, paint, icon)) framesLeft = 0;
    } else if (kind == kFlames) {
        if (!SpreadFlames(e, paint)) framesLeft = 0;
    } else if (!paint.paints()) {
        return; // the rest only makes pictures
    } else if (kind >= kFirstSpellKind && kind <= kLastSpellKind) {
        DrawSpell(e, paint);
    } else {
        DrawTimedPicture(e, paint);
    }
}

} // namespace vesk
