// SPDX-License-Identifier: MIT
#include "review/review_model.h"

#include <algorithm>

#include "platform/sjis.h"

namespace tilkana {

namespace {

// The byte length of the UTF-8 character that starts at s[i].
size_t CharLength(std::string_view s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  // The lead byte tells the length; the limit below keeps a character cut off at the end from
  // reaching past the text.
  const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  return std::min(n, s.size() - i);
}

// The longest start of `text` that, with "…" after it, fits `width`.
std::string CutToFit(std::string_view text, int width, const TextMeasure& measure) {
  std::string best;
  // Grows by whole characters, so no UTF-8 sequence is split. The mark is measured along with the
  // text; if not even one character fits, "…" alone is returned.
  for (size_t i = 0; i < text.size();) {
    const size_t n = CharLength(text, i);
    std::string longer(text.substr(0, i + n));
    if (measure(longer + "…") > width) break;
    best = std::move(longer);
    i += n;
  }
  return best + "…";
}

}  // namespace

ReviewModel MakeReview(const RoundLog& log, const KanjiLookup& lookup) {
  ReviewModel m;
  m.level = log.level;
  m.cleared = log.cleared;
  m.finalScore = log.finalScore;
  m.clearBonus = log.clearBonus;
  m.stage = log.stage;
  int number = 0;
  for (const AskedQuestion& q : log.asked) {
    ReviewItem item;
    item.number = ++number;
    for (size_t j = 0; j < q.candidates.size(); ++j) item.candidates[j] = SjisToUtf8(q.candidates[j]);
    item.answerIndex = q.answer;
    item.pickedIndex = q.picked;
    // An answer index outside 0 to 3 leaves the text empty, and the lookup further down is then
    // skipped.
    if (q.answer >= 0 && q.answer < 4) item.answer = item.candidates[q.answer];
    item.missed = !q.Right();
    // A pick outside 0 to 3 counts as a time-out. This must be settled before the next line, which
    // uses the pick as an index.
    item.timedOut = q.picked < 0 || q.picked >= 4;
    if (item.missed && !item.timedOut) item.picked = item.candidates[q.picked];
    if (!item.answer.empty()) item.answerEntry = lookup(item.answer);
    if (!item.picked.empty()) item.pickedEntry = lookup(item.picked);
    m.misses += item.missed ? 1 : 0;
    m.items.push_back(std::move(item));
  }
  return m;
}

int MoveReviewCursor(int pos, Action a, int count) {
  if (count <= 0) return 0;
  // Clamped first, so the column exists in the top row. With 23 items, column 2 ends at 2 + 20 / 5
  // * 5 = 22, but column 4 at 4 + 18 / 5 * 5 = 19, as the last row is short.
  pos = std::clamp(pos, 0, count - 1);
  const int column = pos % kReviewColumns;
  // The lowest row that has this column.
  const int lastInColumn = column + (count - 1 - column) / kReviewColumns * kReviewColumns;
  switch (a) {
    case Action::Right:
      return pos + 1 < count ? pos + 1 : 0;
    case Action::Left:
      return pos > 0 ? pos - 1 : count - 1;
    case Action::Down:
      return pos + kReviewColumns < count ? pos + kReviewColumns : column;
    case Action::Up:
      return pos >= kReviewColumns ? pos - kReviewColumns : lastInColumn;
    default:
      return pos;
  }
}

std::string ShownReading(std::string_view reading) {
  const size_t dot = reading.find('.');
  if (dot == std::string_view::npos) return std::string(reading);
  // Split at the first dot: "ひ.く-" becomes "ひ", then "(く)", then "-".
  std::string out(reading.substr(0, dot));
  std::string_view rest = reading.substr(dot + 1);
  // A suffix mark after the okurigana stays outside the brackets.
  const bool suffix = !rest.empty() && rest.back() == '-';
  if (suffix) rest.remove_suffix(1);
  out += "(";
  out += rest;
  out += ")";
  if (suffix) out += "-";
  return out;
}

std::vector<std::string> FitItems(const std::vector<std::string>& items, std::string_view separator,
                                  int width, int maxLines, const TextMeasure& measure) {
  if (items.empty() || maxLines <= 0) return {kNoEntry};
  // A line that breaks after an item keeps the separator's mark, not its space.
  std::string trail(separator);
  while (!trail.empty() && trail.back() == ' ') trail.pop_back();
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < items.size(); ++i) {
    // An item is tried on the current line first, with the separator counted in the width.
    const std::string joined = line.empty() ? items[i] : line + std::string(separator) + items[i];
    if (measure(joined) <= width) {
      line = joined;
    } else if (!line.empty() && static_cast<int>(lines.size()) + 1 < maxLines) {
      lines.push_back(line + trail);
      line.clear();
      // This cannot loop: the line is now empty, so on the next pass the item either fits or is
      // cut.
      --i;  // the item again, on a line of its own
    } else {
      // Reached on the last allowed line, or by an item too wide for a line alone. Either way the
      // remaining items are dropped.
      lines.push_back(CutToFit(joined, width, measure));
      return lines;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string StageText(int stage) {
  if (stage >= 26) return "ALL";
  // Negative stages count as 0, and one digit is padded: 7 gives "07".
  std::string s = std::to_string(std::max(stage, 0));
  return s.size() < 2 ? "0" + s : s;
}

}  // namespace tilkana
