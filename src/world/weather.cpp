/*
 * Runs the overlay that Set chooses for the play area: a tiled picture drifting diagonally, the
 * same picture drifting while its alpha pulses, or a shower of tinted, spinning motes. The drift
 * offset and the pulse alpha both come from Update's frame count, which it advances in every mode.
 * Only in shower mode does Update also create and move motes. Set clears everything first, so the
 * picture the constructor loads is dropped once a floor sets its own.
 */
#include "world/weather.h"

#include "platform/random.h"
#include "shell/game_context.h"

#include <cmath>
#include <numbers>

namespace vesk {

namespace {

constexpr int kArea = 480; // the play area, in pixels
constexpr int kBirthsPerEdge = 3;
constexpr double kFallAngle = 135.0 * std::numbers::pi / 180.0; // down and to the left
constexpr float kSpin = 6;

// The picture four times, so that it tiles the play area while it moves by (o, o).
void drawTiled(Graphics& gfx, const Image& picture, int o, bool transparent) {
    // For a picture the size of the area, the four copies meet edge to edge; at o = 8 they start
    // at 8 and at -472 on each axis.
    gfx.draw(picture, o, o, transparent);
    gfx.draw(picture, o - kArea, o - kArea, transparent);
    gfx.draw(picture, o, o - kArea, transparent);
    gfx.draw(picture, o - kArea, o, transparent);
}

} // namespace

CWeather::CWeather(Graphics* gfx) {
    if (gfx) weatherPictures[0] = gfx->load("vesk\\__map.tga");
}

void CWeather::Clear() {
    weatherKind = kNone;
    weatherFrames = 0;
    for (Image& picture : weatherPictures) picture.reset();
}

void CWeather::Set(int kind, Image picture) {
    Clear();
    weatherKind = kind;
    weatherFrames = 0;
    weatherPictures[0] = std::move(picture);
}

void CWeather::Update(Random& rng) {
    if (weatherKind == kShower) {
        // At most six births a frame: three on the top edge at (p, 0) and three on the right edge
        // at (480, p). A birth that finds no free slot is dropped.
        for (int i = 0; i < 2 * kBirthsPerEdge; ++i) {
            int p = rng.rand(kArea);
            // Speed starts at 6 pixels a frame, counted in hundredths; the angle starts at 90
            // degrees, alpha at 64 and scale at 0.5.
            float speed = static_cast<float>(rng.rand(300) + 600) / 100;
            float angle = static_cast<float>(rng.rand(450) + 900) / 10;
            int alpha = rng.rand(64) + 64;
            float scale = static_cast<float>(rng.rand(10) + 5) / 10;
            for (Particle& q : particles) {
                if (q.inUse) continue;
                bool top = i < kBirthsPerEdge;
                q = Particle{1,
                             weatherPictures[0],
                             top ? static_cast<float>(p) : static_cast<float>(kArea),
                             top ? 0.0f : static_cast<float>(p),
                             angle,
                             speed,
                             alpha,
                             scale};
                break;
            }
        }
        for (Particle& q : particles) {
            if (!q.inUse) continue;
            // At 135 degrees, a mote at speed 6 moves about 4.2 pixels left and 4.2 pixels along
            // +y each frame.
            q.x += static_cast<float>(std::cos(kFallAngle)) * q.speed;
            q.y += static_cast<float>(std::sin(kFallAngle)) * q.speed;
            q.angle += kSpin;
            if (q.x < 0 || q.y >= kArea) q.inUse = 0;
        }
    }
    ++weatherFrames;
}

void CWeather::Draw(GameContext& ctx) {
    Graphics* gfx = ctx.gfx;
    // Wraps every 60 frames: frame 61 gives 488 % 480 = 8.
    int o = (8 * weatherFrames) % kArea;
    switch (weatherKind) {
    case kDrifting:
        if (!gfx) return;
        gfx->setBlend(BlendMode::Alpha, 128);
        drawTiled(*gfx, weatherPictures[0], o, true);
        gfx->setBlend(BlendMode::None, 0);
        break;
    case kPulsing: {
        if (!gfx) return;
        // Integer division makes the angle gain one degree every two frames; alpha swings from 0
        // to 128 and reaches 128 at frame 180.
        int a = static_cast<int>(64 + 64 * std::sin((weatherFrames / 2) * std::numbers::pi / 180));
        gfx->setBlend(BlendMode::Alpha, a);
        drawTiled(*gfx, weatherPictures[0], o, false);
        gfx->setBlend(BlendMode::None, 0);
        break;
    }
    case kShower:
        for (const Particle& q : particles) {
            if (!q.inUse) continue;
            // The tint is drawn whether or not anything is shown, so headless runs draw alike.
            int blue = ctx.rng.rand(32), green = 128 + ctx.rng.rand(127), red = 128 + ctx.rng.rand(127);
            if (!gfx) continue;
            gfx->setBlend(BlendMode::Alpha, q.alpha);
            gfx->setBright(red, green, blue);
            gfx->drawRotated(q.picture, static_cast<float>(static_cast<int>(q.x)),
                             static_cast<float>(static_cast<int>(q.y)), q.scale, q.angle * std::numbers::pi / 180,
                             true);
        }
        if (gfx) {
            gfx->setBright(255, 255, 255);
            gfx->setBlend(BlendMode::None, 0);
        }
        break;
    default:
        break;
    }
}

} // namespace vesk
