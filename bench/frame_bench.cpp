/*
 * Times one field-mode frame of update, draw and present on a headless platform, once with pixel
 * rendering and once without. The working folder moves to the built game folder while the platform
 * and subsystems load and run, and is set back once they are gone.
 */
#include "platform/platform.h"
#include "shell/frame.h"
#include "shell/game_context.h"
#include "shell/subsystems.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace vesk;

namespace {

// One frame of the field view, update and draw, as the headless game runs it.
void fieldFrame(benchmark::State& state, bool pixels) {
    auto saved = std::filesystem::current_path();
    std::filesystem::current_path(VESK_GAME_DIR);
    PlatformOptions options;
    options.screen = PlatformOptions::Screen::Headless;
    options.renderPixels = pixels;
    auto platform = Platform::create(options);
    if (!platform) {
        state.SkipWithError("no platform");
        return;
    }
    auto ctx = std::make_unique<GameContext>();
    ctx->platform = platform.get();
    ctx->gfx = &platform->graphics();
    ctx->rng.seed(7);
    createSubsystems(*ctx);
    createFonts(*ctx);
    ctx->mode = MODE_FIELD;
    for (auto _ : state) {
        update(*ctx);
        draw(*ctx);
        platform->present();
    }
    // The context goes before the platform it points into, and both go before the working folder
    // is restored.
    ctx.reset();
    platform.reset();
    std::filesystem::current_path(saved);
}

} // namespace

// Targets: under 2 ms rendered, under 50 microseconds without pixel work.
static void FieldFrameSoftware(benchmark::State& state) { fieldFrame(state, true); }
static void FieldFrameNoRender(benchmark::State& state) { fieldFrame(state, false); }
BENCHMARK(FieldFrameSoftware)->Unit(benchmark::kMicrosecond);
BENCHMARK(FieldFrameNoRender)->Unit(benchmark::kMicrosecond);
