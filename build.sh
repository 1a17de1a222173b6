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

# The packages come from debian/control, the one list: its Build-Depends
# build the game, those marked <!nocheck> are the tests' (googletest and
# benchmark; Xvfb, xdotool and the rest the end-to-end tests drive the game
# with; xfonts-base, the X core fonts SDL's error box draws with; locales,
# for the Japanese locale one test compiles for itself), and the package's
# Depends are what the game needs to run. Only these modes' own tools are
# named here.
DEB_TOOLS=(lintian fakeroot)
FRESH_TOOLS=(debootstrap git)
# The Windows build: the cross compiler, the tools that unpack Debian's
# source packages of the libraries, the installer maker, Python for the
# program icon; Wine to test it.
WINDOWS_TOOLS=(g++-mingw-w64-x86-64-posix mingw-w64-tools dpkg-dev nsis zip python3)
WINDOWS_TEST_TOOLS=(wine64 xvfb xauth xdotool imagemagick x11-utils unzip)
JOBS=$(nproc)

# Runs apt-get with the arguments as root, after an update: directly, with
# sudo, or (neither possible) prints the command to run and stops.
apt_as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get "$@"
  elif command -v sudo >/dev/null; then
    sudo apt-get update -q
    # sudo drops DEBIAN_FRONTEND from the environment it passes on.
    sudo env DEBIAN_FRONTEND=noninteractive apt-get "$@"
  else
    echo "Some Debian packages are missing. Install them as root, then run this again:" >&2
    echo "  su -c 'cd $PWD && apt-get update && apt-get $*'" >&2
    exit 1
  fi
}

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  apt_as_root install -y -q --no-install-recommends "${missing[@]}"
}

# What debian/control asks to build with: every Build-Depends, or only the
# game's with the profile nocheck ($1).
install_build_deps() {
  local profile=()
  [ -n "${1:-}" ] && profile=(-P "$1")
  command -v dpkg-checkbuilddeps >/dev/null &&
    dpkg-checkbuilddeps "${profile[@]}" debian/control 2>/dev/null && return 0
  echo "Installing the build dependencies of debian/control${1:+ (profile $1)}"
  apt_as_root build-dep -y -q --no-install-recommends "${profile[@]}" ./
}

# What building and running the game need: install_build_deps (with its
# profile $1, if any), then the package's Depends.
install_game_deps() {
  local run_packages
  install_build_deps "${1:-}"
  mapfile -t run_packages < <(control_packages Depends)
  install_missing "${run_packages[@]}"
}

# The packages the binary package's field $1 (Depends, Recommends) names,
# one a line, without substitutions, versions or alternatives.
control_packages() {
  awk -v field="$1" '
    /^Package:/ { binary = 1; next }
    /^[^ \t]/ { on = binary && index($0, field ":") == 1; if (on) { sub(/^[^:]*:/, ""); print }; next }
    on { print }' debian/control |
    tr ',' '\n' | sed 's/|.*//; s/([^)]*)//g; s/<[^>]*>//g; s/[[:space:]]//g' | grep -v '^\$\|^$'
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

# build PRESET [-DOPTION=VALUE...] [TARGET...]: the options to the configure
# step, the targets (every one when none is named) to the build.
build() {
  local preset=$1 options=() targets=() a
  shift
  for a in "$@"; do
    if [[ $a == -D* ]]; then options+=("$a"); else targets+=("$a"); fi
  done
  echo "== configure and build ($preset${targets[*]:+: ${targets[*]}}) =="
  cmake --preset "$preset" "${options[@]}"
  pulse cmake --build --preset "$preset" -j "$JOBS" ${targets[@]+--target "${targets[@]}"}
}

case "${1:-}" in
  play)
    # The game alone: its tests' packages are not needed to play, and its
    # target brings the data and the messages it reads. (The preset turns
    # the tests on again at its next configure.)
    install_game_deps nocheck
    build default -DTILKANA_TESTS=OFF -DTILKANA_BENCH=OFF tilkana
    exec build/default/tilkana
    ;;
  test)
    install_game_deps
    # The sanitizer build runs the unit tests once (the rerun near the
    # clock's wrap tests logic the default build already covers) and the
    # end-to-end tests that feed the game outside input.
    for preset in default asan; do
      build "$preset"
      skip=e2e e2e=e2e
      [ "$preset" = asan ] && skip='e2e|near-wrap' e2e=e2e-input
      echo "== unit and scenario tests ($preset) =="
      pulse ctest --preset "$preset" -j "$JOBS" --label-exclude "$skip"
      # Verbose: each end-to-end test's steps as they happen. One at a time:
      # side by side on a loaded machine some of them time out.
      echo "== end-to-end tests ($preset) =="
      pulse ctest --preset "$preset" --label-regex "^$e2e\$" --verbose
    done
    echo "== fuzzing, 60 s a target =="
    fuzz/run.sh 60
    ;;
  bench)
    install_game_deps
    build default
    bench/run_all.sh build/default
    ;;
  fuzz)
    install_game_deps
    fuzz/run.sh "${2:-60}"
    ;;
  deb)
    install_build_deps nocheck
    install_missing "${DEB_TOOLS[@]}"
    packaging/build_deb.sh dist
    ;;
  windows | windows-test)
    # This machine's own build of the tools makes the game's data; the tests
    # compare with the Linux game's frames and close windows with its tool.
    if [ "$1" = windows ]; then
      install_game_deps nocheck
      install_missing "${WINDOWS_TOOLS[@]}"
      build default -DTILKANA_TESTS=OFF -DTILKANA_BENCH=OFF tilkana-assets tilkana-kanji-table \
        tilkana-questions
    else
      install_game_deps
      install_missing "${WINDOWS_TOOLS[@]}" "${WINDOWS_TEST_TOOLS[@]}"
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
    install_missing "${FRESH_TOOLS[@]}"
    exec .ci/fresh_root.sh
    ;;
  *)
    sed -n '3,11p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
