// SPDX-License-Identifier: MIT
// The parts sheet: question panel paper, digit and letter strips, captions,
// option values and the candidate box.
#include <stdexcept>
#include <string>
#include <vector>

#include "art.h"
#include "base/sheet_layout.h"
#include "style.h"

namespace tilkana::assets {
namespace {

using namespace layout;

struct Item {
  std::string text;
  Box box;
};

void Glyphs(Canvas& c, FontBox& fonts) {
  // One size and weight for digits and letters alike: the face gives every
  // glyph the same advance, so M and W need no squeezing. The cells are 16
  // wide and stand side by side, so they keep one column each side, not three.
  Lettering l;
  l.px = style::kGlyphPx;
  l.color = style::kCream;
  l.align = Align::Centre;
  l.margin = 1;
  std::vector<Item> items;
  for (int d = 0; d < 10; ++d)
    items.push_back({std::string(1, static_cast<char>('0' + d)), Digit(d)});
  for (int g = 0; g < 26; ++g)
    items.push_back({std::string(1, static_cast<char>('A' + g)), Glyph(g)});
  items.push_back({"-", Glyph(26)});
  items.push_back({"!", Glyph(27)});
  for (const Item& it : items) c.Letter(fonts, it.text, it.box, l);
  // Glyph 28 stays plain ground: the blank.
  // The end mark.
  const Box end = Glyph(kEndGlyph);
  EndSeal(c, fonts, {end.x + 1, end.y + 6, 14, 20}, 2.5, 12);
}

Lettering Label(Rgb color = style::kGold) {
  Lettering l;
  l.px = style::kCaptionPx;
  l.color = color;
  return l;
}

// Menu labels start further in than values: clear of the cursor's arrows,
// and off the screen's edge where a label heads the options or a table.
Lettering MenuLabel(Rgb color = style::kGold) {
  Lettering l = Label(color);
  l.inset = 8;
  return l;
}

Lettering Heading() {
  Lettering l = Label();
  l.align = Align::Centre;
  return l;
}

void Captions(Canvas& c, FontBox& fonts) {
  // Headings stand centred over their columns; menu labels start on one left
  // edge, values on another.
  for (const Item& it : std::vector<Item>{{"SCORE", kScoreCaption},
                                          {"TIME", kTimeCaption},
                                          {"STAGE", kStageCaption},
                                          {"NAME", kNameCaption}})
    c.Letter(fonts, it.text, it.box, Heading());

  // The fourth level caption and the exit caption share four rows; set on
  // the capital height's middle, neither reaches them.
  static const char* const kLevels[] = {"EASY", "NORMAL", "HARD", "EXPERT"};
  static const Rgb kLevelTint[] = {style::kJade, style::kGold, MakeRgb(0xF0, 0x8A, 0x4A),
                                   MakeRgb(0xF0, 0x60, 0x80)};
  for (int lv = 0; lv < 4; ++lv)
    c.Letter(fonts, kLevels[lv], LevelCaption(lv), MenuLabel(kLevelTint[lv]));
  c.Letter(fonts, "OPTION", kOptionsCaption, MenuLabel());
  c.Letter(fonts, "EXIT", kExitCaption, MenuLabel());

  static const char* const kPlaces[] = {"1ST", "2ND", "3RD", "4TH", "5TH"};
  static const Rgb kPlaceTint[] = {style::kGold, MakeRgb(0xD8, 0xDC, 0xE8),
                                   MakeRgb(0xD8, 0x96, 0x5A), style::kCream, style::kCream};
  for (int r = 0; r < 5; ++r) c.Letter(fonts, kPlaces[r], Place(r), Label(kPlaceTint[r]));

  static const char* const kItems[] = {"SCREEN", "MUSIC", "SOUND", "JOYPAD", "SCORES"};
  for (int i = 0; i < 5; ++i) c.Letter(fonts, kItems[i], OptionItem(i), MenuLabel());
}

void Values(Canvas& c, FontBox& fonts) {
  const Lettering plain = Label(style::kCream), on = Label(style::kJade),
                  off = Label(style::kMuted);
  c.Letter(fonts, "WINDOW", ScreenValue(0), plain);
  c.Letter(fonts, "FULL", ScreenValue(1), plain);
  c.Letter(fonts, "OFF", MusicValue(0), off);
  c.Letter(fonts, "\u266A1", MusicValue(1), on);
  c.Letter(fonts, "\u266A2", MusicValue(2), on);
  // Off and on share three columns (on's first three); the inset keeps on's
  // ink off them and off's is too short to reach them.
  for (Box (*value)(int) : {SoundValue, JoystickValue}) {
    const Box a = c.Letter(fonts, "OFF", value(0), off);
    if (a.x + a.w > value(1).x) throw std::runtime_error("OFF runs into the shared columns");
    c.Letter(fonts, "ON", value(1), on);
  }
}

}  // namespace

Canvas DrawPartsSheet(FontBox& fonts) {
  Canvas c(kPartsW, kPartsH, style::kInk);
  Paper(c, kPanel, 0, 0);
  Glyphs(c, fonts);
  Captions(c, fonts);
  Values(c, fonts);
  CandidateBox(c, kCandidateBox.x, kCandidateBox.y);
  return c;
}

}  // namespace tilkana::assets
