# SPDX-License-Identifier: MIT
# The installer, silent under Wine: the game in Program Files, the same
# files as the zip, a Start-menu entry, an entry in Apps and Features; the
# installed game starts; then the uninstaller, silent too, leaves the
# prefix as it found it: no file, no folder, no registry key.
source "$(dirname "$0")/lib.sh"
SETUP=$(realpath "${3:?usage: $0 ZIP LINUX_GAME SETUP}")

C=$WINEPREFIX/drive_c
KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tilkana'
# Every file and folder of drive C:, but the temporary folders the
# installer itself unpacks into and Wine's own changing state.
snapshot() {
  (cd "$C" && find . | grep -v -E '^\./(users/[^/]+/(Temp|AppData/Local/Temp)|windows/(temp|Installer|logs))(/|$)' |
    LC_ALL=C sort) >"$WORK/$1.files"
}
wine_quiet() { (cd / && "$WINE" "$@") >>"$WORK/wine.log" 2>&1; }
registered() { wine_quiet reg query "$KEY"; }

start_x
# Wine settles its prefix the first time a program runs.
wine_quiet cmd /c exit || true
"${WINESERVER:-wineserver}" -w 2>/dev/null || true
snapshot before
registered && fail "an uninstall entry before the install"

wine_quiet "$(win_path "$SETUP")" /S || fail "the installer failed: $(tail -n 5 "$WORK/wine.log")"
"${WINESERVER:-wineserver}" -w 2>/dev/null || true
DIR="$C/Program Files/Tilkana"
[ -x "$DIR/tilkana.exe" ] || fail "no tilkana.exe in Program Files"
[ -f "$DIR/uninstall.exe" ] || fail "no uninstaller"
# The same game folder as the zip's.
install_copy
(cd "$GAME_DIR" && find . -type f | LC_ALL=C sort) >"$WORK/zip.files"
(cd "$DIR" && find . -type f ! -name uninstall.exe | LC_ALL=C sort) >"$WORK/installed.files"
diff "$WORK/zip.files" "$WORK/installed.files" >"$WORK/files.diff" || fail "installed files differ: $(head "$WORK/files.diff")"
while read -r f; do
  cmp -s "$GAME_DIR/$f" "$DIR/$f" || fail "$f differs from the zip's"
done <"$WORK/zip.files"
[ -f "$C/ProgramData/Microsoft/Windows/Start Menu/Programs/Tilkana.lnk" ] || fail "no Start-menu entry"
registered || fail "no uninstall entry"
step "installed"

# The installed game starts and shows its title.
GAME_DIR=$DIR
start_game
wait_title 30
kill "$GAME_PID" 2>/dev/null && wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""
rm -f "$DIR/data.ktn" "$DIR/progress.txt"
"${WINESERVER:-wineserver}" -w 2>/dev/null || true

# The uninstaller copies itself away and runs from there: wait for Wine to
# have nothing left running.
wine_quiet "$(win_path "$DIR/uninstall.exe")" /S || fail "the uninstaller failed"
"${WINESERVER:-wineserver}" -w 2>/dev/null || true
for _ in $(seq 100); do [ -e "$DIR" ] || break; sleep 0.1; done
[ ! -e "$DIR" ] || fail "Program Files\\Tilkana is still there: $(find "$DIR" | head)"
registered && fail "the uninstall entry is still there"
snapshot after
diff "$WORK/before.files" "$WORK/after.files" >"$WORK/left.diff" || fail "left behind: $(head "$WORK/left.diff")"
step "uninstalled, nothing left"
echo "PASS"
