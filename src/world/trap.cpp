#include "world/trap.h"

#include "shell/game_context.h"

namespace vesk {

void CTrap::Trigger(GameContext&, int slot) {
    if (slot < 0 || slot >= kSlots || !slots[slot].inUse) return;
    // What each kind does comes with the floors that lay traps.
    slots[slot].revealed = 1;
}

} // namespace vesk
