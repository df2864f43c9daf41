#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace vesk::test {

// A built picture of the game folder as RGBA bytes, row by row.
struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;

    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * w + x) * 4]; }
    int alpha(int x, int y) const { return at(x, y)[3]; }
    std::uint32_t pixel(int x, int y) const {
        std::uint32_t v;
        std::memcpy(&v, at(x, y), 4);
        return v;
    }
    int brightness(int x, int y) const { return (at(x, y)[0] + at(x, y)[1] + at(x, y)[2]) / 3; }
};

// Loads a picture by its path inside the built game folder; a missing one fails the test.
inline Picture loadPicture(const std::string& relative) {
    const std::string path = std::string(VESK_GAME_DIR) + "/" + relative;
    Picture p;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        ADD_FAILURE() << "cannot load " << path << ": " << IMG_GetError();
        return p;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    p.w = converted->w;
    p.h = converted->h;
    for (int y = 0; y < p.h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(converted->pixels) + y * converted->pitch;
        p.rgba.insert(p.rgba.end(), row, row + p.w * 4);
    }
    SDL_FreeSurface(converted);
    return p;
}

// A rectangle of a built sheet: one cell.
struct Cell {
    int x, y, w, h;
};

// How many pixels of the cell are not fully clear.
inline int visible(const Picture& p, const Cell& c) {
    int n = 0;
    for (int y = c.y; y < c.y + c.h; ++y)
        for (int x = c.x; x < c.x + c.w; ++x) n += p.alpha(x, y) != 0;
    return n;
}

// Whether the cell's four corner pixels are clear, so a figure stays off its edges.
inline bool cornersClear(const Picture& p, const Cell& c) {
    for (const auto& [x, y] : {std::pair{0, 0}, {c.w - 1, 0}, {0, c.h - 1}, {c.w - 1, c.h - 1}})
        if (p.alpha(c.x + x, c.y + y) != 0) return false;
    return true;
}

// How many pixels of two equal-sized cells differ noticeably.
inline int differing(const Picture& a, const Cell& ca, const Picture& b, const Cell& cb) {
    int n = 0;
    for (int y = 0; y < ca.h; ++y)
        for (int x = 0; x < ca.w; ++x) {
            const std::uint8_t* pa = a.at(ca.x + x, ca.y + y);
            const std::uint8_t* pb = b.at(cb.x + x, cb.y + y);
            int d = 0;
            for (int k = 0; k < 4; ++k) d += std::abs(pa[k] - pb[k]);
            n += d > 48;
        }
    return n;
}

// The share of a cell's opaque pixels in each of 64 coarse colours (4 levels a channel).
using Palette = std::array<double, 64>;
inline Palette paletteOf(const Picture& p, const Cell& c) {
    Palette share{};
    double total = 0;
    for (int y = c.y; y < c.y + c.h; ++y) {
        for (int x = c.x; x < c.x + c.w; ++x) {
            if (p.alpha(x, y) >= 128) {
                const std::uint8_t* px = p.at(x, y);
                share[(px[0] / 64) * 16 + (px[1] / 64) * 4 + px[2] / 64] += 1;
                total += 1;
            }
        }
    }
    for (double& s : share) {
        s /= total > 0 ? total : 1;
    }
    return share;
}

// How much of two palettes is shared, 0..1.
inline double overlap(const Palette& a, const Palette& b) {
    double sum = 0;
    for (std::size_t k = 0; k < a.size(); ++k) {
        sum += std::min(a[k], b[k]);
    }
    return sum;
}

} // namespace vesk::test
