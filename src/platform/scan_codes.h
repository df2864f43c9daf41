#pragma once
#include <SDL.h>

namespace vesk {

// SDL's scan code for a key named by its DirectInput scan code; unknown codes
// give SDL_SCANCODE_UNKNOWN.
SDL_Scancode sdlScancodeOf(int dik);

} // namespace vesk
