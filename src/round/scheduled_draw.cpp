// SPDX-License-Identifier: MIT
#include "round/scheduled_draw.h"

#include <algorithm>
#include <array>

#include "questions/question_text.h"
#include "schedule/fsrs.h"

namespace tilkana {

namespace {

// Only a double-byte character of Shift-JIS can be an answer the schedule
// knows; anything else of a line is left to the question's own draw.
bool IsKanji(const std::string& c) {
  if (c.size() != 2) return false;
  const auto lead = static_cast<uint8_t>(c[0]);
  return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
}

}  // namespace

RoundSchedule::RoundSchedule(const AnswerHistory& history, int today) : table_(1 << 16) {
  for (const auto& [kanji, p] : history.kanji) {
    if (!IsKanji(kanji)) continue;
    Entry& e = At(kanji);
    // lastRound is the count of rounds once that round was recorded: the
    // last round is 0 rounds back.
    e.recent = p.asked > 0 && history.rounds - p.lastRound < kRecentRounds;
    const Card& c = p.card;
    if (c.Scheduled()) {
      e.recall = static_cast<float>(Retrievability(std::max(0, today - c.lastReview), c.stability));
      e.need = today >= c.due ? Need::Due : Need::Learned;
    } else if (p.asked > 0) {
      // Asked before there was a schedule: a kanji missed more often than
      // not is as good as due, any other as good as learned.
      const bool missed = p.wrong > p.right;
      e.need = missed ? Need::Due : Need::Learned;
      e.recall = missed ? 0.5f : 0.9f;
    }
  }
}

Need RoundSchedule::NeedOf(const std::string& kanji) const {
  return IsKanji(kanji) ? At(kanji).need : Need::New;
}

double RoundSchedule::RecallOf(const std::string& kanji) const {
  return IsKanji(kanji) ? At(kanji).recall : 1.0;
}

std::vector<ScheduledLine> RoundSchedule::Draw(const std::vector<std::string>& lines, Random& rand,
                                               int count) {
  const int n = static_cast<int>(lines.size());
  std::vector<ScheduledLine> chosen;
  if (n <= count) {
    for (int i = 0; i < n; ++i) chosen.push_back({i, -1});
    return chosen;
  }

  struct Line {
    std::array<std::string, kCandidateCount> moji;
    std::array<int8_t, kCandidateCount> order{};  // the kanji candidates, most needed first
    int kanji = 0;
    bool recent = false;
    bool chosen = false;
    uint32_t key = 0;  // breaks ties at random
  };
  std::vector<Line> all(lines.size());
  for (int i = 0; i < n; ++i) {
    Line& l = all[i];
    l.moji = QuestionCandidates(lines[i]);
    l.key = static_cast<uint32_t>(rand.Next()) << 15 | static_cast<uint32_t>(rand.Next());
    for (int j = 0; j < kCandidateCount; ++j) {
      // Equal needs in a random order: each of a line's new kanji in turn.
      const int c = (j + static_cast<int>(l.key % kCandidateCount)) % kCandidateCount;
      if (!IsKanji(l.moji[c])) continue;
      l.recent = l.recent || At(l.moji[c]).recent;
      l.order[l.kanji++] = static_cast<int8_t>(c);
    }
    std::stable_sort(l.order.begin(), l.order.begin() + l.kanji, [&](int a, int b) {
      const Entry &x = At(l.moji[a]), &y = At(l.moji[b]);
      return x.need != y.need ? x.need < y.need : x.recall < y.recall;
    });
  }

  const int newShare = count / kNewShareOf;
  const int dueCap = count - newShare;
  int dueChosen = 0, newChosen = 0;
  struct Option {
    int line, answer;
    Need need;
    float recall;
  };
  std::vector<Option> options;
  std::vector<double> weights;
  for (int slot = 0; slot < count; ++slot) {
    // Each line open to the round with the answer it would have now.
    options.clear();
    for (bool relaxed : {false, true}) {
      for (int i = 0; i < n; ++i) {
        const Line& l = all[i];
        if (l.chosen) continue;
        int answer = -1;
        for (int k = 0; k < l.kanji && answer < 0; ++k)
          if (relaxed || !At(l.moji[l.order[k]]).taken) answer = l.order[k];
        // A line of no kanji at all: open only once nothing else is.
        if (answer < 0 && !relaxed) continue;
        const Entry e = answer >= 0 ? At(l.moji[answer]) : Entry{Need::Learned, false, false, 1};
        options.push_back({i, answer, e.need, e.recall});
      }
      // Kanji the round asked already come again only when no line is left without them.
      if (!options.empty()) break;
    }

    const Option* pick = nullptr;
    const auto have = [&](Need need) {
      return std::any_of(options.begin(), options.end(), [&](const Option& o) { return o.need == need; });
    };
    if (dueChosen < dueCap && have(Need::Due)) {
      for (const Option& o : options)
        if (o.need == Need::Due &&
            (!pick || o.recall < pick->recall ||
             (o.recall == pick->recall && all[o.line].key < all[pick->line].key)))
          pick = &o;
    } else {
      const bool onlyNew = newChosen < newShare && have(Need::New);
      weights.assign(options.size(), 0);
      double total = 0;
      for (size_t k = 0; k < options.size(); ++k) {
        const Option& o = options[k];
        if (onlyNew && o.need != Need::New) continue;
        double w = o.need == Need::Due   ? kDueLineWeight
                   : o.need == Need::New ? kNewLineWeight
                                         : std::max(kLearnedLineFloor,
                                                    kLearnedLineWeight *
                                                        std::min(1.0, (1 - o.recall) / 0.1));
        if (all[o.line].recent) w *= kRecentWeight;
        total += weights[k] = w;
      }
      const double target = UnitDraw(rand) * total;
      double sum = 0;
      for (size_t k = 0; k < options.size(); ++k) {
        if (weights[k] == 0) continue;
        pick = &options[k];  // rounding can leave target past the last sum
        sum += weights[k];
        if (target < sum) break;
      }
    }
    if (pick->need == Need::Due) ++dueChosen;
    if (pick->need == Need::New) ++newChosen;
    Line& l = all[pick->line];
    l.chosen = true;
    if (pick->answer >= 0) At(l.moji[pick->answer]).taken = true;
    chosen.push_back({pick->line, pick->answer, pick->need, pick->recall});
  }
  std::sort(chosen.begin(), chosen.end(),
            [](const ScheduledLine& a, const ScheduledLine& b) { return a.line < b.line; });
  return chosen;
}

std::vector<bool> ChooseAsked(const std::vector<ScheduledLine>& records, Random& rand, int count) {
  const int n = static_cast<int>(records.size());
  if (n <= count || std::none_of(records.begin(), records.end(),
                                 [](const ScheduledLine& r) { return r.answer >= 0; }))
    return {};
  std::vector<uint32_t> key(n);
  for (uint32_t& k : key) k = static_cast<uint32_t>(rand.Next()) << 15 | static_cast<uint32_t>(rand.Next());
  std::vector<int> due, fresh, learned;
  for (int i = 0; i < n; ++i)
    (records[i].need == Need::Due ? due : records[i].need == Need::New ? fresh : learned).push_back(i);
  const auto byRecall = [&](int a, int b) {
    return records[a].recall != records[b].recall ? records[a].recall < records[b].recall
                                                  : key[a] < key[b];
  };
  std::sort(due.begin(), due.end(), byRecall);
  std::sort(learned.begin(), learned.end(), byRecall);
  std::sort(fresh.begin(), fresh.end(), [&](int a, int b) { return key[a] < key[b]; });

  const int share = std::min<int>(count / kNewShareOf, static_cast<int>(fresh.size()));
  const int fromDue = std::min<int>(count - share, static_cast<int>(due.size()));
  std::vector<int> order(due.begin(), due.begin() + fromDue);
  order.insert(order.end(), fresh.begin(), fresh.end());
  order.insert(order.end(), due.begin() + fromDue, due.end());
  order.insert(order.end(), learned.begin(), learned.end());
  std::vector<bool> asked(n);
  for (int k = 0; k < count; ++k) asked[order[k]] = true;
  return asked;
}

}  // namespace tilkana
