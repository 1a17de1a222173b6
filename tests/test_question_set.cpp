// SPDX-License-Identifier: MIT
// The shipped question banks, as a learner meets them: every kanji of the
// level's school grades in some line, nothing above those grades, four
// different kanji a line, and four that look alike by two measures that owe
// nothing to each other: the strokes as written (kanjidraw's stroke data)
// and the glyphs as the game draws them, in each of its faces.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/typeface.h"
#include "glyph_ink.h"
#include "platform/bitmap.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sjis.h"
#include "questions/question_text.h"
#include "questions_bank/lookalike.h"

namespace tilkana {
namespace {

// KANJIDIC, from Debian's kanjidic package: grades 1-6 are primary school,
// 8 the rest of the jouyou list; 9 and 10 are names only.
constexpr const char* kKanjidic = "/usr/share/edict/kanjidic";
// Stroke lines of each kanji as written, from Debian's python3-kanjidraw.
constexpr const char* kStrokeData = "/usr/lib/python3/dist-packages/kanjidraw/data.json";
// The families a teacher keeps in one line, as the bank maker reads them.
const std::string kFamilies =
    std::string(TILKANA_CONTENT_DIR) + "../tools/questions_bank/families.txt";
// The grades each file must cover; it may draw on every grade up to the last.
const std::vector<int> kLevelGrades[4] = {{1, 2}, {3, 4}, {5, 6}, {8}};
// KANJIDIC's own counts of those grades (the last: the secondary-school
// jouyou kanji that Shift-JIS holds).
constexpr size_t kLevelKanji[4] = {240, 402, 384, 1106};
// Left out of the banks: 勲's lowest dots run under the candidate box's frame.
const std::set<std::string> kLeftOut = {"勲"};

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

// Kanji (UTF-8) to the number KANJIDIC gives in one field ('G' the grade);
// kanji without it are left out.
std::map<std::string, int> KanjidicField(char name) {
  std::ifstream in(kKanjidic, std::ios::binary);
  std::map<std::string, int> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(EucToUtf8(line));
    std::string kanji, field;
    fields >> kanji;
    while (fields >> field)
      if (field.size() > 1 && field[0] == name &&
          std::isdigit(static_cast<unsigned char>(field[1]))) {
        out[kanji] = std::stoi(field.substr(1));
        break;
      }
  }
  return out;
}

std::map<std::string, int> Grades() { return KanjidicField('G'); }

// The classical radical, as KANJIDIC2 gives it: KANJIDIC's C where Nelson's
// (B) differs from it.
std::map<std::string, int> Radicals() {
  std::map<std::string, int> out = KanjidicField('B');
  for (const auto& [kanji, classical] : KanjidicField('C')) out[kanji] = classical;
  return out;
}

using Line = std::vector<std::string>;  // four kanji, UTF-8

std::vector<std::string> Utf8Chars(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = s[i];
    const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

// Every line of a file the build encoded, as the game reads it.
std::vector<Line> ShippedFile(int file) {
  const std::string path = std::string(TILKANA_DATA_DIR) + "data/0" + std::to_string(file) + ".rem";
  std::vector<Line> lines;
  for (const std::string& raw : SplitLines(ReadQuestionFile(path))) {
    Line line;
    for (const std::string& sjis : QuestionCandidates(raw)) line.push_back(SjisToUtf8(sjis));
    lines.push_back(line);
  }
  return lines;
}

// A set kept as UTF-8 text, four kanji a line.
std::vector<Line> TextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<Line> lines;
  std::string raw;
  while (std::getline(in, raw))
    if (!raw.empty()) lines.push_back(Utf8Chars(raw));
  return lines;
}

// Earlier sets kept as fixtures: "of_25" (the first sets, 25 lines a file, files 0-2) and
// "first_banks" (the first banks, whose lines often share only a radical strip).
std::vector<Line> FixtureFile(const std::string& set, int file) {
  return TextFile(std::string(TILKANA_CONTENT_DIR) + "../tests/fixtures/question_set_" + set +
                  "/level" + std::to_string(file) + ".txt");
}

// --- The glyphs as the game draws them -------------------------------------

// Two glyphs look alike when most of each one's ink lies within a pixel of
// the other's, both drawn as the game draws candidates in the question's
// face. A stroke a pixel or two from the other's still overlaps much of a
// thick one, and little of a hairline: the mincho's level strokes are half
// as thick as the gothic's (2.0 px against 4.3 over the kanji below), so
// its glyphs are grown a pixel above and below to the gothic's before they
// are compared. Its upright strokes are a pixel thinner (3.6 against 4.7),
// but growing those too would take them a pixel past the gothic's, and
// random fours of its kanji would then pass for alike far more often than
// in the gothic. The hand face's strokes are the gothic's width.
constexpr double kInkAlike = 0.6;
constexpr glyph_ink::Growth kGrowth[3] = {{0, 0}, {0, 1}, {0, 0}};
// Kanji whose strokes the widths are measured over: the first grade's.
constexpr const char* kWidthKanji =
    "一右雨円王音下火花貝学気九休玉金空月犬見五口校左三山子四糸字耳七車手十出女小上森人水正生"
    "青夕石赤千川先早草足村大男竹中虫町天田土二日入年白八百文木本名目立力林六";

class Measures {
 public:
  Measures() : strokes_(lookalike::ReadStrokeData(kStrokeData)), radicals_(Radicals()) {}
  size_t KanjiWithStrokes() const { return strokes_.size(); }
  bool HaveStrokes(const std::string& k) const {
    return strokes_.count(k) && !strokes_.at(k).empty();
  }
  lookalike::Likeness Strokes(const std::string& a, const std::string& b) const {
    const auto ra = radicals_.find(a), rb = radicals_.find(b);
    const bool sameRadical = ra != radicals_.end() && rb != radicals_.end() && ra->second == rb->second;
    return lookalike::Compare(strokes_.at(a), strokes_.at(b), sameRadical);
  }
  bool StrokesSay(const std::string& a, const std::string& b) const { return Strokes(a, b).alike; }
  // Both glyphs' ink, each on the other: the lower of the two shares.
  double InkShared(Typeface face, const std::string& a, const std::string& b) {
    const glyph_ink::Ink& ia = InkFor(face, a);
    const glyph_ink::Ink& ib = InkFor(face, b);
    return std::min(glyph_ink::InkOn(ia, ib), glyph_ink::InkOn(ib, ia));
  }
  // The face's strokes as drawn and as compared.
  glyph_ink::StrokeWidths Widths(Typeface face, glyph_ink::Growth growth) {
    std::vector<glyph_ink::Grid> glyphs;
    for (const std::string& k : Utf8Chars(kWidthKanji))
      glyphs.push_back(glyph_ink::Grow(glyph_ink::Draw(text_, face, *Utf8ToSjis(k)), growth));
    return glyph_ink::MeasureStrokes(glyphs);
  }
  bool GlyphsSay(Typeface face, const std::string& a, const std::string& b) {
    return InkShared(face, a, b) >= kInkAlike;
  }
  double Cosine(Typeface face, const std::string& a, const std::string& b) {
    const auto& sa = ShapeOf(face, a);
    const auto& sb = ShapeOf(face, b);
    return std::inner_product(sa.begin(), sa.end(), sb.begin(), 0.0);
  }

 private:
  const glyph_ink::Ink& InkFor(Typeface face, const std::string& k) {
    const auto key = std::make_pair(face, k);
    auto it = inks_.find(key);
    if (it == inks_.end()) {
      const glyph_ink::Grid drawn = glyph_ink::Draw(text_, face, *Utf8ToSjis(k));
      const glyph_ink::Growth growth = kGrowth[static_cast<size_t>(face)];
      it = inks_.emplace(key, glyph_ink::InkOf(glyph_ink::Grow(drawn, growth))).first;
    }
    return it->second;
  }
  const std::vector<float>& ShapeOf(Typeface face, const std::string& k) {
    const auto key = std::make_pair(face, k);
    auto it = shapes_.find(key);
    if (it == shapes_.end())
      it = shapes_.emplace(key, glyph_ink::Shape(text_, face, *Utf8ToSjis(k))).first;
    return it->second;
  }
  std::map<std::string, lookalike::Strokes> strokes_;
  std::map<std::string, int> radicals_;
  std::map<std::pair<Typeface, std::string>, std::vector<float>> shapes_;
  std::map<std::pair<Typeface, std::string>, glyph_ink::Ink> inks_;
  FontTextRenderer text_;
};

Measures& SharedMeasures() {
  static Measures m;
  return m;
}

struct Shares {
  double strokes = 0;   // share of the pairs the strokes call alike
  double held = 0;      // share of the lines giving each of their kanji a look-alike
  // Per face, each line drawn in the face the game draws that question in:
  // the mean likeness of the pairs' blurred glyphs and the share of the
  // pairs whose ink lies mostly on each other, and both again with the
  // file's kanji dealt into random fours.
  std::array<double, 3> glyphs{}, shuffled{}, ink{}, shuffledInk{};
};

// The faces a line of four is drawn in, in the order of kTypefaces: a kanji
// that cannot fit in a face takes its question to the gothic.
std::array<Typeface, 3> FacesOf(const std::string& a, const std::string& b, const std::string& c,
                                const std::string& d) {
  std::array<Typeface, 3> out;
  for (const Typeface face : kTypefaces)
    out[static_cast<size_t>(face)] = FaceForQuestion(face, {a, b, c, d});
  return out;
}

Shares LookAlikeShares(const std::vector<Line>& lines) {
  Measures& m = SharedMeasures();
  for (const Line& line : lines)
    for (const std::string& k : line)
      if (!m.HaveStrokes(k)) throw std::runtime_error("no stroke data for " + k);
  Shares s;
  int pairs = 0;
  std::vector<std::string> all;
  for (const Line& line : lines) {
    all.insert(all.end(), line.begin(), line.end());
    std::vector<bool> has(line.size());
    const auto faces = FacesOf(line[0], line[1], line[2], line[3]);
    for (size_t i = 0; i < line.size(); ++i)
      for (size_t j = i + 1; j < line.size(); ++j, ++pairs) {
        const bool alike = m.StrokesSay(line[i], line[j]);
        s.strokes += alike;
        if (alike) has[i] = has[j] = true;
        for (size_t f = 0; f < faces.size(); ++f) {
          s.glyphs[f] += m.Cosine(faces[f], line[i], line[j]);
          s.ink[f] += m.GlyphsSay(faces[f], line[i], line[j]);
        }
      }
    s.held += std::count(has.begin(), has.end(), true) == static_cast<long>(line.size());
  }
  s.strokes /= pairs, s.held /= lines.size();
  std::mt19937 rng(1234);
  int shuffledPairs = 0;
  for (int round = 0; round < 2; ++round) {
    std::shuffle(all.begin(), all.end(), rng);
    for (size_t i = 0; i + 4 <= all.size(); i += 4) {
      const auto faces = FacesOf(all[i], all[i + 1], all[i + 2], all[i + 3]);
      for (size_t a = i; a < i + 4; ++a)
        for (size_t b = a + 1; b < i + 4; ++b, ++shuffledPairs) {
          for (size_t f = 0; f < faces.size(); ++f) {
            s.shuffled[f] += m.Cosine(faces[f], all[a], all[b]);
            s.shuffledInk[f] += m.GlyphsSay(faces[f], all[a], all[b]);
          }
        }
    }
  }
  for (size_t f = 0; f < s.ink.size(); ++f) {
    s.glyphs[f] /= pairs, s.ink[f] /= pairs;
    s.shuffled[f] /= shuffledPairs, s.shuffledInk[f] /= shuffledPairs;
  }
  return s;
}

// Floors on the likeness of the part that tells two kanji apart (the
// strokes, a shared radical strip discounted) and on the glyphs' ink, each
// just under the shipped banks: the first banks, whose lines were often held
// by a strip alone, fall below the strokes' floors on every file. Few kanji
// of the lower grades have a true look-alike among them once a radical side
// they share counts for nothing (77 of grades 1-2's 240 have none, 123 of
// grades 3-4's 402, 88 of grades 5-6's 384), and those kanji's lines are the
// ones not held; a kanji's cap on lines and the near-repeats bound how many
// lines of look-alikes can be added beside them. The ink favours dense
// kanji, and file 0's are simple.
constexpr double kStrokesFloor[4] = {0.42, 0.5, 0.58, 0.6};
constexpr double kHeldFloor[4] = {0.58, 0.76, 0.82, 0.85};
// The ink's floors per face. File 0's simple kanji share ink by a stroke or
// two, and which of their pairs do changes with the face (in the hand face
// 人大 and 天犬 part, 白百 and 日月 meet), a few points below the gothic.
constexpr double kInkFloor[3][4] = {{0.4, 0.58, 0.65, 0.75},   // gothic
                                    {0.35, 0.53, 0.62, 0.72},  // mincho
                                    {0.35, 0.57, 0.63, 0.72}};  // hand
// In every face the lines' ink stands well above random fours of the same
// kanji, and random fours pass for alike about as often as in the gothic:
// the measure is as strict in each face.
constexpr double kInkOverShuffled = 0.2;
constexpr double kShuffledInkSpread = 0.05;
// The blurred glyphs of the lines stand above those of random fours; the
// hand face's round glyphs fill their box more evenly, so that its random
// fours score higher (0.42 against the gothic's 0.36 in file 0).
constexpr double kGlyphsOverShuffled[3] = {0.1, 0.1, 0.09};
// Lines sharing three of their four kanji, at most, in a file.
constexpr int kNearRepeats = 10;

constexpr const char* kFaceNames[3] = {"gothic", "mincho", "hand"};

// The glyph measures, a line a face.
std::string GlyphFigures(const Shares& s) {
  std::string out;
  char figure[128];
  for (const Typeface face : kTypefaces) {
    const size_t f = static_cast<size_t>(face);
    std::snprintf(
        figure, sizeof figure, "  %-6s: ink %.1f %% (random %.1f %%), glyphs %.3f (random %.3f)\n",
        kFaceNames[f], 100 * s.ink[f], 100 * s.shuffledInk[f], s.glyphs[f], s.shuffled[f]);
    out += figure;
  }
  return out;
}

bool PassesFloors(const Shares& s, int file) {
  return s.strokes >= kStrokesFloor[file] && s.held >= kHeldFloor[file];
}

// The families, each of which must sit whole in one line of the first file
// whose grades hold it.
std::vector<Line> Families() {
  std::vector<Line> out;
  for (const Line& line : TextFile(kFamilies))
    if (line[0] != "#") out.push_back(line);
  return out;
}

TEST(QuestionSet, EachBankCoversItsGradesAndNothingAbove) {
  const auto grades = Grades();
  ASSERT_GT(grades.size(), 2000u) << "no KANJIDIC at " << kKanjidic;
  const Measures& m = SharedMeasures();
  ASSERT_GT(m.KanjiWithStrokes(), 6000u) << "no stroke data at " << kStrokeData;
  for (int file = 0; file < 4; ++file) {
    std::set<std::string> owed;
    for (const auto& [kanji, grade] : grades)
      if (std::count(kLevelGrades[file].begin(), kLevelGrades[file].end(), grade))
        owed.insert(kanji);
    EXPECT_EQ(owed.size(), kLevelKanji[file]) << "file " << file << ": KANJIDIC's count changed";
    const auto lines = ShippedFile(file);
    ASSERT_GE(lines.size(), static_cast<size_t>(kQuestionsPerFile)) << "file " << file;
    std::set<std::set<std::string>> seen;
    for (size_t k = 0; k < lines.size(); ++k) {
      const std::string where = "file " + std::to_string(file) + " line " + std::to_string(k + 1);
      const std::set<std::string> four(lines[k].begin(), lines[k].end());
      EXPECT_EQ(four.size(), 4u) << where << " repeats a kanji";
      EXPECT_TRUE(seen.insert(four).second) << where << " repeats an earlier line";
      // Every line asks a kanji of its own file's grades: a round plays the
      // lower files too.
      EXPECT_TRUE(std::any_of(lines[k].begin(), lines[k].end(),
                              [&](const std::string& kanji) {
                                const auto g = grades.find(kanji);
                                return g != grades.end() &&
                                       std::count(kLevelGrades[file].begin(),
                                                  kLevelGrades[file].end(), g->second);
                              }))
          << where << " asks nothing of its own grades";
      for (const std::string& kanji : lines[k]) {
        const auto g = grades.find(kanji);
        ASSERT_NE(g, grades.end()) << kanji << " (" << where << ") is not a school kanji";
        EXPECT_LE(g->second, kLevelGrades[file].back()) << kanji << " (" << where << ")";
        EXPECT_TRUE(m.HaveStrokes(kanji)) << kanji << " has no stroke data";
        owed.erase(kanji);
      }
    }
    std::string missing;
    for (const std::string& k : owed)
      if (!kLeftOut.count(k)) missing += k;
    EXPECT_TRUE(missing.empty()) << "file " << file << " never asks " << missing;
  }
}

// Lines a learner found loose in the first sets of 25 lines are not asked as they were.
TEST(QuestionSet, LooseLinesAreGone) {
  const char* loose[] = {"算車草東", "黒鳥馬風", "夏見星昼", "京糸米来", "会金合台", "思場男里",
                         "音書青番", "英実笑美", "景最暑農", "岡開関問", "固周面両", "散取敗放",
                         "極検操損", "果衆泉束", "囲閣閉朗", "準単阜率"};
  for (int file = 0; file < 4; ++file)
    for (const Line& line : ShippedFile(file))
      for (const char* l : loose) {
        const auto four = Utf8Chars(l);
        EXPECT_FALSE(std::is_permutation(four.begin(), four.end(), line.begin()))
            << l << " in file " << file;
      }
}

TEST(QuestionSet, MostPairsLookAlikeByStrokesAndByGlyphs) {
  Measures& m = SharedMeasures();
  for (const Typeface face : kTypefaces) {
    const size_t f = static_cast<size_t>(face);
    const auto drawn = m.Widths(face, {});
    const auto grown = m.Widths(face, kGrowth[f]);
    std::printf("%s strokes upright %.1f px, level %.1f px; as compared %.1f px, %.1f px\n",
                kFaceNames[f], drawn.upright, drawn.level, grown.upright, grown.level);
  }
  for (int file = 0; file < 4; ++file) {
    const Shares s = LookAlikeShares(ShippedFile(file));
    std::printf("file %d: strokes %.1f %%, held %.1f %%\n%s", file, 100 * s.strokes, 100 * s.held,
                GlyphFigures(s).c_str());
    RecordProperty("strokes_file_" + std::to_string(file), std::to_string(s.strokes));
    RecordProperty("held_file_" + std::to_string(file), std::to_string(s.held));
    EXPECT_GE(s.strokes, kStrokesFloor[file]) << "file " << file;
    EXPECT_GE(s.held, kHeldFloor[file]) << "file " << file;
    for (const Typeface face : kTypefaces) {
      const size_t f = static_cast<size_t>(face);
      RecordProperty(std::string("ink_") + kFaceNames[f] + "_file_" + std::to_string(file),
                     std::to_string(s.ink[f]));
      EXPECT_GE(s.ink[f], kInkFloor[f][file]) << kFaceNames[f] << " file " << file;
      EXPECT_GE(s.ink[f] - s.shuffledInk[f], kInkOverShuffled) << kFaceNames[f] << " file " << file;
      EXPECT_NEAR(s.shuffledInk[f], s.shuffledInk[0], kShuffledInkSpread)
          << kFaceNames[f] << " file " << file;
      EXPECT_GE(s.glyphs[f] - s.shuffled[f], kGlyphsOverShuffled[f])
          << kFaceNames[f] << " file " << file;
    }
  }
}

// The floors must tell: the first sets of 25 lines (loose in levels 0 to 2) and
// the first banks (held by radical strips) fall below them.
TEST(QuestionSet, TheFloorsRejectTheLooseSets) {
  for (const auto& [set, files] : {std::pair<std::string, int>{"of_25", 3}, {"first_banks", 4}}) {
    int failing = 0;
    for (int file = 0; file < files; ++file) {
      const Shares s = LookAlikeShares(FixtureFile(set, file));
      std::printf("%s file %d: strokes %.1f %%, held %.1f %%\n%s", set.c_str(), file,
                  100 * s.strokes, 100 * s.held, GlyphFigures(s).c_str());
      failing += !PassesFloors(s, file);
    }
    EXPECT_GE(failing, 3) << set;
  }
}

// Every line holds a likeness beyond a shared radical strip (or a whole
// family a teacher keeps together), few lines share three kanji, and no
// kanji comes up in line after line (file 0's few look-alikes the most).
TEST(QuestionSet, LinesAreHeldBeyondAStripAndVaried) {
  constexpr int kMostLines[4] = {8, 6, 5, 5};
  Measures& m = SharedMeasures();
  const auto families = Families();
  for (int file = 0; file < 4; ++file) {
    std::map<std::set<std::string>, int> threes;
    std::map<std::string, int> uses;
    for (const Line& line : ShippedFile(file)) {
      for (const std::string& k : line)
        EXPECT_LE(++uses[k], kMostLines[file]) << k << " (file " << file << ")";
      bool alike = false, strip = false;
      for (size_t i = 0; i < line.size(); ++i)
        for (size_t j = i + 1; j < line.size(); ++j) {
          const auto l = m.Strokes(line[i], line[j]);
          alike |= l.alike, strip |= l.stripOnly;
        }
      const bool family = std::any_of(families.begin(), families.end(), [&](const Line& f) {
        return std::all_of(f.begin(), f.end(), [&](const std::string& k) {
          return std::count(line.begin(), line.end(), k) > 0;
        });
      });
      EXPECT_TRUE(alike || !strip || family) << line[0] << line[1] << line[2] << line[3]
                                             << " (file " << file << ") shares a strip only";
      for (size_t skip = 0; skip < line.size(); ++skip) {
        std::set<std::string> three;
        for (size_t i = 0; i < line.size(); ++i)
          if (i != skip) three.insert(line[i]);
        ++threes[three];
      }
    }
    int repeats = 0;
    for (const auto& [three, n] : threes) repeats += n * (n - 1) / 2;
    EXPECT_LE(repeats, kNearRepeats) << "file " << file;
  }
}

TEST(QuestionSet, EachFamilySitsInOneLineOfItsFirstFile) {
  const auto grades = Grades();
  const auto families = Families();
  ASSERT_GT(families.size(), 30u) << "no families at " << kFamilies;
  std::vector<std::vector<Line>> files;
  for (int file = 0; file < 4; ++file) files.push_back(ShippedFile(file));
  for (const Line& family : families) {
    int top = 0;
    for (const std::string& k : family) top = std::max(top, grades.at(k));
    const int file = top <= 2 ? 0 : top <= 4 ? 1 : top <= 6 ? 2 : 3;
    const bool held = std::any_of(files[file].begin(), files[file].end(), [&](const Line& line) {
      return std::all_of(family.begin(), family.end(), [&](const std::string& k) {
        return std::count(line.begin(), line.end(), k) > 0;
      });
    });
    std::string name;
    for (const std::string& k : family) name += k;
    EXPECT_TRUE(held) << name << " is not one line of file " << file;
  }
}

// The strokes' verdict on pairs a learner mixes up and on pairs a learner
// tells apart at a glance: strangers, a shared radical strip and nothing
// else, or a kanji against the same kanji as another's radical side. (The
// glyphs cannot tell these apart pair by pair: in the gothic and the
// mincho 岡問 share more ink than 白百.)
TEST(QuestionSet, MeasuresTellLookAlikesFromStrangers) {
  Measures& m = SharedMeasures();
  struct Case {
    const char* a;
    const char* b;
    bool alike;
    bool stripOnly;
  };
  const Case cases[] = {
      // A stroke or two apart, or the same strokes crossing elsewhere.
      {"大", "犬", true, false}, {"未", "末", true, false}, {"白", "百", true, false},
      {"人", "入", true, false}, {"北", "比", true, false}, {"千", "干", true, false},
      {"万", "方", true, false},
      // A shared part of about half the glyph, written first, last or between.
      {"識", "織", true, false}, {"徴", "徹", true, false}, {"墓", "幕", true, false},
      {"見", "貝", true, false}, {"持", "特", true, false}, {"雪", "雲", true, false},
      {"積", "績", true, false}, {"検", "験", true, false}, {"講", "構", true, false},
      {"郡", "群", true, false},  // a wide left side that is neither's radical
      {"鳥", "島", true, false}, {"進", "準", true, false}, {"官", "館", true, false},
      // A strip shared, and what is left alike too.
      {"低", "抵", true, false}, {"折", "析", true, false}, {"村", "材", true, false},
      {"貸", "賃", true, false}, {"官", "宮", true, false}, {"徴", "微", true, false},
      // More of the classic families.
      {"録", "緑", true, false}, {"復", "複", true, false}, {"腹", "複", true, false},
      {"撤", "徹", true, false}, {"右", "石", true, false}, {"待", "特", true, false},
      {"識", "職", true, false}, {"墓", "暮", true, false}, {"土", "士", true, false},
      // Strangers.
      {"京", "米", false, false}, {"糸", "来", false, false}, {"囲", "朗", false, false},
      {"岡", "問", false, false}, {"算", "車", false, false}, {"古", "直", false, false},
      // Strangers whose strokes fall near each other by chance.
      {"計", "弱", false, false}, {"思", "高", false, false}, {"早", "長", false, false},
      {"女", "十", false, false}, {"止", "田", false, false}, {"冬", "会", false, false},
      {"吸", "麦", false, false}, {"塩", "暗", false, false}, {"処", "忘", false, false},
      {"照", "解", false, false}, {"疑", "臨", false, false}, {"独", "耕", false, false},
      {"程", "精", false, false}, {"土", "田", false, false}, {"女", "才", false, false},
      // A strip and nothing else.
      {"計", "記", false, true}, {"拐", "捨", false, true}, {"村", "林", false, true},
      {"談", "諦", false, true}, {"汗", "注", false, true}, {"佐", "体", false, true},
      {"打", "批", false, true}, {"拾", "指", false, true}, {"唄", "咽", false, true},
      // … a left side that is wide in the stroke data (糸 金 言 木), or
      // whose rests come a stroke or two apart only with the strip counted.
      {"紀", "約", false, true}, {"納", "絹", false, true}, {"緯", "縛", false, true},
      {"釣", "鈍", false, true}, {"銘", "錠", false, true}, {"設", "訳", false, true},
      {"記", "訳", false, true}, {"林", "枚", false, true}, {"朴", "柳", false, true},
      {"私", "秘", false, true}, {"派", "液", false, true}, {"汁", "汚", false, true},
      {"折", "拡", false, true}, {"拍", "拒", false, true}, {"慌", "慄", false, true},
      {"授", "提", false, true},
      // … a right side, foot or wrap that is both kanji's radical.
      {"額", "類", false, true}, {"頂", "頭", false, true}, {"頃", "須", false, true},
      {"過", "道", false, true}, {"起", "超", false, true}, {"超", "越", false, true},
      // A kanji against its use as another's radical side.
      {"言", "詞", false, true}, {"糸", "約", false, true}, {"馬", "駅", false, true},
  };
  for (const Case& c : cases) {
    const auto l = m.Strokes(c.a, c.b);
    EXPECT_EQ(l.alike, c.alike) << c.a << c.b;
    EXPECT_EQ(l.stripOnly, c.stripOnly) << c.a << c.b;
    EXPECT_EQ(m.Strokes(c.b, c.a).alike, c.alike) << c.b << c.a << " (the other way)";
  }
  // Taken together, though, the look-alikes share more ink than the
  // strangers in every face, grown strokes and all.
  for (const Typeface face : kTypefaces) {
    double alike = 0, strangers = 0;
    int nAlike = 0, nStrangers = 0;
    for (const Case& c : cases) {
      if (c.stripOnly) continue;
      (c.alike ? alike : strangers) += m.InkShared(face, c.a, c.b);
      ++(c.alike ? nAlike : nStrangers);
    }
    alike /= nAlike, strangers /= nStrangers;
    std::printf("%s: look-alikes share %.2f of their ink, strangers %.2f\n",
                kFaceNames[static_cast<size_t>(face)], alike, strangers);
    EXPECT_GE(alike - strangers, 0.15) << kFaceNames[static_cast<size_t>(face)];
  }
}

// The slip a pixel of tolerance forgives depends on the strokes' width: two
// level strokes two pixels apart are alike as the gothic's 4 px strokes,
// not as the mincho's 2 px hairlines until those are grown to the gothic's.
TEST(QuestionSet, GlyphInkForgivesTheSameSlipOnceHairlinesAreGrown) {
  using namespace glyph_ink;
  auto bar = [](int top, int thick) {  // a level stroke, 40 px long
    Grid g(kBox * kBox);
    for (int y = top; y < top + thick; ++y)
      for (int x = 10; x < 50; ++x) g[y * kBox + x] = true;
    return g;
  };
  struct Case {
    int thick;
    Growth growth;
    bool alike;
  };
  for (const Case& c : {Case{4, {}, true}, Case{2, {}, false}, Case{2, {0, 1}, true}}) {
    const Ink a = InkOf(Grow(bar(20, c.thick), c.growth));
    const Ink b = InkOf(Grow(bar(22, c.thick), c.growth));
    EXPECT_EQ(std::min(InkOn(a, b), InkOn(b, a)) >= kInkAlike, c.alike)
        << c.thick << " px grown " << c.growth.down;
  }
  // The widths are measured across strokes, not along them.
  Grid strokes = bar(20, 2);
  for (int y = 5; y < 55; ++y)
    for (int x = 30; x < 34; ++x) strokes[y * kBox + x] = true;
  const StrokeWidths w = MeasureStrokes({strokes});
  EXPECT_NEAR(w.level, 2, 0.2);
  EXPECT_NEAR(w.upright, 4, 0.2);
  const StrokeWidths grown = MeasureStrokes({Grow(strokes, {0, 1})});
  EXPECT_NEAR(grown.level, 4, 0.2);
  EXPECT_NEAR(grown.upright, 4, 0.2);
}

// The stroke table is outside input: a missing, cut or garbled file gives
// what it holds whole and nothing more, never a crash.
TEST(QuestionSet, StrokeDataReadsWhatIsThereAndNoMore) {
  EXPECT_TRUE(lookalike::ReadStrokeData("/nonexistent/data.json").empty());
  const std::string path = ::testing::TempDir() + "strokes.json";
  const std::pair<std::string, size_t> cases[] = {
      {R"({"2": {"\u5341": [[10, 20, 30, 40], [1, 2, 3, 4]], "\u4e00": [[5, 6, 7, 8]]}})", 2},
      {R"({"2": {"\u5341": [[10, 20, 30, 40]], "\u4e)", 1},  // cut in a key
      {R"({"2": {"\uZZZZ": [[1, 2, 3, 4]], "\ud800)", 0},   // no hex, a lone surrogate
      {R"("\u5341)", 0},
  };
  for (const auto& [json, kanji] : cases) {
    std::ofstream(path, std::ios::binary) << json;
    const auto data = lookalike::ReadStrokeData(path);
    EXPECT_EQ(data.size(), kanji) << json;
    if (kanji) EXPECT_EQ(data.count("十"), 1u) << json;
  }
  std::ofstream(path, std::ios::binary) << R"({"2": {"\u5341": [[10, 20, 30, 40], [1, 2, 3, 4]]}})";
  const auto data = lookalike::ReadStrokeData(path);
  ASSERT_EQ(data.at("十").size(), 2u);
  EXPECT_EQ(data.at("十")[1].x2, 3);
}

}  // namespace
}  // namespace tilkana
