#pragma once
#include "actors/npc.h"

namespace vesk {

// The species whose conduct goes beyond a special attack. Each is built like
// any monster (variant, side, ally level and experience).

// The rock: never attacks, never moves, and always leaves something behind.
class CCharaNpcIwa : public CCharaNpc {
public:
    using CCharaNpc::CCharaNpc;
    void OnDeath(GameContext& ctx, ActorRef killer, int flag) override;
    bool HostileAttack(GameContext&) override { return false; }
    bool HostileMove(GameContext&) override { return false; }
};

// The disguise: shows another species' sheet from its placing until the first blow.
class CCharaNpcKenmun : public CCharaNpc {
public:
    CCharaNpcKenmun(GameContext& ctx, const SpeciesDef& s, int variant, bool ally, int level, int exp)
        : CCharaNpc(ctx, s, variant, ally, level, exp), game_(ctx) {}
    void PlaceOnFloor(GameContext& ctx) override;
    void TakeDamage(int v) override;

private:
    void wearSheet(GameContext& ctx, const char* path);
    GameContext& game_; // what the blow that lifts the disguise loads its own sheet with
    bool disguised_ = false;
};

// The wanderer: drifts at random unless sealed; being stunned or blinded does not stop it.
class CCharaNpcKeseran : public CCharaNpc {
public:
    using CCharaNpc::CCharaNpc;
    bool HostileMove(GameContext& ctx) override;
};

// The shop's guard: sees everything, walks through walls from its second
// variant, and the second variant gets up again after every death.
class CCharaNpcFerrin : public CCharaNpc {
public:
    using CCharaNpc::CCharaNpc;
    bool CanSee(int, int) const override { return true; }
    bool CanStep(const GameContext& ctx, int d) const override;
    void OnDeath(GameContext& ctx, ActorRef killer, int flag) override;
};

// The whirlwind: sees everything and walks through walls from its second variant.
class CCharaNpcTumuji : public CCharaNpc {
public:
    using CCharaNpc::CCharaNpc;
    bool CanSee(int tx, int ty) const override;
    bool CanStep(const GameContext& ctx, int d) const override;
};

// Curses the player who kills it.
class CCharaNpcKotyobo : public CCharaNpc {
public:
    using CCharaNpc::CCharaNpc;
    void OnDeath(GameContext& ctx, ActorRef killer, int flag) override;
};

// Takes the player's defence, and from its second variant the attack, from its third the hit points.
class CCharaNpcMirror : public CCharaNpc {
public:
    using CCharaNpc::CCharaNpc;
    bool HostileUpkeep(GameContext& ctx) override;
};

// The serpent: heals by its variant every phase, more in its own season.
class CCharaNpcOroti : public CCharaNpc {
public:
    using CCharaNpc::CCharaNpc;
    bool HostileUpkeep(GameContext& ctx) override;
};

// The searchlight: turns a quarter each phase and calls the floor's monsters
// when its beam falls on the player.
class CCharaNpcSearch : public CCharaNpc {
public:
    using CCharaNpc::CCharaNpc;
    void Draw(GameContext& ctx) override;
    bool HostileAttack(GameContext& ctx) override;
    bool HostileMove(GameContext&) override { return false; }

private:
    int beamLength(const GameContext& ctx) const;
};

// The possessor: at half its hit points it runs from the player to another
// monster and possesses it.
class CCharaNpcToorima : public CCharaNpc {
public:
    using CCharaNpc::CCharaNpc;
    bool HostileUpkeep(GameContext& ctx) override;
    bool HostileAttack(GameContext& ctx) override;
    bool HostileChooseGoal(GameContext& ctx) override;

    uint8_t fleeing = 0;
};

// Never moves.
class CCharaNpcTree : public CCharaNpc {
public:
    using CCharaNpc::CCharaNpc;
    bool HostileMove(GameContext&) override { return false; }
};

// The house spirit: never attacks, never seeks the player, often leaves something behind.
class CCharaNpcZasiki : public CCharaNpc {
public:
    using CCharaNpc::CCharaNpc;
    void OnDeath(GameContext& ctx, ActorRef killer, int flag) override;
    bool HostileAttack(GameContext&) override { return true; }
    bool HostileChooseGoal(GameContext& ctx) override;
};

// The judge: never wanders; it heads for the player while it sees it, otherwise keeps its last goal.
class CCharaNpcJusta : public CCharaNpc {
public:
    using CCharaNpc::CCharaNpc;
    bool HostileChooseGoal(GameContext& ctx) override;
};

} // namespace vesk
