// SPDX-License-Identifier: MIT
#include "round/daily_set.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

#include "base/question_text.h"
#include "base/random.h"

namespace tilkana {

namespace {

// A draw below `bound` from two of the generator's 15-bit values: banks of
// thousands of lines are reached evenly.
int Below(Random& rand, int bound) {
  const uint32_t wide = static_cast<uint32_t>(rand.Next()) << 15 | static_cast<uint32_t>(rand.Next());
  return static_cast<int>(wide % static_cast<uint32_t>(bound));
}

}  // namespace

unsigned DailySeed(int day, int level) {
  // A fixed integer mix (the finaliser of MurmurHash3): plain 32-bit
  // arithmetic, the same everywhere.
  uint32_t h = static_cast<uint32_t>(day) * 0x9E3779B1u ^ static_cast<uint32_t>(level + 1) * 0x85EBCA77u;
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}

std::vector<DailyQuestion> DailySet(const std::vector<std::string>& bank, int level, int day) {
  Random rand;
  rand.Seed(DailySeed(day, level));
  std::vector<int> pool(bank.size()), passed;
  std::iota(pool.begin(), pool.end(), 0);
  std::set<std::string> answers;
  std::vector<DailyQuestion> set;
  const size_t count = std::min<size_t>(kQuestionsPerFile, bank.size());
  // A line whose kanji are all answers already waits; they come only once
  // no other line is left.
  bool relaxed = false;
  while (set.size() < count) {
    if (pool.empty()) {
      pool.swap(passed);
      relaxed = true;
    }
    const int at = Below(rand, static_cast<int>(pool.size()));
    const int line = pool[at];
    pool.erase(pool.begin() + at);
    DailyQuestion q;
    q.line = line;
    q.candidates = QuestionCandidates(bank[line]);
    const int start = rand.Next() % 4;
    q.answer = -1;
    for (int j = 0; j < 4 && q.answer < 0; ++j) {
      const int c = (start + j) % 4;
      if (q.candidates[c].size() == 2 && !answers.count(q.candidates[c])) q.answer = c;
    }
    if (q.answer < 0) {
      if (!relaxed) {
        passed.push_back(line);
        continue;
      }
      q.answer = start;
    }
    answers.insert(q.candidates[q.answer]);
    set.push_back(std::move(q));
  }
  return set;
}

}  // namespace tilkana
