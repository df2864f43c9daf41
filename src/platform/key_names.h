#pragma once
#include <string>
#include <string_view>

namespace vesk {

// Keys by name, for settings files and scripts: lower-case words joined by
// "-" ("z", "enter", "left-shift", "f5", "keypad-enter"). SDL's own names are
// taken too ("Left Shift", "Return", "PageUp"), whatever their case.
// The code is the key's DirectInput scan code, as the game's key tests take it;
// -1 for a name that is no key.
int keyCodeOfName(std::string_view name);
// The name keyCodeOfName takes back; empty for a code without one.
std::string_view keyNameOf(int code);

} // namespace vesk
