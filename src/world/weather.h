#pragma once
#include "platform/graphics.h"

#include <array>
#include <cstdint>

namespace vesk {

struct GameContext;
class Random;

// One mote of the particle shower.
struct Particle {
    uint8_t inUse = 0;
    Image picture;
    float x = 0, y = 0; // screen pixels
    float angle = 0;    // degrees
    float speed = 0;    // pixels a frame
    int alpha = 0;
    float scale = 1;
};

// The overlay laid over the play area: a drifting picture, a pulsing one, or
// a shower of spinning motes. The floor set-up chooses it.
class CWeather {
public:
    static constexpr int kNone = 0, kDrifting = 2, kPulsing = 4, kShower = 5;
    static constexpr int kParticles = 256;

    // With graphics, loads the picture the first floor set-up lets go of.
    explicit CWeather(Graphics* gfx = nullptr);

    void Clear();
    void Set(int kind, Image picture);
    // Once a frame in every mode; the shower's births draw from the game's generator.
    void Update(Random& rng);
    // The shower's tints draw from the generator too, so the draw step must run headless as well.
    void Draw(GameContext& ctx);

    int weatherKind = kNone;
    std::array<Image, 8> weatherPictures;
    std::array<Particle, kParticles> particles;
    int weatherFrames = 0;
};

} // namespace vesk
