#pragma once
#include "actors/chara.h"

namespace vesk {

// Someone (or something) standing in the hub who reacts to being bumped into:
// never acts, cannot be hurt, never dies.
class CCharaPartner : public CChara {
public:
    static constexpr int kLevel = 100; // the turn engine and the strike recognise partners by it

    explicit CCharaPartner(GameContext& ctx);

    void Draw(GameContext& ctx) override;
    bool CanSee(int tx, int ty) const override;
    int GetHp() const override { return hp; }
    int GetPendingHp() const override { return hp; }
    int GetMaxHp() const override { return maxHp; }
    void SetHp(int v) override { hp = v < maxHp ? v : maxHp; }
    void SetMaxHp(int v) override { maxHp = v; }
    void AddExperience(int) override { LevelUp(); }
    int GetLevel() const override { return kLevel; }
    int ComputeDamage(GameContext&, const CChara&, bool) override { return 0; }
    void ReserveDamage(int) override {}
    void TakeDamage(int) override {}
    void OnDeath(GameContext&, ActorRef, int) override {}
    int GetHeldItem(int i) const override { return i == 0 ? heldItem : -1; }

    int heldItem = -1;
    int maxHp = 255, hp = 255;

protected:
    void turnToPlayer(const GameContext& ctx);
};

// A playable character waiting in the house: talking to her makes her the player.
class CCharaPartnerCharacter : public CCharaPartner {
public:
    CCharaPartnerCharacter(GameContext& ctx, const char* shownName, const char* sheet, int changeCode);
    void Talk(GameContext& ctx) override;

private:
    int changeCode_;
};

class CCharaPartnerOrla : public CCharaPartnerCharacter {
public:
    explicit CCharaPartnerOrla(GameContext& ctx);
};

class CCharaPartnerBrenna : public CCharaPartnerCharacter {
public:
    explicit CCharaPartnerBrenna(GameContext& ctx);
};

// An unseen object whose reaction depends on where it stands: the save point,
// the ranking board, the bookshelf, the shrine, the hint shelves.
class CCharaPartnerHint : public CCharaPartner {
public:
    explicit CCharaPartnerHint(GameContext& ctx);
    void Draw(GameContext&) override {}
    void Talk(GameContext& ctx) override;
};

} // namespace vesk
