#include "tga.h"

#include <cmath>

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); }

std::vector<std::uint8_t> encodeTga(const Canvas& picture) {
    const int w = picture.width(), h = picture.height();
    std::vector<std::uint8_t> out(18, 0);
    out[2] = 2; // uncompressed true colour
    out[12] = static_cast<std::uint8_t>(w & 0xFF);
    out[13] = static_cast<std::uint8_t>(w >> 8);
    out[14] = static_cast<std::uint8_t>(h & 0xFF);
    out[15] = static_cast<std::uint8_t>(h >> 8);
    out[16] = 32;
    out[17] = 0x28; // 8 alpha bits, rows stored top to bottom
    out.reserve(out.size() + static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba& c = picture.at(x, y);
            // Fully transparent pixels are stored as black so invisible noise never changes the bytes.
            const bool clear = toByte(c.a) == 0;
            out.push_back(clear ? 0 : toByte(c.b));
            out.push_back(clear ? 0 : toByte(c.g));
            out.push_back(clear ? 0 : toByte(c.r));
            out.push_back(toByte(c.a));
        }
    }
    return out;
}
