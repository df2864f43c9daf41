#pragma once

namespace vesk {

// Which character an actor is: 0..16 the playable characters, 17 anyone else.
enum PlayerCode : int {
    PL_TESSA = 0,
    PL_ORLA,
    PL_FARO,
    PL_LINDE,
    PL_VORRA,
    PL_SABEL,
    PL_PIA,
    PL_CORRA,
    PL_HILDE,
    PL_OMBRA,
    PL_TAMSIN,
    PL_WREN,
    PL_MIREL,
    PL_ROSVETH,
    PL_SORREL,
    PL_CALYX,
    PL_BRENNA,
    PL_ENEMY,
};

} // namespace vesk
