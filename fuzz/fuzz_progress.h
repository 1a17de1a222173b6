// SPDX-License-Identifier: MIT
// Progress files from any bytes: a file that reads is written back to the
// same history, and the history merged with itself or with a round recorded
// onto it stays within its limits and is still written back as it is.
//
// The input is the file's text up to the first zero byte (no file the game
// writes holds one); after it come the round's date as eight bytes of
// calendar time, then its questions, ten bytes each: four candidates of two
// bytes, the answer and the pick (whose higher values also say how many
// tiles had snapped home).
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "progress/progress_file.h"
#include "schedule/calendar_day.h"

namespace tilkana::fuzz {

namespace detail {

inline bool SameProgress(const KanjiProgress& a, const KanjiProgress& b) {
  return a.asked == b.asked && a.right == b.right && a.wrong == b.wrong &&
         a.lastDate == b.lastDate && a.lastRound == b.lastRound && a.picked == b.picked &&
         a.card.stability == b.card.stability && a.card.difficulty == b.card.difficulty &&
         a.card.lastReview == b.card.lastReview && a.card.due == b.card.due;
}

inline bool SameHistory(const AnswerHistory& a, const AnswerHistory& b) {
  return a.rounds == b.rounds &&
         std::equal(a.kanji.begin(), a.kanji.end(), b.kanji.begin(), b.kanji.end(),
                    [](const auto& x, const auto& y) {
                      return x.first == y.first && SameProgress(x.second, y.second);
                    });
}

inline bool InLimit(int n) { return n >= 0 && n <= kProgressCountLimit; }

// Every count within the limit, every key one a file can hold, no kanji
// last asked after the last round, every schedule within its bounds.
inline void RequireSound(const AnswerHistory& h, const char* what) {
  Require(InLimit(h.rounds), what);
  for (const auto& [key, p] : h.kanji) {
    Require(IsProgressKey(key), what);
    Require(InLimit(p.asked) && InLimit(p.right) && InLimit(p.wrong), what);
    Require(InLimit(p.lastRound) && p.lastRound <= h.rounds, what);
    for (const auto& [picked, n] : p.picked)
      Require(IsProgressKey(picked) && picked != key && n >= 1 && InLimit(n), what);
    const Card& c = p.card;
    if (!c.Scheduled()) continue;
    Require(c.stability >= kMinStability && c.stability <= kMaxStability, what);
    Require(c.difficulty >= kMinDifficulty && c.difficulty <= kMaxDifficulty, what);
    Require(c.due >= c.lastReview && c.due - c.lastReview <= kMaxIntervalDays, what);
    Require(c.due <= kLastCalendarDay, what);
  }
}

// Written and read back: the same history, and the same text again.
inline void RequireRoundTrip(const AnswerHistory& h, const char* what) {
  const std::string text = FormatProgress(h);
  const ParsedProgress back = ParseProgress(text);
  Require(back.ok, what);
  Require(SameHistory(back.history, h), what);
  Require(FormatProgress(back.history) == text, what);
}

// The round the bytes after the text describe.
inline RoundLog MakeRound(Bytes b, const AnswerHistory& h, std::string& date) {
  RoundLog log;
  date = "2026-12-19";
  if (b.size() >= 8) {
    int64_t t = 0;
    std::memcpy(&t, b.data(), sizeof t);
    date = LocalDate(t);
    b = b.subspan(8);
  }
  std::vector<std::string> keys;
  for (const auto& entry : h.kanji) keys.push_back(entry.first);
  for (; b.size() >= 10; b = b.subspan(10)) {
    AskedQuestion q;
    for (size_t c = 0; c < 4; ++c) {
      const uint8_t first = b[2 * c], second = b[2 * c + 1];
      // Below 0x40 no lead byte: a kanji the file already holds, so that
      // rounds add to counts as well as to kanji.
      if (first == 0)
        q.candidates[c] = "";
      else if (first < 0x40 && !keys.empty())
        q.candidates[c] = keys[second % keys.size()];
      else
        q.candidates[c] = std::string{static_cast<char>(first), static_cast<char>(second)};
    }
    q.answer = b[8] % 6 - 1;  // out of range now and then
    q.picked = b[9] % 6 - 1;
    q.tiles = 9;
    q.snapped = b[9] / 6 % 10;
    log.asked.push_back(q);
  }
  return log;
}

}  // namespace detail

inline void FuzzProgress(Bytes data) {
  const std::string_view all(reinterpret_cast<const char*>(data.data()), data.size());
  const ParsedProgress whole = ParseProgress(all);
  Require(whole.ok == whole.why.empty(), "a file is refused, with a reason, exactly when not read");
  Require(whole.why.find('\n') == std::string::npos, "the reason is one line");

  const size_t zero = std::min(all.find('\0'), all.size());
  const ParsedProgress parsed = ParseProgress(all.substr(0, zero));
  if (!parsed.ok) return;
  const AnswerHistory& h = parsed.history;
  detail::RequireSound(h, "a file read holds only what a file can hold");
  detail::RequireRoundTrip(h, "a file read is written back as it was");

  const AnswerHistory twice = MergeHistory(h, h);
  detail::RequireSound(twice, "merged with itself, the history stays within its limits");
  detail::RequireRoundTrip(twice, "merged with itself, the history is written back as it is");
  Require(twice.rounds == std::min(2 * int64_t{h.rounds}, int64_t{kProgressCountLimit}),
          "merged with itself, the rounds double up to the limit");
  Require(twice.kanji.size() == h.kanji.size(), "merged with itself, no kanji comes or goes");

  std::string date;
  const Bytes rest = zero < data.size() ? data.subspan(zero + 1) : Bytes{};
  const RoundLog log = detail::MakeRound(rest, h, date);
  AnswerHistory recorded = h;
  RecordRound(recorded, log, date);
  detail::RequireSound(recorded, "a round recorded keeps the history within its limits");
  detail::RequireRoundTrip(recorded, "a round recorded is written back as it is");
  Require(recorded.rounds == std::min(h.rounds + 1, kProgressCountLimit),
          "a round recorded counts one round more, up to the limit");
  for (const AskedQuestion& q : log.asked) {
    if (q.answer < 0 || q.answer > 3 || !IsProgressKey(q.candidates[q.answer])) continue;
    const auto at = recorded.kanji.find(q.candidates[q.answer]);
    Require(at != recorded.kanji.end() && at->second.lastRound == recorded.rounds &&
                at->second.lastDate == date && at->second.asked >= 1,
            "a kanji asked in the round was last asked in it");
    Require(at->second.card.Scheduled() && at->second.card.lastReview >= *DayOfDate(date),
            "a kanji asked in the round was reviewed in it");
  }

  const AnswerHistory both = MergeHistory(h, recorded);
  detail::RequireSound(both, "a recorded round merged in keeps the history within its limits");
  detail::RequireRoundTrip(both, "a recorded round merged in is written back as it is");
}

}  // namespace tilkana::fuzz
