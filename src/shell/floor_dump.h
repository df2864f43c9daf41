#pragma once
#include <string>

namespace vesk {

// count plain floors generated one after another from seed, each as 40 lines
// of 52 characters ('#' wall, '.' room, ',' corridor, '>' stairs, ' ' outside),
// then "rooms N stairs X Y" and a blank line.
std::string dumpFloors(int seed, int count);

} // namespace vesk
