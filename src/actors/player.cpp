#include "actors/player.h"

#include <cstring>

namespace vesk {

CCharaPlayerSabel::CCharaPlayerSabel() {
    plCode = PL_SABEL;
    std::strncpy(name, "サベル", sizeof name - 1);
}

} // namespace vesk
