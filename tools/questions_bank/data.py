"""The outside data the bank is made from: KANJIDIC2 grades, radicals and
stroke counts, kanjidraw's stroke lines and CHISE's ideographic structures."""
import gzip
import json
import re
import subprocess
import xml.etree.ElementTree as ET

KANJIDIC2 = '/usr/share/edict/kanjidic2.xml.gz'
KANJIDRAW = '/usr/lib/python3/dist-packages/kanjidraw/data.json'
CHISE_IDS = '/usr/lib/xemacs-21.4.15/etc/chise-db/feature/ideographic-structure'

# The grades each level file covers, and the highest grade it may draw on.
LEVEL_GRADES = {0: (1, 2), 1: (3, 4), 2: (5, 6), 3: (8,)}


class Kanji:
    def __init__(self, literal, grade, strokes, radical):
        self.literal = literal
        self.grade = grade
        self.strokes = strokes
        self.radical = radical
        self.lines = []  # kanjidraw strokes, (x1, y1, x2, y2) on 0..255


def load_kanjidic2():
    """Every graded jouyou kanji that Shift-JIS (CP932) holds."""
    out = {}
    root = ET.parse(gzip.open(KANJIDIC2)).getroot()
    for c in root.iter('character'):
        grade = c.findtext('misc/grade')
        if not grade or int(grade) > 8:
            continue
        lit = c.findtext('literal')
        try:
            lit.encode('cp932')
        except UnicodeEncodeError:
            continue
        rad = next(int(r.text) for r in c.iter('rad_value') if r.get('rad_type') == 'classical')
        out[lit] = Kanji(lit, int(grade), int(c.findtext('misc/stroke_count')), rad)
    return out


def load_strokes(kanji):
    data = json.load(open(KANJIDRAW, encoding='utf-8'))
    for table in data.values():
        for lit, lines in table.items():
            if lit in kanji:
                kanji[lit].lines = [tuple(s) for s in lines]


def _unescape(s):
    b = bytearray()
    i = 0
    while i < len(s):
        if s[i] == '\\' and re.match(r'[0-9a-f]{2}', s[i + 1:i + 3]):
            b.append(int(s[i + 1:i + 3], 16))
            i += 3
        elif s[i:i + 2] == '\\\\':
            b.append(92)
            i += 2
        else:
            b.append(ord(s[i]))
            i += 1
    return b.decode('utf-8', 'replace')


def load_chise_ids():
    """kanji -> (operator, parts) for the entries whose parts are plain characters."""
    dump = subprocess.run(['db_dump', '-p', CHISE_IDS], capture_output=True, check=True).stdout
    lines = dump.decode('latin-1').split('\n')
    i = lines.index('HEADER=END') + 1
    out = {}
    while i + 1 < len(lines) and lines[i].startswith(' '):
        key, value = _unescape(lines[i][1:]), _unescape(lines[i + 1][1:])
        i += 2
        m = re.fullmatch(r'\((\?\S)((?: \?\S)+)\)', value)
        if key.startswith('?') and len(key) == 2 and m:
            out[key[1]] = (m.group(1)[1], [p[1] for p in m.group(2).split()])
    return out
