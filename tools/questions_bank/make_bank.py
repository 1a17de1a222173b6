#!/usr/bin/env python3
"""Writes content/questions/level0.txt … level3.txt: for every school kanji a
line of four that look alike, each candidate within the file's grades.

Run by hand after a build (python3 tools/questions_bank/make_bank.py
[LEVEL…]); the lines it writes are the sources the build encodes. The pairs'
verdicts come from the build's tilkana-lookalikes, the one look-alike measure
the banks' test also judges by. Needs kanjidic-xml and python3-kanjidraw."""
import itertools
import os
import subprocess
import sys
from collections import defaultdict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import data  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, '..', '..')
OUT = os.path.join(ROOT, 'content', 'questions')
TOOL = os.environ.get('TILKANA_LOOKALIKES', os.path.join(ROOT, 'build', 'default', 'tilkana-lookalikes'))
# At most this many lines of a file share three of their four kanji.
NEAR_REPEATS = 10
# Extra lines of close look-alikes are added until this share of a file's
# pairs are look-alikes (or none is left).
TARGET_SHARE = 0.6
# … and until this share of lines give every kanji a look-alike in them.
TARGET_HELD = 0.85
# No kanji in more lines of a file than this: the few look-alikes of the
# lower grades are asked more often.
MOST_LINES = {0: 8, 1: 6, 2: 5, 3: 5}

K = {}
PAIRS = {}  # frozenset({a, b}) -> (verdict, score)


def load():
    K.update(data.load_kanjidic2())
    data.load_strokes(K)
    for k in [k for k in K if not K[k].lines]:
        del K[k]
    out = subprocess.run([TOOL, data.KANJIDRAW], input=' '.join(f'{k}{K[k].radical}' for k in sorted(K)).encode(),
                         capture_output=True, check=True).stdout.decode()
    for row in out.splitlines():
        a, b, verdict, score = row.split()
        PAIRS[frozenset((a, b))] = (verdict, float(score))


def verdict(a, b):
    return PAIRS.get(frozenset((a, b)), ('-', 0.0))


def alike(a, b):
    return verdict(a, b)[0] == 'alike'


def line_value(four):
    """(kanji with a look-alike in the line, alike pairs, strip-only pairs, score)."""
    pairs = [verdict(a, b) for a, b in itertools.combinations(four, 2)]
    held = sum(any(alike(k, o) for o in four if o != k) for k in four)
    return held, sum(v == 'alike' for v, _ in pairs), sum(v == 'strip' for v, _ in pairs), \
        sum(s for _, s in pairs)


def read_families():
    """families.txt: one family a line, two to four kanji."""
    out = []
    for raw in open(os.path.join(HERE, 'families.txt'), encoding='utf-8'):
        raw = raw.split('#', 1)[0].strip()
        if raw:
            out.append(raw)
    return out


def read_hand():
    """mends.txt: 'LEVEL LINE' adds a line of four as it stands; 'drop K'
    keeps K out of every line."""
    lines, drops = [], set()
    for name in ('mends.txt',):
        for raw in open(os.path.join(HERE, name), encoding='utf-8'):
            raw = raw.split('#', 1)[0].strip()
            if not raw:
                continue
            fields = raw.split()
            if fields[0] == 'drop':
                drops.update(fields[1])
            elif len(fields) == 2:
                lines.append((int(fields[0]), fields[1]))
            else:
                lines.append((None, fields[0]))
    return lines, drops


def level_of(line):
    top = max(K[k].grade for k in line)
    return next(lv for lv, g in data.LEVEL_GRADES.items() if top <= max(g))


def make_level(level, hand, drops, families):
    grades = data.LEVEL_GRADES[level]
    limit = max(grades)
    targets = sorted(k for k in K if K[k].grade in grades and k not in drops)
    pool = {k for k in K if K[k].grade <= limit and k not in drops}
    neigh = defaultdict(list)
    for key, (v, s) in PAIRS.items():
        a, b = tuple(key)
        if a in pool and b in pool:
            rank = s + (1.0 if v == 'alike' else 0) - (0.4 if v == 'strip' else 0)
            neigh[a].append((rank, b))
            neigh[b].append((rank, a))
    for k in pool:
        # Where nothing comes close, the kanji of about as many strokes.
        if len(neigh[k]) < 8:
            have = {p for _, p in neigh[k]}
            near = sorted((abs(K[p].strokes - K[k].strokes), p) for p in pool if p != k and p not in have)
            neigh[k] += [(0.05 - 0.01 * d, p) for d, p in near[:12]]
        neigh[k].sort(reverse=True)

    lines, seen = [], set()
    # No line of an earlier file again: a round plays them together.
    for lower in range(level):
        for raw in open(os.path.join(OUT, f'level{lower}.txt'), encoding='utf-8'):
            if raw.strip():
                seen.add(frozenset(raw.strip()))
    used = defaultdict(int)
    triples = defaultdict(int)

    def near_repeats(four):
        return sum(triples[frozenset(t)] for t in itertools.combinations(four, 3))

    def add(four):
        key = frozenset(four)
        if key in seen or len(key) != 4:
            return False
        seen.add(key)
        lines.append(''.join(four))
        for k in four:
            used[k] += 1
        for t in itertools.combinations(four, 3):
            triples[frozenset(t)] += 1
        return True

    for at, line in hand:
        if any(k not in K for k in line):
            print(f'unknown kanji in {line}', file=sys.stderr)
            continue
        if (at if at is not None else level_of(line)) == level and all(K[k].grade <= limit for k in line):
            add(list(line))
    covered = set(used)
    repeats = sum(v * (v - 1) // 2 for v in triples.values())

    def fill(core):
        """The best four holding the whole family."""
        cands = []
        for k in core:
            cands += [p for _, p in neigh[k][:12] if p not in core and p not in cands]
        best, best_four = -1e9, None
        for extra in itertools.combinations(cands, 4 - len(core)):
            four = tuple(core) + extra
            if frozenset(four) in seen:
                continue
            held, pairs, strips, score = line_value(four)
            value = 3.0 * held + 1.5 * pairs + score - sum(0.5 * used[k] for k in extra)
            if value > best:
                best, best_four = value, four
        return best_four

    for family in families:
        if level_of(family) != level or any(k in drops for k in family):
            continue
        four = fill(list(family)) if len(family) < 4 else tuple(family)
        if four is None:
            print(f'level {level}: cannot fill {family}', file=sys.stderr)
            continue
        repeats += near_repeats(four)
        add(list(four))
        covered.update(four)

    def best_line(t, wanted, wide=False):
        cands = [p for _, p in neigh[t] if p != t][:18]
        if t in lonely:
            near = [p for _, p in neigh[t][:40] if p in lonely and p not in covered]
            cands = cands[:12] + [p for p in near if p not in cands[:12]][:6]
        if wide:
            # Nothing alike to t: the closest shapes to it with their own
            # look-alikes, so that the line holds some likeness.
            cands = cands[:8]
            for p in list(cands):
                cands += [q for r, q in neigh[p][:5] if r >= 1.0 and q != t and q not in cands]
        best, best_four = -1e9, None
        for trio in itertools.combinations(cands, 3):
            four = (t,) + trio
            if frozenset(four) in seen or any(used[k] >= MOST_LINES[level] for k in trio):
                continue
            held, pairs, strips, score = line_value(four)
            # A line held only by a shared strip is the worst there is;
            # one with no likeness at all only where nothing else is left.
            value = 4.0 * held + 1.5 * pairs + score - 2.0 * (strips and pairs < 2)
            value -= 10.0 * (pairs == 0) + 10.0 * (pairs == 0 and strips > 0)
            # Kanji with no look-alike of these grades go two to a line, so
            # that fewer lines hold a kanji without one.
            value += sum(0.4 + 2.0 * (k in lonely) for k in trio if k in wanted and k not in covered)
            value -= sum(0.5 * used[k] for k in trio)
            reps = near_repeats(four)
            if reps and repeats + reps > NEAR_REPEATS:
                continue
            value -= 3.0 * reps
            if value > best:
                best, best_four = value, four
        return best_four

    # The families and hand lines stand as they are.
    fixed_lines = len(lines)
    wanted = set(targets)
    lonely = {t for t in targets if not any(r >= 1.0 for r, _ in neigh[t])}
    order = sorted(targets, key=lambda t: sum(1 for r, _ in neigh[t] if r >= 1.0))

    def closeness(a, b):
        v, sc = verdict(a, b)
        return sc + (0.3 if v == 'strip' else 0) + 0.02 * (abs(K[a].strokes - K[b].strokes) <= 1)

    # Kanji with no look-alike of these grades go two to a line beside a
    # pair of look-alikes close to them both: fewer lines hold a kanji told
    # apart by its shape alone, and every such line still asks one true pair.
    alike_pairs = [tuple(key) for key, (v, _) in PAIRS.items()
                   if v == 'alike' and all(k in pool for k in key)]
    for t in sorted(lonely):
        if t in covered:
            continue
        mates = sorted((closeness(t, u), u) for u in lonely if u != t and u not in covered)
        best, best_four = -1e9, None
        for _, u in mates[-6:]:
            for x, y in alike_pairs:
                four = (t, u, x, y)
                if len(set(four)) < 4 or frozenset(four) in seen:
                    continue
                if used[x] >= MOST_LINES[level] or used[y] >= MOST_LINES[level]:
                    continue
                reps = near_repeats(four)
                if reps and repeats + reps > NEAR_REPEATS:
                    continue
                value = (closeness(t, u) + closeness(t, x) + closeness(t, y) + closeness(u, x) +
                         closeness(u, y) - 0.1 * (used[x] + used[y]) - 1.0 * reps)
                value += 0.3 * sum(k in wanted and k not in covered for k in (x, y))
                if value > best:
                    best, best_four = value, four
        if best_four is None:
            continue
        four = sorted(best_four, key=lambda k: (K[k].strokes, k))
        repeats += near_repeats(four)
        add(four)
        covered.update(four)
    for t in order:
        if t in covered:
            continue
        four = best_line(t, wanted)
        if four is not None and line_value(four)[1] == 0:
            four = best_line(t, wanted, wide=True) or four
        if four is None:
            print(f'level {level}: no line for {t}', file=sys.stderr)
            continue
        four = sorted(four, key=lambda k: (K[k].strokes, k))
        repeats += near_repeats(four)
        add(four)
        covered.update(four)

    # Then lines whose four all have a look-alike in them, strongest first,
    # so that most pairs a round asks are ones a learner mixes up.
    extra = []
    for k in pool:
        cands = [p for r, p in neigh[k] if r >= 1.0][:14]
        for trio in itertools.combinations(cands, 3):
            four = (k,) + trio
            held, pairs, strips, score = line_value(four)
            if not any(K[x].grade in grades for x in four):
                continue
            if held == 4 and pairs >= (2 if level == 0 else 3 if level == 1 else 4):
                extra.append((pairs, score, tuple(sorted(four))))
    extra.sort(reverse=True)
    held_lines = sum(line_value(line)[0] == 4 for line in lines)
    alike_pairs = sum(line_value(line)[1] for line in lines)
    for pairs, _, four in extra:
        if alike_pairs >= TARGET_SHARE * 6 * len(lines) and held_lines >= TARGET_HELD * len(lines):
            break
        if frozenset(four) in seen or any(used[k] >= MOST_LINES[level] for k in four):
            continue
        reps = near_repeats(four)
        if repeats + reps > NEAR_REPEATS:
            continue
        repeats += reps
        add(sorted(four, key=lambda k: (K[k].strokes, k)))
        held_lines += 1
        alike_pairs += pairs
    # Last, the lines where a kanji has no look-alike: a kanji asked in
    # another line too gives its place to one alike to the rest.
    for n, line in enumerate(lines):
        if n < fixed_lines:
            continue
        for _ in range(2):
            four = list(line)
            held, pairs, _, _ = line_value(four)
            if held == 4:
                break
            best = None
            for i, k in enumerate(four):
                if any(alike(k, o) for o in four if o != k) or (k in wanted and used[k] < 2):
                    continue
                others = four[:i] + four[i + 1:]
                for o in others:
                    for r, c in neigh[o][:12]:
                        if r < 1.0 or c in four or used[c] >= MOST_LINES[level]:
                            continue
                        new = others[:i] + [c] + others[i:]
                        if frozenset(new) in seen or not any(K[x].grade in grades for x in new):
                            continue
                        h, pr, st, sc = line_value(new)
                        if (h, pr) > (held, pairs) and (best is None or (h, pr, sc) > best[0]):
                            best = ((h, pr, sc), new, k, c)
            if best is None:
                break
            _, new, k, c = best
            seen.discard(frozenset(four))
            for t in itertools.combinations(four, 3):
                triples[frozenset(t)] -= 1
            old_reps, reps = near_repeats(four), near_repeats(new)
            if repeats - old_reps + reps > NEAR_REPEATS:
                for t in itertools.combinations(four, 3):
                    triples[frozenset(t)] += 1
                seen.add(frozenset(four))
                break
            repeats += reps - old_reps
            used[k] -= 1
            used[c] += 1
            seen.add(frozenset(new))
            for t in itertools.combinations(new, 3):
                triples[frozenset(t)] += 1
            line = ''.join(sorted(new, key=lambda x: (K[x].strokes, x)))
            lines[n] = line
    missing = [t for t in targets if t not in covered]
    return lines, missing


def main():
    load()
    hand, drops = read_hand()
    families = read_families()
    levels = [int(a) for a in sys.argv[1:]] or range(4)
    for level in levels:
        lines, missing = make_level(level, hand, drops, families)
        held = sum(line_value(line)[0] == 4 for line in lines)
        pairs = sum(line_value(line)[1] for line in lines)
        print(f'level {level}: {len(lines)} lines, {len(missing)} uncovered {"".join(missing)}, '
              f'every kanji held {held / len(lines):.1%}, alike pairs {pairs / (6 * len(lines)):.1%}')
        with open(os.path.join(OUT, f'level{level}.txt'), 'w', encoding='utf-8') as f:
            for line in lines:
                f.write(line + '\n')


if __name__ == '__main__':
    main()
