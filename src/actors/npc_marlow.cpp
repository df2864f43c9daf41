#include "actors/npc_marlow.h"

#include "actors/melee_attack.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "items/item_records.h"
#include "items/item_store.h"
#include "shell/game_context.h"
#include "shell/sound.h"
#include "story/choice.h"
#include "story/message.h"
#include "turn/turn.h"
#include "world/map.h"

#include <cstdlib>

namespace vesk {

namespace {
constexpr int kRecord = 111;
constexpr int kCodePayment = 70, kCodeSell = 71;
constexpr int kTalkSound = 1;
constexpr int kKindMoney = 7, kKindFilm = 10;
} // namespace

CCharaNpcMarlow::CCharaNpcMarlow(GameContext& ctx, int hx, int hy, int d)
    : CCharaNpc(ctx, *SpeciesOfRecord(kRecord), 0, false, 1, 0) {
    homeX = static_cast<float>(hx);
    homeY = static_cast<float>(hy);
    x = standX = static_cast<float>(hx + kDirX[d & 7]);
    y = standY = static_cast<float>(hy + kDirY[d & 7]);
    facing = (d + 4) & 7;
    hasDoor_ = hx != 0 || hy != 0;
}

void CCharaNpcMarlow::PlaceOnFloor(GameContext& ctx) {
    CCharaNpc::PlaceOnFloor(ctx);
    if (hasDoor_) return;
    // Called by its spawn id alone: it keeps shop where it was put.
    homeX = standX = x;
    homeY = standY = y;
}

bool CCharaNpcMarlow::HostileUpkeep(GameContext& ctx) {
    if (hp < maxHp) angered = 1;
    const CCharaPlayer& player = *ctx.player;
    prevX = x;
    prevY = y;
    bool seesPlayer = CanSee(static_cast<int>(player.x), static_cast<int>(player.y));
    if (condition == COND_DORMANT && seesPlayer != (sawPlayer != 0) && ctx.rng.rand(1) == 0) SetCondition(COND_NONE, 0);
    if (AbilityCount(ctx, DA_GHOSTCHAOS) > 0 && race == 2) SetCondition(COND_CHAOS, 9999);
    pendingHp = hp;
    sawPlayer = seesPlayer ? 1 : 0;
    if (DoneForPhase(*this, ctx)) return false;
    return condition != COND_STOP && condition != COND_DORMANT && condition != COND_SLEEP && condition != COND_ICE &&
           condition != COND_LEAVING;
}

bool CCharaNpcMarlow::HostileAttack(GameContext& ctx) {
    if (!angered) return true;
    int ax = static_cast<int>(x), ay = static_cast<int>(y);
    for (int d = 0; d < 8; ++d) {
        CChara* t = ActorAt(ctx, ax + kDirX[d], ay + kDirY[d]);
        if (!t || t == this || !ctx.map->CanStepFrom(d, ax, ay)) continue;
        if (t != ctx.player.get() && condition != COND_CHAOS) continue;
        facing = d;
        MeleeAttack(*this, ctx, false); // the player is struck once a phase
        ++actionsDone;
        return false;
    }
    // Allies are struck as often as the turn allows.
    return strikeNeighbour(ctx, [](const CCharaNpc& self, const CChara& t, const GameContext&) {
        return t.isAlly || self.condition == COND_CHAOS;
    });
}

bool CCharaNpcMarlow::HostileChooseGoal(GameContext& ctx) {
    if (angered) return CCharaNpc::HostileChooseGoal(ctx);
    bool owed = ctx.player->unpaidTotalNow(ctx) != 0;
    goalX = owed ? homeX : standX;
    goalY = owed ? homeY : standY;
    return true;
}

void CCharaNpcMarlow::SalesTalk(GameContext& ctx) {
    CCharaPlayer& player = *ctx.player;
    facing = DirectionTo(*this, player.x, player.y);
    int owed = player.unpaidTotalNow(ctx);
    long long offer = 0;
    TileBox room = ctx.map->RoomBoxAt(static_cast<int>(x), static_cast<int>(y));
    for (int ty = room.top; ty < room.bottom; ++ty) {
        for (int tx = room.left; tx < room.right; ++tx) {
            int record = ctx.items->floorItemAt(tx, ty);
            if (record < 0) continue;
            int item = ctx.items->floorItems[static_cast<std::size_t>(record)].instance;
            const ItemInstance* it = ctx.items->instance(item);
            if (!it || it->shopStock) continue;
            int kind = ctx.items->definition(it->def).kind;
            if (kind == kKindMoney || kind == kKindFilm) continue;
            offer += ctx.items->priceOf(item) / 2; // half the price, a rod's by its charges
        }
    }
    static const char* const kYesNo[] = {"はい", "いいえ"};
    if (owed == 0 && offer == 0) {
        ctx.message->push("いらっしゃい。", MSG_PLAIN, 15);
    } else if (owed != 0) {
        ctx.message->pushf(MSG_PLAIN, 15, "全部で%d円。\n払ってくれるかい？", owed < 0 ? 0 : owed);
        ctx.sound->play(kTalkSound);
        const int codes[] = {kCodePayment, 0};
        ctx.choice->open(-1, codes, kYesNo, 2);
    } else {
        ctx.message->pushf(MSG_PLAIN, 15, "店の中に置いたアイテムを\n%d円で買い取ろう。\n売ってくれるかい？",
                           static_cast<int>(offer));
        ctx.sound->play(kTalkSound);
        const int codes[] = {kCodeSell, 0};
        ctx.choice->open(-1, codes, kYesNo, 2);
    }
}

} // namespace vesk
