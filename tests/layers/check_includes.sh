#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when an #include runs up a layer, or when anything but the SDL face
# includes the system's media headers. Usage: check_includes.sh SOURCE_DIR
set -uo pipefail
root=${1:?usage: check_includes.sh SOURCE_DIR}

# Every folder of src/ and tools/, bottom up, with the folders it may include
# besides its own. A folder may name only folders listed above it, so the
# table itself is the layer order. A new folder needs a line here.
read -r -d '' LAYERS <<'TABLE'
util
schedule
platform          util
platform/sdl      platform
platform/fake     platform/sdl platform
platform/win      platform
base              schedule util platform
questions         base util platform
gfx               base platform
display           platform
dictionary        base util platform
round             questions gfx base schedule platform
ranking           base platform
review            dictionary base schedule platform
study             questions review dictionary base schedule platform
progress          base schedule util platform
game              display round study ranking review progress questions dictionary gfx base schedule util platform
app               game display gfx base platform
tools/bmp
tools/assets      tools/bmp base
tools/questions   questions base util platform
tools/dictionary  dictionary base util platform
tools/questions_bank
TABLE

# The program's entry is the one place that names the face it runs on.
declare -A EXTRA=([app/main.cpp]="platform/sdl")

declare -A MAY
failures=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}

while read -r folder uses; do
  [ -n "$folder" ] || continue
  for u in $uses; do
    [ -n "${MAY[$u]+set}" ] || fail "layer table: $folder names $u, which is not below it"
  done
  MAY[$folder]="$folder $uses"
done <<<"$LAYERS"

# Sets `to` to the folder a quoted include names: beside the file, else
# under src/ or tools/; empty when there is no such file.
target_folder() {
  local dir=$1 name=$2
  to=
  if [ -f "$root/$dir/$name" ]; then
    to=$dir
  elif [ -f "$root/src/$name" ]; then
    to=src/$name
    to=${to%/*}
  elif [ -f "$root/tools/$name" ]; then
    to=tools/$name
    to=${to%/*}
  fi
}

mapfile -t files < <(find "$root/src" "$root/tools" -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
for file in "${files[@]}"; do
  folder=${file#"$root"/}
  folder=${folder%/*}
  folder=${folder#src/}
  [ -n "${MAY[$folder]+set}" ] ||
    fail "${file#"$root"/}: the folder $folder has no layer (tests/layers/check_includes.sh)"
done

while IFS= read -r hit; do
  file=${hit%%:*}
  line=${hit#*:}
  rel=${file#"$root"/}
  dir=${rel%/*}
  folder=${dir#src/}
  [ -n "${MAY[$folder]+set}" ] || continue
  allowed=" ${MAY[$folder]} ${EXTRA[${rel#src/}]-} "
  if [[ $line =~ include[[:space:]]*\"([^\"]+)\" ]]; then
    name=${BASH_REMATCH[1]}
    target_folder "$dir" "$name"
    if [ -z "$to" ]; then
      fail "$rel: includes \"$name\", which is no file of the project"
      continue
    fi
    to=${to#src/}
    [[ $allowed == *" $to "* ]] || fail "$rel: $folder may not include $to (\"$name\")"
  elif [[ $line =~ include[[:space:]]*\<(SDL[^>]*|fontconfig/[^>]*|fluidsynth[^>]*|alsa/[^>]*|X11/[^>]*)\> ]]; then
    [ "$folder" = platform/sdl ] || [[ $folder == tools/* ]] ||
      fail "$rel: only platform/sdl includes <${BASH_REMATCH[1]}>"
  fi
done < <(grep -HE '^[[:space:]]*#[[:space:]]*include' "${files[@]}")

if [ "$failures" -ne 0 ]; then
  echo "$failures include(s) against the layers"
  exit 1
fi
echo "every include runs down a layer"
