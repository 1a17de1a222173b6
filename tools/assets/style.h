// SPDX-License-Identifier: MIT
// The house colours: ink-indigo grounds, paper panels, gold lettering.
#pragma once

#include "canvas.h"

namespace tilkana::assets::style {

constexpr Rgb kInk = MakeRgb(0x1B, 0x1A, 0x3C);        // screen ground and caption cells
constexpr Rgb kInkDeep = MakeRgb(0x0E, 0x0D, 0x24);    // shadows, outlines
constexpr Rgb kInkLight = MakeRgb(0x2C, 0x2A, 0x58);   // faint pattern on the ground
constexpr Rgb kPaper = MakeRgb(0xF6, 0xEF, 0xDC);      // question panel, candidate box
constexpr Rgb kPaperLine = MakeRgb(0xE6, 0xDA, 0xBE);  // the grid on the paper
constexpr Rgb kGold = MakeRgb(0xF0, 0xC8, 0x5A);
constexpr Rgb kGoldDark = MakeRgb(0xA8, 0x7A, 0x22);
constexpr Rgb kCream = MakeRgb(0xFF, 0xF6, 0xE0);  // values and digits
constexpr Rgb kVermilion = MakeRgb(0xD2, 0x3A, 0x2A);
constexpr Rgb kAzure = MakeRgb(0x2A, 0x5C, 0xC8);
constexpr Rgb kJade = MakeRgb(0x6C, 0xC8, 0x9A);
constexpr Rgb kMuted = MakeRgb(0x9A, 0x96, 0xB8);  // a value that is off

// The type scale, em in pixels. Latin text is DejaVu Sans Mono Bold at one
// of these, Japanese text IPAGothic at one of the Japanese ones.
constexpr int kHintPx = 12;     // key hints on the title and menu backgrounds
constexpr int kKanjiHintPx = 13;  // the same in Japanese, as large as the strips allow
constexpr int kCaptionPx = 14;  // every caption, heading, label and value
constexpr int kKanjiCaptionPx = 16;  // the same in Japanese: kanji need the pixels
constexpr int kGlyphPx = 22;    // the digit and letter strips
constexpr int kWordPx = 36;     // the words on the round's panels
constexpr int kNamePx = 30;     // the name on the logo
constexpr int kTitlePx = 80;    // the name on the title
constexpr int kKanaPx = 20;     // Japanese lines under the panel words and the title
constexpr int kSealPx = 24;     // the kanji in a seal

// The keys, in the small hint lettering: cream with a dark edge.
inline Lettering HintLettering(Align align = Align::Left, Face face = Face::Latin) {
  Lettering l;
  l.face = face;
  l.px = kHintPx;
  l.color = kCream;
  l.outline = 1;
  l.outline_color = kInkDeep;
  l.align = align;
  return l;
}

}  // namespace tilkana::assets::style
