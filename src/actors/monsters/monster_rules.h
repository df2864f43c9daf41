#pragma once

namespace vesk {

struct GameContext;
class CChara;

// The small rules every species' special shares.

// Same light: the actor's light attribute equals the floor's effective light.
bool SameLight(const GameContext& ctx, const CChara& actor);

// One chance in n: rand(n - 1) is 0. Always draws.
bool OneIn(GameContext& ctx, int n);

// The quarter rule for the player: each `quarter` ability the equipment carries
// takes a quarter of v off, and the `whole` ability takes all of it; never
// below 0, however many quarters are worn.
int QuarterRule(const GameContext& ctx, int v, int whole, int quarter);

// Whether `to` stands in line with `from`: the same column, the same row or a diagonal.
bool Aligned(const CChara& from, const CChara& to);

// The first actor met going tile by tile from `from` in direction d (walls do
// not stop it); null when the line leaves the floor without meeting one.
CChara* RayHit(GameContext& ctx, const CChara& from, int d);

} // namespace vesk
