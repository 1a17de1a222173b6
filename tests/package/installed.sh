#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The package on a fresh Debian 12 system, run as root inside it:
#   tests/package/installed.sh tilkana_VERSION_ARCH.deb
# apt installs it with every dependency it needs; an ordinary user starts
# the installed game under Xvfb, sees the title and leaves through the exit
# item; the save lands in the user's folder; the kanji table and the English
# catalogue lie where the installed game looks for them, and a message comes
# out in English; purging leaves no file behind.
set -euo pipefail
# shellcheck source=../e2e/game_window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/game_window.sh"

DEB=$(realpath "$1")
PLAYER=tilkana-player
WORK=$(mktemp -d /tmp/tilkana-package.XXXXXX)
XVFB_PID=""
GAME_PID=""
export DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8

cleanup() {
  [ -n "$GAME_PID" ] && kill -9 "$GAME_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$WORK/game.log" ] && { echo "--- game output:" >&2; tail -n 20 "$WORK/game.log" >&2; }
  exit 1
}
step() { echo "== $*"; }
installed_packages() { dpkg-query -W -f '${db:Status-Status} ${Package}\n' | awk '$1 == "installed" {print $2}' | sort; }

[ "$(id -u)" = 0 ] || fail "run as root inside the fresh system"
[ -f "$DEB" ] || fail "no package $1"
dpkg -s tilkana >/dev/null 2>&1 && fail "tilkana is installed already: not a fresh system"

step "test tools"
apt-get update -q >/dev/null
# Without recommends, so that they bring in as little as possible of what the
# game needs; whatever they do bring is checked against the package's own
# dependencies below.
apt-get install -y -q --no-install-recommends xvfb xauth xdotool imagemagick x11-utils \
  appstream desktop-file-utils >"$WORK/tools.log" || fail "installing the test tools: $(tail -n 5 "$WORK/tools.log")"
installed_packages >"$WORK/before"

step "apt-get install $(basename "$DEB")"
apt-get install -y -q "$DEB" >"$WORK/install.log" 2>&1 ||
  fail "apt-get install: $(tail -n 10 "$WORK/install.log")"
installed_packages >"$WORK/after"
comm -13 "$WORK/before" "$WORK/after" >"$WORK/new"
echo "brought in: $(wc -l <"$WORK/new") packages"

# What the game needs at run time: each one either came with the package, or
# was already there (for the test tools) and is then named in its Depends.
depends=$(dpkg-deb -f "$DEB" Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/ //g')
for need in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1 \
            fonts-ipafont-gothic fonts-ipafont-mincho fonts-seto fonts-kanjistrokeorders \
            fonts-dejavu-core timgm6mb-soundfont; do
  grep -qx "$need" "$WORK/after" || fail "$need is not installed"
  grep -qx "$need" "$WORK/new" && continue
  grep -qx "$need" <<<"$depends" || fail "$need came with the test tools, not the package's Depends"
  echo "$need: there before, and in the package's Depends"
done
for recommended in xfonts-base zenity; do
  grep -qx "$recommended" "$WORK/after" || fail "$recommended (recommended) is not installed"
done
dpkg -L tilkana >"$WORK/files"
[ -x /usr/games/tilkana ] && [ -x /usr/games/tilkana-questions ] || fail "no programs in /usr/games"
for f in /usr/share/tilkana/lc/title.lc /usr/share/tilkana/data/03.rem \
         /usr/share/applications/io.github.tilkana.tilkana.desktop \
         /usr/share/metainfo/io.github.tilkana.tilkana.metainfo.xml \
         /usr/share/icons/hicolor/256x256/apps/io.github.tilkana.tilkana.png \
         /usr/share/man/man6/tilkana.6.gz /usr/share/man/man6/tilkana-questions.6.gz \
         /usr/share/locale/en/LC_MESSAGES/tilkana.mo /usr/share/doc/tilkana/copyright \
         /usr/share/tilkana/data/kanji.tsv; do
  [ -f "$f" ] || fail "$f is missing"
done
# Each level's questions, as the game reads them: a round draws 25 lines.
for level in 0 1 2 3; do
  rem=/usr/share/tilkana/data/0$level.rem
  [ -f "$rem" ] || fail "no question file for level $level"
  /usr/games/tilkana-questions check "$rem" >"$WORK/check.log" 2>&1 ||
    fail "$rem: $(head -n 5 "$WORK/check.log")"
  lines=$(/usr/games/tilkana-questions decode "$rem" - | grep -cv '^\(#\|$\)' || true)
  [ "$lines" -ge 25 ] || fail "$rem holds $lines questions, fewer than a round's 25"
  echo "level $level: $lines questions"
done
# The store listing and the menu entry as installed.
appstreamcli validate --pedantic --no-net /usr/share/metainfo/io.github.tilkana.tilkana.metainfo.xml \
  >"$WORK/appstream.log" 2>&1 || fail "appstream: $(cat "$WORK/appstream.log")"
! grep -Eq '^ *[EWIP]: ' "$WORK/appstream.log" || fail "appstream: $(cat "$WORK/appstream.log")"
desktop-file-validate /usr/share/applications/io.github.tilkana.tilkana.desktop ||
  fail "the desktop entry does not validate"
grep -q 'KANJIDIC2' /usr/share/doc/tilkana/copyright || fail "the copyright file does not credit KANJIDIC2"

step "the dictionary and the catalogue where the installed game looks"
# The game looks for its data in ../share/tilkana/ and its catalogues in
# ../share/locale/ beside its own executable.
exe=$(realpath /usr/games/tilkana)
base=$(realpath -m "$(dirname "$exe")/../share/tilkana")
table=$base/data/kanji.tsv
catalogue=$(realpath -m "$(dirname "$exe")/../share/locale")/en/LC_MESSAGES/tilkana.mo
[ -f "$table" ] || fail "no kanji table at $table, where $exe looks"
[ -f "$catalogue" ] || fail "no English catalogue at $catalogue, where $exe looks"
dpkg -S "$table" >/dev/null 2>&1 || fail "$table is not the package's"
[ "$(head -n1 "$table")" = "$(printf '#kanji\ton\tkun\tmeanings\tgrade\tstrokes\tfreq')" ] ||
  fail "$table does not start with the table's header"
# Every kanji of the game's own questions has its entry, so the review after
# a round shows readings and meanings for each of them.
for level in 0 1 2 3; do
  /usr/games/tilkana-questions decode "$base/data/0$level.rem" - || fail "cannot decode level $level"
done | LC_ALL=C.UTF-8 grep -oP '\p{Han}' | grep -vx '々' | LC_ALL=C sort -u >"$WORK/asked"
[ -s "$WORK/asked" ] || fail "no kanji in the question files"
grep -v '^#' "$table" | cut -f1 | LC_ALL=C sort -u >"$WORK/listed"
missing=$(LC_ALL=C comm -23 "$WORK/asked" "$WORK/listed" | tr -d '\n')
[ -z "$missing" ] || fail "kanji asked but not in $table: $missing"
echo "kanji table: $(grep -vc '^#' "$table") entries, all $(wc -l <"$WORK/asked") kanji asked among them"

step "an ordinary user"
id "$PLAYER" >/dev/null 2>&1 || useradd -m "$PLAYER"
HOME_DIR=$(getent passwd "$PLAYER" | cut -d: -f6)
as_player() {
  setpriv --reuid="$PLAYER" --regid="$PLAYER" --init-groups \
    env -i HOME="$HOME_DIR" USER="$PLAYER" LANG=C.UTF-8 PATH=/usr/local/bin:/usr/bin:/bin:/usr/games \
    DISPLAY="${DISPLAY:-}" "$@"
}
version=$(as_player tilkana --version) || fail "tilkana --version"
[[ $version == "tilkana $(dpkg-deb -f "$DEB" Version)" ]] || fail "--version printed '$version'"
as_player tilkana-questions list | grep -q '^level 0  the game.s *\/usr\/share\/tilkana\/data\/00.rem$' ||
  fail "the question tool does not find the game's data: $(as_player tilkana-questions list)"
# A set of the player's own for the installed game, in the player's folder.
# 25 questions of birds, each its own: 鳥 and three of five others.
others=(島 烏 鳴 嶋 鶏)
n=0
for a in 0 1 2 3 4; do
  for b in 0 1 2 3 4; do
    for c in 0 1 2 3 4; do
      [ $a != $b ] && [ $a != $c ] && [ $b != $c ] && [ $n -lt 25 ] || continue
      echo "鳥${others[a]}${others[b]}${others[c]}"
      n=$((n + 1))
    done
  done
done >"$WORK/birds.txt"
chmod a+r "$WORK/birds.txt" && chmod a+x "$WORK"
as_player tilkana-questions install "$WORK/birds.txt" --level 0 >/dev/null || fail "installing a set"
as_player tilkana-questions list |
  grep -qx "level 0  player's own  $HOME_DIR/.local/share/tilkana/data/00.rem" ||
  fail "the player's set is not listed: $(as_player tilkana-questions list)"

step "the game under Xvfb"
mkdir -p -m 1777 /tmp/.X11-unix
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || fail "Xvfb did not start: $(tail -n 3 "$WORK/xvfb.log")"
export DISPLAY=:$(head -n1 "$WORK/display")

(cd "$HOME_DIR" && exec setpriv --reuid="$PLAYER" --regid="$PLAYER" --init-groups \
  env -i HOME="$HOME_DIR" USER="$PLAYER" LANG=C.UTF-8 PATH=/usr/local/bin:/usr/bin:/bin:/usr/games \
  DISPLAY="$DISPLAY" tilkana >"$WORK/game.log" 2>&1) &
GAME_PID=$!
WID=""
for _ in $(seq 100); do
  WID=$(game_window "$GAME_PID")
  [ -n "$WID" ] && break
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended at start"
  sleep 0.1
done
[ -n "$WID" ] || fail "no game window"
xdotool windowfocus "$WID" 2>/dev/null || true

is_title() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$WID")"
  import -window root -crop "640x250+$X+$Y" +repage "$WORK/shot.png"
  convert bmp:/usr/share/tilkana/lc/title.lc -crop 640x250+0+0 +repage "$WORK/want.png"
  [ "$(compare -metric AE "$WORK/shot.png" "$WORK/want.png" null: 2>&1 || true)" = 0 ]
}
titled=0
for _ in $(seq 75); do
  is_title && { titled=1; break; }
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its title"
  sleep 0.2
done
[ "$titled" = 1 ] || fail "no title screen"
echo "title screen shown"

press() { xdotool keydown "$1"; sleep 0.12; xdotool keyup "$1"; sleep 0.12; }
press Up  # from the first level up to the exit item
press z
status=""
for _ in $(seq 100); do
  if ! kill -0 "$GAME_PID" 2>/dev/null; then
    status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    break
  fi
  sleep 0.1
done
[ -n "$status" ] || fail "the game did not exit"
[ "$status" = 0 ] || fail "exit status $status"
save=$HOME_DIR/.local/share/tilkana/data.ktn
[ "$(stat -c '%s %U' "$save" 2>/dev/null)" = "165 $PLAYER" ] || fail "no 165-byte save of the player's in $save"
[ ! -e /usr/share/tilkana/data.ktn ] || fail "a save was written into the game's data"
echo "left through the exit item; save in $save"
[ ! -e /usr/share/tilkana/progress.txt ] || fail "a progress file was written into the game's data"

# A start that fails for want of a Japanese font speaks English under
# C.UTF-8: proof that the installed game found its English catalogue.
cat >"$WORK/fonts.conf" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig></fontconfig>
CONF
chmod a+r "$WORK/fonts.conf"
(cd "$HOME_DIR" && exec setpriv --reuid="$PLAYER" --regid="$PLAYER" --init-groups \
  env -i HOME="$HOME_DIR" USER="$PLAYER" LANG=C.UTF-8 PATH=/usr/local/bin:/usr/bin:/bin:/usr/games \
  DISPLAY="$DISPLAY" FONTCONFIG_FILE="$WORK/fonts.conf" SDL_AUDIODRIVER=dummy \
  tilkana >"$WORK/game.log" 2>&1) &
GAME_PID=$!
for _ in $(seq 100); do
  grep -q 'fonts-ipafont-gothic' "$WORK/game.log" && break
  kill -0 "$GAME_PID" 2>/dev/null || break
  sleep 0.1
done
# The box ends on a close-asking signal, and the game with it.
kill -TERM "$GAME_PID" 2>/dev/null || true
for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end on SIGTERM at its error box"
GAME_PID=""
grep -qF 'No Japanese font found: please install fonts-ipafont-gothic' "$WORK/game.log" ||
  fail "the missing font was not reported in English"
echo "in English: $(grep -F 'fonts-ipafont-gothic' "$WORK/game.log")"

step "apt-get purge tilkana"
apt-get purge -y -q tilkana >"$WORK/purge.log" 2>&1 || fail "apt-get purge: $(tail -n 5 "$WORK/purge.log")"
left=""
while read -r path; do
  [ "$path" = /. ] && continue
  [ -e "$path" ] || [ -L "$path" ] || continue
  # A folder stays when another package still owns it.
  [ -d "$path" ] && [ ! -L "$path" ] && dpkg -S "$path" >/dev/null 2>&1 && continue
  left+="$path "
done <"$WORK/files"
[ -z "$left" ] || fail "left behind by purge: $left"
echo "PASS"
