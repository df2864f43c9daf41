/*
 * Implements the hub figures that react to being bumped into. The base partner may start dormant
 * and is coded as a non-ally enemy. It sees only two tiles when narrowSight is set, and it draws
 * one of four animations chosen by animKind and advanced by animCounter. Character partners load a
 * body sheet and dispatch their change code when talked to. Hint objects choose their reaction by
 * the tile they stand on: saving, hint menus, the ranking board, story-flag events at the
 * bookshelf, or the shrine choices.
 */
#include "actors/partner.h"

#include "actors/actor_draw.h"
#include "actors/player.h"
#include "platform/sjis.h"
#include "shell/game_context.h"
#include "story/choice.h"
#include "story/dispatcher.h"
#include "story/event.h"
#include "story/message.h"
#include "story/ranking.h"
#include "world/tiles.h"

#include <algorithm>
#include <cstdlib>

namespace vesk {

namespace {

// Sheet columns for the walk cycle, repeating 0, 1, 2, 1.
constexpr int kCycle[4] = {0, 1, 2, 1};
constexpr int kSightReach = 2;

// True only when every flag from first to last inclusive equals 1; an empty range gives true.
bool allSet(const GameContext& ctx, int first, int last) {
    for (int f = first; f <= last; ++f)
        if (ctx.storyFlags[static_cast<std::size_t>(f)] != 1) return false;
    return true;
}

} // namespace

CCharaPartner::CCharaPartner(GameContext& ctx) : CChara(ctx.gfx) {
    // When the draw comes out 0, the partner starts dormant for 9999 turns.
    if (ctx.rng.rand(1) == 0) {
        condition = COND_DORMANT;
        conditionTurns = 9999;
    }
    animKind = 0;
    plCode = PL_ENEMY;
    isAlly = 0;
    speed = 1;
    actionsPerTurn = 1;
}

bool CCharaPartner::CanSee(int tx, int ty) const {
    if (narrowSight)
        return std::abs(tx - static_cast<int>(x)) <= kSightReach && std::abs(ty - static_cast<int>(y)) <= kSightReach;
    return CChara::CanSee(tx, ty);
}

void CCharaPartner::turnToPlayer(const GameContext& ctx) { facing = DirectionTo(*this, ctx.player->x, ctx.player->y); }

void CCharaPartner::Draw(GameContext& ctx) {
    float sx = 0, sy = 0;
    if (!ctx.gfx || !PlaceOnScreen(ctx, *this, sx, sy)) return;
    int d = facing & 7;
    // The column advances one step every 10 frames.
    int column = kCycle[(ctx.frameCounter / 10) % 4];
    float bx = sx, by = sy;
    switch (animKind) {
    case 1:
        // Pulls the body back against its facing by 4 pixels per counter step.
        bx -= static_cast<float>(4 * animCounter * kDirX[d]);
        by -= static_cast<float>(4 * animCounter * kDirY[d]);
        break;
    case 2: {
        // The offset rises to 14 and then falls: counter 20 gives 10. The column follows counter /
        // 5.
        int o = animCounter <= 14 ? animCounter : 30 - animCounter;
        bx += static_cast<float>(o * kDirX[d]);
        by += static_cast<float>(o * kDirY[d]);
        column = kCycle[(animCounter / 5) % 4];
        break;
    }
    case 3:
        if (!magicFrames.empty()) {
            // Counter 30 gives cell 8 and counter 10 gives cell 12; the result is clamped to the
            // sheet.
            int cell = std::clamp(8 + (30 - animCounter) / 5, 0, static_cast<int>(magicFrames.size()) - 1);
            ctx.gfx->drawRotated(magicFrames[static_cast<std::size_t>(cell)], sx, sy, 1.0, 0.0, true);
        }
        column = 1;
        by -= 8;
        break;
    case 4:
        // Drawn two counter steps and hidden two, at the previous tile, 48 pixels per tile of
        // difference.
        if ((animCounter / 2) % 2 != 0) return;
        column = 1;
        bx = sx + (prevX - x) * 48;
        by = sy + (prevY - y) * 48;
        break;
    default:
        break;
    }
    // Three cells per facing. A cell beyond the loaded frames, as when no sheet was loaded, draws
    // nothing.
    std::size_t cell = static_cast<std::size_t>(d * 3 + column);
    if (cell < frames.size()) ctx.gfx->drawRotated(frames[cell], bx, by, 1.0, 0.0, true);
}

CCharaPartnerCharacter::CCharaPartnerCharacter(GameContext& ctx, const char* shownName, const char* sheet,
                                               int changeCode)
    : CCharaPartner(ctx), changeCode_(changeCode) {
    copyBounded(name, sizeof name, shownName);
    // 24 cells of 64 x 64, three per row.
    if (ctx.gfx) frames = ctx.gfx->loadSheet(sheet, 24, 3, 64, 64);
}

void CCharaPartnerCharacter::Talk(GameContext& ctx) {
    turnToPlayer(ctx);
    dispatch(ctx, changeCode_);
}

CCharaPartnerOrla::CCharaPartnerOrla(GameContext& ctx)
    : CCharaPartnerCharacter(ctx, "オルラ", "vesk\\zako.tga", DISPOSE_CHANGEORLA) {}

CCharaPartnerBrenna::CCharaPartnerBrenna(GameContext& ctx)
    : CCharaPartnerCharacter(ctx, "ブレンナ", "vesk\\brenna.tga", kBackToBrenna) {}

CCharaPartnerHint::CCharaPartnerHint(GameContext& ctx) : CCharaPartner(ctx) { copyBounded(name, sizeof name, "物体"); }

void CCharaPartnerHint::Talk(GameContext& ctx) {
    int tx = static_cast<int>(x), ty = static_cast<int>(y);
    // Both tiles act as save points.
    if ((tx == 40 && ty == 25) || (tx == 40 && ty == 12)) {
        ctx.message->push("セーブしますか？", MSG_WAITKEY, 0);
        ctx.choice->offer(-1, {{"はい", DISPOSE_SAVE}, {"いいえ", 0}});
    } else if (tx == 41 && ty == 25) {
        ctx.choice->offer(-1, {{"冒険の心得", 85},
                               {"強化・融合のヒント1", 86},
                               {"強化・融合のヒント2", 87},
                               {"強化・融合のヒント3", 88},
                               {"強化・融合のヒント4", 89},
                               {"強化・融合のヒント5", 90}});
    } else if (tx == 42 && ty == 25) {
        turnToPlayer(ctx);
        ctx.choice->offer(-1, {{"強化・融合のヒント6", 91},
                               {"強化・融合のヒント7", 92},
                               {"強化・融合のヒント8", 93},
                               {"強化・融合のヒント9", 94},
                               {"強化・融合のヒント10", 95},
                               {"強化・融合のヒント11", 96}});
    } else if (tx == 7 && ty == 5) {
        ctx.ranking->enterScreen(ctx);
        ctx.mode = MODE_LEADERBOARD;
    } else if (tx == 36 && ty == 25) {
        // The first visit after flag 15 plays the event once and sets flag 17. Later, with flags
        // 51 to 55 all set, secret6 plays each time and sets flag 26.
        if (ctx.storyFlags[15] == 1 && ctx.storyFlags[17] == 0) {
            ctx.event->load(ctx, "getgumonji.csv");
            ctx.storyFlags[17] = 1;
        } else if (allSet(ctx, 51, 55)) {
            ctx.event->load(ctx, "secret6.csv");
            ctx.storyFlags[26] = 1;
        } else {
            ctx.message->push("本が散らかっている。", MSG_PLAIN, 15);
        }
    } else if (tx == 25 && ty == 22) {
        // The fortune choice is added only once flag 15 is set. A tile not listed here does
        // nothing.
        if (ctx.storyFlags[15] == 1)
            ctx.choice->offer(-1, {{"IR", 103}, {"お祈り", 17}, {"おみくじ", 18}});
        else
            ctx.choice->offer(-1, {{"IR", 103}, {"お祈り", 17}});
    }
}

} // namespace vesk
