#pragma once

namespace vesk {

struct GameContext;
class CChara;

// The end effects that call monsters to the summoner's side.
enum SummonEffect : int {
    kSummonWisp = 23,          // one will-o'-the-wisp beside it
    kSummonFloorMonsters = 28, // monsters of the floor, one more than its level
    kSummonPests = 35,         // toads, hunger spirits and rain-callers
    kSummonMachines = 37,      // machines, two more than its level
};

// Fills empty npc slots with the monsters the effect calls; a full floor calls none.
void Summon(GameContext& ctx, const CChara& actor, int code);

} // namespace vesk
