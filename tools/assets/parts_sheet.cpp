// SPDX-License-Identifier: MIT
// The parts sheet: question panel paper, digit and letter strips, captions,
// option values, the candidate box, and below them each screen's keys.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "art.h"
#include "base/sheet_layout.h"
#include "style.h"
#include "words.h"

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
  // As large as the cell allows, its ground column each side kept: the
  // kanji must read.
  EndSeal(c, fonts, {end.x + 1, end.y + 6, 14, 20}, 2, 13, 0);
}

Lettering Label(const Words& w, Rgb color = style::kGold) {
  Lettering l;
  l.face = w.face;
  l.px = w.captionPx;
  l.color = color;
  return l;
}

// Menu labels start further in than values, off the screen's edge where a
// label heads the options or a table; the longest, OPTIONS, sets how far.
Lettering MenuLabel(const Words& w, Rgb color = style::kGold) {
  Lettering l = Label(w, color);
  l.inset = 5;
  return l;
}

Lettering Heading(const Words& w) {
  Lettering l = Label(w);
  l.align = Align::Centre;
  return l;
}

void Captions(Canvas& c, FontBox& fonts, const Words& w) {
  // Headings stand centred over their columns; menu labels start on one left
  // edge, values on another.
  for (const Item& it : std::vector<Item>{{w.score, kScoreCaption},
                                          {w.time, kTimeCaption},
                                          {w.stage, kStageCaption},
                                          {w.name, kNameCaption}})
    c.Letter(fonts, it.text, it.box, Heading(w));

  // The fourth level caption and the exit caption share four rows; set on
  // the capital height's middle, neither reaches them.
  static const Rgb kLevelTint[] = {style::kJade, style::kGold, MakeRgb(0xF0, 0x8A, 0x4A),
                                   MakeRgb(0xF0, 0x60, 0x80)};
  for (int lv = 0; lv < 4; ++lv)
    c.Letter(fonts, w.levels[lv], LevelCaption(lv), MenuLabel(w, kLevelTint[lv]));
  c.Letter(fonts, w.options, kOptionsCaption, MenuLabel(w));
  c.Letter(fonts, w.exit, kExitCaption, MenuLabel(w));

  static const Rgb kPlaceTint[] = {style::kGold, MakeRgb(0xD8, 0xDC, 0xE8),
                                   MakeRgb(0xD8, 0x96, 0x5A), style::kCream, style::kCream};
  for (int r = 0; r < 5; ++r) c.Letter(fonts, w.places[r], Place(r), Label(w, kPlaceTint[r]));

  for (int i = 0; i < 5; ++i) c.Letter(fonts, w.items[i], OptionItem(i), MenuLabel(w));
}

void Values(Canvas& c, FontBox& fonts, const Words& w) {
  const Words& latin = WordsFor(Lang::English);
  const Lettering plain = Label(w, style::kCream), on = Label(latin, style::kJade),
                  off = Label(latin, style::kMuted);
  c.Letter(fonts, w.window, ScreenValue(0), plain);
  c.Letter(fonts, w.fullScreen, ScreenValue(1), plain);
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

constexpr int kSealSize = 18, kSealPx = 15, kPartGap = 18, kSealGap = 5;
// A button as tall as a capital and a half, a letter's space before its word.
constexpr int kButtonSize = 16, kButtonGap = 4;

bool IsSeal(const KeyPart& p) { return p.text.empty() && p.button == Button::None; }

// The space before part i: a seal and what follows it, or a part joined to
// the one before, read as one phrase.
int GapBefore(const std::vector<KeyPart>& parts, size_t i) {
  if (i == 0) return 0;
  return parts[i].joined || IsSeal(parts[i - 1]) ? kSealGap : kPartGap;
}

// Lays the parts out left to right, centred in the box as a whole: each
// part is lettered once on a scratch canvas to learn its width.
void KeyLine(Canvas& c, FontBox& fonts, Box b, const Words& w, const std::vector<KeyPart>& parts) {
  Lettering l = style::HintLettering(Align::Left, w.face);
  l.px = w.hintPx;
  // Kanji fill the em, so in a 20-row strip they take the outline's rows;
  // on the strips' plain ground it hardly shows.
  if (w.face == Face::Gothic) l.outline = 0;
  std::vector<int> widths;
  int total = 0;
  // A part's width: its seal, or its button and its lettering.
  const int button = kButtonSize + kButtonGap;
  for (size_t i = 0; i < parts.size(); ++i) {
    int width = IsSeal(parts[i]) ? kSealSize : 0;
    if (!parts[i].text.empty()) {
      Canvas scratch(b.w, b.h);
      width = scratch.Letter(fonts, parts[i].text, {0, 0, b.w, b.h}, l).w;
    }
    widths.push_back(width);
    total += width + GapBefore(parts, i) + (parts[i].button != Button::None ? button : 0);
  }
  int x = b.x + (b.w - total) / 2;
  for (size_t i = 0; i < parts.size(); ++i) {
    x += GapBefore(parts, i);
    if (parts[i].button != Button::None) {
      DrawButton(c, {x, b.y + (b.h - kButtonSize) / 2, kButtonSize, kButtonSize}, parts[i].button);
      x += button;
    }
    if (IsSeal(parts[i])) {
      EndSeal(c, fonts, {x, b.y + (b.h - kSealSize) / 2, kSealSize, kSealSize}, 3, kSealPx);
    } else {
      // The outline's ink starts at x: the body's one column further in.
      Lettering at = l;
      at.inset = kMargin + l.outline;
      c.Letter(fonts, parts[i].text, {x - kMargin, b.y, widths[i] + 2 * kMargin, b.h}, at);
    }
    x += widths[i];
  }
}

void Keys(Canvas& c, FontBox& fonts, const Words& w) {
  c.Fill({0, kPartsH, kPartsW, kPartsWithKeysH - kPartsH}, style::kInk);
  KeyLine(c, fonts, kChooseKeys, w, w.chooseKeys);
  KeyLine(c, fonts, kNextKeys, w, w.nextKeys);
  KeyLine(c, fonts, kNameKeys, w, w.nameKeys);
  KeyLine(c, fonts, kOptionKeys, w, w.optionKeys);
  Lettering prompt;
  prompt.face = w.face;
  prompt.px = w.promptPx;
  prompt.color = style::kGold;
  prompt.align = Align::Centre;
  c.Letter(fonts, w.namePrompt, kNamePrompt, prompt);
}

// The key lines again for a game controller. The title's stand on the
// title's own ground, which they cover when laid over its keyboard keys.
void PadKeys(Canvas& c, FontBox& fonts, const Words& w) {
  c.Fill({0, kPartsWithKeysH, kPartsW, kPartsWithPadKeysH - kPartsWithKeysH}, style::kInk);
  KeyLine(c, fonts, kChoosePadKeys, w, w.choosePadKeys);
  KeyLine(c, fonts, kNextPadKeys, w, w.nextPadKeys);
  KeyLine(c, fonts, kNamePadKeys, w, w.namePadKeys);
  KeyLine(c, fonts, kOptionPadKeys, w, w.optionPadKeys);
  const Canvas title = DrawTitleGround(fonts);
  for (int side = 0; side < 2; ++side) {
    const Box b = TitlePadKeys(side);
    c.Blit(title, {TitleKeysX(side), kTitleKeysY, b.w, b.h}, b.x, b.y);
    KeyLine(c, fonts, b, w, w.titlePadKeys[side]);
  }
  const std::pair<PadButton, Button> alone[] = {{PadButton::South, Button::South},
                                                {PadButton::East, Button::East},
                                                {PadButton::Pad, Button::Dpad},
                                                {PadButton::North, Button::North}};
  for (const auto& [where, which] : alone) DrawButton(c, PadButtonPicture(where), which);
}

// The title's right-hand keys with the study screen's, on the title's own
// ground as the controller's are, lettered as the title picture letters
// its own keys.
void StudyKeys(Canvas& c, FontBox& fonts, const Words& w) {
  c.Fill({0, kPartsWithPadKeysH, kPartsW, kPartsWithStudyKeysH - kPartsWithPadKeysH}, style::kInk);
  const Canvas title = DrawTitleGround(fonts);
  for (const bool pad : {false, true}) {
    const Box b = TitleStudyKeys(pad);
    c.Blit(title, {TitleKeysX(1), kTitleKeysY, b.w, b.h}, b.x, b.y);
    if (pad)
      KeyLine(c, fonts, b, w, w.titleStudyPadKeys);
    else
      c.Letter(fonts, w.titleStudyKeys, b, style::HintLettering(Align::Centre, w.face));
  }
}

}  // namespace

Canvas DrawPartsSheet(FontBox& fonts, Lang lang) {
  const Words& w = WordsFor(lang);
  Canvas c(kPartsW, kPartsWithStudyKeysH, style::kInk);
  Paper(c, kPanel, 0, 0);
  Glyphs(c, fonts);
  Captions(c, fonts, w);
  Values(c, fonts, w);
  CandidateBox(c, kCandidateBox.x, kCandidateBox.y);
  Keys(c, fonts, w);
  PadKeys(c, fonts, w);
  StudyKeys(c, fonts, w);
  return c;
}

}  // namespace tilkana::assets
