#pragma once
#include "platform/graphics.h"
#include "shell/game_context.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace vesk::test {

// What the game has drawn: 640 x 480 pixels, 0x00RRGGBB, row by row.
struct Screen {
    std::vector<uint32_t> pixels;

    uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * 640 + x] & 0xFFFFFF; }
    // Pixels of the rectangle x1 <= x < x2, y1 <= y < y2 that pass the test.
    int count(int x1, int y1, int x2, int y2, const std::function<bool(uint32_t)>& test) const {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) n += test(at(x, y));
        return n;
    }
    int differing(const Screen& other, int x1, int y1, int x2, int y2) const {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) n += at(x, y) != other.at(x, y);
        return n;
    }
    // Mean brightness (0..255) of the rectangle.
    double brightness(int x1, int y1, int x2, int y2) const {
        double sum = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) {
                uint32_t p = at(x, y);
                sum += ((p >> 16 & 255) + (p >> 8 & 255) + (p & 255)) / 3.0;
            }
        return sum / ((x2 - x1) * (y2 - y1));
    }
};

// Takes what was drawn last and writes it as a BMP file into the test's temporary folder, and
// also into the folder VESK_TEST_SHOTS names, if set, for a person to look at after the run.
inline Screen shoot(GameContext& ctx, const std::filesystem::path& folder, const std::string& name) {
    std::vector<uint8_t> bmp = ctx.gfx->encodeBmp(0, 0, 640, 480);
    auto write = [&](const std::filesystem::path& dir) {
        std::ofstream(dir / (name + ".bmp"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    };
    write(folder);
    if (const char* keep = std::getenv("VESK_TEST_SHOTS"); keep && *keep) write(keep);
    return Screen{ctx.gfx->readScreen()};
}

// Colours within 24 of a wanted one in every channel.
inline std::function<bool(uint32_t)> near(uint32_t want) {
    return [want](uint32_t p) {
        for (int shift : {0, 8, 16}) {
            int a = static_cast<int>(p >> shift & 255), b = static_cast<int>(want >> shift & 255);
            if (a - b > 24 || b - a > 24) return false;
        }
        return true;
    };
}
inline bool whitish(uint32_t p) { return (p >> 16 & 255) > 220 && (p >> 8 & 255) > 220 && (p & 255) > 220; }
inline bool blackish(uint32_t p) { return (p >> 16 & 255) < 40 && (p >> 8 & 255) < 40 && (p & 255) < 40; }

} // namespace vesk::test
