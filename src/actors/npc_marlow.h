#pragma once
#include "actors/npc.h"

namespace vesk {

// The shopkeeper: talked to, not struck, until it is hurt; stands in its
// doorway while the player owes money and beside it otherwise.
class CCharaNpcMarlow : public CCharaNpc {
public:
    // Keeps the shop's door at (x, y) and stands one step from it in direction d, facing back.
    CCharaNpcMarlow(GameContext& ctx, int x, int y, int d);

    void PlaceOnFloor(GameContext& ctx) override;
    int GetLevel() const override { return angered ? variant : 200; }
    void Talk(GameContext& ctx) override { SalesTalk(ctx); }
    bool HostileUpkeep(GameContext& ctx) override;
    bool HostileAttack(GameContext& ctx) override;
    bool HostileChooseGoal(GameContext& ctx) override;

    // Asks to be paid, or offers to buy what the player has put down in the shop.
    void SalesTalk(GameContext& ctx);

    uint8_t angered = 0;
    float homeX = 0, homeY = 0, standX = 0, standY = 0;

private:
    bool hasDoor_ = false; // built for a shop's doorway, not called by its spawn id
};

} // namespace vesk
