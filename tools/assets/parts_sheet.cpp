// The parts sheet: question panel paper, digit and letter strips, captions,
// option values and the candidate box.
#include <algorithm>
#include <string>
#include <vector>

#include "art.h"
#include "layout.h"
#include "style.h"

namespace tilkana::assets {
namespace {

using namespace layout;

// Shrinks a box to its inner part; used where two regions share pixels so
// the lettering keeps off the shared rows or columns.
Box Inset(Box b, int left, int top, int right, int bottom) {
  return {b.x + left, b.y + top, b.w - left - right, b.h - top - bottom};
}

struct Item {
  std::string text;
  Box box;
};

// Letters a set of related items at one size, the largest at which all fit,
// so a strip or a column reads as one.
void Group(Canvas& c, FontBox& fonts, const std::vector<Item>& items, Lettering l) {
  int pt = l.pt;
  for (const Item& it : items) pt = std::min(pt, c.Fit(fonts, it.text, it.box, l));
  l.pt = pt;
  for (const Item& it : items) c.Letter(fonts, it.text, it.box, l);
}

void Glyphs(Canvas& c, FontBox& fonts) {
  Lettering l;
  l.face = Face::Narrow;
  l.pt = 23;
  l.color = style::kCream;
  l.outline = 1;
  l.outline_color = style::kInkDeep;
  l.pad = 1;
  l.squeeze = 0.62;
  std::vector<Item> items;
  for (int d = 0; d < 10; ++d)
    items.push_back({std::string(1, static_cast<char>('0' + d)), Digit(d)});
  for (int g = 0; g < 26; ++g)
    items.push_back({std::string(1, static_cast<char>('A' + g)), Glyph(g)});
  items.push_back({"-", Glyph(26)});
  items.push_back({"!", Glyph(27)});
  // M and W may squeeze harder rather than make every letter small.
  for (const Item& it : items)
    if (it.text != "M" && it.text != "W") l.pt = std::min(l.pt, c.Fit(fonts, it.text, it.box, l));
  l.squeeze = 0.45;
  for (const Item& it : items) c.Letter(fonts, it.text, it.box, l);
  // Glyph 28 stays plain ground: the blank.
  // The end mark: a small vermilion seal holding 終 ("end").
  const Box end = Glyph(kEndGlyph);
  const Box stamp{end.x + 1, end.y + 5, 14, 22};
  c.RoundRect(stamp, 2.5, style::kVermilion);
  Lettering seal;
  seal.face = Face::Gothic;
  seal.pt = 12;
  seal.color = 0xFFFFFF;
  seal.pad = 1;
  c.Letter(fonts, "終", stamp, seal);
}

void Captions(Canvas& c, FontBox& fonts) {
  Lettering cap = Caption(Face::Narrow, 20);
  cap.squeeze = 0.7;
  // The exit caption's top rows lie under the fourth level caption.
  Group(c, fonts,
        {{"SCORE", kScoreCaption},
         {"TIME", kTimeCaption},
         {"STAGE", kStageCaption},
         {"NAME", kNameCaption},
         {"OPTION", kOptionsCaption},
         {"EXIT", Inset(kExitCaption, 0, 4, 0, 0)}},
        cap);

  static const char* const kLevels[] = {"初級", "中級", "上級", "超級"};
  static const Rgb kLevelTint[] = {style::kJade, style::kGold, MakeRgb(0xF0, 0x8A, 0x4A),
                                   MakeRgb(0xF0, 0x60, 0x80)};
  for (int lv = 0; lv < 4; ++lv) {
    Lettering l = Caption(Face::Gothic, 19);
    l.color = kLevelTint[lv];
    l.pad = 2;
    l.outline = 2;
    // Keep the last rows of the fourth free: the exit caption starts there.
    c.Letter(fonts, kLevels[lv], Inset(LevelCaption(lv), 0, 0, 0, lv == 3 ? 4 : 0), l);
  }

  static const char* const kPlaces[] = {"1ST", "2ND", "3RD", "4TH", "5TH"};
  static const Rgb kPlaceTint[] = {style::kGold, MakeRgb(0xD8, 0xDC, 0xE8),
                                   MakeRgb(0xD8, 0x96, 0x5A), style::kCream, style::kCream};
  Lettering place = Caption(Face::Narrow, 20);
  place.squeeze = 0.75;
  for (int r = 0; r < 5; ++r)
    place.pt = std::min(place.pt, c.Fit(fonts, kPlaces[r], Place(r), place));
  for (int r = 0; r < 5; ++r) {
    place.color = kPlaceTint[r];
    c.Letter(fonts, kPlaces[r], Place(r), place);
  }

  Lettering item = Caption(Face::Narrow, 18);
  item.squeeze = 0.65;
  Group(c, fonts,
        {{"SCREEN", OptionItem(0)},
         {"MUSIC", OptionItem(1)},
         {"SOUND", OptionItem(2)},
         {"JOYPAD", OptionItem(3)},
         {"RANKING", OptionItem(4)}},
        item);
}

void Values(Canvas& c, FontBox& fonts) {
  Lettering on = Caption(Face::Latin, 16);
  on.color = style::kJade;
  Lettering off = Caption(Face::Latin, 16);
  off.color = MakeRgb(0x9A, 0x96, 0xB8);
  Lettering plain = Caption(Face::Narrow, 16);
  plain.color = style::kCream;

  c.Letter(fonts, "WINDOW", ScreenValue(0), plain);
  c.Letter(fonts, "FULL", ScreenValue(1), plain);
  Lettering small_off = off;
  small_off.face = Face::Narrow;
  small_off.pad = 1;
  c.Letter(fonts, "OFF", MusicValue(0), small_off);
  Lettering note = on;
  note.pad = 1;
  c.Letter(fonts, "♪1", MusicValue(1), note);
  c.Letter(fonts, "♪2", MusicValue(2), note);
  // Off and on share three columns: each word keeps to its own 45.
  for (Box (*value)(int) : {SoundValue, JoystickValue}) {
    const Box a = value(0), b = value(1);
    c.Letter(fonts, "OFF", {a.x, a.y, b.x - a.x, a.h}, off);
    c.Letter(fonts, "ON", {a.x + a.w, b.y, b.x + b.w - (a.x + a.w), b.h}, on);
  }
}

void CandidateBox(Canvas& c) {
  const Box b = kCandidateBox;
  c.Fill(b, style::kInk);
  c.RoundRect(b, 5, style::kGoldDark);
  c.RoundRect({b.x + 2, b.y + 2, b.w - 4, b.h - 4}, 3.5, style::kPaper);
  c.Frame({b.x + 4, b.y + 4, b.w - 8, b.h - 8}, 1, style::kPaperLine);
}

}  // namespace

Canvas DrawPartsSheet(FontBox& fonts) {
  Canvas c(kPartsW, kPartsH, style::kInk);
  Paper(c, kPanel, 0, 0);
  Glyphs(c, fonts);
  Captions(c, fonts);
  Values(c, fonts);
  CandidateBox(c);
  return c;
}

}  // namespace tilkana::assets
