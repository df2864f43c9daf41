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
// device SDL's dummy one: 120 frames of the title. On a driver without a
// display the game asks SDL for its own software renderer;
// WindowPeakMemoryMesaGl forces Mesa's software OpenGL instead, which alone
// adds some 60 MB of its compiler, to show what that costs.
static void WindowPeakMemory(benchmark::State& state) {
    peakMemory(state, {"--window", "--frames", "120", "--seed", "1"},
               {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}});
}
static void WindowPeakMemoryMesaGl(benchmark::State& state) {
    peakMemory(state, {"--window", "--frames", "120", "--seed", "1"},
               {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"SDL_RENDER_DRIVER", "opengl"}});
}
BENCHMARK(HeadlessPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PlaybackPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowPeakMemoryMesaGl)->Iterations(1)->Unit(benchmark::kMillisecond);
