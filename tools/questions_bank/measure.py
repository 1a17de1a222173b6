"""Pair measures. Two kanji look alike to a learner when they share a part in
the same place, or when one is the other with a stroke or two changed."""
import math

# Two strokes are the same stroke when their ends lie this close (0..255 box,
# mean of the two ends' distances).
STROKE_NEAR = 26.0


def _cost(a, b):
    d1 = math.hypot(a[0] - b[0], a[1] - b[1]) + math.hypot(a[2] - b[2], a[3] - b[3])
    return d1 / 2


def matched_strokes(a, b):
    """How many strokes of a and b lie on top of each other (greedy, nearest first)."""
    pairs = []
    for i, sa in enumerate(a):
        for j, sb in enumerate(b):
            c = _cost(sa, sb)
            if c < STROKE_NEAR:
                pairs.append((c, i, j))
    pairs.sort()
    used_a, used_b = set(), set()
    for c, i, j in pairs:
        if i not in used_a and j not in used_b:
            used_a.add(i)
            used_b.add(j)
    return len(used_a)


def stroke_verdict(a, b):
    """(few_strokes_apart, shares_in_place, matched) from kanjidraw stroke lines."""
    k = matched_strokes(a, b)
    na, nb = len(a), len(b)
    few_apart = (na - k) + (nb - k) <= 2 and k >= 1 and k >= 0.5 * max(na, nb)
    in_place = k >= 3 and k >= 0.4 * max(na, nb)
    return few_apart, in_place, k


def coarse_grid(lines, n=8):
    """Ink of the stroke lines on an n×n grid: a fast first filter."""
    grid = [0.0] * (n * n)
    for x1, y1, x2, y2 in lines:
        steps = 12
        for t in range(steps + 1):
            x = x1 + (x2 - x1) * t / steps
            y = y1 + (y2 - y1) * t / steps
            gx = min(n - 1, int(x * n / 256))
            gy = min(n - 1, int(y * n / 256))
            grid[gy * n + gx] += 1
    norm = math.sqrt(sum(v * v for v in grid)) or 1
    return [v / norm for v in grid]


def _box(run):
    xs = [v for s in run for v in (s[0], s[2])]
    ys = [v for s in run for v in (s[1], s[3])]
    return min(xs), min(ys), max(xs), max(ys)


def _normalise(run):
    x0, y0, x1, y1 = _box(run)
    w = max(x1 - x0, 48.0)
    h = max(y1 - y0, 48.0)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    return [((s[0] - cx) / w, (s[1] - cy) / h, (s[2] - cx) / w, (s[3] - cy) / h) for s in run]


# Two runs of strokes are the same part when, each scaled to its own box,
# every stroke's ends lie within this share of the box.
PART_NEAR = 0.2


def _same_part(ra, rb):
    na, nb = _normalise(ra), _normalise(rb)
    for a, b in zip(na, nb):
        if (math.hypot(a[0] - b[0], a[1] - b[1]) + math.hypot(a[2] - b[2], a[3] - b[3])) / 2 > PART_NEAR:
            return False
    return True


def _overlap(ra, rb):
    a, b = _box(ra), _box(rb)
    ix = max(0, min(a[2], b[2]) - max(a[0], b[0]))
    iy = max(0, min(a[3], b[3]) - max(a[1], b[1]))
    inter = ix * iy
    area = lambda r: max(1, (r[2] - r[0])) * max(1, (r[3] - r[1]))
    return inter / (area(a) + area(b) - inter)


def shared_part(a, b):
    """The longest part two kanji share, found as a run of strokes written
    first or last in both (parts are written in one go: a left side or top
    first, a right side, bottom or wrap last). Returns (strokes, in_place)."""
    best, best_in_place = 0, False
    for length in range(min(len(a), len(b)), 1, -1):
        for ra, rb, kind in ((a[:length], b[:length], 'pp'), (a[-length:], b[-length:], 'ss'),
                             (a[:length], b[-length:], 'ps'), (a[-length:], b[:length], 'sp')):
            if _same_part(ra, rb):
                in_place = _overlap(ra, rb) >= 0.45
                if length > best or (length == best and in_place and not best_in_place):
                    best, best_in_place = length, in_place
        if best:
            return best, best_in_place
    return 0, False


# A shared part counts when it is at least this share of the larger kanji's
# strokes (糸 in 織 and 績 is 6 of 18) and in the same place.
PART_SHARE = 0.4


def look_alike(a, b):
    """The learner's test: one or two strokes apart, or a part in the same place."""
    if measure_few(a, b):
        return True
    length, in_place = shared_part(a, b)
    return in_place and length >= 3 and length >= PART_SHARE * max(len(a), len(b))


def measure_few(a, b):
    return abs(len(a) - len(b)) <= 2 and stroke_verdict(a, b)[0]
