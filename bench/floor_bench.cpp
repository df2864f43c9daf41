/*
 * Times generating one dungeon floor on a null graphics backend with a seeded random stream; the
 * same map is regenerated in place on each iteration.
 */
#include "platform/null_graphics.h"
#include "shell/game_context.h"
#include "world/map.h"

#include <benchmark/benchmark.h>

using namespace vesk;

// Target: a floor in under 20 microseconds.
static void GenerateFloor(benchmark::State& state) {
    TextCodec codec;
    NullGraphics gfx(codec);
    GameContext ctx;
    ctx.gfx = &gfx;
    ctx.rng.seed(1);
    CMap map(ctx, 0);
    for (auto _ : state) {
        map.Generate();
        benchmark::DoNotOptimize(map.FindStairs());
    }
}
BENCHMARK(GenerateFloor);
