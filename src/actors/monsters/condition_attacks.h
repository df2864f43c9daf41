#pragma once
#include "actors/monsters/attack_common.h"

namespace vesk {

// Species whose special, in place of a strike on the player beside them,
// casts a condition or a curse on the player.

// The gaze that makes the player a puppet for a turn.
class CCharaNpcAmano : public CCharaNpcCloseSpecial {
public:
    using CCharaNpcCloseSpecial::CCharaNpcCloseSpecial;

private:
    int chance(const GameContext& ctx) const override { return ByLight(ctx, *this, 3, 5); }
    bool ready(GameContext& ctx) override;
    void act(GameContext& ctx) override;
};

// The net that stuns the player's feet; it never leaves its place.
class CCharaNpcAmi : public CCharaNpcCloseSpecial {
public:
    using CCharaNpcCloseSpecial::CCharaNpcCloseSpecial;
    bool HostileMove(GameContext&) override { return false; }

private:
    int chance(const GameContext& ctx) const override { return ByLight(ctx, *this, 3, 4); }
    bool ready(GameContext& ctx) override;
    void act(GameContext& ctx) override;
};

// The foretold dream, whose harm comes when its turns run out.
class CCharaNpcDream : public CCharaNpcCloseSpecial {
public:
    using CCharaNpcCloseSpecial::CCharaNpcCloseSpecial;

private:
    int chance(const GameContext&) const override { return 5; }
    bool ready(GameContext& ctx) override;
    void act(GameContext& ctx) override;
};

// The flash that leaves the player seeing phantoms.
class CCharaNpcFlash : public CCharaNpcCloseSpecial {
public:
    using CCharaNpcCloseSpecial::CCharaNpcCloseSpecial;

private:
    int chance(const GameContext& ctx) const override { return ByLight(ctx, *this, 4, 6); }
    bool ready(GameContext& ctx) override;
    void act(GameContext& ctx) override;
};

// Spores of phantoms, poison or seal by variant.
class CCharaNpcKinoko : public CCharaNpcCloseSpecial {
public:
    using CCharaNpcCloseSpecial::CCharaNpcCloseSpecial;

private:
    int chance(const GameContext& ctx) const override { return ByLight(ctx, *this, 3, 5); }
    void act(GameContext& ctx) override;
};

// The icy breath that freezes the player.
class CCharaNpcSnow : public CCharaNpcCloseSpecial {
public:
    using CCharaNpcCloseSpecial::CCharaNpcCloseSpecial;

private:
    int chance(const GameContext& ctx) const override { return ByLight(ctx, *this, 3, 5); }
    bool ready(GameContext& ctx) override;
    void act(GameContext& ctx) override;
};

// Sand in the player's eyes.
class CCharaNpcSuna : public CCharaNpcCloseSpecial {
public:
    using CCharaNpcCloseSpecial::CCharaNpcCloseSpecial;

private:
    int chance(const GameContext& ctx) const override { return ByLight(ctx, *this, 4, 6); }
    bool ready(GameContext& ctx) override;
    void act(GameContext& ctx) override;
};

// The curse of a number: a player whose level is a multiple of it is dragged
// below, unless the armour wards it off.
class CCharaNpcIzana : public CCharaNpcCloseSpecial {
public:
    using CCharaNpcCloseSpecial::CCharaNpcCloseSpecial;

private:
    int chance(const GameContext& ctx) const override { return ByLight(ctx, *this, 5, 10); }
    bool ready(GameContext& ctx) override;
    void act(GameContext& ctx) override;
};

} // namespace vesk
