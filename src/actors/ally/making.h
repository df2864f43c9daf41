#pragma once

namespace vesk {

// The making counter of an ally that has nothing to make, or has made it.
constexpr int kMakeIdle = 65536;
// What the making table answers for a definition it cannot make.
constexpr int kCannotMake = -65536;

// The making table of allies that make things: for a definition that can be
// made, counter - n (negative) while the counter is below the n upkeeps it
// takes, and the definition it becomes once the counter reaches n; for any
// other definition, kCannotMake.
int MakeResult(int counter, int definition);

} // namespace vesk
