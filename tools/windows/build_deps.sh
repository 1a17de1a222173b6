#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The libraries the Windows build links, cross-built from Debian's own source
# packages (the versions Debian 12 ships) with MinGW-w64, as static
# libraries, into a cache folder named for their versions. A folder already
# complete is used as it is.
#   tools/windows/build_deps.sh LINK   build when needed; LINK becomes a link to the folder
#   TILKANA_WIN_CACHE   where the folders live (default ~/.cache/tilkana-win)
# Only what the game uses: SDL2; FreeType (no zlib, PNG, bzip2, Brotli or
# HarfBuzz: the fonts are plain TrueType outlines); SDL2_ttf; SDL2_mixer with
# WAV and Windows' own MIDI synthesizer; GoogleTest for the unit tests run
# under Wine. (No libintl: the game reads its catalogue itself.)
set -euo pipefail
REPO=$(cd "$(dirname "$0")/../.." && pwd)
LINK=${1:?usage: build_deps.sh LINK}
CACHE=${TILKANA_WIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tilkana-win}
JOBS=${JOBS:-$(nproc)}
HOST=x86_64-w64-mingw32
TOOLCHAIN=$REPO/cmake/windows-x86_64.cmake
PACKAGES=(libsdl2 freetype libsdl2-ttf libsdl2-mixer googletest)

mkdir -p "$CACHE"
APT=$CACHE/apt
mkdir -p "$APT/lists/partial" "$APT/cache/archives/partial" "$APT/parts"

# The machine's own Debian sources, as source-package sources, in a private
# list: the system's apt configuration stays as it is.
deb_src_list() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    grep -qE '^Types:.*\bdeb\b' "$f" || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f"
    echo
  done >"$APT/parts/debian.sources"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$f"
  done >"$APT/sources.list"
}

apt_private() {
  apt-get -q -o Dir::Etc::sourcelist="$APT/sources.list" -o Dir::Etc::sourceparts="$APT/parts" \
    -o Dir::State::Lists="$APT/lists" -o Dir::Cache="$APT/cache" \
    -o APT::Sandbox::User=root "$@"
}

deb_src_list
apt_private update >"$APT/update.log" 2>&1 || { cat "$APT/update.log" >&2; exit 1; }

# Each package's version as apt would fetch it; with the compiler's version
# and this script's own text they name the folder.
versions=()
for p in "${PACKAGES[@]}"; do
  v=$(apt_private source --print-uris "$p" 2>/dev/null | sed -nE "s/^'[^']*' ${p}_([^ ]+)\.dsc .*/\1/p" | head -1)
  [ -n "$v" ] || { echo "no source package $p in this machine's apt sources" >&2; exit 1; }
  versions+=("$p=$v")
done
compiler=$($HOST-gcc-posix -dumpfullversion)
key=$(printf '%s\n' "${versions[@]}" "gcc=$compiler" | cat - "$0" "$TOOLCHAIN" | sha256sum | cut -c1-12)
PREFIX=$CACHE/$key
ln -sfn "$PREFIX" "$LINK"
if [ -f "$PREFIX/.complete" ]; then
  echo "Windows libraries: $PREFIX (built before)"
  exit 0
fi

echo "Windows libraries: building ${versions[*]} into $PREFIX"
start=$SECONDS
WORK=$CACHE/work-$key
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK/src" "$PREFIX"
(cd "$WORK/src" && apt_private source --download-only "${PACKAGES[@]}" >"$WORK/download.log" 2>&1) ||
  { cat "$WORK/download.log" >&2; exit 1; }
for dsc in "$WORK"/src/*.dsc; do
  (cd "$WORK" && dpkg-source --no-check -x "$dsc" >>"$WORK/unpack.log" 2>&1)
done
srcdir() { find "$WORK" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

export TILKANA_WIN_PREFIX=$PREFIX
cmake_build() {
  local name=$1 src=$2
  shift 2
  cmake -S "$src" -B "$WORK/build-$name" -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$WORK/build-$name" -j "$JOBS"
  cmake --install "$WORK/build-$name"
}

build_sdl2() {
  cmake_build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_STATIC_PIC=OFF
}
build_freetype() {
  cmake_build freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_ttf() {
  cmake_build ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF
}
build_mixer() {
  cmake_build mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_MIDI=ON \
    -DSDL2MIXER_MIDI_NATIVE=ON -DSDL2MIXER_MIDI_FLUIDSYNTH=OFF -DSDL2MIXER_MIDI_TIMIDITY=OFF
}
build_gtest() {
  cmake_build gtest "$(srcdir googletest)" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
}
# Side by side where they do not need each other; configure steps run on
# one core each, so this is what makes a 2-core machine quick.
run() {
  local name=$1
  if ! "build_$name" >"$WORK/$name.log" 2>&1; then
    echo "building $name for Windows failed; the end of $WORK/$name.log:" >&2
    tail -40 "$WORK/$name.log" >&2
    return 1
  fi
  printf '  %-9s %4d s\n' "$name" $((SECONDS - start))
}
wait_all() {
  local failed=0 pid
  for pid in "$@"; do wait "$pid" || failed=1; done
  return $failed
}
run sdl2 & a=$!
run freetype & b=$!
run gtest & c=$!
wait_all $a $b || exit 1
run ttf & d=$!
run mixer & e=$!
wait_all $c $d $e || exit 1

touch "$PREFIX/.complete"
rm -rf "$WORK"
echo "Windows libraries built in $((SECONDS - start)) s"
