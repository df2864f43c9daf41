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

# Each run is played by the autopilot from a fixed seed until it ends, in the
# game folder alone (--root), away from any save or settings of the user. The game
# exits non-zero when the recording could not be written or no run ended; the
# old file is kept aside until the new one is there.
record() {
  local name=$1
  shift
  local file="$out/$name.rpy"
  rm -f "$file.old"
  if [ -e "$file" ]; then mv "$file" "$file.old"; fi
  if ! ../vesk --root . --headless --render none --autopilot --frames 300000 --save-replay "$file" "$@" >/dev/null ||
    [ ! -s "$file" ]; then
    echo "record-replays: $name.rpy was not recorded" >&2
    if [ -e "$file.old" ]; then mv "$file.old" "$file"; fi
    exit 1
  fi
  rm -f "$file.old"
  echo "recorded $name.rpy"
}

record tutorial_walk --seed 2     # the mountain path's first floors: fights, pick-ups, stairs, then a fall
record early_death --seed 1       # a fall on the first floor
record monster_house --seed 5 --enter 51   # the road of trials, whose floors are monster houses
record road_of_trials --seed 5 --resume-at 7:1:99   # four floors of the road of trials at level 99: the playback benchmark's run
record items_in_play --seed 14 --autopilot-items   # items of every kind eaten, waved, read, drunk, equipped, thrown
record east_monsters --seed 21 --enter 45   # the east dungeon: sand in the eyes, the bursting wisps, the hunger spirit
record north_monsters --seed 22 --resume-at 5:6:25   # the north from its sixth floor: the disguise, fire from afar, the gaze
record summit_guardian --seed 3 --resume-at 5:45:99   # the summit of the north: the guardian's talk and its spells
record photo_allies --seed 43 --resume-at 1:3:8 --carry 500,500,500   # weakened monsters photographed and released as allies that fight
record caster_spells --seed 31 --resume-at 1:3:20:9 --carry 246,247,249,253   # the caster casts four spell grimoires in turn
