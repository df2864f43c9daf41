#pragma once
#include <array>
#include <string>

namespace vesk {

struct GameContext;

constexpr int kButtons = 16;
constexpr int kPlayers = 4;

// Logical buttons, read once a frame from the keyboard and the first joypad
// (or from a replay being played back). Only player 0 is read and updated.
class CInput {
public:
    CInput();
    virtual ~CInput() = default;

    void update(GameContext& ctx);

    // Menus: pressed when it goes down, and again every 5 frames once held more than 20.
    bool menuPressed(int button) const;
    // Walking: held more than 10 frames.
    bool heldLong(int button) const { return down[0][button] && heldFrames[0] > 10; }

    std::array<std::array<unsigned char, kButtons>, kPlayers> down{};
    std::array<std::array<unsigned char, kButtons>, kPlayers> wasDown{};
    std::array<int, kPlayers> heldFrames{};
    std::array<std::array<int, kButtons>, kPlayers> keyCode;
    std::array<std::array<int, kButtons>, kPlayers> padMask; // -1: no joypad bit
    std::array<int, kPlayers> idleFrames{};
};

// The joypad mask of a bit number; bit numbers of 32 and more give no bit.
int padMaskOfBit(int bit);

// Start-up: the default keys and joypad bits, the joypad assignment file if
// there is one, then the masks of buttons 0 to 9 copied into the input.
void installButtonAssignments(GameContext& ctx);
// The joypad bits of buttons 4 to 9 from the assignment (C and V take entries 3 and 2).
void applyPadButtons(GameContext& ctx);
// Writes the joypad assignment to "key.cfg"; the error when it could not be written, empty otherwise.
std::string writePadButtons(const GameContext& ctx);

} // namespace vesk
