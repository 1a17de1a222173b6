#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a library of the project needs a symbol that only a library it
# does not link (directly or through those it links) defines: the graph of
# target_link_libraries, which the README's picture draws, is then not the
# code's. Reads the archives as the linker does, not the includes.
#   check_links.sh LIBRARIES_FILE
# Each line of LIBRARIES_FILE: a library's name, its archive, the project's
# libraries it links directly.
set -euo pipefail
list=${1:?usage: check_links.sh LIBRARIES_FILE}
work=$(mktemp -d /tmp/tilkana-links.XXXXXX)
trap 'rm -rf "$work"' EXIT

declare -A ARCHIVE DEPS
names=()
while read -r name archive deps; do
  [ -n "$name" ] || continue
  names+=("$name")
  ARCHIVE[$name]=$archive
  DEPS[$name]=$deps
  [ -f "$archive" ] || { echo "$name: no archive at $archive (build first)"; exit 1; }
  nm --defined-only --format=posix "$archive" 2>/dev/null |
    awk 'NF >= 2 && $2 != "U" && $1 !~ /:$/ {print $1}' | sort -u >"$work/$name.def"
  nm --undefined-only --format=posix "$archive" 2>/dev/null |
    awk 'NF >= 2 && $1 !~ /:$/ {print $1}' | sort -u |
    comm -23 - "$work/$name.def" >"$work/$name.undef"
done <"$list"

# Who defines what, over every library.
for name in "${names[@]}"; do
  sed "s/\$/ $name/" "$work/$name.def"
done | sort -k1,1 >"$work/all.def"

# The libraries a library reaches through its links.
below() {
  local -A seen=()
  local todo=(${DEPS[$1]}) d
  while [ ${#todo[@]} -gt 0 ]; do
    d=${todo[0]}
    todo=("${todo[@]:1}")
    [ -n "${seen[$d]+set}" ] && continue
    seen[$d]=1
    todo+=(${DEPS[$d]-})
  done
  echo "${!seen[@]}"
}

failures=0
for name in "${names[@]}"; do
  reach=" $name $(below "$name") "
  # Each symbol it needs that some project library defines: one of those
  # must be in reach, else the link needs a library above or beside it.
  while read -r symbol owners; do
    ok=0
    for o in $owners; do
      [[ $reach == *" $o "* ]] && ok=1
    done
    if [ $ok -eq 0 ]; then
      echo "$name needs $(c++filt "$symbol") from $owners, which it does not link"
      failures=$((failures + 1))
    fi
  done < <(join "$work/$name.undef" "$work/all.def" |
             awk '{a[$1] = a[$1] " " $2} END {for (s in a) print s a[s]}' | sort)
done

if [ "$failures" -ne 0 ]; then
  echo "$failures symbol(s) resolved only above or beside the library that needs them"
  exit 1
fi
echo "every library's symbols resolve in itself or below it (${#names[@]} libraries)"
