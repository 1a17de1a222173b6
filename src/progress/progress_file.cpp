// SPDX-License-Identifier: MIT
#include "progress/progress_file.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sjis.h"
#include "schedule/calendar_day.h"
#include "schedule/rating.h"

namespace tilkana {

namespace {

// Turns an answer history into the tab-separated text of the progress file and back, and does the
// sums on histories: adding a round, merging two, trimming picks. Reading is strict: the first
// line that breaks a rule ends ParseProgress with its number and a reason, and the history is
// handed over only once the whole text has passed. Kanji are keyed by their two Shift-JIS bytes in
// memory but stand as UTF-8 in the file, so only keys that survive the conversion both ways are
// recorded or read.
constexpr std::string_view kTag = "tilkana-progress";
constexpr std::string_view kVersion = "2";
// Compared as a whole line when read, so its order must agree with the field numbers in
// ParseProgress and the order in which FormatProgress writes.
constexpr std::string_view kColumns =
    "kanji\tasked\tright\twrong\tlast asked\tlast round\tstability\tdifficulty\tlast review\tdue\t"
    "picked instead";
// The first version, before the schedule: still read.
constexpr std::string_view kVersion1 = "1";
constexpr std::string_view kColumns1 =
    "kanji\tasked\tright\twrong\tlast asked\tlast round\tpicked instead";
constexpr std::string_view kNonePicked = "-";
constexpr std::string_view kUnscheduled = "-";

// The parts are views into s, which must outlive them. Empty parts are kept: "a,,b" gives three,
// and an empty s gives one empty part.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = s.find(sep, start);
    parts.push_back(s.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// A count as the game writes it: plain digits, no sign, no leading zero.
bool ParseCount(std::string_view s, int& value) {
  // Nine digits at most keep v below 1,000,000,000, so the sum cannot overflow an int. "0" passes,
  // "007" does not.
  if (s.empty() || s.size() > 9 || (s.size() > 1 && s[0] == '0')) return false;
  int v = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  value = v;
  return true;
}

// A schedule's number as the game writes it: digits, a point and four
// decimals, held to the four decimals in memory too, so that a file read
// and written back is the same text.
bool ParseFixed(std::string_view s, double& value) {
  const size_t point = s.find('.');
  int whole = 0, fraction = 0;
  // Five characters from the point on means the point and four decimals. ParseCount on the part
  // before it also refuses ".5000", whose whole part is empty.
  if (point == std::string_view::npos || s.size() - point != 5 ||
      !ParseCount(s.substr(0, point), whole))
    return false;
  for (const char c : s.substr(point + 1)) {
    if (c < '0' || c > '9') return false;
    fraction = fraction * 10 + (c - '0');
  }
  // "12.3450" gives 12 * 10000 + 3450 = 123450, then 12.345. The product needs 64 bits because
  // whole may have nine digits.
  value = static_cast<double>(int64_t{whole} * 10000 + fraction) / 10000;
  return true;
}

// Ends in the same division by 10000 as ParseFixed, so a number rounded here equals the one read
// back from its text: 2.34567 becomes 23457, then 2.3457.
double Quantize(double v) { return static_cast<double>(std::llround(v * 10000)) / 10000; }

// Pads the remainder to four digits: 3.05 is 30500, giving "3", a point, one zero and "500", so
// "3.0500". Expects zero or more, as a negative remainder would bring its own sign.
std::string Fixed(double v) {
  const long long n = std::llround(v * 10000);
  std::string fraction = std::to_string(n % 10000);
  return std::to_string(n / 10000) + "." + std::string(4 - fraction.size(), '0') + fraction;
}

// The four schedule columns into `card`; false when they are not all "-"
// nor a schedule the game can have written.
bool ParseSchedule(const std::string_view* f, Card& card) {
  // A kanji without a schedule leaves the card as the caller made it.
  if (f[0] == kUnscheduled && f[1] == kUnscheduled && f[2] == kUnscheduled &&
      f[3] == kUnscheduled)
    return true;
  const std::optional<int> last = DayOfDate(f[2]), due = DayOfDate(f[3]);
  if (!ParseFixed(f[0], card.stability) || !ParseFixed(f[1], card.difficulty) || !last || !due)
    return false;
  card.lastReview = *last;
  card.due = *due;
  // Both numbers must lie within the scheduler's limits, and the due day may be the day of the
  // last review or up to kMaxIntervalDays after it. On failure the card may be half filled, so the
  // caller must drop it.
  return card.stability >= kMinStability && card.stability <= kMaxStability &&
         card.difficulty >= kMinDifficulty && card.difficulty <= kMaxDifficulty &&
         card.due >= card.lastReview && card.due - card.lastReview <= kMaxIntervalDays;
}

// Checks the form and the ranges of month and day, not the length of the month. The fixed width is
// what lets MergeHistory find the later of two dates by comparing them as text.
bool IsDate(std::string_view s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (const size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (s[i] < '0' || s[i] > '9') return false;
  const int month = (s[5] - '0') * 10 + (s[6] - '0');
  const int day = (s[8] - '0') * 10 + (s[9] - '0');
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// Strict UTF-8: no overlong form, no surrogate, nothing past U+10FFFF.
bool IsUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    uint32_t cp = 0, min = 0;
    if (b < 0x80) {
      ++i;
      continue;
    }
    // The lead byte tells how many bytes follow (n) and the smallest code point that needs that
    // length (min). C0 80 decodes to 0, below 0x80, and is refused as overlong.
    if ((b & 0xE0) == 0xC0) {
      n = 1, cp = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      n = 2, cp = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      n = 3, cp = b & 0x07, min = 0x10000;
    } else {
      return false;
    }
    // i + n is the index of the sequence's last byte; a sequence cut off by the end of the text
    // stops here, before anything past it is read.
    if (i + n >= s.size()) return false;
    for (size_t k = 1; k <= n; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

// The key a kanji of the file stands for, or "" when it stands for none.
std::string ConvertKey(std::string_view utf8) {
  const std::optional<std::string> sjis = Utf8ToSjis(utf8);
  // Coming back to the same text, it comes back to the same bytes too: the
  // key check at the cost of one conversion.
  if (!sjis || sjis->size() != 2 || !IsSjisLeadByte(static_cast<unsigned char>((*sjis)[0])) ||
      SjisToUtf8(*sjis) != utf8)
    return "";
  return *sjis;
}

// Each kanji stands in the file several times (its own line, and where it
// was picked): each is converted once.
class Keys {
 public:
  // An unusable kanji is remembered too, as "". The map's keys are views, so the text must outlive
  // this object. The returned reference stays good while more kanji are added, since an
  // unordered_map does not move its elements; ParseProgress relies on that, holding a line's key
  // while it looks up the picks.
  const std::string& Of(std::string_view utf8) {
    auto [at, added] = seen_.try_emplace(utf8);
    if (added) at->second = ConvertKey(utf8);
    return at->second;
  }

 private:
  std::unordered_map<std::string_view, std::string> seen_;
};

// Sums in 64 bits and stops at kProgressCountLimit, so a count that is full stays there instead of
// overflowing.
int Add(int a, int b) { return static_cast<int>(std::min<int64_t>(int64_t{a} + b, kProgressCountLimit)); }

std::string Damaged(size_t line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

}  // namespace

// Where two byte pairs stand for one character, only the pair that the conversion back yields
// passes. Any other would be written as that character and return from the file under a different
// key.
bool IsProgressKey(const std::string& sjis) {
  if (sjis.size() != 2 || !IsSjisLeadByte(static_cast<unsigned char>(sjis[0]))) return false;
  const std::optional<std::string> back = Utf8ToSjis(SjisToUtf8(sjis));
  return back && *back == sjis;
}

// Size and encoding are checked before any line is split, so the fields quoted in the reasons are
// known to be UTF-8.
ParsedProgress ParseProgress(std::string_view text) {
  ParsedProgress out;
  if (text.size() > kProgressFileLimit) {
    out.why = "larger than " + std::to_string(kProgressFileLimit) + " bytes";
    return out;
  }
  if (!IsUtf8(text)) {
    out.why = "not UTF-8 text";
    return out;
  }
  // A byte order mark at the start would otherwise become part of the tag and fail the header
  // check.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

  AnswerHistory h;
  Keys keys;
  size_t stage = 0;  // 0 the header next, 1 the columns, 2 the kanji
  bool first = false;  // a file of the first version, without schedules
  size_t number = 0;
  // Line by line, so that a file of blank lines costs no memory.
  for (size_t start = 0; start <= text.size();) {
    // Without a further line feed, end is the text's size and start moves one past it, which ends
    // the loop. Blank lines are skipped but still counted, so the number matches what an editor
    // shows.
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty()) continue;
    const std::vector<std::string_view> f = Split(line, '\t');
    if (stage == 0) {
      if (f.size() != 4 || f[0] != kTag || f[2] != "rounds") {
        out.why = Damaged(number, "not the header of a progress file");
        return out;
      }
      first = f[1] == kVersion1;
      if (f[1] != kVersion && !first) {
        out.why = Damaged(number, "a progress file of another version (" + std::string(f[1]) + ")");
        return out;
      }
      if (!ParseCount(f[3], h.rounds)) {
        out.why = Damaged(number, "the rounds are no count");
        return out;
      }
      stage = 1;
      continue;
    }
    if (stage == 1) {
      if (line != (first ? kColumns1 : kColumns)) {
        out.why = Damaged(number, "not the line naming the columns");
        return out;
      }
      stage = 2;
      continue;
    }
    // The second version puts its four schedule columns, fields 6 to 9, before the picks, which
    // move from field 6 to field 10.
    const size_t fields = first ? 7 : 11;
    if (f.size() != fields) {
      out.why = Damaged(number, std::to_string(fields) + " fields parted by tabs expected, " +
                                    std::to_string(f.size()) + " found");
      return out;
    }
    const std::string& key = keys.Of(f[0]);
    if (key.empty()) {
      out.why = Damaged(number, "\"" + std::string(f[0]) + "\" is no kanji of Shift-JIS");
      return out;
    }
    KanjiProgress p;
    if (!ParseCount(f[1], p.asked) || !ParseCount(f[2], p.right) || !ParseCount(f[3], p.wrong) ||
        !ParseCount(f[5], p.lastRound)) {
      out.why = Damaged(number, "a count that is not a number");
      return out;
    }
    if (!IsDate(f[4])) {
      out.why = Damaged(number, "\"" + std::string(f[4]) + "\" is no date (YYYY-MM-DD)");
      return out;
    }
    p.lastDate = std::string(f[4]);
    // MergeHistory and RecordRound keep lastRound within the total of rounds, so a larger one
    // marks a damaged file.
    if (p.lastRound > h.rounds) {
      out.why = Damaged(number, "last asked in a round after the last one");
      return out;
    }
    // Hands over four neighbouring fields starting at the sixth index. Kanji from a first version
    // file keep the card they were created with.
    if (!first && !ParseSchedule(&f[6], p.card)) {
      out.why = Damaged(number, "no schedule (stability, difficulty, last review, due) or \"-\" in each");
      return out;
    }
    const std::string_view pickedField = f[first ? 6 : 10];
    if (pickedField != kNonePicked) {
      for (const std::string_view item : Split(pickedField, ',')) {
        const size_t colon = item.rfind(':');
        int count = 0;
        const std::string picked =
            colon == std::string_view::npos ? "" : keys.Of(item.substr(0, colon));
        // The checks run left to right: an item without a colon has an empty picked and stops
        // before its count is cut out, and emplace comes last, refusing a kanji listed twice.
        if (picked.empty() || !ParseCount(item.substr(colon + 1), count) || count == 0 ||
            !p.picked.emplace(picked, count).second) {
          out.why = Damaged(number, "\"" + std::string(item) + "\" is no kanji:count");
          return out;
        }
        // A round never records the answer as picked in its own place.
        if (picked == key) {
          out.why = Damaged(number, std::string(f[0]) + " picked in its own place");
          return out;
        }
      }
    }
    if (!h.kanji.emplace(key, std::move(p)).second) {
      out.why = Damaged(number, std::string(f[0]) + " twice");
      return out;
    }
  }
  // Reaching the kanji stage is enough: a file with both heading lines and no kanji is a valid,
  // empty history.
  if (stage < 2) {
    out.why = stage == 0 ? "empty" : "no line naming the columns";
    return out;
  }
  out.ok = true;
  out.history = std::move(h);
  return out;
}

// Writes the second version whatever was read, so a file of the first version is upgraded by its
// next write.
std::string FormatProgress(const AnswerHistory& history) {
  std::string out;
  out += std::string(kTag) + "\t" + std::string(kVersion) + "\trounds\t" +
         std::to_string(history.rounds) + "\n";
  out += std::string(kColumns) + "\n";
  for (const auto& [key, p] : history.kanji) {
    out += SjisToUtf8(key);
    for (const int n : {p.asked, p.right, p.wrong}) out += "\t" + std::to_string(n);
    out += "\t" + p.lastDate + "\t" + std::to_string(p.lastRound) + "\t";
    if (p.card.Scheduled()) {
      out += Fixed(p.card.stability) + "\t" + Fixed(p.card.difficulty) + "\t" +
             DateOfDay(p.card.lastReview) + "\t" + DateOfDay(p.card.due) + "\t";
    } else {
      for (int i = 0; i < 4; ++i) out += std::string(kUnscheduled) + "\t";
    }
    if (p.picked.empty()) {
      out += kNonePicked;
    } else {
      // The most often first; equal counts in the file's own order.
      std::vector<std::pair<std::string, int>> picks(p.picked.begin(), p.picked.end());
      std::stable_sort(picks.begin(), picks.end(),
                       [](const auto& a, const auto& b) { return a.second > b.second; });
      for (size_t i = 0; i < picks.size(); ++i)
        out += (i ? "," : "") + SjisToUtf8(picks[i].first) + ":" + std::to_string(picks[i].second);
    }
    out += "\n";
  }
  return out;
}

// The round is counted first, so lastRound holds its own number, and it counts even if none of its
// questions can be recorded. A date that DayOfDate cannot read still updates the counts but leaves
// the schedules alone.
void RecordRound(AnswerHistory& history, const RoundLog& log, const std::string& date) {
  const std::optional<int> today = DayOfDate(date);
  history.rounds = Add(history.rounds, 1);
  for (const AskedQuestion& q : log.asked) {
    if (q.answer < 0 || q.answer > 3 || !IsProgressKey(q.candidates[q.answer])) continue;
    KanjiProgress& p = history.kanji[q.candidates[q.answer]];
    p.asked = Add(p.asked, 1);
    p.lastDate = date;
    p.lastRound = history.rounds;
    if (today) {
      Card card = Review(p.card, RateAnswer(q.Right(), q.snapped, q.tiles), *today);
      // Rounded now, so that this session goes on from the same numbers a restart would read from
      // the file.
      card.stability = Quantize(card.stability);
      card.difficulty = Quantize(card.difficulty);
      card.due = std::min(card.due, kLastCalendarDay);
      p.card = card;
    }
    if (q.Right()) {
      p.right = Add(p.right, 1);
      continue;
    }
    p.wrong = Add(p.wrong, 1);
    // A wrong answer without a usable pick still counts as wrong. A pick equal to the answer must
    // stay out, because ParseProgress would refuse the whole file for it.
    if (q.picked >= 0 && q.picked <= 3 && IsProgressKey(q.candidates[q.picked]) &&
        q.candidates[q.picked] != q.candidates[q.answer]) {
      int& n = p.picked[q.candidates[q.picked]];
      n = Add(n, 1);
    }
  }
}

// Treats the added rounds as played after those of base. With 10 rounds in base and 2 added, a
// kanji last asked in added round 1 ends up with lastRound 11 of 12.
AnswerHistory MergeHistory(const AnswerHistory& base, const AnswerHistory& added) {
  AnswerHistory out = base;
  out.rounds = Add(base.rounds, added.rounds);
  for (const auto& [key, a] : added.kanji) {
    KanjiProgress& p = out.kanji[key];
    p.asked = Add(p.asked, a.asked);
    p.right = Add(p.right, a.right);
    p.wrong = Add(p.wrong, a.wrong);
    p.lastDate = std::max(p.lastDate, a.lastDate);
    // Zero means the added history has no round for this kanji, so base's stands. The min keeps
    // lastRound within the total, as ParseProgress demands.
    if (a.lastRound > 0) p.lastRound = std::min(Add(base.rounds, a.lastRound), out.rounds);
    for (const auto& [picked, n] : a.picked) p.picked[picked] = Add(p.picked[picked], n);
    // Schedules are replaced, not combined: the later review wins, and on the same day the added
    // one does.
    if (a.card.Scheduled() && (!p.card.Scheduled() || a.card.lastReview >= p.card.lastReview))
      p.card = a.card;
  }
  return out;
}

// Of equal counts at the cut, the one earlier in key order stays, since the sort is stable and
// starts from a map. The wrong count is untouched, so the picks left may add up to less.
void KeepMostPicked(AnswerHistory& history) {
  for (auto& [key, p] : history.kanji) {
    if (p.picked.size() <= kPickedKept) continue;
    std::vector<std::pair<std::string, int>> picks(p.picked.begin(), p.picked.end());
    std::stable_sort(picks.begin(), picks.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    picks.resize(kPickedKept);
    p.picked = std::map<std::string, int>(picks.begin(), picks.end());
  }
}

// KeepRound needs this after RecordRound: the unsaved history lacks earlier reviews, so a schedule
// worked out there may start from nothing. The full history's card replaces it; kanji missing from
// the full history keep their own.
void TakeSchedules(AnswerHistory& to, const AnswerHistory& from) {
  for (auto& [key, p] : to.kanji) {
    const auto at = from.kanji.find(key);
    if (at != from.kanji.end()) p.card = at->second.card;
  }
}

std::string LocalDate(int64_t calendarTime) {
  const std::time_t t = static_cast<std::time_t>(calendarTime);
  std::tm local{};
  // Returned as it stands when the time cannot be converted or its year is out of range, so the
  // result has the date form in each case.
  char text[16] = "1970-01-01";
  // A clock before the year 1000 or past 9999 would write a date the file
  // cannot hold (not four digits).
  if (localtime_r(&t, &local) != nullptr && local.tm_year >= 1000 - 1900 &&
      local.tm_year <= 9999 - 1900)
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

}  // namespace tilkana
