#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of the tests): floor generation,
# one field frame with and without pixel work, the game's peak memory.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build -DVESK_BENCH=ON
exec build/bench/vesk_bench "$@"
