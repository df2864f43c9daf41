#pragma once

namespace vesk {

struct GameContext;
class CChara;
class CCharaNpc;

// What a monster's death gives the one who felled it, piece by piece.

// The player felled it: the score, the experience and its two log lines.
void AwardPlayerKill(GameContext& ctx, const CCharaNpc& victim);
// An ally felled it: its experience and lines, and half of it to the player.
void AwardAllyKill(GameContext& ctx, const CCharaNpc& victim, CChara& ally);
// Another monster felled it: the killer climbs a level, whatever it is.
void AwardLevelUpKill(GameContext& ctx, const CCharaNpc& victim, CChara& killer);

// A new item of the definition, its plus value rolled, on the first tile round
// the monster that takes it; nothing when no tile of the floor does.
void LayDropNear(GameContext& ctx, const CChara& monster, int def);

} // namespace vesk
