#include "actors/player.h"
#include "items/abilities.h"
#include "items/item_store.h"
#include "shell/game_context.h"
#include "turn/turn.h"
#include "world/dungeon.h"

namespace vesk {

namespace {

enum class Hand { Weapon, Shield };

// An ability that pays off when a particular item is held in the other hand.
struct PartnerItemBonus {
    int code;
    Hand hand;
    int row; // item definition row
    int attack, defence;
};
constexpr PartnerItemBonus kPartnerItemBonuses[] = {
    {AA_TENSON, Hand::Shield, 57, 10, 0},
    {DA_GAIHU, Hand::Weapon, 72, 0, 10},
    {AA_EIKOU, Hand::Shield, 310, 5, 0},
    {AA_TORUKO, Hand::Shield, 311, 5, 0},
};

// Two abilities that pay off together.
struct PairBonus {
    int first, second;
    int amount; // added to attack and to defence
};
constexpr PairBonus kPairBonuses[] = {
    {AA_SABEL, DA_SABEL, 10},
    {DA_SINBU, AA_KESSI, 5},
};

constexpr int kDeepFloor = 50;
constexpr int kMoon = 1;

bool Active(const GameContext& ctx, int code) { return AbilityCount(ctx, code) > 0; }

int HandRow(const GameContext& ctx, const CCharaPlayer& player, Hand hand) {
    int item = ItemInHand(ctx, player, hand == Hand::Weapon ? player.weaponSlot : player.shieldSlot);
    return item >= 0 ? ctx.items->defOf(item) : -1;
}

} // namespace

// Every bonus counts once however many copies are carried.
void ApplyEquipmentBonuses(CCharaPlayer& player, GameContext& ctx) {
    const int floorIndex = ctx.dungeon ? ctx.dungeon->floorIndex : 0;
    const int light = ctx.dungeon ? ctx.dungeon->light : 0;
    const int turns = ctx.turn ? ctx.turn->turnCount : 0;

    // These two replace the shield's defence; the turns on the floor win over the depth.
    if (Active(ctx, DA_DEFHERFFLOOR)) player.defence = floorIndex / 2;
    if (Active(ctx, DA_FLOORDEF)) player.defence = turns / 10;

    for (const PartnerItemBonus& b : kPartnerItemBonuses) {
        if (!Active(ctx, b.code) || HandRow(ctx, player, b.hand) != b.row) continue;
        player.attack += b.attack;
        player.defence += b.defence;
    }
    for (const PairBonus& b : kPairBonuses) {
        if (!Active(ctx, b.first) || !Active(ctx, b.second)) continue;
        player.attack += b.amount;
        player.defence += b.amount;
    }

    if (Active(ctx, DA_50FLOOR) && floorIndex >= kDeepFloor) player.defence += 10;
    // Sunlight carried in hand hides the moon.
    const bool moonlit = !Active(ctx, AA_FLOORSUN) && light == kMoon;
    if (Active(ctx, DA_MOONFLOOR10) && moonlit) player.defence += 10;
    if (Active(ctx, DA_MOONFLOOR5) && moonlit) player.defence += 5;
}

} // namespace vesk
