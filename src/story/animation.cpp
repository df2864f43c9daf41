#include "story/animation.h"

#include "actors/chara.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "shell/game_context.h"

#include <algorithm>
#include <cmath>

namespace vesk {

namespace {

constexpr int kProjectileFrames = 1000;
constexpr double kPi = 3.14159265358979323846;
constexpr float kCentre = 240, kTile = 48, kReachWithoutEnd = 288;

struct Point {
    float x, y;
};

// Where a tile shows on the floor view, the player's tile at its centre.
Point screenPoint(const GameContext& ctx, float tx, float ty) {
    const CCharaPlayer& p = *ctx.player;
    float px = std::trunc(p.x), py = std::trunc(p.y);
    return {(std::trunc(tx) - px) * kTile + kCentre, (std::trunc(ty) - py) * kTile + kCentre};
}

int speedOf(int kind) { return kind == 2 ? 16 : 8; }

} // namespace

CAnimation::CAnimation(GameContext& ctx, const CChara* from, const CChara* to, int k)
    : source(ActorRef::to(from)), target(ActorRef::to(to)), kind(k) {
    load(ctx);
}

CAnimation::CAnimation(GameContext& ctx, const CChara* from, float tx, float ty, int k)
    : source(ActorRef::to(from)), tileX(tx), tileY(ty), kind(k) {
    load(ctx);
}

void CAnimation::load(GameContext& ctx) {
    framesLeft = kProjectileFrames;
    if (!ctx.gfx) return;
    switch (kind) {
    case kFireBolt:
        cells = ctx.gfx->loadSheet("vesk\\eff_fire.tga", 10, 5, 96, 96);
        break;
    case kRodBolt:
        cells = {ctx.gfx->load("vesk\\eff_rod.tga")};
        break;
    default:
        break; // a thrown item's icon is taken when it is drawn
    }
}

void CAnimation::draw(GameContext& ctx) {
    if (kind == kFireBolt || kind == kRodBolt || kind == kThrownItem) drawProjectile(ctx);
}

void CAnimation::drawProjectile(GameContext& ctx) {
    const CChara* from = source.get(ctx);
    const CChara* to = target.get(ctx);
    Point s = from ? screenPoint(ctx, from->x, from->y) : Point{kCentre, kCentre};
    Point e;
    if (to) {
        e = screenPoint(ctx, to->x, to->y);
    } else if (tileX != 0 || tileY != 0) {
        e = screenPoint(ctx, tileX, tileY);
    } else {
        double facing = (from ? from->facing & 7 : 0) * 45.0 * kPi / 180.0;
        e = {s.x + static_cast<float>(kReachWithoutEnd * std::cos(facing)),
             s.y + static_cast<float>(kReachWithoutEnd * std::sin(facing))};
    }
    double distance = std::hypot(e.x - s.x, e.y - s.y);
    double theta = std::atan2(e.y - s.y, e.x - s.x);
    int flown = kProjectileFrames - framesLeft;
    double d = static_cast<double>(speedOf(kind)) * flown;
    if (d >= distance) {
        framesLeft = 0; // arrived: nothing more shows, and the effect ends
        return;
    }
    float x = s.x + static_cast<float>(d * std::cos(theta)), y = s.y + static_cast<float>(d * std::sin(theta));
    Graphics& gfx = *ctx.gfx;
    if (kind == kThrownItem) {
        if (Image icon = ctx.items->icon(iconIndex)) gfx.drawRotated(icon, x, y, 1.0, 0.0, true);
    } else if (kind == kFireBolt) {
        std::size_t cell = static_cast<std::size_t>(std::min(flown, 5));
        if (cell < cells.size() && cells[cell]) gfx.drawRotated(cells[cell], x, y, 1.0, theta - kPi / 2, true);
    } else if (!cells.empty() && cells[0]) {
        gfx.drawRotated(cells[0], x, y, 1.0, 0.0, true);
    }
}

} // namespace vesk
