#pragma once
#include "actors/chara.h"

#include <array>

namespace vesk {

// The player character. Its rules (input, inventory, hunger, levels) grow here;
// the seventeen playable characters derive from it.
class CCharaPlayer : public CChara {
public:
    static constexpr int kInventorySlots = 20;

    CCharaPlayer() { inventory.fill(-1); }

    int GetHp() const override { return hp; }
    int GetPendingHp() const override { return pendingHp; }
    int GetMaxHp() const override { return maxHp; }

    int level = 1;
    int hp = 0, pendingHp = 0, maxHp = 0;
    int fullness = 0, maxFullness = 0;
    int spirit = 0;
    int money = 0;
    int attack = 0, attackBonus = 0;
    int defence = 0, defenceBonus = 0;
    std::array<int, kInventorySlots> inventory; // item instances, -1 for an empty slot
};

class CCharaPlayerSabel : public CCharaPlayer {
public:
    CCharaPlayerSabel();
};

// Room for the largest playable character, so the player can be replaced in place.
constexpr std::size_t kPlayerStorageSize = 2048;

} // namespace vesk
