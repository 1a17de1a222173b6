#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Set-up and build for a Debian machine:
#   ./build.sh play    install what is missing, build, start the game
#   ./build.sh test    install what is missing, build both presets, run every test
#   ./build.sh bench   build and run the benchmarks, print the table of ratios
#   ./build.sh fuzz [seconds]   build and run each fuzz target (default 60 s each)
#   ./build.sh deb     build the Debian package into dist/ and check it with lintian
#   ./build.sh windows      cross-build for 64-bit Windows: dist/tilkana-*-win64.zip and -setup.exe
#   ./build.sh windows-test   "windows", then its tests under Wine
#   ./build.sh fresh-test   as root: "test" in a fresh Debian 12 root, then the package
set -euo pipefail
cd "$(dirname "$0")"

# xfonts-base: the X core fonts SDL's error box draws with; an X server only
# recommends them. gettext: the English catalogue. locales: the Japanese
# locale one test compiles for itself.
GAME_PACKAGES=(cmake g++ make pkg-config gettext libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libfontconfig-dev libfluidsynth-dev libx11-dev libasound2-dev libebur128-dev
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-seto fonts-kanjistrokeorders
  fonts-dejavu-core xfonts-base timgm6mb-soundfont
  googletest libgtest-dev libbenchmark-dev)
# KANJIDIC2, from which the build writes the kanji dictionary, and the XML
# library it reads it with.
GAME_PACKAGES+=(kanjidic-xml libxml2-dev)
DEB_PACKAGES=(build-essential debhelper dpkg-dev lintian fakeroot)
TEST_PACKAGES=(xvfb xauth xdotool imagemagick x11-utils x11-xserver-utils openbox weston sox
  clang libclang-rt-14-dev python3 kanjidic python3-kanjidraw desktop-file-utils libxml2-utils appstream locales
  graphviz)
# The Windows build: the cross compiler, the tools that unpack Debian's
# source packages of the libraries, the installer maker, Python for the
# program icon; Wine to test it.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix mingw-w64-tools dpkg-dev nsis zip python3)
WINDOWS_TEST_PACKAGES=(wine64 xvfb xauth xdotool imagemagick x11-utils unzip)
FRESH_PACKAGES=(debootstrap git)
JOBS=$(nproc)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local install=(apt-get install -y -q --no-install-recommends "${missing[@]}")
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${install[@]}"
  elif command -v sudo >/dev/null; then
    echo "Installing with sudo: ${missing[*]}"
    sudo apt-get update -q
    # sudo drops DEBIAN_FRONTEND from the environment it passes on.
    sudo env DEBIAN_FRONTEND=noninteractive "${install[@]}"
  else
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Install them as root, then run this again:" >&2
    echo "  su -c 'apt-get update && ${install[*]}'" >&2
    exit 1
  fi
}

# Runs a command, passing its output on; after every 20 s without a line it
# says how long it has run and which of ctest's tests are still going.
pulse() {
  local start=$SECONDS
  set +e
  "$@" 2>&1 | {
    local -A running=()
    local line pending="" status
    while :; do
      IFS= read -r -t 20 line
      status=$?
      if [ $status -gt 128 ]; then
        pending+=$line
        printf '  ... %d s%s\n' $((SECONDS - start)) "${running[*]:+, still running: ${running[*]}}"
        continue
      fi
      line=$pending$line
      pending=""
      [ $status -eq 0 ] || [ -n "$line" ] || break
      printf '%s\n' "$line"
      if [[ $line =~ Start\ +([0-9]+):\ (.*)$ ]]; then
        running[${BASH_REMATCH[1]}]=${BASH_REMATCH[2]}
      elif [[ $line =~ Test\ +\#([0-9]+):\  ]]; then
        unset "running[${BASH_REMATCH[1]}]"
      fi
      [ $status -eq 0 ] || break
    done
  }
  local status=${PIPESTATUS[0]}
  set -e
  return "$status"
}

# build PRESET [TARGET...]: every target when none is named.
build() {
  local preset=$1
  shift
  echo "== configure and build ($preset${*:+: $*}) =="
  cmake --preset "$preset"
  pulse cmake --build --preset "$preset" -j "$JOBS" ${*:+--target "$@"}
}

case "${1:-}" in
  play)
    install_missing "${GAME_PACKAGES[@]}"
    # The game alone: its target brings the data and the messages it reads,
    # not the tests and benchmarks.
    build default tilkana
    exec build/default/tilkana
    ;;
  test)
    install_missing "${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    # The sanitizer build runs the unit tests once (the rerun near the
    # clock's wrap tests logic the default build already covers) and the
    # end-to-end tests that feed the game outside input.
    for preset in default asan; do
      build "$preset"
      skip=() e2e=e2e
      [ "$preset" = asan ] && skip=(--exclude-regex '^near-wrap\.') e2e=e2e-input
      echo "== unit and scenario tests ($preset) =="
      pulse ctest --preset "$preset" -j "$JOBS" --label-exclude e2e "${skip[@]}"
      # Verbose: each end-to-end test's steps as they happen. One at a time:
      # side by side on a loaded machine some of them time out.
      echo "== end-to-end tests ($preset) =="
      pulse ctest --preset "$preset" --label-regex "^$e2e\$" --verbose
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
  windows | windows-test)
    install_missing "${GAME_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
    # This machine's own build of the tools makes the game's data; the tests
    # compare with the Linux game's frames and close windows with its tool.
    if [ "$1" = windows ]; then
      echo "== the data tools (default) =="
      cmake --preset default
      pulse cmake --build --preset default -j "$JOBS" --target tilkana-assets tilkana-kanji-table tilkana-questions
    else
      install_missing "${TEST_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}"
      build default
    fi
    echo "== the Windows libraries =="
    JOBS=$JOBS tools/windows/build_deps.sh build/win-deps
    build windows
    echo "== packaging for Windows =="
    tools/windows/package.sh build/windows dist
    if [ "$1" = windows-test ]; then
      echo "== the Windows build under Wine =="
      pulse tests/windows/run.sh build/windows dist
    fi
    ;;
  fresh-test)
    install_missing "${FRESH_PACKAGES[@]}"
    exec .ci/fresh_root.sh
    ;;
  *)
    sed -n '3,11p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
