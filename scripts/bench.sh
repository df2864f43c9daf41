#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of the tests): floor generation,
# one field frame with and without pixel work, the playback of a recorded run,
# the time to the first frame and the game's peak memory; then a short summary
# of the figures that have targets. Arguments go to the benchmark program
# (e.g. --benchmark_filter=Replay).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build -DVESK_BENCH=ON
results="build/bench/results.json"
build/bench/vesk_bench --benchmark_out="$results" --benchmark_out_format=json "$@"

python3 - "$results" <<'PY'
import json, sys

with open(sys.argv[1]) as f:
    # Named without the "/iterations:N" that fixed counts add.
    runs = {b["name"].split("/")[0]: b for b in json.load(f)["benchmarks"]}

def figure(name, counter):
    run = runs.get(name)
    if run is None or counter not in run:
        return None
    return run[counter]

rows = [
    ("playback, no pixels", "ReplayPlayback", "times_real_time", "x real time", ">=", 1000, "{:.0f}"),
    ("start to first frame", "StartToFirstFrame", "start_s", "s", "<=", 0.3, "{:.3f}"),
    ("  processor time of it", "StartToFirstFrame", "start_cpu_s", "s", None, None, "{:.3f}"),
    ("peak memory, headless", "HeadlessPeakMemory", "peak_MB", "MB", "<=", 48, "{:.1f}"),
    ("peak memory, playback", "PlaybackPeakMemory", "peak_MB", "MB", "<=", 48, "{:.1f}"),
    ("peak memory, window", "WindowPeakMemory", "peak_MB", "MB", "<=", 96, "{:.1f}"),
    ("  with Mesa's GL renderer", "WindowPeakMemoryMesaGl", "peak_MB", "MB", None, None, "{:.1f}"),
]
print()
print("summary")
for label, name, counter, unit, op, target, fmt in rows:
    value = figure(name, counter)
    if value is None:
        continue
    line = f"  {label:<24} {fmt.format(value):>8} {unit}"
    if op is not None:
        met = value >= target if op == ">=" else value <= target
        line += f"   (target {op} {target} {unit}: {'met' if met else 'NOT met'})"
    print(line)
PY
