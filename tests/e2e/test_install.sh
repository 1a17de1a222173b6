# SPDX-License-Identifier: MIT
# Installing into a prefix: the layout the desktop expects, the programs
# running from there, the installed game finding its data in share/tilkana/,
# saving there at exit, and showing its icon.
source "$(dirname "$0")/lib.sh"

PREFIX=$WORK/prefix
cmake --install "$BUILD_DIR" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 ||
  fail "cmake --install: $(tail -n 5 "$WORK/install.log")"

step "installed into $PREFIX"
APP=io.github.tilkana.tilkana
for f in bin/tilkana bin/tilkana-questions; do
  [ -x "$PREFIX/$f" ] || fail "$f missing or not executable"
done
for f in lc/mo00.lc lc/mo01.lc lc/mo02.lc lc/mo03.lc lc/title.lc lc/ja/mo00.lc lc/ja/mo02.lc lc/ja/title.lc \
         mus/01.mid mus/01g.mid \
         snd/00.wav snd/05.wav data/00.rem data/03.rem data/kanji.tsv; do
  cmp -s "$BUILD_DIR/$f" "$PREFIX/share/tilkana/$f" || fail "share/tilkana/$f differs or is missing"
done
[ ! -e "$PREFIX/share/tilkana/data.ktn" ] || fail "a save file was installed"
cmp -s "$BUILD_DIR/locale/en/LC_MESSAGES/tilkana.mo" "$PREFIX/share/locale/en/LC_MESSAGES/tilkana.mo" ||
  fail "share/locale/en/LC_MESSAGES/tilkana.mo differs or is missing"
for size in 32 128; do
  icon=$PREFIX/share/icons/hicolor/${size}x$size/apps/$APP.png
  [ -f "$icon" ] || fail "no ${size}px icon"
  [ "$(identify -format '%w %h %m' "$icon")" = "$size $size PNG" ] ||
    fail "${size}px icon is not a ${size}px PNG"
done

desktop=$PREFIX/share/applications/$APP.desktop
[ -f "$desktop" ] || fail "no desktop entry"
for line in '[Desktop Entry]' 'Type=Application' 'Name=Tilkana' 'Exec=tilkana' "Icon=$APP" \
            'Categories=Game;LogicGame;'; do
  grep -qxF "$line" "$desktop" || fail "desktop entry lacks $line"
done
desktop-file-validate "$desktop" >"$WORK/desktop.log" 2>&1 || fail "$(cat "$WORK/desktop.log")"

metainfo=$PREFIX/share/metainfo/$APP.metainfo.xml
[ -f "$metainfo" ] || fail "no metainfo"
grep -q "<id>$APP</id>" "$metainfo" || fail "metainfo id"
grep -q "<launchable type=\"desktop-id\">$APP.desktop</launchable>" "$metainfo" ||
  fail "metainfo does not launch the desktop entry"
xmllint --noout "$metainfo" || fail "metainfo is not well-formed XML"
# Pedantic and clean: not even a hint. A store cuts a summary past 35
# characters; every screenshot has its caption; a colour for each scheme.
appstreamcli validate --pedantic --no-net "$metainfo" >"$WORK/appstream.log" 2>&1 ||
  fail "$(cat "$WORK/appstream.log")"
! grep -Eq '^ *[EWIP]: ' "$WORK/appstream.log" || fail "appstream: $(cat "$WORK/appstream.log")"
summary=$(xmllint --xpath 'string(//component/summary[not(@xml:lang)])' "$metainfo")
[ "${#summary}" -le 35 ] || fail "summary of ${#summary} characters: $summary"
shots=$(xmllint --xpath 'count(//screenshot)' "$metainfo")
captions=$(xmllint --xpath 'count(//screenshot/caption)' "$metainfo")
[ "$shots" -ge 3 ] && [ "$shots" = "$captions" ] || fail "$shots screenshots, $captions captions"
for scheme in light dark; do
  grep -q "<color type=\"primary\" scheme_preference=\"$scheme\">#" "$metainfo" ||
    fail "no $scheme branding colour"
done

# The command line works from the prefix, away from the build folder.
version=$(cd / && "$PREFIX/bin/tilkana" --version) || fail "--version failed"
[[ $version == "tilkana "[0-9]* ]] || fail "--version printed '$version'"
help=$(cd / && "$PREFIX/bin/tilkana" --help) || fail "--help failed"
[[ $help == "Usage: tilkana"* ]] || fail "--help printed '$help'"

for page in tilkana tilkana-questions; do
  [ -f "$PREFIX/share/man/man6/$page.6" ] || fail "no manual page $page.6"
done
# The installed question tool finds the installed data.
listing=$(cd / && XDG_DATA_HOME=$WORK/xdg "$PREFIX/bin/tilkana-questions" list) || fail "list failed"
grep -qx "level 3  the game's    $PREFIX/share/tilkana/data/03.rem" <<<"$listing" ||
  fail "the installed tool lists: $listing"

step "starting the installed game"
# The installed game: data from ../share/tilkana/, a fresh HOME.
start_x
mkdir -p "$WORK/home"
GAME_DIR=$PREFIX/bin
start_game HOME="$WORK/home" XDG_DATA_HOME=

# The window carries the 32px icon: the desktop's 32px picture, compared
# where that one is opaque (its corners are cut round, the window's are not).
icon_words=""
for _ in $(seq 50); do  # set once the sound and fonts are up
  icon_words=$(xprop -id "$WID" -notype -f _NET_WM_ICON 32c '=$0+' _NET_WM_ICON |
    sed -n 's/^_NET_WM_ICON=//p')
  [ -n "$icon_words" ] && break
  sleep 0.1
done
[ -n "$icon_words" ] || fail "no window icon"
convert "$PREFIX/share/icons/hicolor/32x32/apps/$APP.png" -depth 8 rgba:"$WORK/icon32.rgba"
mismatch=$(echo "$icon_words" | tr -d ' ' | tr ',' '\n' | awk -v png="$WORK/icon32.rgba" '
  BEGIN {
    cmd = "od -An -v -tu1 " png
    while ((cmd | getline line) > 0) {
      n = split(line, b, " ")
      for (i = 1; i <= n; i++) px[k++] = b[i]
    }
  }
  NR == 1 && $0 != 32 { print "width " $0; exit }
  NR == 2 && $0 != 32 { print "height " $0; exit }
  NR > 2 {
    i = (NR - 3) * 4
    if (px[i + 3] == 255) {
      rgb = $0 % 16777216
      want = px[i] * 65536 + px[i + 1] * 256 + px[i + 2]
      if (rgb != want) bad++
      seen++
    }
  }
  END {
    if (NR != 2 + 1024) print "words " NR
    else if (seen < 900 || bad > 0) print bad " of " seen
  }')
[ -z "$mismatch" ] || fail "window icon differs from the 32px icon: $mismatch"

installed_title() {
  [ "$(region_diff poll 0 0 640 250 "bmp:$(picture title "$PREFIX/share/tilkana")" 0 0)" = 0 ]
}
wait_until 15 installed_title || fail "no title screen from the installed data"

# Up from the first level wraps to the exit item.
press Up
press z
expect_clean_exit 10
# The prefix is writable here, so the save lands beside the data, not in HOME.
[ "$(stat -c %s "$PREFIX/share/tilkana/data.ktn" 2>/dev/null)" = "165" ] ||
  fail "no 165-byte save file in share/tilkana/"
[ ! -e "$WORK/home/.local/share/tilkana/data.ktn" ] ||
  fail "saved to HOME though the data folder is writable"
echo "PASS"
