/*
 * A press is held when any of its keys is down or the joypad state shares a bit with it. read
 * turns held into pressed by comparing with wasDown_, so a press counts only in the frame it goes
 * down. prime is called when a box opens, then read is called once a frame.
 */
#include "shell/confirm_keys.h"

#include "platform/platform.h"

namespace vesk {

namespace {

constexpr uint32_t kPadLeft = 2, kPadRight = 4;
constexpr uint32_t kPadDecide = 1U << 7, kPadCancel = 1U << 6; // the default joypad assignment

} // namespace

ConfirmKeys::ConfirmKeys() {
    bindings_[kLeft] = {{key::Left}, kPadLeft};
    bindings_[kRight] = {{key::Right}, kPadRight};
    bindings_[kDecide] = {{key::Return, key::KeypadEnter, key::Z}, kPadDecide};
    bindings_[kCancel] = {{key::Escape, key::X}, kPadCancel};
}

void ConfirmKeys::add(Press press, int key, int padBits) {
    Binding& b = bindings_[press];
    // A negative key or non-positive bits add nothing, and the defaults stay.
    if (key >= 0) b.keys.push_back(key);
    if (padBits > 0) b.padBits |= static_cast<uint32_t>(padBits);
}

bool ConfirmKeys::down(const Platform& platform, Press press) const {
    const Binding& b = bindings_[press];
    if (platform.padState() & b.padBits) return true;
    for (int key : b.keys)
        if (platform.keyDown(key)) return true;
    return false;
}

void ConfirmKeys::prime(Platform& platform) {
    for (int p = 0; p < kPresses; ++p) wasDown_[p] = down(platform, static_cast<Press>(p));
    // A click made before the box opened is dropped too.
    platform.takeClick();
}

ConfirmBox::Presses ConfirmKeys::read(Platform& platform) {
    std::array<bool, kPresses> fresh{};
    for (int p = 0; p < kPresses; ++p) {
        bool now = down(platform, static_cast<Press>(p));
        fresh[p] = now && !wasDown_[p];
        wasDown_[p] = now;
    }
    ConfirmBox::Presses presses;
    presses.left = fresh[kLeft];
    presses.right = fresh[kRight];
    presses.decide = fresh[kDecide];
    presses.cancel = fresh[kCancel];
    // The click is taken on every read, so it is used up whether or not the box acts on it.
    presses.click = platform.takeClick();
    return presses;
}

bool ConfirmKeys::anyDown(const Platform& platform) const {
    for (int p = 0; p < kPresses; ++p)
        if (down(platform, static_cast<Press>(p))) return true;
    return false;
}

} // namespace vesk
