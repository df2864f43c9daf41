#include "story/shop_payment.h"

#include "actors/chara.h"
#include "actors/player.h"
#include "items/item_records.h"
#include "items/item_store.h"
#include "shell/game_context.h"
#include "story/message.h"
#include "world/map.h"

#include <algorithm>

namespace vesk {

namespace {
constexpr int kShopkeeperSlot = 31;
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

long long ShopOffer(GameContext& ctx, int x, int y, bool buy) {
    TileBox room = ctx.map->RoomBoxAt(x, y);
    long long total = 0;
    for (int ty = room.top; ty < room.bottom; ++ty) {
        for (int tx = room.left; tx < room.right; ++tx) {
            int record = ctx.items->floorItemAt(tx, ty);
            if (record < 0) continue;
            int item = ctx.items->floorItems[static_cast<std::size_t>(record)].instance;
            ItemInstance* it = ctx.items->instance(item);
            if (!it || it->shopStock) continue;
            int kind = ctx.items->definition(it->def).kind;
            if (kind == ITEM_MONEY || kind == ITEM_OTHER) continue; // money and keepsakes are never bought
            total += ctx.items->priceOf(item) / 2;                  // a rod's price counts its charges
            if (buy) it->shopStock = 1;
        }
    }
    return total;
}

void SellToTheShop(GameContext& ctx) {
    // Without a shopkeeper (a script may ask anywhere) nobody buys.
    const CChara* keeper = ctx.npcs[kShopkeeperSlot].get();
    if (!keeper) return;
    ctx.message->push("ありがとう。", MSG_PLAIN, 15);
    long long total = ShopOffer(ctx, static_cast<int>(keeper->x), static_cast<int>(keeper->y), true);
    ctx.player->addMoney(static_cast<int>(std::min<long long>(total, CCharaPlayer::kMaxMoney)));
}

} // namespace vesk
