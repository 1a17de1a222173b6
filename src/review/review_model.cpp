// SPDX-License-Identifier: MIT
#include "review/review_model.h"

#include <algorithm>

#include "platform/sjis.h"
#include "review/schedule_text.h"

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

// A reading taken apart: KANJIDIC2's marks of a suffix (a leading '-') or
// a prefix (a trailing '-'), the stem and, after the '.', the okurigana.
struct Reading {
  bool lead = false, trail = false, dotted = false;
  std::string stem, okurigana;
  std::string Spoken() const {
    return (lead ? "-" : "") + stem + okurigana + (trail ? "-" : "");
  }
};

Reading Parse(std::string_view r) {
  Reading p;
  p.lead = r.size() > 1 && r.front() == '-';
  if (p.lead) r.remove_prefix(1);
  p.trail = r.size() > 1 && r.back() == '-';
  if (p.trail) r.remove_suffix(1);
  const size_t dot = r.find('.');
  p.dotted = dot != std::string_view::npos;
  p.stem = std::string(r.substr(0, dot));
  if (p.dotted) p.okurigana = std::string(r.substr(dot + 1));
  return p;
}

// The first place at or before `end` in `text` where a line may break
// inside an item, or 0: after a "・", or at a space (which goes).
size_t BreakBefore(std::string_view text, size_t end) {
  static constexpr std::string_view kDot = "・";
  for (size_t i = std::min(end, text.size()); i > 0; --i) {
    if (text[i - 1] == ' ') return i - 1;
    if (i >= kDot.size() && text.substr(i - kDot.size(), kDot.size()) == kDot) return i;
  }
  return 0;
}

}  // namespace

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

ReviewModel MakeReview(const RoundLog& log, const KanjiLookup& lookup,
                       const ReviewSchedule* schedule) {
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
    if (q.answer >= 0 && q.answer < 4) item.answer = item.candidates[q.answer];
    item.missed = !q.Right();
    item.timedOut = q.picked < 0 || q.picked >= 4;
    if (item.missed && !item.timedOut) item.picked = item.candidates[q.picked];
    if (!item.answer.empty()) item.answerEntry = lookup(item.answer);
    if (!item.picked.empty()) item.pickedEntry = lookup(item.picked);
    if (schedule != nullptr && q.answer >= 0 && q.answer < 4) {
      const auto kept = schedule->history.kanji.find(q.candidates[q.answer]);
      item.nextReview = ScheduleText(
          kept == schedule->history.kanji.end() ? KanjiProgress{} : kept->second, schedule->today);
    }
    m.misses += item.missed ? 1 : 0;
    m.items.push_back(std::move(item));
  }
  if (schedule != nullptr) m.dueToday = CountDue(schedule->history, schedule->today);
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

std::vector<std::string> ShownReadings(const std::vector<std::string>& readings) {
  struct Group {
    Reading first;
    std::vector<std::string> okurigana;
  };
  std::vector<Group> groups;
  std::vector<std::string> spoken;
  for (const std::string& r : readings) {
    const Reading p = Parse(r);
    if (std::find(spoken.begin(), spoken.end(), p.Spoken()) != spoken.end()) continue;
    spoken.push_back(p.Spoken());
    const auto same = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
      return p.dotted && g.first.dotted && g.first.lead == p.lead && g.first.trail == p.trail &&
             g.first.stem == p.stem;
    });
    if (same != groups.end()) {
      same->okurigana.push_back(p.okurigana);
    } else {
      groups.push_back({p, {p.okurigana}});
    }
  }
  std::vector<std::string> plain, marked;
  for (const Group& g : groups) {
    std::string s = (g.first.lead ? "-" : "") + g.first.stem;
    if (g.first.dotted) {
      s += "(";
      for (size_t i = 0; i < g.okurigana.size(); ++i) s += (i > 0 ? "・" : "") + g.okurigana[i];
      s += ")";
    }
    if (g.first.trail) s += "-";
    (g.first.lead || g.first.trail ? marked : plain).push_back(std::move(s));
  }
  plain.insert(plain.end(), marked.begin(), marked.end());
  return plain;
}

std::vector<std::string> WrapItems(const std::vector<std::string>& items,
                                   std::string_view separator,
                                   const std::function<int(int line)>& widthOf,
                                   const TextMeasure& measure, size_t maxLines) {
  // Longer than any line holds: broken up without measuring it whole.
  constexpr size_t kLongItem = 400;
  // A line that breaks after an item keeps the separator's mark, not its space.
  std::string trail(separator);
  while (!trail.empty() && trail.back() == ' ') trail.pop_back();
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < items.size() && lines.size() <= maxLines; ++i) {
    std::string item = items[i];
    while (lines.size() <= maxLines) {
      const int width = widthOf(static_cast<int>(lines.size()));
      const std::string joined = line.empty() ? item : line + std::string(separator) + item;
      // Room for the mark a break after this item would leave; an item on
      // a line of its own needs only itself.
      const bool last = i + 1 == items.size();
      if (item.size() <= kLongItem && (measure(last ? joined : joined + trail) <= width ||
                                       (line.empty() && measure(joined) <= width))) {
        line = joined;
        break;
      }
      if (!line.empty()) {
        // The mark only where it fits: an item alone may fill its line.
        lines.push_back(measure(line + trail) <= width ? line + trail : line);
        line.clear();
        continue;  // the item again, on a line of its own
      }
      // Wider than a line alone: the longest start that fits, broken where
      // a reader expects a break, else after the last character that fits.
      size_t fits = 0;
      for (size_t k = 0; k < item.size();) {
        const size_t n = CharLength(item, k);
        if (measure(std::string_view(item).substr(0, k + n)) > width) break;
        k += n;
        fits = k;
      }
      if (fits == 0) fits = CharLength(item, 0);  // one character, however wide
      size_t cut = BreakBefore(item, fits);
      if (cut == 0) cut = fits;
      lines.push_back(item.substr(0, cut));
      item = item.substr(cut);
      while (!item.empty() && item.front() == ' ') item.erase(0, 1);
      if (item.empty()) break;
    }
  }
  if (!line.empty() && lines.size() <= maxLines) lines.push_back(line);
  return lines;
}

std::string StageText(int stage) {
  if (stage >= 26) return "ALL";
  // Negative stages count as 0, and one digit is padded: 7 gives "07".
  std::string s = std::to_string(std::max(stage, 0));
  return s.size() < 2 ? "0" + s : s;
}

}  // namespace tilkana
