#!/usr/bin/env bash
# Records the whole-game regression runs in tests/replays/ anew. Run it after a
# deliberate change to the rules that alters what a run does, together with
# raising kRulesVersion in src/persist/replay_file.h; the test command plays
# every recording back and expects each to end as it was recorded.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build >/dev/null
out="$PWD/tests/replays"
cd build/game

# Each run is played by the autopilot from a fixed seed until it ends.
record() {
  local name=$1
  shift
  ../vesk --headless --render none --autopilot --frames 300000 --save-replay "$out/$name.rpy" "$@" >/dev/null
  echo "recorded $name.rpy"
}

record tutorial_walk --seed 2     # the mountain path's first floors: fights, pick-ups, stairs, then a fall
record early_death --seed 1       # a fall on the first floor
record monster_house --seed 5 --enter 51   # the road of trials, whose floors are monster houses
