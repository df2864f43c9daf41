#!/usr/bin/env bash
# Installs the Debian packages the game needs (only those missing), then
# configures and builds the game, its content and its tests into the folder
# given as $1 (default build/), with any further CMake arguments. With
# -DVESK_FUZZ=ON (scripts/fuzz.sh) it installs AFL++ besides and builds only
# the fuzzing driver.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libgtest-dev libbenchmark-dev
  libssl-dev
  fonts-ipafont-gothic fonts-motoya-l-maruberi
  fluidsynth fluid-soundfont-gm lame
  libcurl4-openssl-dev python3-pyftpdlib
  libcpp-httplib-dev libsqlite3-dev
  desktop-file-utils appstream man-db
)
fuzzing=false
if [[ " $* " == *" -DVESK_FUZZ=ON "* ]]; then
  fuzzing=true
  packages+=(afl++)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build_dir="${1:-build}"
shift || true
cmake -S . -B "$build_dir" "$@" >/dev/null
if $fuzzing; then
  cmake --build "$build_dir" -j"$(nproc)" --target vesk-fuzz
else
  cmake --build "$build_dir" -j"$(nproc)"
fi
