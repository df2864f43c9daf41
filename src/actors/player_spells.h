#pragma once

namespace vesk {

struct GameContext;
class CCharaPlayer;

// The spell grimoires: weapons that the caster character fires as spells.
constexpr int kFirstSpellGrimoire = 246, kLastSpellGrimoire = 268;
inline bool IsSpellGrimoire(int def) { return def >= kFirstSpellGrimoire && def <= kLastSpellGrimoire; }

// Casts the spell of the grimoire instance in the player's hand: its effect,
// its messages and its queued action with the effect animation.
void CastSpell(GameContext& ctx, CCharaPlayer& p, int grimoire);

} // namespace vesk
