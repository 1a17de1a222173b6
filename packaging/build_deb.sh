#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from a copy of the tree into the folder $1
# (dist/ by default) and fails on any error or warning of lintian.
set -euo pipefail
cd "$(dirname "$0")/.."

OUT=$(realpath -m "${1:-dist}")
VERSION=$(dpkg-parsechangelog -S Version)
ARCH=$(dpkg --print-architecture)
STAGE=$OUT/stage
SRC=$STAGE/tilkana-$VERSION

# dpkg-buildpackage writes its results beside the source folder and its
# build beside debian/: a copy keeps both the tree and its parent clean.
rm -rf "$STAGE"
mkdir -p "$SRC"
tar --exclude=./.git --exclude=./build --exclude=./dist --exclude='./obj-*' \
  --exclude=./debian/tilkana --exclude=./debian/.debhelper -cf - . | tar -xf - -C "$SRC"

jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
# The package's build runs no tests: it needs none of their packages.
(cd "$SRC" && DEB_BUILD_OPTIONS="parallel=$jobs nocheck ${DEB_BUILD_OPTIONS:-}" \
  dpkg-buildpackage -us -uc -b -Pnocheck)

rm -f "$OUT"/tilkana*.deb "$OUT"/tilkana_*.changes "$OUT"/tilkana_*.buildinfo
mv "$STAGE"/tilkana*_"$VERSION"_* "$OUT"/
rm -rf "$STAGE"

echo "== lintian =="
lintian --fail-on error,warning --info "$OUT/tilkana_${VERSION}_$ARCH.changes"
echo "built $OUT/tilkana_${VERSION}_$ARCH.deb"
