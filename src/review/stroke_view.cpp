// SPDX-License-Identifier: MIT
#include "review/stroke_view.h"

#include "platform/translate.h"

namespace tilkana {

namespace {

// KanjiStrokeOrders' metrics, in its 1024 units to the em: the line's top
// (its ascent, 1030) stands 150 units above the design square's (880).
constexpr int kEm = 1024, kAboveSquare = 150;

}  // namespace

// A point is 4/3 of a pixel at 96 dpi, so 256 pixels become 192 points and 400 become 300.
int StrokePoints(int size) { return size * 3 / 4; }

Point StrokeTextAt(const StrokeSquare& square) {
  // Back from points to pixels, so the offsets use the em after rounding: a size of 255 gives 191
  // points and 254 pixels. For the 400 square the lift is 58 pixels, which puts the text cell at y
  // = -34 and the design square still at 24.
  const int px = StrokePoints(square.size) * 4 / 3;
  return {square.x + (square.size - px) / 2, square.y - px * kAboveSquare / kEm};
}

std::string ReviewKeyLine(bool strokeView, bool toStudy) {
  if (toStudy)
    return strokeView ? Tr("{move} えらぶ · {stroke} もどる · {confirm}/{back} 学習へ")
                      : Tr("{move} えらぶ · {stroke} 書き順 · {confirm}/{back} 学習へ");
  return strokeView ? Tr("{move} えらぶ · {stroke} もどる · {confirm}/{back} タイトルへ")
                    : Tr("{move} えらぶ · {stroke} 書き順 · {confirm}/{back} タイトルへ");
}

std::string StrokeCaption(int strokes) {
  return strokes > 0 ? Tr("書き順 · %d 画", strokes) : Tr("書き順");
}

std::vector<std::string> StrokeFaceMissing(bool installed) {
  // Here the face is present and only the kanji is lacking, so no package is named.
  if (installed) return {Tr("この字の書き順はフォントにありません")};
  return {Tr("書き順のフォントがありません。"), Tr("インストールしてください:"), kStrokePackage};
}

std::string StrokeFaceMissingLog() {
  return std::string("tilkana: no stroke-order font (") + kStrokeFace +
         ") with this kanji is installed: install " + kStrokePackage;
}

}  // namespace tilkana
