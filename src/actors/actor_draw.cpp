/*
 * Places and draws actors relative to the player, who stands at the view's centre. PlaceOnScreen
 * drops actors the player cannot see or that lie beyond five tiles, and turns tile positions into
 * pixels shifted by the player's walking scroll. DrawBody takes those pixels, picks a frame column
 * and offset from the actor's animation kind and counter, tints by condition, draws the cell and
 * resets the brightness.
 */
#include "actors/actor_draw.h"

#include "actors/chara.h"
#include "actors/player.h"
#include "shell/game_context.h"
#include "turn/turn.h"
#include "world/tiles.h"

#include <algorithm>
#include <cstdlib>

namespace vesk {

namespace {

constexpr int kTile = 48;
constexpr float kViewCentre = 240, kBodyLift = 8;
constexpr int kSightTiles = 5;
constexpr int kCycle[4] = {0, 1, 2, 1}; // a counter's 0, 1, 2, 3 as frame columns

bool heldStill(int condition) {
    return condition == COND_STUN || condition == COND_STOP || condition == COND_DORMANT || condition == COND_SLEEP ||
           condition == COND_ICE;
}

int adjustedSpeed(const CChara& a) {
    int s = a.speed;
    if (a.condition == COND_SPEEDUP) s *= 2;
    if (a.condition == COND_SPEEDDOWN) s /= 2;
    return s;
}

void tint(Graphics& gfx, int condition) {
    switch (condition) {
    case COND_POISON:
        gfx.setBright(255, 0, 255);
        break;
    case COND_ICE:
        gfx.setBright(0, 0, 255);
        break;
    case COND_STOP:
        gfx.setBright(0, 0, 0);
        break;
    case COND_DARK:
        gfx.setBright(127, 127, 127);
        break;
    default:
        break;
    }
}

} // namespace

bool PlaceOnScreen(const GameContext& ctx, const CChara& actor, float& sx, float& sy) {
    const CChara& p = *ctx.player;
    if (&actor != &p) {
        int tx = static_cast<int>(actor.x), ty = static_cast<int>(actor.y);
        if (!p.CanSee(tx, ty)) return false;
        if (std::abs(tx - static_cast<int>(p.x)) > kSightTiles || std::abs(ty - static_cast<int>(p.y)) > kSightTiles)
            return false;
    }
    ScreenShift shift = WalkScroll(p);
    // An actor two tiles right of the player, with no scroll, lands at 2 * 48 + 240 = 336.
    sx = (actor.x - p.x) * kTile + kViewCentre + shift.x;
    sy = (actor.y - p.y) * kTile + kViewCentre - kBodyLift + shift.y;
    return true;
}

void DrawBody(GameContext& ctx, const CChara& a, const std::vector<Image>& cells, int row, float sx, float sy) {
    Graphics& gfx = *ctx.gfx;
    bool isPlayer = &a == ctx.player.get();
    int d = a.facing & 7;
    int column = 1;
    float bx = sx, by = sy;
    if (!heldStill(a.condition)) {
        int s = adjustedSpeed(a);
        // Very fast species would divide by zero; they animate every frame instead.
        int q = s == 0 ? 20 : std::max(1, 10 / s);
        switch (a.animKind) {
        case 1:
            // The player's own step moves the view, not the body.
            if (!isPlayer) {
                // Pushes the body back against its facing by 4 pixels per counter step, so a
                // counter of 12 sits 48 pixels, a whole tile, behind.
                bx -= static_cast<float>(4 * a.animCounter * kDirX[d]);
                by -= static_cast<float>(4 * a.animCounter * kDirY[d]);
            }
            column = kCycle[(ctx.frameCounter / 10) % 4];
            break;
        case 2: {
            // A lunge out and back: counter 5 gives 10 pixels, 9 gives 18, 10 gives 20, 15 gives
            // 10 and 20 gives 0.
            int o = a.animCounter <= 9 ? 2 * a.animCounter : 40 - 2 * a.animCounter;
            bx += static_cast<float>(o * kDirX[d]);
            by += static_cast<float>(o * kDirY[d]);
            column = kCycle[(a.animCounter / 5) % 4];
            break;
        }
        case 3:
            if (!a.magicFrames.empty()) {
                // Counter 30 picks cell 8 and counter 0 picks cell 14, clamped to the frames there
                // are.
                int cell = std::clamp(8 + (30 - a.animCounter) / 5, 0, static_cast<int>(a.magicFrames.size()) - 1);
                gfx.drawRotated(a.magicFrames[cell], sx, sy, 1.0, 0.0, true);
            }
            break;
        case 4:
            // Blinks by skipping the draw while counter / 2 is odd: counters 2 and 3 hide, while
            // 0, 1, 4 and 5 show.
            if ((a.animCounter / 2) % 2 != 0) return;
            if (!isPlayer) {
                bx = sx + (a.prevX - a.x) * kTile;
                by = sy + (a.prevY - a.y) * kTile;
            }
            break;
        default:
            // With speed 2, q is 10 / 2 = 5, so frameCounter 17 gives kCycle[3] = column 1;
            // speed-up doubles that speed to 4 and makes q 2.
            column = kCycle[(ctx.frameCounter / q) % 4];
            break;
        }
    }
    tint(gfx, a.condition);
    int cell = row + column;
    if (cell >= 0 && cell < static_cast<int>(cells.size())) gfx.drawRotated(cells[cell], bx, by, 1.0, 0.0, true);
    // Reset after every draw so one actor's tint does not carry over to the next.
    gfx.setBright(255, 255, 255);
}

} // namespace vesk
