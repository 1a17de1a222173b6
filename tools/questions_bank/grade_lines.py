#!/usr/bin/env python3
"""Writes content/questions/grades.txt: each line of the banks graded as a
teacher reads it, by the rule of content/questions/README.md, from the look-
alike verdicts of tilkana-lookalikes, with the families and the hand grades
of grades_by_hand.txt taking precedence. Run after make_bank.py."""
import itertools
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_bank  # noqa: E402

HERE = make_bank.HERE


def main():
    make_bank.load()
    families = make_bank.read_families()
    by_hand = {}
    for raw in open(os.path.join(HERE, 'grades_by_hand.txt'), encoding='utf-8'):
        raw = raw.split('#', 1)[0].split()
        if len(raw) == 2:
            by_hand[frozenset(raw[0])] = raw[1]
    out = open(os.path.join(make_bank.OUT, 'grades.txt'), 'w', encoding='utf-8')
    out.write('# file line grade (strong / fair / thin / weak), by the rule of README.md\n')
    for level in range(4):
        counts = dict.fromkeys(('strong', 'fair', 'thin', 'weak'), 0)
        limit = max(make_bank.data.LEVEL_GRADES[level])
        pool = [k for k in make_bank.K if make_bank.K[k].grade <= limit]
        has_alike = {k: any(make_bank.alike(k, o) for o in pool if o != k) for k in pool}
        lonely_thin = 0
        for line in open(os.path.join(make_bank.OUT, f'level{level}.txt'), encoding='utf-8'):
            line = line.strip()
            held, pairs, strips, _ = make_bank.line_value(line)
            if frozenset(line) in by_hand:
                grade = by_hand[frozenset(line)]
            elif any(set(f) <= set(line) for f in families) or (held == 4 and pairs >= 4):
                grade = 'strong'
            elif held == 4:
                grade = 'fair'
            elif pairs:
                grade = 'thin'
            else:
                grade = 'weak'
            counts[grade] += 1
            loose = [k for k in line if not any(make_bank.alike(k, o) for o in line if o != k)]
            lonely_thin += grade == 'thin' and not any(has_alike[k] for k in loose)
            out.write(f'{level} {line} {grade}\n')
        print(level, counts, f'thin lines whose loose kanji have no look-alike in the grades: {lonely_thin}')


if __name__ == '__main__':
    main()
