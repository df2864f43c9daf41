#pragma once
#include <string>

namespace vesk {
struct GameContext;
class CChara;
} // namespace vesk

namespace vesk::test {

class FieldGame;

// A line as the game writes it (printf-style, Shift-JIS in, Shift-JIS out).
std::string Text(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The log lines of a blow that landed and of one that missed.
std::string HitLine(const CChara& by, const CChara& on, int damage);
std::string MissLine(const CChara& by);

// Moves the generator on until its next draw of a chance of one in n comes up
// (or, for ChanceFails, does not).
void ChanceComesUp(GameContext& ctx, int n);
void ChanceFails(GameContext& ctx, int n);

// Plays every queued action out, and nothing after.
void PlayQueue(FieldGame& g);

} // namespace vesk::test
