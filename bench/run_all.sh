#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the benchmarks and the measuring scripts and prints one markdown table
# of every figure against its baseline and target.
# Usage: bench/run_all.sh BUILD_DIR
set -euo pipefail
BUILD_DIR=${1:?usage: $0 BUILD_DIR}
HERE=$(cd "$(dirname "$0")" && pwd)
OUT=$(mktemp -d /tmp/tilkana-bench-out.XXXXXX)
trap 'rm -rf "$OUT"' EXIT

echo "Running tilkana_bench (about a minute)..." >&2
# Five runs of each, and the fastest counts: on a shared machine the others
# mostly measure the neighbours.
"$BUILD_DIR/tilkana_bench" --benchmark_repetitions=5 \
  --benchmark_min_time=0.2 --benchmark_out="$OUT/bench.json" --benchmark_out_format=json \
  >"$OUT/bench.txt" 2>&1 || { cat "$OUT/bench.txt" >&2; exit 1; }

echo "| benchmark | measured | baseline | ratio | target | result |"
echo "|---|---|---|---|---|---|"
python3 - "$OUT/bench.json" <<'PY'
import json, re, sys

SCALE = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
med = {}
skipped = set()
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") == "aggregate":
        continue
    name = re.sub(r"/iterations:\d+", "", b["run_name"])
    if b.get("error_occurred"):
        if name not in skipped:
            print(f"| {name} | skipped: {b.get('error_message', '')} | | | | FAIL |")
        skipped.add(name)
        continue
    b["ns"] = b["real_time"] * SCALE[b["time_unit"]]
    if name not in med or b["ns"] < med[name]["ns"]:
        med[name] = b


def t(ns):
    return f"{ns / 1e6:.2f} ms" if ns >= 1e6 else f"{ns / 1e3:.2f} µs"


def row(label, name, base, limit, upper=True, note=""):
    if name not in med or base not in med:
        print(f"| {label} | missing | | | | FAIL |")
        return
    r = med[name]["ns"] / med[base]["ns"]
    ok = r <= limit if upper else r >= limit
    print(f"| {label} | {t(med[name]['ns'])} | {t(med[base]['ns'])} ({base}) | {r:.2f} | "
          f"{'≤' if upper else '≥'} {limit}{note} | {'pass' if ok else 'FAIL'} |")


FRAME = "FrameCopy/clear"
row("frame copy through the layer", FRAME, "BM_Memcpy", 1.1)
for copy, what in (("present", "Present: back buffer → image"),
                   ("play_base", "play base → back buffer")):
    d = med.get(f"GameCopy/{copy}", {}).get("page_distance", 0)
    row(f"{what}, the game's bitmaps (≡ {d:.0f})", f"GameCopy/{copy}", "BM_Memcpy", 1.1)
for cell, size in (("cursor", "80×32"), ("mark", "60×60")):
    row(f"DrawKeyed {cell} {size}, against SDL's RLE colour-key blit", f"DrawKeyedCell/{cell}",
        f"SdlKeyedCell/{cell}", 1.0)
row("TextOut 45 pt kanji, cached", "BM_TextOutCached45", FRAME, 0.25)
for level in range(4):
    row(f"MainDraw level {level}, a frame where nothing moved", f"BM_MainDraw/level:{level}",
        FRAME, 2.0)
for level in range(4):
    row(f"MainDraw level {level}, two tiles trading cells (each snap)",
        f"BM_MainDrawMoving/level:{level}", FRAME, 2.0)
for level in range(4):
    row(f"answer animation step level {level}: a tile home, MainDraw, the mark",
        f"BM_AnswerStep/level:{level}", FRAME, 2.0)


def report(label, name, base):
    if name in med and base in med:
        r = med[name]["ns"] / med[base]["ns"]
        print(f"| {label} | {t(med[name]['ns'])} | {t(med[base]['ns'])} ({base}) | {r:.2f} | "
              f"report only | - |")
    else:
        print(f"| {label} | missing | | | | FAIL |")


for level in range(4):
    report(f"MainDraw level {level}, the whole screen (the back buffer was drawn elsewhere)",
           f"BM_MainDrawWhole/level:{level}", FRAME)
row("present a changed frame: SdlWindow::Repaint into the window surface (SDL dummy video)",
    "SdlPresent/window", FRAME, 1.5)
report("present a changed frame: back buffer → image, then SdlWindow::Repaint",
       "SdlPresent/game_copy_and_window", FRAME)
frame_ns = med[FRAME]["ns"] if FRAME in med else float("nan")
limit = 33e6 / frame_ns
for kind, label in (("FirstDraw", "first draw of its kanji"), ("Cached", "kanji cached")):
    for level in range(4):
        name = f"BM_ToiCreate{kind}/level:{level}"
        row(f"ToiCreate level {level}, {label}", name, FRAME, round(limit, 1),
            note=" (33 ms)")
W1 = "WindowPresent/scale:1"
row("window present 1×, every pixel changed", W1, FRAME, 1.5)
row("window present 1×, the last pixel of every row changed", "WindowPresentLastPixel", FRAME, 1.5)
row("window present, the same picture again", "WindowPresentSame", FRAME, 0.01)
for n in (2, 3, 4):
    if n == 3:
        row("window present 3×, every pixel changed", f"WindowPresent/scale:{n}", W1, 3)
    elif f"WindowPresent/scale:{n}" in med and W1 in med:
        r = med[f"WindowPresent/scale:{n}"]["ns"] / med[W1]["ns"]
        print(f"| window present {n}×, every pixel changed | {t(med[f'WindowPresent/scale:{n}']['ns'])} | "
              f"{t(med[W1]['ns'])} ({W1}) | {r:.2f} | breakdown | - |")
for rows in (32, 360):
    row(f"window present 3×, {rows} rows × 96 px changed", f"WindowPresentBand/scale:3/rows:{rows}",
        f"WindowPresentBand/scale:1/rows:{rows}", 3)
# No present of a wholly changed frame at 3× can cost less than writing its
# 11 MB once: that floor, against the 1× present, shows what ≤ 3 would ask.
report("filling the 1920×1440 surface once (memset), the floor under any 3× present",
       "FillSurface3x", W1)
row("window present 3×, every pixel changed, against that floor", "WindowPresent/scale:3",
    "FillSurface3x", 2)
row("full screen 1280×800 filled smoothly (Presenter::Draw, 1066×800), every pixel changed, "
    "against SDL_SoftStretchLinear of the same frame", "ScreenPresent/smooth_1280x800",
    "SdlLinearStretch", 2)
R1 = "WindowPresentRound/scale:1/manual_time"
if R1 in med:
    frames = med[R1].get("frames", 0)
    row(f"every present of a played level-0 round at 3× ({frames:.0f} frames, logo to clear)",
        "WindowPresentRound/scale:3/manual_time", R1, 3)
r = med.get("BM_RoundLevel3")
if r:
    ok = r["speedup"] >= 200
    print(f"| level-3 round on the fake clock ({r['virtual_ms'] / 1000:.1f} s virtual) | "
          f"{r['wall_ms']:.0f} ms wall | real time | {r['speedup']:.0f}× faster | ≥ 200× | "
          f"{'pass' if ok else 'FAIL'} |")
# The kanji dictionary is read at the first review, inside one frame.
K, KR = "BM_KanjiTableLoad", "BM_KanjiTableRead"
if K in med and KR in med:
    what = f"{med[K].get('kanji', 0):.0f} kanji, {med[KR].get('bytes', 0) / 1024:.0f} KiB"
    report(f"kanji table: read and checked whole ({what}), against reading its bytes", K, KR)
    ok = med[K]["ns"] <= 3.3e6
    print(f"| kanji table: read and checked whole, within a tenth of a frame | {t(med[K]['ns'])} | "
          f"33 ms frame | {med[K]['ns'] / 33e6:.3f} | ≤ 0.1 | {'pass' if ok else 'FAIL'} |")
else:
    print("| kanji table: read and checked whole | missing | | | | FAIL |")
report("kanji table: one lookup (日, 生, 鬱 and a kanji it lacks, in turn)", "BM_KanjiLookup", FRAME)
# A level-3 round's set-up reads four files; from banks it also draws.
for arg, what in ((0, "the build's data files"), (1, "four synthetic 2,000-line banks")):
    name, base = f"BM_GameInitLevel3/banks:{arg}", f"BM_QuestionFilesRead/banks:{arg}"
    lines = med.get(name, {}).get("lines", 0)
    report(f"GameInit level 3, {what} ({lines:.0f} lines), music off, against reading and "
           f"unscrambling the same files alone", name, base)
G = "BM_GameInitLevel3/banks:1"
if G in med:
    ok = med[G]["ns"] <= 33e6
    print(f"| GameInit level 3, four 2,000-line banks, within one frame | {t(med[G]['ns'])} | "
          f"33 ms frame | {med[G]['ns'] / 33e6:.3f} | ≤ 1 | {'pass' if ok else 'FAIL'} |")
else:
    print("| GameInit level 3, four 2,000-line banks | missing | | | | FAIL |")
report("a 2,000-line bank in memory: its unscrambled bytes split into lines", "BM_BankSplit", FRAME)
report("a 2,000-line bank in memory: the draw of a round's 25 lines, a new player",
       "BM_BankDraw/seasoned:0", FRAME)
report("the same draw, a player with every kanji of the bank in the history",
       "BM_BankDraw/seasoned:1", FRAME)
# The review after a round: its first frame reads the table and draws every
# glyph for the first time; both against the title's frame, within one frame.
T = "BM_TitleFrame"
if T in med:
    title_limit = round(33e6 / med[T]["ns"], 1)
    row("review: first frame (kanji table read, glyphs cold, 25 questions) against the title's frame",
        "BM_ReviewFirstFrame", T, title_limit, note=" (33 ms)")
    row("review: a frame after an arrow, against the title's frame", "BM_ReviewCursorFrame", T,
        title_limit, note=" (33 ms)")
else:
    print("| review: first frame | missing | | | | FAIL |")
# The study screen's map of the secondary-school level, every kanji of the
# levels scheduled: within one frame, against one frame copy.
n = med.get("BM_StudyMapFirstFrame", {}).get("scheduled", 0)
row(f"study map level 3, first frame ({n:,.0f} kanji scheduled: table and banks read, view "
    "made, glyphs cold)", "BM_StudyMapFirstFrame", FRAME, round(limit, 1), note=" (33 ms)")
row("study map level 3, a frame after an arrow", "BM_StudyMapCursorFrame", FRAME, round(limit, 1),
    note=" (33 ms)")
PY

echo "Measuring idle and play CPU, memory and start-up under Xvfb (about 8 minutes)..." >&2
"$HERE/idle_cpu.sh" "$BUILD_DIR"
"$HERE/memory.sh" "$BUILD_DIR"
"$HERE/memory_review.sh" "$BUILD_DIR"
"$HERE/memory_practice.sh" "$BUILD_DIR"
small=/usr/share/sounds/sf2/TimGM6mb.sf2
default=$(readlink -f /usr/share/sounds/sf3/default-GM.sf3 2>/dev/null || true)
if [ -f "$small" ] && [ "$default" != "$small" ]; then "$HERE/memory.sh" "$BUILD_DIR" "$small"; fi
"$HERE/play_cpu.sh" "$BUILD_DIR"
"$HERE/startup.sh" "$BUILD_DIR"
"$HERE/scale_cpu.sh" "$BUILD_DIR"
