#!/usr/bin/env python3
"""Writes content/questions/level0.txt … level3.txt: for every school kanji a
line of four that look alike, each candidate within the file's grades.

Run by hand (python3 tools/questions_bank/make_bank.py); the lines it writes
are the sources the build encodes. Needs kanjidic-xml, python3-kanjidraw,
chise-db and db-util."""
import itertools
import math
import os
import sys
from collections import defaultdict
from multiprocessing import Pool

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import data  # noqa: E402
import measure  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, '..', '..', 'content', 'questions')
# Lines a learner trusts, kept as they are.
# How much a line gains for each look-alike pair, and for each kanji it
# covers that no line asked yet: the lower grades have fewer look-alikes, so
# they trade coverage for likeness.
ALIKE_WEIGHT = {0: 1.6, 1: 1.2, 2: 1.0, 3: 0.8}
COVER_WEIGHT = {0: 0.15, 1: 0.25, 2: 0.3, 3: 0.35}
# The share of look-alike pairs the extra lines bring a file up to.
TARGET_SHARE = 0.58
KEEP = ['大犬太天', '日目白百', '官宮管館', '未末味妹', '識織職績', '墓暮暴幕', '低底抵邸', '徴微徹撤']

K = {}
IDS = {}


def _angle_bin(s):
    return int(((math.atan2(s[3] - s[1], s[2] - s[0]) + math.pi) / (2 * math.pi)) * 8 + 0.5) % 8


def _sig(run):
    return tuple(_angle_bin(s) for s in run)


def chise_share(a, b):
    """Both are in CHISE's structures with the same operator and one part alike in place."""
    if a not in IDS or b not in IDS:
        return False
    oa, pa = IDS[a]
    ob, pb = IDS[b]
    return oa == ob and len(pa) == len(pb) and any(x == y for x, y in zip(pa, pb))


def pair_score(a, b):
    """(score, look_alike) of a pair, from stroke lines, radical and CHISE."""
    A, B = K[a].lines, K[b].lines
    few, _, _ = measure.stroke_verdict(A, B) if abs(len(A) - len(B)) <= 2 else (False, False, 0)
    length, in_place = measure.shared_part(A, B)
    same_rad = K[a].radical == K[b].radical
    chise = chise_share(a, b)
    top = max(len(A), len(B))
    score = 0.0
    if few:
        score = 1.0
    if length >= 3:
        share = length / top
        if in_place and share >= measure.PART_SHARE:
            score = max(score, 0.6 + 0.4 * share)
        else:
            score = max(score, (0.3 if in_place else 0.25) + 0.4 * share)
    elif length == 2 and in_place and same_rad:
        score = max(score, 0.3)
    if same_rad:
        score += 0.12
    if chise:
        score += 0.2
    return score, few or (in_place and length >= 3 and length >= measure.PART_SHARE * top)


def _neighbours(args):
    t, pool = args
    A = K[t].lines
    pre, suf = _sig(A[:3]), _sig(A[-3:])
    out = []
    for p in pool:
        if p == t:
            continue
        B = K[p].lines
        cheap = (abs(len(A) - len(B)) <= 2 or K[t].radical == K[p].radical or
                 _sig(B[:3]) in (pre, suf) or _sig(B[-3:]) in (pre, suf) or
                 (t in IDS and p in IDS))
        if not cheap:
            continue
        s, ok = pair_score(t, p)
        if s > 0.25:
            out.append((s, ok, p))
    if len(out) < 6:
        # Few true look-alikes: fall back on strokes lying in the same place
        # and the same radical.
        have = {p for _, _, p in out}
        for p in pool:
            if p == t or p in have:
                continue
            B = K[p].lines
            k = measure.matched_strokes(A, B)
            weak = 0.2 * k / max(len(A), len(B)) + (0.05 if K[t].radical == K[p].radical else 0)
            weak -= 0.01 * abs(len(A) - len(B))
            out.append((weak, False, p))
    out.sort(reverse=True)
    return t, out[:24]


def load():
    K.update(data.load_kanjidic2())
    data.load_strokes(K)
    for k in [k for k in K if not K[k].lines]:
        del K[k]
    IDS.update(data.load_chise_ids())


def make_level(level, mends, drops):
    grades = data.LEVEL_GRADES[level]
    limit = max(grades)
    targets = sorted((k for k in K if K[k].grade in grades), key=lambda k: (K[k].grade, k))
    targets = [t for t in targets if t not in drops]
    pool = [k for k in K if K[k].grade <= limit and k not in drops]
    with Pool(4) as workers:
        neigh = dict(workers.map(_neighbours, [(t, pool) for t in targets], chunksize=16))
    cache = {}

    def score(a, b):
        key = (a, b) if a < b else (b, a)
        if key not in cache:
            cache[key] = pair_score(*key)
        return cache[key]

    lines, seen = [], set()
    used = defaultdict(int)
    covered = set()

    def add(line):
        key = frozenset(line)
        if key in seen or len(key) != 4:
            return False
        seen.add(key)
        lines.append(line)
        for k in line:
            used[k] += 1
            covered.add(k)
        return True

    for line in KEEP + mends.get(level, []):
        if all(k in K and K[k].grade <= limit for k in line) and any(K[k].grade in grades for k in line):
            add(line)
    tset = set(targets)
    # The hardest first: targets with the fewest look-alikes.
    order = sorted(targets, key=lambda t: sum(1 for n in neigh[t] if n[1]))
    for t in order:
        if t in covered:
            continue
        cands = [p for s, ok, p in neigh[t] if p not in drops][:16]
        best, best_line = -1e9, None
        for trio in itertools.combinations(cands, 3):
            four = (t,) + trio
            total = 0.0
            alike = 0
            for a, b in itertools.combinations(four, 2):
                s, ok = score(a, b)
                total += s
                alike += ok
            total += ALIKE_WEIGHT[level] * alike
            total += sum(COVER_WEIGHT[level] for k in trio if k in tset and k not in covered)
            total -= sum(0.25 * used[k] for k in trio)
            if frozenset(four) in seen:
                continue
            if total > best:
                best, best_line = total, four
        if best_line is None:
            print(f'level {level}: no line for {t}', file=sys.stderr)
            continue
        # The answer may be any of the four: order by stroke count, as a learner scans.
        add(''.join(sorted(best_line, key=lambda k: (K[k].strokes, k))))
    # Then more lines of close look-alikes (five of six pairs; four at level
    # 0, where they are few), so that most pairs a round asks are the ones a
    # learner mixes up, and a bank lasts longer.
    def share():
        pairs = [score(a, b)[1] for line in lines for a, b in itertools.combinations(line, 2)]
        return sum(pairs) / len(pairs)
    extra = []
    for k in pool:
        cands = [p for s, ok, p in neigh.get(k, []) if ok and p not in drops][:10]
        for trio in itertools.combinations(cands, 3):
            four = (k,) + trio
            if frozenset(four) in seen:
                continue
            alike = sum(score(a, b)[1] for a, b in itertools.combinations(four, 2))
            if alike >= 4:
                extra.append((alike, sum(score(a, b)[0] for a, b in itertools.combinations(four, 2)), four))
    extra.sort(reverse=True)
    for alike, _, four in extra:
        if alike < 5 and level > 0:
            break
        if share() >= TARGET_SHARE:
            break
        if any(used[k] >= 4 for k in four):
            continue
        add(''.join(sorted(four, key=lambda k: (K[k].strokes, k))))
    missing = [t for t in targets if t not in covered]
    return lines, missing, score


def read_mends():
    """mends.txt: 'LEVEL LINE' adds a hand-made line; 'drop K' keeps K out of every line."""
    mends, drops = defaultdict(list), set()
    path = os.path.join(HERE, 'mends.txt')
    if os.path.exists(path):
        for raw in open(path, encoding='utf-8'):
            raw = raw.split('#', 1)[0].strip()
            if not raw:
                continue
            head, value = raw.split()
            if head == 'drop':
                drops.update(value)
            else:
                mends[int(head)].append(value)
    return mends, drops


def main():
    load()
    mends, drops = read_mends()
    levels = [int(a) for a in sys.argv[1:]] or range(4)
    for level in levels:
        lines, missing, score = make_level(level, mends, drops)
        pairs = alike = 0
        for line in lines:
            for a, b in itertools.combinations(line, 2):
                pairs += 1
                alike += score(a, b)[1]
        print(f'level {level}: {len(lines)} lines, {len(missing)} uncovered {"".join(missing)}, '
              f'look-alike pairs {alike}/{pairs} = {alike / pairs:.1%}')
        with open(os.path.join(OUT, f'level{level}.txt'), 'w', encoding='utf-8') as f:
            for line in lines:
                f.write(line + '\n')


if __name__ == '__main__':
    main()
