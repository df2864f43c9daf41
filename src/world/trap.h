#pragma once
#include "platform/graphics.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vesk {

struct GameContext;

struct TrapSlot {
    uint8_t inUse = 0;
    int kind = 0;
    int x = 0, y = 0;
    uint8_t revealed = 0;
};

// The traps of the current floor: 32 slots, hidden until stepped on or struck at.
class CTrap {
public:
    static constexpr int kSlots = 32;
    static constexpr int kKinds = 8;

    // With graphics, cuts the trap pictures, one 48 x 48 cell per kind.
    explicit CTrap(Graphics* gfx = nullptr);

    bool TrapAt(int x, int y) const {
        for (const TrapSlot& t : slots)
            if (t.inUse && t.x == x && t.y == y) return true;
        return false;
    }
    // A hidden trap in the first free slot; none when all are in use.
    void AddTrap(int kind, int x, int y);
    // The player stepped on the trap in this slot: it shows itself and, half the time, acts.
    void TriggerTrap(GameContext& ctx, int slot);
    // Revealed traps the player can see, near enough to be on screen.
    void DrawTraps(GameContext& ctx);

    std::array<TrapSlot, kSlots> slots{};
    std::vector<Image> trapPictures;
};

} // namespace vesk
