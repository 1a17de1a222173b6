# SPDX-License-Identifier: MIT
# The end-to-end tests' steps (tests/e2e/lib.sh) for the Windows game under
# Wine: the game folder unzipped under a folder named in kanji, and
# tilkana.exe started by Wine in the same private X server. The Linux
# game's build stands beside it for pictures to compare with.
#   test_*.sh ZIP LINUX_GAME   (WINEPREFIX made by run.sh)
ZIP=$(realpath "${1:?usage: $0 ZIP LINUX_GAME}")
LINUX_GAME=$(realpath "${2:?usage: $0 ZIP LINUX_GAME}")
# shellcheck source=../e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh" "$LINUX_GAME"

: "${WINEPREFIX:?tests/windows/run.sh makes the Wine prefix}"
# The close box, as a window manager sends it (the Linux build's tool).
WM_DELETE=${WM_DELETE:-$(dirname "$LINUX_GAME")/wm_delete}
export WINEDEBUG=-all
# Wine reads its command line in this locale: UTF-8, for the kanji of the
# folder; the game itself goes by LANG.
export LC_CTYPE=C.UTF-8
WINE=$(command -v wine || echo /usr/lib/wine/wine64)
WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
# Wine's own sound drivers stay off: the game plays silently, as on a
# machine without a sound card, and ALSA's probes stay out of the log.
export WINEDLLOVERRIDES="winealsa.drv,winepulse.drv,wineoss.drv=d"
REPO_CONTENT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../content" && pwd)
PLAY_ROOT=$WORK/ゲーム置き場
GAME_DIR=$PLAY_ROOT/$(basename "$ZIP" .zip)

# What Windows calls a path of this machine: drive Z: is its root.
win_path() { printf 'Z:%s' "$1" | tr / '\\'; }

# The player's folders of the Linux tests, as Windows paths.
export XDG_CONFIG_HOME
XDG_CONFIG_HOME=$(win_path "$WORK/config")

install_copy() {
  rm -rf "$PLAY_ROOT"
  mkdir -p "$PLAY_ROOT"
  unzip -q "$ZIP" -d "$PLAY_ROOT"
}

# As the Linux tests' start_game: Wine's process is the game's, by its id.
start_game() {
  : >"$GAME_LOG"
  (cd / && export XDG_DATA_HOME="$(win_path "$WORK/xdg")" && unset LANGUAGE LC_ALL LC_MESSAGES &&
    export LANG="$GAME_LANG" LC_CTYPE=C.UTF-8 && exec env "$@" "$WINE" "$GAME_DIR/tilkana.exe" \
    ${GAME_ARGS[@]+"${GAME_ARGS[@]}"} >>"$GAME_LOG" 2>&1) &
  GAME_PID=$!
  GAME_STATUS=""
  WID=""
  for _ in $(seq 600); do
    WID=$(game_window "$GAME_PID")
    [ -n "$WID" ] && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended at start"
    sleep 0.1
  done
  [ -n "$WID" ] || fail "no game window within 60 s"
  xdotool windowfocus "$WID" 2>/dev/null || true
}

# The Linux game in the same X server, for the frames to compare with.
start_linux_game() {
  local dir=$WORK/linux
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "$LINUX_GAME" "$dir/tilkana"
  local build
  build=$(dirname "$LINUX_GAME")
  cp -r "$build/lc" "$build/snd" "$build/mus" "$build/data" "$build/locale" "$dir/"
  (cd / && export XDG_DATA_HOME="$WORK/linux-xdg" XDG_CONFIG_HOME="$WORK/config" LANG="$GAME_LANG" &&
    exec "$dir/tilkana" >>"$WORK/linux.log" 2>&1) &
  GAME_PID=$!
  WID=""
  for _ in $(seq 300); do
    WID=$(game_window "$GAME_PID")
    [ -n "$WID" ] && break
    sleep 0.1
  done
  [ -n "$WID" ] || fail "no window of the Linux game"
}
