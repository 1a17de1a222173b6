#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README's test command on a fresh Debian 12, where nothing the host has
# installed can hide a missing step: a bookworm root made with debootstrap
# (minbase, plus git), the repository's committed state cloned into it,
# `./build.sh test`, `./build.sh windows-test` and `./build.sh deb` run there
# as root, then the package
# installed and played in a second fresh root. Needs root.
#   KEEP_ROOT=1          keep the root of a failed phase
#   TILKANA_CI_CACHE     the pristine root's tarball (default /var/cache/tilkana-ci)
#   TILKANA_CI_WORK      where roots are unpacked (default /var/tmp)
#   TILKANA_CI_MAX_DAYS  age at which the pristine root is made anew (default 7)
set -euo pipefail

SUITE=bookworm
CACHE=${TILKANA_CI_CACHE:-/var/cache/tilkana-ci}
TARBALL=$CACHE/$SUITE-minbase-git.tar
MAX_DAYS=${TILKANA_CI_MAX_DAYS:-7}
REPO=$(cd "$(dirname "$0")/.." && pwd)

[ "$(id -u)" -eq 0 ] || { echo "fresh-test makes Debian roots with debootstrap and chroot: run it as root" >&2; exit 1; }

# Every mount made below lives in a private namespace of this run and goes
# with it, whatever way it ends.
if [ -z "${TILKANA_CI_UNSHARED:-}" ]; then
  exec env TILKANA_CI_UNSHARED=1 unshare --mount --propagation private "$0" "$@"
fi

START=$SECONDS
WORK=$(mktemp -d "${TILKANA_CI_WORK:-/var/tmp}/tilkana-fresh.XXXXXX")
ROOTS=()
KEPT=""
FAILED=0
PHASES=()
PHASE_PID=""

# "URI<TAB>SUITE<TAB>COMPONENTS<TAB>SIGNED-BY" for each binary source of this
# machine's apt configuration, both file formats.
host_sources() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk '
      /^[ \t]*deb[ \t]/ {
        sub(/#.*/, ""); signed = ""
        if (match($0, /\[[^]]*\]/)) {
          opts = substr($0, RSTART + 1, RLENGTH - 2)
          n = split(opts, o, /[ \t]+/)
          for (i = 1; i <= n; i++) if (o[i] ~ /^signed-by=/) signed = substr(o[i], 11)
          $0 = substr($0, 1, RSTART - 1) substr($0, RSTART + RLENGTH)
        }
        comps = $4
        for (i = 5; i <= NF; i++) comps = comps " " $i
        print $2 "\t" $3 "\t" comps "\t" signed
      }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk '
      function flush(   nu, ns, u, s, i, j) {
        if ((" " v["types"] " ") ~ / deb / && tolower(v["enabled"]) != "no") {
          nu = split(v["uris"], u, /[ \t]+/)
          ns = split(v["suites"], s, /[ \t]+/)
          for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++)
            if (u[i] != "" && s[j] != "") print u[i] "\t" s[j] "\t" v["components"] "\t" v["signed-by"]
        }
        delete v; key = ""
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      /^[^ \t][^:]*:/ {
        key = tolower(substr($0, 1, index($0, ":") - 1))
        val = substr($0, index($0, ":") + 1)
        gsub(/^[ \t]+|[ \t]+$/, "", val)
        v[key] = val
        next
      }
      # An inline key block continues Signed-By: such a source keeps only
      # the keyring the root has.
      { if (key == "signed-by") v[key] = "inline" }
      END { flush() }' "$f"
  done
}

# The host's Debian sources for this suite and its updates and security
# suites, over http(s).
suite_sources() {
  host_sources | awk -F'\t' -v s="$SUITE" '$1 ~ /^https?:\/\// && ($2 == s || index($2, s "-") == 1)'
}

mirror() {
  local m
  m=$(suite_sources | awk -F'\t' -v s="$SUITE" '$2 == s { print $1; exit }')
  [ -n "$m" ] || { echo "no $SUITE source in this machine's apt configuration" >&2; return 1; }
  echo "$m"
}

# What a fresh machine has besides its packages: a name that resolves, the
# host's name servers, the host's Debian sources.
configure_root() {
  local r=$1 uri suite comps signed
  cp -L /etc/resolv.conf "$r/etc/resolv.conf"
  printf '127.0.0.1\tlocalhost\n127.0.1.1\t%s\n::1\tlocalhost ip6-localhost ip6-loopback\n' \
    "$(hostname)" >"$r/etc/hosts"
  rm -f "$r/etc/apt/sources.list"
  : >"$r/etc/apt/sources.list.d/debian.sources"
  while IFS=$'\t' read -r uri suite comps signed; do
    {
      printf 'Types: deb\nURIs: %s\nSuites: %s\nComponents: %s\n' "$uri" "$suite" "$comps"
      [[ $signed == /* && -f $r$signed ]] && printf 'Signed-By: %s\n' "$signed"
      echo
    } >>"$r/etc/apt/sources.list.d/debian.sources"
  done < <(suite_sources)
}

mount_root() {
  local r=$1
  mount -t proc proc "$r/proc"
  mount --rbind /sys "$r/sys"
  mount --bind /dev "$r/dev"
  mount --bind /dev/pts "$r/dev/pts"
  mount -t tmpfs -o mode=1777,nosuid,nodev shm "$r/dev/shm"
}

mounts_under() {
  findmnt -rn -o TARGET | awk -v r="$1" 'index($0, r "/") == 1' | sort -r
}

# Ends what still runs inside the root (an X server a failed test left), then
# takes its mounts down.
umount_root() {
  local r=$1 p m
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$r" ] && kill -9 "${p#/proc/}" 2>/dev/null
  done
  for m in $(mounts_under "$r"); do
    umount "$m" 2>/dev/null || umount -l "$m"
  done
}

remove_root() {
  local r=$1
  umount_root "$r"
  if [ -n "$(mounts_under "$r")" ]; then
    echo "still mounted under $r: left in place" >&2
    return 1
  fi
  rm -rf --one-file-system "$r"
}

stop_phase() {
  [ -n "$PHASE_PID" ] || return 0
  kill -TERM -- -"$PHASE_PID" 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 -- -"$PHASE_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL -- -"$PHASE_PID" 2>/dev/null || true
  wait "$PHASE_PID" 2>/dev/null || true
  PHASE_PID=""
}

on_exit() {
  local status=$? r
  trap - EXIT INT TERM
  stop_phase
  for r in "${ROOTS[@]}"; do
    if [ "$r" = "$KEPT" ]; then umount_root "$r"; else remove_root "$r" || true; fi
  done
  [ -n "$KEPT" ] || rm -rf --one-file-system "$WORK"
  exit "$status"
}
trap on_exit EXIT
trap 'echo "interrupted" >&2; exit 130' INT
trap 'echo "terminated" >&2; exit 143' TERM

in_root() {
  local r=$1
  shift
  chroot "$r" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash \
    TERM="${TERM:-dumb}" PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@" </dev/null
}

# The pristine root: debootstrap's minbase and git, nothing else. Made anew
# when missing or older than MAX_DAYS; one run at a time makes it.
pristine() {
  mkdir -p "$CACHE"
  exec 9>"$CACHE/lock"
  flock 9
  if [ -f "$TARBALL" ] && [ -z "$(find "$TARBALL" -mtime +"$MAX_DAYS")" ]; then
    exec 9>&-
    return 0
  fi
  local m r=$WORK/pristine
  m=$(mirror)
  echo "== making the pristine $SUITE root (debootstrap --variant=minbase, then git)"
  debootstrap --variant=minbase "$SUITE" "$r" "$m"
  configure_root "$r"
  mount_root "$r"
  in_root "$r" apt-get update -q
  in_root "$r" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends git
  in_root "$r" apt-get clean
  umount_root "$r"
  # No package lists: a fresh machine fetches them first.
  rm -rf "$r"/var/lib/apt/lists/*
  tar -C "$r" --numeric-owner -cpf "$TARBALL.part" .
  mv "$TARBALL.part" "$TARBALL"
  remove_root "$r"
  exec 9>&-
}

# A fresh copy of the pristine root with the repository's committed state in
# /root/tilkana.
unpack() {
  local r=$1
  mkdir -p "$r"
  tar -C "$r" --numeric-owner -xpf "$TARBALL"
  configure_root "$r"
  git clone -q --no-hardlinks --no-checkout "$REPO" "$r/root/tilkana"
  git -C "$r/root/tilkana" fetch -q "$REPO" HEAD
  git -C "$r/root/tilkana" checkout -q --detach FETCH_HEAD
  mount_root "$r"
}

# Runs phase NAME in ROOT: the rest of the line, timed, in a subshell that
# stops at the first failing step; a failure is recorded and the root kept
# when KEEP_ROOT=1. Run in the background and waited for, so that a signal
# is handled at once rather than when the phase is over (apt and dpkg shrug
# off SIGINT).
phase() {
  local name=$1 r=$2
  shift 2
  local t0=$SECONDS status
  echo
  echo "==== $name"
  # In a process group of its own, for stop_phase to end as a whole.
  set +e -m
  (set -e; "$@") </dev/null &
  PHASE_PID=$!
  set +m
  wait "$PHASE_PID"
  status=$?
  PHASE_PID=""
  set -e
  local took=$((SECONDS - t0))
  if [ "$status" = 0 ]; then
    PHASES+=("$(printf '%-36s %4d:%02d  ok' "$name" $((took / 60)) $((took % 60)))")
  else
    FAILED=1
    PHASES+=("$(printf '%-36s %4d:%02d  FAILED (%d)' "$name" $((took / 60)) $((took % 60)) "$status")")
    if [ "${KEEP_ROOT:-0}" = 1 ] && [ -z "$KEPT" ] && [ -n "$r" ]; then KEPT=$r; fi
  fi
  return "$status"
}

build_test() { in_root "$1" bash -c 'cd /root/tilkana && ./build.sh test'; }
build_windows() { in_root "$1" bash -c 'cd /root/tilkana && ./build.sh windows-test'; }
build_deb() { in_root "$1" bash -c 'cd /root/tilkana && ./build.sh deb'; }

install_test() {
  local r=$1 deb=$2
  unpack "$r"
  cp "$deb" "$r/root/"
  in_root "$r" bash -c 'cd /root/tilkana && tests/package/installed.sh "/root/$1"' _ "$(basename "$deb")"
}

summary() {
  local p
  echo
  echo "==== fresh-test: elapsed per phase"
  for p in "${PHASES[@]}"; do echo "  $p"; done
  local all=$((SECONDS - START))
  printf '  %-36s %4d:%02d\n' total $((all / 60)) $((all % 60))
  if [ -n "$KEPT" ]; then echo "root of the failed phase kept: $KEPT (chroot $KEPT bash)"; fi
  # The phases as a closing count, the way test runners end.
  local passed=0 failed=0
  for p in "${PHASES[@]}"; do
    if [[ $p == *FAILED* ]]; then failed=$((failed + 1)); else passed=$((passed + 1)); fi
  done
  echo "fresh-test: $passed passed, $failed failed"
}

if [ -n "$(git -C "$REPO" status --porcelain --untracked-files=no)" ]; then
  echo "note: uncommitted changes are not part of this run; it tests HEAD" >&2
fi

BUILD_ROOT=$WORK/build
INSTALL_ROOT=$WORK/install
ROOTS=("$WORK/pristine" "$BUILD_ROOT" "$INSTALL_ROOT")
phase "pristine root" "" pristine || { summary; exit 1; }
phase "unpack, clone HEAD" "$BUILD_ROOT" unpack "$BUILD_ROOT" || { summary; exit 1; }
phase "./build.sh test" "$BUILD_ROOT" build_test "$BUILD_ROOT" || true
# After the Linux build, whose tools make the Windows game's data and whose
# game its frames are compared with.
phase "./build.sh windows-test" "$BUILD_ROOT" build_windows "$BUILD_ROOT" || true
if phase "./build.sh deb" "$BUILD_ROOT" build_deb "$BUILD_ROOT"; then
  debs=("$BUILD_ROOT"/root/tilkana/dist/tilkana_*.deb)
  if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "dist/ holds no single tilkana_*.deb: ${debs[*]}" >&2
    PHASES+=("$(printf '%-36s %7s  FAILED' "one package in dist/" "")")
    FAILED=1
  else
    cp "${debs[0]}" "$WORK/"
    deb=$WORK/$(basename "${debs[0]}")
    # The build root has done its part; its disk space is better free.
    if [ "$KEPT" != "$BUILD_ROOT" ]; then remove_root "$BUILD_ROOT"; else umount_root "$BUILD_ROOT"; fi
    phase "install and play the package" "$INSTALL_ROOT" install_test "$INSTALL_ROOT" "$deb" || true
  fi
fi
summary
exit "$FAILED"
