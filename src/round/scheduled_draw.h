// SPDX-License-Identifier: MIT
// A round drawn by the memory schedule: from each bank, the lines whose
// kanji most need review, and as each line's answer the kanji of the four
// that needs it most, no kanji the answer twice in the round.
//
// A bank's 25 lines are chosen one at a time:
//   - due kanji first, the most faded (lowest recall) first, for all but a
//     steady share of the round;
//   - that share (a fifth) from lines holding a kanji never asked, so a
//     learner with much to review still meets new kanji;
//   - the rest by weight: due lines, then new ones, then those learned and
//     not yet due, the nearer their due day the likelier; a line with a
//     kanji of the last two rounds at under a third of its weight.
// A file of 25 lines or fewer is asked whole, its answers left to the
// question's own draw, and nothing is drawn from the generator for it.
// Above level 0 the table holds 25 lines of each file and a round asks 25
// of them: ChooseAsked picks which, by the same rule.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/answer_history.h"
#include "base/random.h"
#include "round/question_draw.h"

namespace tilkana {

// The share of a bank's round kept for new kanji: one line in this many.
constexpr int kNewShareOf = 5;
// Weights of the lines drawn after the due ones and the new share.
constexpr double kDueLineWeight = 3.0;
constexpr double kNewLineWeight = 1.0;
// A line of learned kanji weighs up to this, as its recall fades to 90 %.
constexpr double kLearnedLineWeight = 0.5;
constexpr double kLearnedLineFloor = 0.025;

// How much a kanji needs review now, most first: due, new, learned.
enum class Need : uint8_t { Due = 0, New = 1, Learned = 2 };

struct ScheduledLine {
  int line = 0;
  int answer = -1;  // the candidate that is the answer, 0-3; -1: drawn as the question is set up
  // The answer's need and recall today; New and 1 for an answer left to the question.
  Need need = Need::New;
  float recall = 1;
};

class RoundSchedule {
 public:
  RoundSchedule(const AnswerHistory& history, int today);

  // The `count` lines a round asks of one file, ascending, each with its
  // answer. Kanji that were answers in earlier files of the round are not
  // answers again while the file has any other kanji to ask.
  std::vector<ScheduledLine> Draw(const std::vector<std::string>& lines, Random& rand, int count);

  // A kanji's need and its recall today (1 for one never asked).
  Need NeedOf(const std::string& kanji) const;
  double RecallOf(const std::string& kanji) const;

 private:
  struct Entry {
    Need need = Need::New;
    bool recent = false;
    bool taken = false;  // already an answer in this round
    float recall = 1;
  };
  Entry& At(const std::string& kanji) { return table_[Code(kanji)]; }
  const Entry& At(const std::string& kanji) const { return table_[Code(kanji)]; }
  static size_t Code(const std::string& kanji) {
    return kanji.size() == 2 ? static_cast<size_t>(static_cast<uint8_t>(kanji[0])) << 8 |
                                   static_cast<uint8_t>(kanji[1])
                             : 0;
  }
  // By a kanji's two bytes as one number; entry 0 stands for anything else.
  std::vector<Entry> table_;
};

// Which records of a level's table a round asks, when the table holds more
// than the round's `count` (levels above 0 hold 25 a file): by the same
// rule over the whole table, due answers first, the most faded first, a
// fifth for new ones (a record whose answer the question draws counts as
// new), then the learned ones, the most faded first; ties at random. Empty
// when every record is asked anyway or none has a scheduled answer.
std::vector<bool> ChooseAsked(const std::vector<ScheduledLine>& records, Random& rand, int count);

}  // namespace tilkana
