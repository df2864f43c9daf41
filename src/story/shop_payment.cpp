#include "story/shop_payment.h"

#include "actors/player.h"
#include "items/item_records.h"
#include "items/item_store.h"
#include "shell/game_context.h"
#include "story/message.h"
#include "world/map.h"

namespace vesk {

namespace {
constexpr int kShopkeeperSlot = 31;
constexpr int kKindMoney = 7, kKindFilm = 10;
} // namespace

void PayTheShop(GameContext& ctx) {
    CCharaPlayer& player = *ctx.player;
    int owed = player.unpaidTotalNow(ctx);
    if (player.money < owed) {
        ctx.message->push("お金が足りないよ。", MSG_PLAIN, 15);
        return;
    }
    player.addMoney(-owed);
    ctx.message->push("ありがとう。", MSG_PLAIN, 15);
    for (int item : player.inventory)
        if (ItemInstance* it = ctx.items->instance(item)) it->shopStock = 0;
    // Everything owed is paid, the debt with it: taking the items' prices off the
    // debt as well would leave a credit that hides the next theft.
    player.unpaidTotal = 0;
}

void SellToTheShop(GameContext& ctx) {
    ctx.message->push("ありがとう。", MSG_PLAIN, 15);
    const CChara* keeper = ctx.npcs[kShopkeeperSlot].get();
    if (!keeper) return;
    TileBox room = ctx.map->RoomBoxAt(static_cast<int>(keeper->x), static_cast<int>(keeper->y));
    long long total = 0;
    for (int y = room.top; y < room.bottom; ++y) {
        for (int x = room.left; x < room.right; ++x) {
            int record = ctx.items->floorItemAt(x, y);
            if (record < 0) continue;
            int item = ctx.items->floorItems[static_cast<std::size_t>(record)].instance;
            ItemInstance* it = ctx.items->instance(item);
            if (!it || it->shopStock) continue;
            int kind = ctx.items->definition(it->def).kind;
            if (kind == kKindMoney || kind == kKindFilm) continue;
            total += ctx.items->priceOf(item) / 2;
            it->shopStock = 1;
        }
    }
    ctx.player->addMoney(static_cast<int>(total > CCharaPlayer::kMaxMoney ? CCharaPlayer::kMaxMoney : total));
}

} // namespace vesk
