#!/usr/bin/env bash
# Fuzzes the game's loaders with AFL++ on one core: builds the driver
# (AddressSanitizer and UBSan) into build-fuzz/, then runs one target, or every
# target one after another, for SECONDS each (default 600).
#
#   scripts/fuzz.sh [TARGET|all] [SECONDS]
#
# The targets are listed in fuzz/targets.def. Seeds are fuzz/corpus/TARGET/,
# fuzz/crashes/TARGET/ and the built content the target names there (from the
# first build*/game/ that has the tables: run scripts/setup.sh first to have
# them). A target's queue stays in build-fuzz/runs/TARGET/ and the next run
# goes on from it. Crashes are minimised into build-fuzz/runs/TARGET/minimised/;
# once its fault is fixed, a repro goes to fuzz/crashes/TARGET/ and the test
# command replays it from then on. VESK_FUZZ_CXX=afl-g++-fast builds with
# AFL++'s GCC plugin instead (in build-fuzz-afl/), where it loads into the
# installed GCC.
set -euo pipefail
cd "$(dirname "$0")/.."

target="${1:-all}"
seconds="${2:-600}"

build_dir=build-fuzz
cmake_args=(-DVESK_FUZZ=ON -DVESK_TESTS=OFF -DVESK_SANITIZE=ON)
if [ -n "${VESK_FUZZ_CXX:-}" ]; then
  build_dir=build-fuzz-afl
  cmake_args+=(-DCMAKE_CXX_COMPILER="$VESK_FUZZ_CXX")
fi
scripts/setup.sh "$build_dir" "${cmake_args[@]}"
driver="$build_dir/fuzz/vesk-fuzz"

game_dir=""
for d in build*/game; do
  if [ -f "$d/vesk/enemy.csv" ]; then game_dir="$d"; break; fi
done
if [ -z "$game_dir" ]; then
  echo "fuzz: no built content (scripts/setup.sh makes it): seeds from fuzz/ alone" >&2
fi

if [ "$target" = all ]; then
  mapfile -t targets < <("$driver" --list)
else
  targets=("$target")
fi

# What AFL++ needs of the sanitizers: abort on the first report, no symbols
# (afl-tmin and the replay show them), and a memory flood counts as a crash.
export ASAN_OPTIONS=abort_on_error=1:symbolize=0:detect_leaks=0:hard_rss_limit_mb=2048:malloc_limit_mb=2048:allocator_may_return_null=0
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:symbolize=0
export AFL_SKIP_CPUFREQ=1 AFL_NO_UI=1 AFL_TRY_AFFINITY=1 AFL_AUTORESUME=1
export AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1

# The harnesses' scratch files: in memory where possible, and gone afterwards
# (afl-fuzz ends its last process with a kill, which leaves them behind).
scratch=$(mktemp -d -p "$([ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")" vesk-fuzz.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"

summary="$build_dir/runs/summary.txt"
mkdir -p "$build_dir/runs"
for t in "${targets[@]}"; do
  run="$build_dir/runs/$t"
  seeds="$run/seeds"
  rm -rf "$seeds"
  mkdir -p "$seeds"
  for f in fuzz/corpus/"$t"/* fuzz/crashes/"$t"/*; do
    [ -f "$f" ] && cp "$f" "$seeds/"
  done
  "$driver" --seeds "$t" ${game_dir:+--game "$game_dir"} --source . | while read -r f; do
    cp "$f" "$seeds/$(basename "$f")"
  done
  if [ -z "$(ls -A "$seeds")" ]; then
    echo "fuzz: $t has no seeds" >&2
    exit 1
  fi
  echo "fuzz: $t for ${seconds}s"
  afl-fuzz -i "$seeds" -o "$run" -V "$seconds" -t 1000 -m none -- "$driver" "$t" >"$run/afl.log" 2>&1 || {
    tail -20 "$run/afl.log" >&2
    exit 1
  }

  stats="$run/default/fuzzer_stats"
  stat() { sed -n "s/^$1 *: //p" "$stats"; }
  crashes=("$run"/default/crashes/id:*)
  hangs=("$run"/default/hangs/id:*)
  [ -e "${crashes[0]}" ] || crashes=()
  [ -e "${hangs[0]}" ] || hangs=()
  mkdir -p "$run/minimised"
  for c in "${crashes[@]}"; do
    afl-tmin -i "$c" -o "$run/minimised/$(basename "$c" | cut -d, -f1 | tr : _)" -t 1000 -m none -- "$driver" "$t" \
      >/dev/null 2>&1 || true
  done
  line="$t: $(stat execs_done) executions in $(stat run_time)s, ${#crashes[@]} crashes, ${#hangs[@]} hangs ($(date -u +%F))"
  echo "fuzz: $line"
  echo "$line" >>"$summary"
done
