#include "child_run.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>

using vesk::bench::ChildRun;
using vesk::bench::runGame;

// Target: the first frame drawn within 0.3 s of start on a warm cache. The
// real binary starts headless, draws its first frame, saves it as a picture
// and shuts down; the best of the runs counts, as other work on the machine
// only ever adds to it. Reported as start_s (wall clock, exec to exit) and
// start_cpu_s (the processor time it took).
static void StartToFirstFrame(benchmark::State& state) {
    std::filesystem::path shot = std::filesystem::temp_directory_path() / "vesk-bench-first-frame.bmp";
    runGame({"--headless", "--frames", "1", "--seed", "1"}); // warms the file cache
    double wall = 1e9, cpu = 1e9;
    for (auto _ : state) {
        ChildRun run = runGame({"--headless", "--frames", "1", "--seed", "1", "--screenshot", "0:" + shot.string()});
        if (!run.ok || run.exitCode != 0 || !std::filesystem::exists(shot)) {
            state.SkipWithError("the game did not save its first frame");
            break;
        }
        wall = std::min(wall, run.wallSeconds);
        cpu = std::min(cpu, run.cpuSeconds);
        std::filesystem::remove(shot);
    }
    state.counters["start_s"] = wall;
    state.counters["start_cpu_s"] = cpu;
}
BENCHMARK(StartToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);
