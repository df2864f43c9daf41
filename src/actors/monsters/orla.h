#pragma once
#include "actors/npc.h"

namespace vesk {

// The last guardian on the summit of the north: spells timed by the turn, a
// fifth of every condition, and a death that completes the dungeon.
class CCharaNpcOrla : public CCharaNpc {
public:
    explicit CCharaNpcOrla(GameContext& ctx);

    void SetCondition(int code, int turns) override;
    bool HostileAttack(GameContext& ctx) override;
    void OnDeath(GameContext& ctx, ActorRef killer, int flag) override;

private:
    // Casts a spell at the player with its line and damage; the fan and the brush fly as a bolt.
    void cast(GameContext& ctx, const std::string& line, int damage, bool bolt);
};

} // namespace vesk
