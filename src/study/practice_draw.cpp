// SPDX-License-Identifier: MIT
#include "study/practice_draw.h"

#include <algorithm>
#include <set>

#include "base/question_text.h"

namespace tilkana {

std::vector<PracticeQuestion> PairLines(const std::vector<std::string>& lines,
                                        const std::vector<Confusion>& confusions,
                                        const std::function<double(const std::string&)>& recall,
                                        int most) {
  std::vector<PracticeQuestion> pairs;
  // `taken` holds line indices and `answers` the kanji already asked for, so neither a line nor an
  // answer repeats among the pairs.
  std::set<int> taken;
  std::set<std::string> answers;
  for (const Confusion& c : confusions) {
    if (static_cast<int>(pairs.size()) >= most) break;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
      if (taken.count(i)) continue;
      const auto moji = QuestionCandidates(lines[i]);
      const auto a = std::find(moji.begin(), moji.end(), c.first);
      const auto b = std::find(moji.begin(), moji.end(), c.second);
      if (a == moji.end() || b == moji.end()) continue;
      // Equal recall goes to the pair's first kanji.
      const bool firstWeaker = recall(c.first) <= recall(c.second);
      auto answer = firstWeaker ? a : b;
      if (answers.count(*answer)) answer = firstWeaker ? b : a;
      // Both kanji are answers already. Later lines of this pair fail here too, so the pair ends
      // up without a line.
      if (answers.count(*answer)) continue;
      answers.insert(*answer);
      taken.insert(i);
      // The iterator's distance from the start is the answer's place among the line's candidates.
      pairs.push_back({i, static_cast<int>(answer - moji.begin()), true});
      break;
    }
  }
  return pairs;
}

std::vector<PracticeQuestion> ArrangePractice(const std::vector<PracticeQuestion>& pairs,
                                              std::vector<PracticeQuestion> others, Random& rand) {
  // A Fisher-Yates shuffle: slot i swaps with one of slots 0 to i, itself included.
  for (int i = static_cast<int>(others.size()) - 1; i > 0; --i)
    std::swap(others[i], others[rand.Next() % (i + 1)]);
  std::vector<PracticeQuestion> round;
  size_t p = 0, o = 0;
  // Goes on while others remain, or while a pair's line may still follow the last question. Three
  // pairs and one other give pair, other, pair, and the third pair is dropped. With no others, one
  // pair's line makes the whole round.
  while (o < others.size() || (p < pairs.size() && (round.empty() || !round.back().confusion))) {
    if (p < pairs.size() && (round.empty() || !round.back().confusion))
      round.push_back(pairs[p++]);
    else
      round.push_back(others[o++]);
  }
  return round;
}

}  // namespace tilkana
