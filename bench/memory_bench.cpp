#include "child_run.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

using vesk::bench::ChildRun;
using vesk::bench::runGame;

namespace {

// The peak resident size of the real binary over a run, in MB.
void peakMemory(benchmark::State& state, const std::vector<std::string>& args,
                const std::vector<std::pair<std::string, std::string>>& env = {}) {
    double peak = 0;
    for (auto _ : state) {
        ChildRun run = runGame(args, env);
        if (!run.ok || run.exitCode == 127) {
            state.SkipWithError("the game did not run");
            return;
        }
        peak = std::max(peak, run.peakMb);
    }
    state.counters["peak_MB"] = peak;
}

} // namespace

// Target: under 48 MB. Headless with pixels: the title, the loading picture's
// fades and the hub the start-up builds, 300 frames.
static void HeadlessPeakMemory(benchmark::State& state) {
    peakMemory(state, {"--headless", "--frames", "300", "--seed", "1"});
}
// Target: under 48 MB. The playback benchmark's recorded run, four floors of
// monsters, without pixel work.
static void PlaybackPeakMemory(benchmark::State& state) {
    peakMemory(state, {"--headless", "--render", "none", "--replay", VESK_REPLAY});
}
// Target: under 96 MB. A window on SDL's offscreen driver, with the sound
// device SDL's dummy one: 120 frames of the title. SDL's software renderer,
// so that the figure is the game's own: without a graphics card SDL would
// otherwise render through Mesa's software OpenGL, which alone adds some
// 60 MB of its compiler; WindowPeakMemoryDefaultRenderer shows that figure.
static void WindowPeakMemory(benchmark::State& state) {
    peakMemory(state, {"--window", "--frames", "120", "--seed", "1"},
               {{"SDL_VIDEODRIVER", "offscreen"},
                {"SDL_AUDIODRIVER", "dummy"},
                {"SDL_RENDER_DRIVER", "software"},
                {"SDL_FRAMEBUFFER_ACCELERATION", "0"}});
}
static void WindowPeakMemoryDefaultRenderer(benchmark::State& state) {
    peakMemory(state, {"--window", "--frames", "120", "--seed", "1"},
               {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}});
}
BENCHMARK(HeadlessPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PlaybackPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowPeakMemoryDefaultRenderer)->Iterations(1)->Unit(benchmark::kMillisecond);
