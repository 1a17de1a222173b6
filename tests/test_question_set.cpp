// SPDX-License-Identifier: MIT
// The shipped question set, as a learner meets it: every kanji taught by the
// level's school grade, no kanji twice, and four candidates that look alike.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/question_text.h"
#include "platform/bitmap.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sjis.h"

namespace tilkana {
namespace {

// KANJIDIC, from Debian's kanjidic package: grades 1-6 are primary school,
// 8 the rest of the jouyou list; 9 and 10 are names only.
constexpr const char* kKanjidic = "/usr/share/edict/kanjidic";
// The highest grade each file may draw on: level 0 is first and second
// grade, level 1 up to fourth, level 2 up to sixth, level 3 all of jouyou.
constexpr int kGradeLimit[4] = {2, 4, 6, 8};

std::string EucToUtf8(const std::string& euc) {
  iconv_t cd = iconv_open("UTF-8", "EUC-JP");
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string out(euc.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(euc.data());
  size_t inLeft = euc.size(), outLeft = out.size();
  char* o = out.data();
  const size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return {};
  out.resize(out.size() - outLeft);
  return out;
}

// Kanji (UTF-8) to grade; kanji with no grade are left out.
std::map<std::string, int> Grades() {
  std::ifstream in(kKanjidic, std::ios::binary);
  std::map<std::string, int> grades;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::string utf8 = EucToUtf8(line);
    std::istringstream fields(utf8);
    std::string kanji, field;
    fields >> kanji;
    while (fields >> field)
      if (field.size() > 1 && field[0] == 'G' && std::isdigit(static_cast<unsigned char>(field[1])))
        grades[kanji] = std::stoi(field.substr(1));
  }
  return grades;
}

using Question = std::array<std::string, kCandidateCount>;  // Shift-JIS

std::vector<Question> ShippedFile(int file) {
  const std::string path = std::string(TILKANA_DATA_DIR) + "data/0" + std::to_string(file) + ".rem";
  std::vector<Question> questions;
  const auto lines = SplitLines(ReadQuestionFile(path));
  for (size_t k = 0; k < lines.size() && k < kQuestionsPerFile; ++k)
    questions.push_back(QuestionCandidates(lines[k]));
  return questions;
}

// A glyph as the game draws a candidate, 45 point in the gothic face,
// blurred so that shapes a stroke apart score close: unit length, mean 0.
std::vector<float> Shape(TextRenderer& text, const std::string& sjis) {
  Bitmap b(60, 60);
  FillRect(b, Rect{0, 0, 60, 60});  // the brush starts white
  b.canvas.font = Font{"ＭＳ ゴシック", 45, kBlack};
  b.canvas.brush.style = BrushStyle::Clear;
  text.TextOut(b, 0, 0, sjis);
  std::vector<float> ink(60 * 60);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) ink[y * 60 + x] = 255.0f - (b.Pixel(x, y) & 0xFF);
  // Two passes of a 5×5 box blur.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<float> out(ink.size(), 0.0f);
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) {
        float sum = 0;
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx) {
            const int sx = std::clamp(x + dx, 0, 59), sy = std::clamp(y + dy, 0, 59);
            sum += ink[sy * 60 + sx];
          }
        out[y * 60 + x] = sum / 25.0f;
      }
    ink.swap(out);
  }
  const float mean = std::accumulate(ink.begin(), ink.end(), 0.0f) / ink.size();
  float norm = 0;
  for (float& v : ink) v -= mean, norm += v * v;
  norm = std::sqrt(norm);
  for (float& v : ink) v /= norm;
  return ink;
}

// The mean likeness of the six pairs of a question: 1 for the same glyph.
double Likeness(const std::vector<const std::vector<float>*>& shapes) {
  double sum = 0;
  int pairs = 0;
  for (size_t i = 0; i < shapes.size(); ++i)
    for (size_t j = i + 1; j < shapes.size(); ++j, ++pairs)
      sum += std::inner_product(shapes[i]->begin(), shapes[i]->end(), shapes[j]->begin(), 0.0);
  return sum / pairs;
}

TEST(QuestionSet, EveryKanjiIsTaughtByTheLevelsGradeAndAppearsOnce) {
  const auto grades = Grades();
  ASSERT_GT(grades.size(), 2000u) << "no KANJIDIC at " << kKanjidic;
  std::map<std::string, std::string> seen;  // kanji -> where
  for (int file = 0; file < 4; ++file) {
    const auto questions = ShippedFile(file);
    ASSERT_EQ(questions.size(), static_cast<size_t>(kQuestionsPerFile)) << "file " << file;
    for (size_t k = 0; k < questions.size(); ++k) {
      const std::string where = "file " + std::to_string(file) + " line " + std::to_string(k + 1);
      for (const std::string& sjis : questions[k]) {
        const std::string kanji = SjisToUtf8(sjis);
        const auto g = grades.find(kanji);
        ASSERT_NE(g, grades.end()) << kanji << " (" << where << ") is not a school kanji";
        EXPECT_LE(g->second, kGradeLimit[file]) << kanji << " (" << where << ")";
        const auto [at, fresh] = seen.emplace(kanji, where);
        EXPECT_TRUE(fresh) << kanji << " at " << where << " and at " << at->second;
      }
    }
  }
}

// The four candidates must look alike: each file's mean likeness is well
// above that of the same kanji shuffled into random fours, and no lower than
// the figures this set was accepted with (0.688, 0.755, 0.773, 0.753
// measured; the set it replaced scored 0.621, 0.706, 0.702, 0.686).
TEST(QuestionSet, CandidatesLookAlike) {
  constexpr double kFloor[4] = {0.67, 0.735, 0.75, 0.73};
  constexpr double kOverShuffled = 0.2;
  auto text = std::make_unique<FontTextRenderer>();
  std::map<std::string, std::vector<float>> shapes;
  for (int file = 0; file < 4; ++file) {
    std::vector<const std::vector<float>*> all;
    double set = 0;
    const auto questions = ShippedFile(file);
    ASSERT_EQ(questions.size(), static_cast<size_t>(kQuestionsPerFile));
    for (const Question& q : questions) {
      std::vector<const std::vector<float>*> four;
      for (const std::string& sjis : q) {
        auto it = shapes.find(sjis);
        if (it == shapes.end()) it = shapes.emplace(sjis, Shape(*text, sjis)).first;
        four.push_back(&it->second);
        all.push_back(&it->second);
      }
      set += Likeness(four) / questions.size();
    }
    std::mt19937 rng(1234 + file);
    double shuffled = 0;
    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
      std::shuffle(all.begin(), all.end(), rng);
      for (size_t i = 0; i + kCandidateCount <= all.size(); i += kCandidateCount)
        shuffled += Likeness({all.begin() + i, all.begin() + i + kCandidateCount}) /
                    (kRounds * questions.size());
    }
    RecordProperty("likeness_file_" + std::to_string(file), std::to_string(set));
    std::printf("file %d: likeness %.3f, shuffled %.3f\n", file, set, shuffled);
    EXPECT_GE(set, kFloor[file]) << "file " << file;
    EXPECT_GE(set - shuffled, kOverShuffled) << "file " << file;
  }
}

}  // namespace
}  // namespace tilkana
