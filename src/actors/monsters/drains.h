#pragma once
#include "actors/monsters/attack_common.h"

namespace vesk {

// Species whose special, in place of a strike on the player beside them,
// wears the equipment or drains the player's fullness or spirit; the numbers
// in their lines are the ones the action's start effect then takes.

// Rain that rusts the weapon, the shield or both by variant.
class CCharaNpcAmehuri : public CCharaNpcCloseSpecial {
public:
    using CCharaNpcCloseSpecial::CCharaNpcCloseSpecial;

private:
    int chance(const GameContext&) const override { return 4; }
    void act(GameContext& ctx) override;
};

// The hunger spirit that empties the player's stomach.
class CCharaNpcJikitori : public CCharaNpcCloseSpecial {
public:
    using CCharaNpcCloseSpecial::CCharaNpcCloseSpecial;

private:
    int chance(const GameContext&) const override { return 4; }
    void act(GameContext& ctx) override;
};

// The lantern that sucks the player's spirit.
class CCharaNpcTyotin : public CCharaNpcCloseSpecial {
public:
    using CCharaNpcCloseSpecial::CCharaNpcCloseSpecial;

private:
    int chance(const GameContext&) const override { return 4; }
    void act(GameContext& ctx) override;
};

} // namespace vesk
