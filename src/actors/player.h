#pragma once
#include "actors/chara.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace vesk {

// The actor the user controls: its statistics, its 20 carried items with the
// weapon and shield hands, and the per-frame step that turns buttons into
// moves, dashes, attacks and menus. The seventeen playable characters derive
// from it and differ in their starting values and a few rules keyed on plCode.
class CCharaPlayer : public CChara {
public:
    static constexpr int kInventorySlots = 20;
    static constexpr int kUnderfoot = 20; // weaponSlot value for the item under the player
    static constexpr int kMaxMoney = 999'999;

    // sheet: the body picture, cut into 24 cells of 64 x 64 (one row per facing).
    CCharaPlayer(GameContext& ctx, int code, const char* shownName, const char* sheet);
    // A bare player without pictures, for rules that need none.
    CCharaPlayer();
    ~CCharaPlayer() override = default;

    // The actor operations.
    void Tick(GameContext& ctx) override { step(ctx); }
    void Draw(GameContext& ctx) override;
    int GetHp() const override { return hp; }
    int GetPendingHp() const override { return hp; }
    int GetMaxHp() const override { return maxHp; }
    void SetHp(int v) override;
    // However many levels are lost, one hit point always remains possible.
    void SetMaxHp(int v) override { maxHp = std::max(v, 1); }
    void AddExperience(int e) override;
    int GetLevel() const override { return level; }
    void LevelUp() override;
    void LevelDown() override;
    void SetCondition(int code, int turns) override;
    int ComputeDamage(GameContext& ctx, const CChara& target, bool primary) override;
    void ReserveDamage(int) override {}
    void TakeDamage(int v) override;
    void OnDeath(GameContext& ctx, ActorRef killer, int flag) override;
    int GetHeldItem(int i) const override;

    // The player step: once a frame in the field while no action is playing.
    void step(GameContext& ctx);
    void moveInDirection(GameContext& ctx, int direction);
    void pickUpUnderfoot(GameContext& ctx);
    // A shot with the item in the slot (or underfoot) as the weapon for that one shot.
    void shootWith(GameContext& ctx, int slot);

    // Carried items.
    void removeSlot(GameContext& ctx, int slot);
    void scatter(GameContext& ctx, int n, bool includeEquipped);
    void sortInventory(GameContext& ctx);
    void adjustAttackBonus(GameContext& ctx, int delta);
    void adjustDefenceBonus(GameContext& ctx, int delta);
    int carriedCount() const;
    // The item lying under the player, -1 for none.
    int underfootItem(const GameContext& ctx) const;
    int firstFreeSlot() const;

    // Clamped statistics.
    void addMoney(int delta);
    void setFullness(int v);
    void setMaxFullness(int v);
    void setSpirit(int v);

    // Shops.
    int unpaidTotalNow(const GameContext& ctx) const;
    void leaveShopState(GameContext& ctx);

    // Run start and end.
    void dropEverything(GameContext& ctx);
    // While the defeat countdown runs: what the fallen character had and what felled it.
    void drawDeathSummary(GameContext& ctx);

    // The shown sheet: the second form of the changing character uses its own.
    const std::vector<Image>& bodyCells() const { return exForm ? exImages : frames; }

    int maxHp = 15;
    int hp = 15;
    int exp = 0;
    int level = 1;
    int spirit = 50;
    int fullness = 100;
    int prevFullness = 100;
    int maxFullness = 100;
    int attack = 0;
    int attackBonus = 0;
    int defence = 0;
    int defenceBonus = 0;
    int money = 0;
    uint8_t running = 0;
    uint8_t wasRunning = 0;
    int runPause = 0;
    int repeatMode = 0;
    uint8_t turnUsed = 0;
    std::array<int, kInventorySlots> inventory;
    int weaponSlot = -1;
    int shieldSlot = -1;
    int stepCooldown = 0;
    int homeCountdown = 0;
    uint8_t acting = 0;
    int levelUpSound = 11;
    int unpaidTotal = 0;
    uint8_t inShop = 0;
    uint8_t houseAnnounced = 0;
    uint8_t thief = 0;
    uint8_t seeInvisible = 0;
    ActorRef killer;
    int rankPosition = -1;
    Image newMarkImage;
    int ward = 0;
    std::vector<Image> exImages;
    Image wandImage;
    uint8_t exForm = 0;
    int exTimer = 0;
    int lastStepFrame = 0;
    // Where the player stood when the previous frame's input was read; a
    // different position now means it has stepped onto a new tile.
    float inputX = -1, inputY = -1;

protected:
    // Copies of an ability on the equipment in hand.
    int count(int code) const;
    GameContext* game_ = nullptr;

private:
    void handleInput(GameContext& ctx);
    void continueDash(GameContext& ctx, float startX, float startY);
    bool dashShouldStop(GameContext& ctx);
    void stairsChoice(GameContext& ctx);
    void useRandomItem(GameContext& ctx);
    void defeatCountdown(GameContext& ctx);
    bool reviveWithHerb(GameContext& ctx);
    bool reviveWithSpell(GameContext& ctx);
    void onNewTile(GameContext& ctx);
    void attackCommand(GameContext& ctx);
    void shootCommand(GameContext& ctx);
    void menuCommand(GameContext& ctx);
    void endOfTurn(GameContext& ctx);
    void updateSecondForm(const GameContext& ctx);
};

// The playable characters, one class each, in PL_ order.
class CCharaPlayerTessa : public CCharaPlayer {
public:
    explicit CCharaPlayerTessa(GameContext& ctx);
};
class CCharaPlayerOrla : public CCharaPlayer {
public:
    explicit CCharaPlayerOrla(GameContext& ctx);
};
class CCharaPlayerFaro : public CCharaPlayer {
public:
    explicit CCharaPlayerFaro(GameContext& ctx);
};
class CCharaPlayerLinde : public CCharaPlayer {
public:
    explicit CCharaPlayerLinde(GameContext& ctx);
};
class CCharaPlayerVorra : public CCharaPlayer {
public:
    explicit CCharaPlayerVorra(GameContext& ctx);
};
class CCharaPlayerSabel : public CCharaPlayer {
public:
    explicit CCharaPlayerSabel(GameContext& ctx);
    CCharaPlayerSabel(); // without pictures
};
class CCharaPlayerPia : public CCharaPlayer {
public:
    explicit CCharaPlayerPia(GameContext& ctx);
};
class CCharaPlayerCorra : public CCharaPlayer {
public:
    explicit CCharaPlayerCorra(GameContext& ctx);
};
class CCharaPlayerHilde : public CCharaPlayer {
public:
    explicit CCharaPlayerHilde(GameContext& ctx);
};
class CCharaPlayerOmbra : public CCharaPlayer {
public:
    explicit CCharaPlayerOmbra(GameContext& ctx);
};
class CCharaPlayerTamsin : public CCharaPlayer {
public:
    explicit CCharaPlayerTamsin(GameContext& ctx);
};
class CCharaPlayerWren : public CCharaPlayer {
public:
    explicit CCharaPlayerWren(GameContext& ctx);
};
class CCharaPlayerMirel : public CCharaPlayer {
public:
    explicit CCharaPlayerMirel(GameContext& ctx);
};
class CCharaPlayerRosveth : public CCharaPlayer {
public:
    explicit CCharaPlayerRosveth(GameContext& ctx);
};
class CCharaPlayerSorrel : public CCharaPlayer {
public:
    explicit CCharaPlayerSorrel(GameContext& ctx);
};
class CCharaPlayerCalyx : public CCharaPlayer {
public:
    explicit CCharaPlayerCalyx(GameContext& ctx);
};
class CCharaPlayerBrenna : public CCharaPlayer {
public:
    explicit CCharaPlayerBrenna(GameContext& ctx);
};

// Destroys the player object and builds the character of characterIndex in
// its place; everything the old one carried is gone.
void rebuildCharacter(GameContext& ctx);

} // namespace vesk
