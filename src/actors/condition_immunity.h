#pragma once

namespace vesk {

class CChara;

// Whether a monster's skills make it ignore being given this condition code:
// one skill ignores everything, the others one code each. A monster that
// ignores everything cannot be cured either.
bool MonsterIgnoresCondition(const CChara& monster, int code);

} // namespace vesk
