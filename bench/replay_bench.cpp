#include "persist/run_record.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "shell/frame.h"
#include "shell/game_context.h"
#include "shell/input.h"
#include "shell/subsystems.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace vesk;

namespace {

// A recorded run of four floors on the road of trials, whose every floor is a
// monster house, played back headless without pixel work (the draw step still
// runs, with its random draws): frames a second, against the 60 of real time.
// Target: at least 1,000 times real time (60,000 frames a second).
void ReplayPlayback(benchmark::State& state) {
    auto saved = std::filesystem::current_path();
    std::filesystem::current_path(VESK_GAME_DIR);
    ReplayRefusal why;
    std::optional<std::vector<uint8_t>> bytes = files::readAll(VESK_REPLAY);
    std::optional<ReplayRecord> record = bytes ? DecodeReplay(*bytes, why) : std::nullopt;
    if (!record) {
        state.SkipWithError("no recorded run");
        std::filesystem::current_path(saved);
        return;
    }
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PlatformOptions options;
        options.screen = PlatformOptions::Screen::Headless;
        options.renderPixels = false;
        auto platform = Platform::create(options);
        auto ctx = std::make_unique<GameContext>();
        ctx->platform = platform.get();
        ctx->gfx = &platform->graphics();
        createSubsystems(*ctx);
        installButtonAssignments(*ctx);
        createFonts(*ctx);
        ctx->monsters.load();
        ctx->skills.load();
        ctx->mode = MODE_FIELD;
        BeginPlayback(*ctx, *record);
        state.ResumeTiming();
        while (!ctx->run.finished && ctx->replay.position >= 0 && ctx->replay.position < ctx->replay.recordSize) {
            update(*ctx);
            draw(*ctx);
            ++frames;
        }
        state.PauseTiming();
        ctx.reset();
        platform.reset();
        state.ResumeTiming();
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["times_real_time"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
    std::filesystem::current_path(saved);
}

} // namespace

BENCHMARK(ReplayPlayback)->Unit(benchmark::kMillisecond);
