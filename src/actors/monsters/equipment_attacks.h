#pragma once
#include "actors/monsters/attack_common.h"

namespace vesk {

// Species whose special, in place of a strike on the player beside them,
// takes something from what the player carries.

// The box spirit that shuts one of the player's open boxes.
class CCharaNpcBox : public CCharaNpcCloseSpecial {
public:
    using CCharaNpcCloseSpecial::CCharaNpcCloseSpecial;

private:
    int chance(const GameContext& ctx) const override { return ByLight(ctx, *this, 2, 4); }
    bool ready(GameContext& ctx) override;
    void act(GameContext& ctx) override;
};

// The trip that scatters the player's items, unless a spell keeps the balance.
class CCharaNpcKorobasi : public CCharaNpcCloseSpecial {
public:
    using CCharaNpcCloseSpecial::CCharaNpcCloseSpecial;

private:
    int chance(const GameContext& ctx) const override { return ByLight(ctx, *this, 3, 5); }
    void act(GameContext& ctx) override;
};

// The weight that crushes one ability out of the weapon or the shield in hand.
class CCharaNpcYorve : public CCharaNpcCloseSpecial {
public:
    using CCharaNpcCloseSpecial::CCharaNpcCloseSpecial;

private:
    int chance(const GameContext& ctx) const override { return ByLight(ctx, *this, 5, 8); }
    bool ready(GameContext& ctx) override;
    void act(GameContext& ctx) override;
};

} // namespace vesk
