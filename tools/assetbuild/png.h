#pragma once

#include "canvas.h"

#include <cstdint>
#include <vector>

// PNG bytes of a picture, encoded by SDL2_image.
std::vector<std::uint8_t> encodePng(const Canvas& picture);
