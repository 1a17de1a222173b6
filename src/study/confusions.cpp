// SPDX-License-Identifier: MIT
#include "study/confusions.h"

#include <algorithm>
#include <map>
#include <utility>

namespace tilkana {

// Adds up wrong picks per unordered pair, then sorts the totals and cuts the list to `most`.
std::vector<Confusion> TopConfusions(const AnswerHistory& history, size_t most) {
  std::map<std::pair<std::string, std::string>, int> pairs;
  for (const auto& [asked, progress] : history.kanji)
    for (const auto& [picked, times] : progress.picked) {
      if (picked == asked || times <= 0) continue;
      // The smaller string goes first, so 3 picks one way and 2 the other meet in one entry of 5.
      auto key = asked < picked ? std::pair{asked, picked} : std::pair{picked, asked};
      pairs[key] += times;
    }
  std::vector<Confusion> all;
  all.reserve(pairs.size());
  for (const auto& [key, times] : pairs) all.push_back({key.first, key.second, times});
  // Stable on the map's byte order: ties keep it.
  std::stable_sort(all.begin(), all.end(),
                   [](const Confusion& a, const Confusion& b) { return a.times > b.times; });
  // Cut only after sorting, so the rarest pairs go.
  if (all.size() > most) all.resize(most);
  return all;
}

}  // namespace tilkana
