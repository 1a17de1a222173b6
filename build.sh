#!/usr/bin/env bash
# Set-up and build for a Debian machine:
#   ./build.sh play    install what is missing, build, start the game
#   ./build.sh test    install what is missing, build both presets, run every test
#   ./build.sh bench   build and run the benchmarks, print the table of ratios
#   ./build.sh fuzz [seconds]   build and run each fuzz target (default 60 s each)
#   ./build.sh deb     build the Debian package into dist/ and check it with lintian
set -euo pipefail
cd "$(dirname "$0")"

GAME_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libfontconfig-dev libfluidsynth-dev libx11-dev fonts-ipafont-gothic fonts-ipafont-mincho
  fonts-dejavu-core timgm6mb-soundfont libebur128-dev googletest libgtest-dev libbenchmark-dev)
DEB_PACKAGES=(debhelper dpkg-dev lintian fakeroot)
TEST_PACKAGES=(xvfb xauth xdotool imagemagick x11-utils sox clang libclang-rt-14-dev python3 kanjidic
  openbox weston x11-xserver-utils)
JOBS=$(nproc)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Run as root or install sudo to add: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$JOBS"
}

case "${1:-}" in
  play)
    install_missing "${GAME_PACKAGES[@]}"
    build default
    exec build/default/tilkana
    ;;
  test)
    install_missing "${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    for preset in default asan; do
      build "$preset"
      echo "== tests ($preset) =="
      ctest --preset "$preset" -j "$JOBS" --label-exclude e2e
      ctest --preset "$preset" --label-regex e2e
    done
    echo "== fuzzing, 60 s a target =="
    fuzz/run.sh 60
    ;;
  bench)
    install_missing "${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build default
    bench/run_all.sh build/default
    ;;
  fuzz)
    install_missing "${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    fuzz/run.sh "${2:-60}"
    ;;
  deb)
    install_missing "${GAME_PACKAGES[@]}" "${DEB_PACKAGES[@]}"
    packaging/build_deb.sh dist
    ;;
  *)
    sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
