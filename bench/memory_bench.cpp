#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Target: the running game's resident memory under 64 MB. Reports the peak
// resident size of a headless run of the real binary.
static void GameResidentMemory(benchmark::State& state) {
    long peakKb = 0;
    for (auto _ : state) {
        pid_t child = fork();
        if (child == 0) {
            int devnull = open("/dev/null", 1);
            dup2(devnull, 1);
            dup2(devnull, 2);
            execl(VESK_BINARY, VESK_BINARY, "--root", VESK_GAME_DIR, "--headless", "--frames", "300", "--seed", "1",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        peakKb = usage.ru_maxrss;
    }
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(GameResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
