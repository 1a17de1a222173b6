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
#include "util/utf8.h"

namespace tilkana {

namespace {

constexpr std::string_view kTag = "tilkana-progress";
constexpr std::string_view kVersion = "3";
constexpr std::string_view kColumns =
    "kanji\tasked\tright\twrong\tlast asked\tlast round\tstability\tdifficulty\tlast review\tdue\t"
    "picked instead";
// The days of today's set, after the kanji.
constexpr std::string_view kDaysColumns = "daily set\tlevel\tscore\tcleared";
constexpr int kDayLevels = 4;
// The second version, before the days, and the first, before the
// schedule: still read.
constexpr std::string_view kVersion2 = "2";
constexpr std::string_view kVersion1 = "1";
constexpr std::string_view kColumns1 =
    "kanji\tasked\tright\twrong\tlast asked\tlast round\tpicked instead";
constexpr std::string_view kNonePicked = "-";
constexpr std::string_view kUnscheduled = "-";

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
  if (point == std::string_view::npos || s.size() - point != 5 ||
      !ParseCount(s.substr(0, point), whole))
    return false;
  for (const char c : s.substr(point + 1)) {
    if (c < '0' || c > '9') return false;
    fraction = fraction * 10 + (c - '0');
  }
  value = static_cast<double>(int64_t{whole} * 10000 + fraction) / 10000;
  return true;
}

double Quantize(double v) { return static_cast<double>(std::llround(v * 10000)) / 10000; }

std::string Fixed(double v) {
  const long long n = std::llround(v * 10000);
  std::string fraction = std::to_string(n % 10000);
  return std::to_string(n / 10000) + "." + std::string(4 - fraction.size(), '0') + fraction;
}

// The four schedule columns into `card`; false when they are not all "-"
// nor a schedule the game can have written.
bool ParseSchedule(const std::string_view* f, Card& card) {
  if (f[0] == kUnscheduled && f[1] == kUnscheduled && f[2] == kUnscheduled &&
      f[3] == kUnscheduled)
    return true;
  const std::optional<int> last = DayOfDate(f[2]), due = DayOfDate(f[3]);
  if (!ParseFixed(f[0], card.stability) || !ParseFixed(f[1], card.difficulty) || !last || !due)
    return false;
  card.lastReview = *last;
  card.due = *due;
  return card.stability >= kMinStability && card.stability <= kMaxStability &&
         card.difficulty >= kMinDifficulty && card.difficulty <= kMaxDifficulty &&
         card.due >= card.lastReview && card.due - card.lastReview <= kMaxIntervalDays;
}

bool IsDate(std::string_view s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (const size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (s[i] < '0' || s[i] > '9') return false;
  const int month = (s[5] - '0') * 10 + (s[6] - '0');
  const int day = (s[8] - '0') * 10 + (s[9] - '0');
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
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
  const std::string& Of(std::string_view utf8) {
    auto [at, added] = seen_.try_emplace(utf8);
    if (added) at->second = ConvertKey(utf8);
    return at->second;
  }

 private:
  std::unordered_map<std::string_view, std::string> seen_;
};

bool DayOrder(const DayPlayed& a, const DayPlayed& b) {
  return a.date != b.date ? a.date < b.date : a.level < b.level;
}

// One line of today's set into `days`; false, and in `why` how it is
// wrong, when it is no line the game writes.
bool ParseDay(const std::vector<std::string_view>& f, std::vector<DayPlayed>& days,
              std::string& why) {
  DayPlayed d;
  if (f.size() != 4) {
    why = "4 fields of today's set expected, " + std::to_string(f.size()) + " found";
    return false;
  }
  if (!DayOfDate(f[0])) {
    why = "\"" + std::string(f[0]) + "\" is no date (YYYY-MM-DD)";
    return false;
  }
  if (!ParseCount(f[1], d.level) || d.level >= kDayLevels) {
    why = "\"" + std::string(f[1]) + "\" is no level (0 to 3)";
    return false;
  }
  if (!ParseCount(f[2], d.score)) {
    why = "the score is no count";
    return false;
  }
  if (f[3] != "yes" && f[3] != "no") {
    why = "cleared is neither yes nor no";
    return false;
  }
  d.date = std::string(f[0]);
  d.cleared = f[3] == "yes";
  days.push_back(std::move(d));
  return true;
}

int Add(int a, int b) { return static_cast<int>(std::min<int64_t>(int64_t{a} + b, kProgressCountLimit)); }

std::string Damaged(size_t line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

}  // namespace

bool IsProgressKey(const std::string& sjis) {
  if (sjis.size() != 2 || !IsSjisLeadByte(static_cast<unsigned char>(sjis[0]))) return false;
  const std::optional<std::string> back = Utf8ToSjis(SjisToUtf8(sjis));
  return back && *back == sjis;
}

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
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

  AnswerHistory h;
  Keys keys;
  size_t stage = 0;  // 0 the header next, 1 the columns, 2 the kanji, 3 the days
  bool first = false;  // a file of the first version, without schedules
  bool withDays = false;  // of this version, with the days of today's set
  std::vector<DayPlayed> days;
  size_t number = 0;
  // Line by line, so that a file of blank lines costs no memory.
  for (size_t start = 0; start <= text.size();) {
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
      withDays = f[1] == kVersion;
      if (!withDays && !first && f[1] != kVersion2) {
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
    if (stage == 3) {
      if (!ParseDay(f, days, out.why)) {
        out.why = Damaged(number, out.why);
        return out;
      }
      continue;
    }
    if (withDays && line == kDaysColumns) {
      stage = 3;
      continue;
    }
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
    if (p.lastRound > h.rounds) {
      out.why = Damaged(number, "last asked in a round after the last one");
      return out;
    }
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
  if (stage < 2) {
    out.why = stage == 0 ? "empty" : "no line naming the columns";
    return out;
  }
  if (withDays && stage < 3) {
    out.why = "no line naming the columns of today's set";
    return out;
  }
  std::sort(days.begin(), days.end(), DayOrder);
  for (size_t i = 1; i < days.size(); ++i) {
    if (!DayOrder(days[i - 1], days[i])) {
      out.why = "today's set of " + days[i].date + " at level " + std::to_string(days[i].level) +
                " twice";
      return out;
    }
  }
  if (days.size() > kDaysKept) {
    out.why = "more than " + std::to_string(kDaysKept) + " days of today's set";
    return out;
  }
  out.ok = true;
  out.history = std::move(h);
  out.days = std::move(days);
  return out;
}

std::string FormatProgress(const AnswerHistory& history, const std::vector<DayPlayed>& days) {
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
  out += std::string(kDaysColumns) + "\n";
  for (const DayPlayed& d : days)
    out += d.date + "\t" + std::to_string(d.level) + "\t" + std::to_string(d.score) + "\t" +
           (d.cleared ? "yes" : "no") + "\n";
  return out;
}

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
    if (q.picked >= 0 && q.picked <= 3 && IsProgressKey(q.candidates[q.picked]) &&
        q.candidates[q.picked] != q.candidates[q.answer]) {
      int& n = p.picked[q.candidates[q.picked]];
      n = Add(n, 1);
    }
  }
}

AnswerHistory MergeHistory(const AnswerHistory& base, const AnswerHistory& added) {
  AnswerHistory out = base;
  out.rounds = Add(base.rounds, added.rounds);
  for (const auto& [key, a] : added.kanji) {
    KanjiProgress& p = out.kanji[key];
    p.asked = Add(p.asked, a.asked);
    p.right = Add(p.right, a.right);
    p.wrong = Add(p.wrong, a.wrong);
    p.lastDate = std::max(p.lastDate, a.lastDate);
    if (a.lastRound > 0) p.lastRound = std::min(Add(base.rounds, a.lastRound), out.rounds);
    for (const auto& [picked, n] : a.picked) p.picked[picked] = Add(p.picked[picked], n);
    if (a.card.Scheduled() && (!p.card.Scheduled() || a.card.lastReview >= p.card.lastReview))
      p.card = a.card;
  }
  return out;
}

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

void TakeSchedules(AnswerHistory& to, const AnswerHistory& from) {
  for (auto& [key, p] : to.kanji) {
    const auto at = from.kanji.find(key);
    if (at != from.kanji.end()) p.card = at->second.card;
  }
}

std::vector<DayPlayed> MergeDays(const std::vector<DayPlayed>& base,
                                 const std::vector<DayPlayed>& added) {
  std::vector<DayPlayed> all(base);
  all.insert(all.end(), added.begin(), added.end());
  // The better of a date and level first, so that it is the one kept.
  std::stable_sort(all.begin(), all.end(), [](const DayPlayed& a, const DayPlayed& b) {
    if (DayOrder(a, b) || DayOrder(b, a)) return DayOrder(a, b);
    return a.score != b.score ? a.score > b.score : a.cleared > b.cleared;
  });
  std::vector<DayPlayed> out;
  for (DayPlayed& d : all)
    if (out.empty() || DayOrder(out.back(), d)) out.push_back(std::move(d));
  if (out.size() > kDaysKept) out.erase(out.begin(), out.end() - kDaysKept);
  return out;
}

TodaysSet TodayOf(const std::vector<DayPlayed>& days, int today, int level) {
  TodaysSet t;
  std::vector<int> played;  // the days with a set, none after today
  for (const DayPlayed& d : days) {
    const std::optional<int> day = DayOfDate(d.date);
    if (!day || *day > today) continue;
    played.push_back(*day);
    if (*day == today && d.level == level) {
      t.played = true;
      t.score = d.score;
      t.cleared = d.cleared;
    }
  }
  std::sort(played.begin(), played.end());
  played.erase(std::unique(played.begin(), played.end()), played.end());
  // Today's still to play keeps yesterday's streak alive.
  int expect = !played.empty() && played.back() == today ? today : today - 1;
  for (auto at = played.rbegin(); at != played.rend() && *at == expect; ++at, --expect) ++t.streak;
  return t;
}

std::string LocalDate(int64_t calendarTime) {
  const std::time_t t = static_cast<std::time_t>(calendarTime);
  std::tm local{};
  char text[16] = "1970-01-01";
  // A clock before the year 1000 or past 9999 would write a date the file
  // cannot hold (not four digits).
  if (localtime_r(&t, &local) != nullptr && local.tm_year >= 1000 - 1900 &&
      local.tm_year <= 9999 - 1900)
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

}  // namespace tilkana
