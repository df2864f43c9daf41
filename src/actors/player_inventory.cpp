/*
 * Keeps the player's carried items. inventory holds item ids, with negatives for empty entries,
 * and weaponSlot and shieldSlot index the equipped entries (-1 for none). Sorting and scattering
 * treat the first carriedCount entries as the carried ones, which holds while removeSlot keeps
 * entries packed to the front. Removal shifts later entries down and re-points the hands at the
 * same items. Sorting re-finds the hands by item id. Other helpers clamp equipment bonuses, money,
 * fullness and spirit, total the unpaid shop goods, and clear shop state.
 */
#include "actors/player.h"
#include "items/abilities.h"
#include "items/item_store.h"
#include "shell/game_context.h"

#include <algorithm>

namespace vesk {

namespace {
constexpr int kMaxBonus = 99;
constexpr int kMaxFullnessLimit = 200;
constexpr int kMaxSpirit = 100;
} // namespace

int CCharaPlayer::carriedCount() const {
    return static_cast<int>(std::count_if(inventory.begin(), inventory.end(), [](int i) { return i >= 0; }));
}

int CCharaPlayer::firstFreeSlot() const {
    for (int i = 0; i < kInventorySlots; ++i)
        if (inventory[i] < 0) return i;
    return -1;
}

void CCharaPlayer::removeSlot(GameContext&, int slot) {
    if (slot < 0 || slot >= kInventorySlots) return;
    // Removing an equipped item also empties that hand and zeroes its stat and bonus.
    if (weaponSlot == slot) {
        weaponSlot = -1;
        attack = attackBonus = 0;
    }
    if (shieldSlot == slot) {
        shieldSlot = -1;
        defence = defenceBonus = 0;
    }
    // Example: [A, B, C, -1] with slot 1 removed becomes [A, C, -1, -1], and a weapon at slot 2
    // moves to 1.
    for (int i = slot; i + 1 < kInventorySlots; ++i) inventory[i] = inventory[i + 1];
    inventory[kInventorySlots - 1] = -1;
    // A weaponSlot of kUnderfoot is left as it is, not shifted like an index.
    if (weaponSlot > slot && weaponSlot != kUnderfoot) --weaponSlot;
    if (shieldSlot > slot) --shieldSlot;
}

void CCharaPlayer::scatter(GameContext& ctx, int n, bool includeEquipped) {
    for (int k = 0; k < n; ++k) {
        int carried = carriedCount();
        if (carried == 0) return;
        // Each pass picks one carried slot. A pass that lands on an equipped slot without
        // includeEquipped drops nothing, and it still counts toward n.
        int slot = ctx.rng.rand(carried - 1);
        if (!includeEquipped && (slot == weaponSlot || slot == shieldSlot)) continue;
        // The item lands on the first free tile around the player; with none it stays carried.
        for (int d = 0; d < 8; ++d) {
            int tx = static_cast<int>(x) + kDirX[d], ty = static_cast<int>(y) + kDirY[d];
            if (!ctx.items->canPlaceAt(tx, ty)) continue;
            int item = inventory[slot];
            removeSlot(ctx, slot);
            ctx.items->placeOnFloor(item, tx, ty);
            break;
        }
    }
}

void CCharaPlayer::sortInventory(GameContext& ctx) {
    // The equipped ids are taken before sorting, because the sort moves entries.
    int weapon = weaponSlot >= 0 && weaponSlot < kInventorySlots ? inventory[weaponSlot] : -1;
    int shield = shieldSlot >= 0 && shieldSlot < kInventorySlots ? inventory[shieldSlot] : -1;
    int n = carriedCount();
    // By item row, smallest first; equal rows keep their order, and the hands
    // follow their items (the item underfoot stays in hand as it is).
    std::stable_sort(inventory.begin(), inventory.begin() + n,
                     [&](int a, int b) { return ctx.items->defOf(a) < ctx.items->defOf(b); });
    for (int i = 0; i < n; ++i) {
        if (weapon >= 0 && inventory[i] == weapon) weaponSlot = i;
        if (shield >= 0 && inventory[i] == shield) shieldSlot = i;
    }
}

namespace {
void adjustBonus(GameContext& ctx, int item, int delta) {
    ItemInstance* it = ctx.items->instance(item);
    if (!it) return;
    int strength = ctx.items->strengthOf(item);
    // The bonus is held between -strength and 99. Example: strength 5, bonus 2 and delta -10 give
    // -5.
    int value = std::max(std::min(it->bonus + delta, kMaxBonus), -strength);
    ctx.items->setBonus(item, value);
}
} // namespace

void CCharaPlayer::adjustAttackBonus(GameContext& ctx, int delta) {
    int item = ItemInHand(ctx, *this, weaponSlot);
    if (item < 0) return;
    adjustBonus(ctx, item, delta);
    // The hand's cached bonus is re-read from the item, so it matches the clamped value.
    attackBonus = ctx.items->instance(item)->bonus;
}

void CCharaPlayer::adjustDefenceBonus(GameContext& ctx, int delta) {
    int item = ItemInHand(ctx, *this, shieldSlot);
    if (item < 0) return;
    adjustBonus(ctx, item, delta);
    defenceBonus = ctx.items->instance(item)->bonus;
}

void CCharaPlayer::addMoney(int delta) {
    // The sum is taken in long long so a large delta cannot overflow before it is clamped to [0,
    // kMaxMoney].
    money = static_cast<int>(std::clamp(static_cast<long long>(money) + delta, 0LL, static_cast<long long>(kMaxMoney)));
}
// The upper bound is maxFullness, or 0 if that is negative.
void CCharaPlayer::setFullness(int v) { fullness = std::clamp(v, 0, std::max(maxFullness, 0)); }
void CCharaPlayer::setMaxFullness(int v) {
    maxFullness = std::clamp(v, 0, kMaxFullnessLimit);
    // Lowering the maximum also pulls the current fullness down to it.
    fullness = std::min(fullness, maxFullness);
}
// Spirit stays within 1 to 100.
void CCharaPlayer::setSpirit(int v) { spirit = std::clamp(v, 1, kMaxSpirit); }

// The stored unpaidTotal plus the price of every carried item still marked as shop stock.
int CCharaPlayer::unpaidTotalNow(const GameContext& ctx) const {
    int total = unpaidTotal;
    for (int item : inventory) {
        const ItemInstance* it = ctx.items->instance(item);
        if (it && it->shopStock) total += ctx.items->priceOf(item);
    }
    return total;
}

void CCharaPlayer::leaveShopState(GameContext& ctx) {
    unpaidTotal = 0;
    inShop = houseAnnounced = thief = seeInvisible = 0;
    // Clearing shopStock means the carried items no longer count toward unpaidTotalNow.
    for (int item : inventory)
        if (ItemInstance* it = ctx.items->instance(item)) it->shopStock = 0;
}

// Frees every carried instance and leaves both hands empty, with attack and defence figures at 0.
void CCharaPlayer::dropEverything(GameContext& ctx) {
    for (int& item : inventory) {
        if (item >= 0) ctx.items->freeInstance(item);
        item = -1;
    }
    weaponSlot = shieldSlot = -1;
    attack = attackBonus = defence = defenceBonus = 0;
}

} // namespace vesk
