#pragma once

#include "canvas.h"

#include <cstdint>
#include <vector>

// Uncompressed 32-bit BGRA TGA with the origin at the top left, as the game loads it.
std::vector<std::uint8_t> encodeTga(const Canvas& picture);

// Rounds a 0..1 channel to a byte.
std::uint8_t toByte(float v);
