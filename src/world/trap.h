#pragma once
#include <array>
#include <cstdint>

namespace vesk {

struct GameContext;

struct TrapSlot {
    uint8_t inUse = 0;
    int kind = 0;
    int x = 0, y = 0;
    uint8_t revealed = 0;
};

// The traps of the current floor: 32 slots, all empty until a floor sets them.
class CTrap {
public:
    static constexpr int kSlots = 32;
    bool TrapAt(int x, int y) const {
        for (const TrapSlot& t : slots)
            if (t.inUse && t.x == x && t.y == y) return true;
        return false;
    }
    // The player stepped on the trap in this slot: it shows itself and acts.
    void Trigger(GameContext& ctx, int slot);
    std::array<TrapSlot, kSlots> slots{};
};

} // namespace vesk
