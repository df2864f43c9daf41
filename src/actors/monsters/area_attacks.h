#pragma once
#include "actors/monsters/attack_common.h"

namespace vesk {

// Species whose special reaches several actors or the room: explosions,
// lightning, healing wings and a wisp that splits.

// Explodes in place of a strike, hurting everything around it, and is gone.
class CCharaNpcEnra : public CCharaNpcCloseSpecial {
public:
    using CCharaNpcCloseSpecial::CCharaNpcCloseSpecial;

private:
    int chance(const GameContext&) const override { return 5; }
    void act(GameContext& ctx) override;
};

// Bursts at a player it sees from its room for all the hit points it has, and is gone.
class CCharaNpcHoihoi : public CCharaNpc {
public:
    using CCharaNpc::CCharaNpc;
    bool HostileAttack(GameContext& ctx) override;
};

// Brings lightning down on a player it sees, before it strikes.
class CCharaNpcNue : public CCharaNpc {
public:
    using CCharaNpc::CCharaNpc;
    bool HostileAttack(GameContext& ctx) override;

private:
    void lightning(GameContext& ctx);
};

// Beats its wings in place of a strike and heals every monster it sees.
class CCharaNpcGokuraku : public CCharaNpcCloseSpecial {
public:
    using CCharaNpcCloseSpecial::CCharaNpcCloseSpecial;

private:
    int chance(const GameContext&) const override { return 2; }
    void act(GameContext& ctx) override;
};

// Splits in two in place of a strike, where a free tile lies beside it outside a corridor.
class CCharaNpcOnibi : public CCharaNpcCloseSpecial {
public:
    using CCharaNpcCloseSpecial::CCharaNpcCloseSpecial;

private:
    int chance(const GameContext& ctx) const override { return ByLight(ctx, *this, 5, 8); }
    bool ready(GameContext& ctx) override;
    void act(GameContext& ctx) override;
};

} // namespace vesk
