#pragma once
#include "actors/monsters/attack_common.h"

namespace vesk {

// Species that shoot or breathe at the player from afar.

// A shooter strikes the player beside it first; otherwise, from a room, it
// may shoot along the line to the player and hit whoever stands first on it;
// otherwise it strikes an ally beside it.
class CCharaNpcShooter : public CCharaNpc {
public:
    using CCharaNpc::CCharaNpc;
    bool HostileAttack(GameContext& ctx) override;

protected:
    // Whether its variant shoots at all (no chance is drawn when not).
    virtual bool shoots() const { return true; }
    // n of its chance of one in n.
    virtual int chance(const GameContext& ctx) const { return ByLight(ctx, *this, 2, 3); }
    virtual void shoot(GameContext& ctx, CChara& hit) = 0;
    // Queues the shot: one blow on the actor hit, played at once after the start effect.
    void queueShot(GameContext& ctx, CChara& hit, const std::string& line, int damage, int startEffect);
    // A blow as of its strike, but from afar: a miss does nothing.
    void aimedShot(GameContext& ctx, CChara& hit, int startEffect);
};

// Beans, from the second variant on.
class CCharaNpcAzuki : public CCharaNpcShooter {
public:
    using CCharaNpcShooter::CCharaNpcShooter;

private:
    bool shoots() const override { return variant >= 1; }
    void shoot(GameContext& ctx, CChara& hit) override { aimedShot(ctx, hit, 3); }
};

// Fire from its wings, of a strength set by its variant.
class CCharaNpcBasan : public CCharaNpcShooter {
public:
    using CCharaNpcShooter::CCharaNpcShooter;

private:
    void shoot(GameContext& ctx, CChara& hit) override;
};

// Fox fire, from the fourth variant on.
class CCharaNpcFox : public CCharaNpcShooter {
public:
    using CCharaNpcShooter::CCharaNpcShooter;

private:
    bool shoots() const override { return variant >= 3; }
    void shoot(GameContext& ctx, CChara& hit) override;
};

// A spout of water at every variant.
class CCharaNpcKappa : public CCharaNpcShooter {
public:
    using CCharaNpcShooter::CCharaNpcShooter;

private:
    void shoot(GameContext& ctx, CChara& hit) override { aimedShot(ctx, hit, 26); }
};

// A strange light that casts a random spell; it looks for the chance before it
// strikes, and strikes the player beside it as often as the turn allows.
class CCharaNpcKappa2 : public CCharaNpcShooter {
public:
    using CCharaNpcShooter::CCharaNpcShooter;
    bool HostileAttack(GameContext& ctx) override;

private:
    int chance(const GameContext& ctx) const override { return ByLight(ctx, *this, 2, 4); }
    void shoot(GameContext& ctx, CChara& hit) override;
};

// The flaming head: a breath of grudge at a player it sees, before it strikes.
class CCharaNpcKubi : public CCharaNpc {
public:
    using CCharaNpc::CCharaNpc;
    bool HostileAttack(GameContext& ctx) override;
};

// The wet woman: a blow from under the ground at a player it sees, before it strikes.
class CCharaNpcNure : public CCharaNpc {
public:
    using CCharaNpc::CCharaNpc;
    bool HostileAttack(GameContext& ctx) override;
};

} // namespace vesk
