#pragma once
#include "shell/confirm_box.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vesk {

class Platform;

// Reads a question box's presses from the keyboard, the first joypad and the
// mouse, straight from the platform: nothing goes through the game's buttons,
// so nothing of it is recorded.
class ConfirmKeys {
public:
    // The keys and joypad bits of one of the box's four presses.
    struct Binding {
        std::vector<int> keys;
        uint32_t padBits = 0;
    };
    enum Press { kLeft, kRight, kDecide, kCancel, kPresses };

    // The arrows, Enter or Z, Escape or X, and the joypad's directions and
    // the default bits of decide and cancel.
    ConfirmKeys();
    // Also the key and joypad bits of a button of the game (1 left, 2 right, 4 decide, 5 cancel).
    void add(Press press, int key, int padBits);

    // What is down now counts as held from before: a key that opened the box does not also answer it.
    void prime(Platform& platform);
    ConfirmBox::Presses read(Platform& platform);
    // Any of the box's keys or joypad bits still down.
    bool anyDown(const Platform& platform) const;

private:
    bool down(const Platform& platform, Press press) const;
    std::array<Binding, kPresses> bindings_;
    std::array<bool, kPresses> wasDown_{};
};

} // namespace vesk
