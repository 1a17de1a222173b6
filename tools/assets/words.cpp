// SPDX-License-Identifier: MIT
// The two word sets. Japanese words are kept to three kana or kanji where a
// menu label has 56 pixels: 設定 rather than オプション, パッド rather than
// コントローラー, which would have to be lettered too small to read.
#include "words.h"

#include "style.h"

namespace tilkana::assets {

namespace {

// Fills one Words record for each language and hands out the one asked for. English and Japanese
// set the same fields in the same order, so a field added to one needs its counterpart in the
// other. Key lines come twice, lettered for the keyboard and with drawn buttons for a pad.
// WordsFor is the sole way in from outside: it keeps both finished records for the rest of the
// run.
Words English() {
  Words w;
  w.face = Face::Latin;
  w.captionPx = style::kCaptionPx;
  w.hintPx = style::kHintPx;
  w.promptPx = style::kGlyphPx;
  w.score = "SCORE";
  w.time = "TIME";
  w.stage = "STAGE";
  w.name = "NAME";
  const char* levels[] = {"EASY", "NORMAL", "HARD", "EXPERT"};
  for (int i = 0; i < 4; ++i) w.levels[i] = levels[i];
  w.options = "OPTIONS";
  w.exit = "EXIT";
  const char* places[] = {"1ST", "2ND", "3RD", "4TH", "5TH"};
  for (int i = 0; i < 5; ++i) w.places[i] = places[i];
  // The position gives the meaning, so the Japanese list must keep this order; the loop's bound is
  // the array size in Words.
  const char* items[] = {"SCREEN", "MUSIC", "SOUND", "GAMEPAD", "SCORES"};
  for (int i = 0; i < 5; ++i) w.items[i] = items[i];
  w.window = "WINDOW";
  w.fullScreen = "FULL";
  // Each inner brace is one KeyPart; with the text alone given, it is not joined and has no
  // button.
  w.chooseKeys = {{"\u2191\u2193 CHOOSE"}, {"Z OK"}};
  // The options say what the two tunes are: the values have room for a
  // number only.
  w.optionKeys = {{"\u2191\u2193 CHOOSE"}, {"Z OK"}, {"\u266A1 LIVELY"}, {"\u266A2 CALM"}};
  w.nextKeys = {{"Z NEXT"}};
  // The part with empty text and no button is the seal. Its true sets it close to "Z ON", so the
  // end reads as "Z ON", seal, "FINISHES".
  w.nameKeys = {{"\u2190\u2192 LETTER"}, {"Z NEXT"}, {"X ERASE"},
                {"Z ON"},                {"", true},  {"FINISHES"}};
  w.namePrompt = "ENTER YOUR NAME";
  w.titleKeys[0] = "\u2191\u2193 CHOOSE";
  w.titleKeys[1] = "Z OK";
  // The button takes the place of the key's letter: "Z OK" becomes the South button followed by
  // "OK".
  w.choosePadKeys = {{"CHOOSE", false, Button::DpadUpDown}, {"OK", false, Button::South}};
  w.optionPadKeys = {{"CHOOSE", false, Button::DpadUpDown},
                     {"OK", false, Button::South},
                     {"\u266A1 LIVELY"},
                     {"\u266A2 CALM"}};
  w.nextPadKeys = {{"NEXT", false, Button::South}};
  w.namePadKeys = {{"LETTER", false, Button::DpadLeftRight}, {"NEXT", false, Button::South},
                   {"ERASE", false, Button::East},           {"ON", false, Button::South},
                   {"", true},                               {"FINISHES"}};
  w.titlePadKeys[0] = {{"CHOOSE", false, Button::DpadUpDown}};
  w.titlePadKeys[1] = {{"OK", false, Button::South}};
  // The keyboard line is one string, spaces included; the pad line needs two parts, because a part
  // holds only one button.
  w.titleStudyKeys = "Z OK   S STUDY";
  w.titleStudyPadKeys = {{"OK", false, Button::South}, {"STUDY", false, Button::North}};
  return w;
}

Words Japanese() {
  Words w;
  // The kanji have their own caption and hint sizes; the prompt size is the same in both
  // languages.
  w.face = Face::Gothic;
  w.captionPx = style::kKanjiCaptionPx;
  w.hintPx = style::kKanjiHintPx;
  w.promptPx = style::kGlyphPx;
  w.score = "スコア";
  w.time = "時間";
  w.stage = "ステージ";
  w.name = "名前";
  const char* levels[] = {"初級", "中級", "上級", "達人"};
  for (int i = 0; i < 4; ++i) w.levels[i] = levels[i];
  w.options = "設定";
  w.exit = "終了";
  const char* places[] = {"1位", "2位", "3位", "4位", "5位"};
  for (int i = 0; i < 5; ++i) w.places[i] = places[i];
  const char* items[] = {"画面", "音楽", "効果音", "パッド", "順位表"};
  for (int i = 0; i < 5; ++i) w.items[i] = items[i];
  w.window = "ウィンドウ";
  w.fullScreen = "全画面";
  w.chooseKeys = {{"\u2191\u2193 えらぶ"}, {"Z 決定"}};
  w.optionKeys = {{"\u2191\u2193 えらぶ"},
                  {"Z 決定"},
                  {"\u266A1 にぎやかな曲"},
                  {"\u266A2 しっとりした曲"}};
  w.nextKeys = {{"Z 次へ"}};
  // The seal comes first: 終 を選んで, "choose 終".
  w.nameKeys = {{"\u2190\u2192 文字"}, {"Z 次へ"}, {"X 消す"}, {""}, {"を選んで Z で完了"}};
  w.namePrompt = "名前を入力してください";
  w.titleKeys[0] = "\u2191\u2193 えらぶ";
  w.titleKeys[1] = "Z 決定";
  w.choosePadKeys = {{"えらぶ", false, Button::DpadUpDown}, {"決定", false, Button::South}};
  w.optionPadKeys = {{"えらぶ", false, Button::DpadUpDown},
                     {"決定", false, Button::South},
                     {"\u266A1 にぎやかな曲"},
                     {"\u266A2 しっとりした曲"}};
  w.nextPadKeys = {{"次へ", false, Button::South}};
  // A button can stand only before its part's text, so the phrase that is one part on the keyboard
  // line is split here, and true draws the South button close to "を選んで".
  w.namePadKeys = {{"文字", false, Button::DpadLeftRight},
                   {"次へ", false, Button::South},
                   {"消す", false, Button::East},
                   {""},
                   {"を選んで"},
                   {"で完了", true, Button::South}};
  w.titlePadKeys[0] = {{"えらぶ", false, Button::DpadUpDown}};
  w.titlePadKeys[1] = {{"決定", false, Button::South}};
  w.titleStudyKeys = "Z 決定　S 学習";
  w.titleStudyPadKeys = {{"決定", false, Button::South}, {"学習", false, Button::North}};
  return w;
}

}  // namespace

const Words& WordsFor(Lang lang) {
  // Both sets are built at the first call, whichever language is asked for, and the returned
  // reference stays good until the program ends.
  static const Words english = English(), japanese = Japanese();
  return lang == Lang::Japanese ? japanese : english;
}

}  // namespace tilkana::assets
