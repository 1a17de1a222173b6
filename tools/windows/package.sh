#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows release from a built windows preset: the game folder as a
# player unzips it, zipped, and an NSIS installer of the same folder.
#   tools/windows/package.sh BUILD_DIR DIST_DIR
# Writes DIST_DIR/tilkana-VERSION-win64.zip and DIST_DIR/tilkana-VERSION-setup.exe.
set -euo pipefail
REPO=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:?usage: package.sh BUILD_DIR DIST_DIR}" && pwd)
mkdir -p "${2:?usage: package.sh BUILD_DIR DIST_DIR}"
DIST=$(cd "$2" && pwd)
VERSION=$(sed -nE 's/^project\(tilkana VERSION ([0-9.]+).*/\1/p' "$REPO/CMakeLists.txt")
NAME=tilkana-$VERSION-win64
STAGE=$DIST/.stage
FOLDER=$STAGE/$NAME

rm -rf "$STAGE"
mkdir -p "$FOLDER/fonts"
cp "$BUILD/tilkana.exe" "$BUILD/tilkana-questions.exe" "$FOLDER/"
x86_64-w64-mingw32-strip "$FOLDER/tilkana.exe" "$FOLDER/tilkana-questions.exe"
cp -r "$BUILD/lc" "$BUILD/snd" "$BUILD/mus" "$BUILD/data" "$BUILD/locale" "$FOLDER/"
cp "$BUILD"/fonts/*.ttf "$FOLDER/fonts/"

# Text for Notepad: CR LF line ends.
crlf() { sed 's/\r$//; s/$/\r/' "$1" >"$2"; }
crlf "$REPO/LICENSE" "$FOLDER/LICENSE.txt"
# The game's and KANJIDIC2's terms, as the Debian package states them.
crlf "$REPO/debian/copyright" "$FOLDER/COPYRIGHT.txt"
crlf /usr/share/doc/fonts-ipafont-gothic/copyright "$FOLDER/fonts/IPAfont-LICENSE.txt"
crlf /usr/share/doc/fonts-dejavu-core/copyright "$FOLDER/fonts/DejaVu-LICENSE.txt"
crlf /usr/share/doc/kanjidic-xml/copyright "$FOLDER/data/KANJIDIC2-LICENSE.txt"
crlf "$REPO/packaging/windows/README.txt" "$FOLDER/README.txt"

cp "$BUILD/packaging/windows/tilkana.ico" "$STAGE/tilkana.ico"

# The installer's licence page: every licence above, one after another.
{
  for f in LICENSE.txt COPYRIGHT.txt fonts/IPAfont-LICENSE.txt fonts/DejaVu-LICENSE.txt \
    data/KANJIDIC2-LICENSE.txt; do
    printf '==== %s ====\r\n\r\n' "$f"
    cat "$FOLDER/$f"
    printf '\r\n'
  done
} >"$STAGE/licences.txt"

rm -f "$DIST/$NAME.zip"
# Fixed times and order, so that the same build zips to the same bytes.
find "$FOLDER" -exec touch -h -d @0 {} +
(cd "$STAGE" && find "$NAME" | LC_ALL=C sort | TZ=UTC zip -q -X -D -@ "$DIST/$NAME.zip")

# The uninstaller removes exactly what was installed: the list of files.
(cd "$FOLDER" && find . -type f | LC_ALL=C sort | sed 's|^\./||; s|/|\\|g; s|^|  Delete "$INSTDIR\\|; s|$|"|') \
  >"$STAGE/uninstall_files.nsh"
(cd "$FOLDER" && find . -mindepth 1 -type d | LC_ALL=C sort -r | sed 's|^\./||; s|/|\\|g; s|^|  RMDir "$INSTDIR\\|; s|$|"|') \
  >"$STAGE/uninstall_dirs.nsh"
makensis -V2 -WX -INPUTCHARSET UTF8 -DVERSION="$VERSION" -DSOURCE="$FOLDER" -DSTAGE="$STAGE" \
  -DOUTFILE="$DIST/tilkana-$VERSION-setup.exe" "$REPO/packaging/windows/tilkana.nsi"
rm -rf "$STAGE"
ls -l "$DIST/$NAME.zip" "$DIST/tilkana-$VERSION-setup.exe"
