#pragma once
#include "actors/npc.h"
#include "turn/action_queue.h"

#include <string>
#include <vector>

namespace vesk {

// What the species' special actions share.

// `same` under the monster's own light, `other` otherwise: the n of a chance of one in n, or a strength.
int ByLight(const GameContext& ctx, const CCharaNpc& m, int same, int other);

// How a special action plays: its length, the body's animation, the effect
// animation of this kind toward the player (none when 0), the sound and the
// start and end effects.
struct SpecialShow {
    int duration = kSpellFrames;
    int animKind = 3;
    int animation = 0;
    int startSound = 0;
    int startEffect = 0;
    int endEffect = 0;
};

// Queues the special action with these blows.
void QueueSpecial(GameContext& ctx, CCharaNpc& m, const SpecialShow& show, std::vector<HitRecord> hits);
// Queues the special action with its one blow of no damage on the player, carrying the line.
void QueueOnPlayer(GameContext& ctx, CCharaNpc& m, const std::string& line, const SpecialShow& show);

// Whether a special that needs only the sight of the player may act: tried
// from a room, where the chance of one in `oneIn` is drawn first, then the
// monster must be neither confused nor sealed and see the player's tile.
bool SeesPlayerForSpecial(GameContext& ctx, const CCharaNpc& m, int oneIn);

// A monster whose special takes the place of its one strike on the player
// beside it; allies beside it are struck as usual.
class CCharaNpcCloseSpecial : public CCharaNpc {
public:
    using CCharaNpc::CCharaNpc;
    bool HostileAttack(GameContext& ctx) override;

protected:
    // n of its chance of one in n.
    virtual int chance(const GameContext& ctx) const = 0;
    // Its own test, asked only when the chance came up.
    virtual bool ready(GameContext&) { return true; }
    virtual void act(GameContext& ctx) = 0;
};

} // namespace vesk
