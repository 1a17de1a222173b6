"""The outside data the bank is made from: KANJIDIC2 grades, radicals and
stroke counts, and kanjidraw's stroke lines."""
import gzip
import json
import xml.etree.ElementTree as ET

KANJIDIC2 = '/usr/share/edict/kanjidic2.xml.gz'
KANJIDRAW = '/usr/lib/python3/dist-packages/kanjidraw/data.json'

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
