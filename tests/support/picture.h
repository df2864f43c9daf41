#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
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

} // namespace vesk::test
