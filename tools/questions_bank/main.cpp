// SPDX-License-Identifier: MIT
// tilkana-lookalikes STROKES.json: reads kanji (UTF-8) on standard input,
// each followed by its classical radical's number ("額181 類181 …"), and
// writes, for every pair of them that comes close, "A B VERDICT SCORE":
// VERDICT is "alike", "strip" (a shared radical strip and nothing else) or
// "near". The bank maker chooses its lines from this table.
#include <cctype>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "questions_bank/lookalike.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tilkana-lookalikes STROKES.json < KANJI\n");
    return 2;
  }
  const auto data = tilkana::lookalike::ReadStrokeData(argv[1]);
  if (data.empty()) {
    std::fprintf(stderr, "tilkana-lookalikes: no stroke data in %s\n", argv[1]);
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(std::cin)), {});
  std::vector<std::string> kanji;
  std::vector<int> radical;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = text[i];
    const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    const std::string k = text.substr(i, n);
    i += n;
    if (n == 1) continue;
    if (!data.count(k)) {
      std::fprintf(stderr, "tilkana-lookalikes: no strokes for %s\n", k.c_str());
      return 1;
    }
    int r = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && r < 1000; ++i)
      r = r * 10 + (text[i] - '0');
    if (r == 0) {
      std::fprintf(stderr, "tilkana-lookalikes: no radical after %s\n", k.c_str());
      return 1;
    }
    kanji.push_back(k);
    radical.push_back(r);
  }
  for (size_t i = 0; i < kanji.size(); ++i)
    for (size_t j = i + 1; j < kanji.size(); ++j) {
      const auto l = tilkana::lookalike::Compare(data.at(kanji[i]), data.at(kanji[j]),
                                                  radical[i] == radical[j]);
      if (l.score < 0.1 && !l.stripOnly) continue;
      const char* verdict = l.alike ? "alike" : l.stripOnly ? "strip" : "near";
      std::printf("%s %s %s %.3f\n", kanji[i].c_str(), kanji[j].c_str(), verdict, l.score);
    }
  return 0;
}
