// SPDX-License-Identifier: MIT
// The shipped question banks, as a learner meets them: every kanji of the
// level's school grades in some line, nothing above those grades, four
// different kanji a line, and four that look alike by two measures that owe
// nothing to each other: the strokes as written (kanjidraw's stroke data)
// and the glyphs as the game draws them.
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
#include <stdexcept>
#include <string>
#include <vector>

#include "questions/question_text.h"
#include "platform/bitmap.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sjis.h"

namespace tilkana {
namespace {

// KANJIDIC, from Debian's kanjidic package: grades 1-6 are primary school,
// 8 the rest of the jouyou list; 9 and 10 are names only.
constexpr const char* kKanjidic = "/usr/share/edict/kanjidic";
// Stroke lines of each kanji as written, from Debian's python3-kanjidraw.
constexpr const char* kStrokeData = "/usr/lib/python3/dist-packages/kanjidraw/data.json";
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

// Kanji (UTF-8) to grade; kanji with no grade are left out.
std::map<std::string, int> Grades() {
  std::ifstream in(kKanjidic, std::ios::binary);
  std::map<std::string, int> grades;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(EucToUtf8(line));
    std::string kanji, field;
    fields >> kanji;
    while (fields >> field)
      if (field.size() > 1 && field[0] == 'G' && std::isdigit(static_cast<unsigned char>(field[1])))
        grades[kanji] = std::stoi(field.substr(1));
  }
  return grades;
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

std::vector<Line> Issue12File(int file) {
  return TextFile(std::string(TILKANA_CONTENT_DIR) +
                  "../tests/fixtures/question_set_issue12/level" + std::to_string(file) + ".txt");
}

// --- The strokes as written ------------------------------------------------

struct Stroke {
  double x1, y1, x2, y2;  // ends, on a 0..255 square
};
using Strokes = std::vector<Stroke>;

std::string CodePointToUtf8(uint32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6), out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12), out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18), out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F)), out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// kanjidraw's table: {"count": {"\uXXXX": [[x1, y1, x2, y2], ...], ...}, ...}.
std::map<std::string, Strokes> StrokeData() {
  std::ifstream in(kStrokeData, std::ios::binary);
  const std::string json((std::istreambuf_iterator<char>(in)), {});
  std::map<std::string, Strokes> out;
  for (size_t at = json.find("\"\\u"); at != std::string::npos; at = json.find("\"\\u", at + 1)) {
    uint32_t c = std::stoul(json.substr(at + 3, 4), nullptr, 16);
    size_t end = at + 7;
    if (c >= 0xD800 && c < 0xDC00 && json.compare(end, 2, "\\u") == 0) {
      c = 0x10000 + ((c - 0xD800) << 10) +
          (std::stoul(json.substr(end + 2, 4), nullptr, 16) - 0xDC00);
      end += 6;
    }
    const size_t open = json.find("[[", end), close = json.find("]]", end);
    if (open == std::string::npos || close == std::string::npos) break;
    Strokes strokes;
    std::istringstream nums(json.substr(open, close - open));
    Stroke s;
    char sep;
    while (nums >> sep && (sep == '[' || sep == ',')) {
      if ((nums >> std::ws).peek() == '[') nums >> sep;
      if (!(nums >> s.x1 >> sep >> s.y1 >> sep >> s.x2 >> sep >> s.y2)) break;
      strokes.push_back(s);
      nums >> sep;  // ']'
    }
    out[CodePointToUtf8(c)] = strokes;
    at = close;
  }
  return out;
}

double EndsApart(const Stroke& a, const Stroke& b) {
  return (std::hypot(a.x1 - b.x1, a.y1 - b.y1) + std::hypot(a.x2 - b.x2, a.y2 - b.y2)) / 2;
}

// How many strokes of a and b lie on top of each other, nearest first.
int MatchedStrokes(const Strokes& a, const Strokes& b) {
  constexpr double kNear = 26.0;
  struct Pair {
    double cost;
    size_t i, j;
  };
  std::vector<Pair> pairs;
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < b.size(); ++j)
      if (const double c = EndsApart(a[i], b[j]); c < kNear) pairs.push_back({c, i, j});
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const Pair& p, const Pair& q) { return p.cost < q.cost; });
  std::vector<bool> usedA(a.size()), usedB(b.size());
  int matched = 0;
  for (const Pair& p : pairs)
    if (!usedA[p.i] && !usedB[p.j]) usedA[p.i] = usedB[p.j] = true, ++matched;
  return matched;
}

struct Box {
  double x0, y0, x1, y1;
};

Box BoxOf(const Stroke* run, size_t n) {
  Box b{1e9, 1e9, -1e9, -1e9};
  for (size_t i = 0; i < n; ++i) {
    b.x0 = std::min({b.x0, run[i].x1, run[i].x2}), b.x1 = std::max({b.x1, run[i].x1, run[i].x2});
    b.y0 = std::min({b.y0, run[i].y1, run[i].y2}), b.y1 = std::max({b.y1, run[i].y1, run[i].y2});
  }
  return b;
}

// Two runs of strokes are the same part when, each scaled to its own box,
// every stroke's ends lie within a fifth of the box.
bool SamePart(const Stroke* a, const Stroke* b, size_t n) {
  const Box ba = BoxOf(a, n), bb = BoxOf(b, n);
  auto norm = [](const Stroke& s, const Box& box) {
    const double w = std::max(box.x1 - box.x0, 48.0), h = std::max(box.y1 - box.y0, 48.0);
    const double cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
    return Stroke{(s.x1 - cx) / w, (s.y1 - cy) / h, (s.x2 - cx) / w, (s.y2 - cy) / h};
  };
  for (size_t i = 0; i < n; ++i)
    if (EndsApart(norm(a[i], ba), norm(b[i], bb)) > 0.2) return false;
  return true;
}

double Overlap(const Box& a, const Box& b) {
  const double ix = std::max(0.0, std::min(a.x1, b.x1) - std::max(a.x0, b.x0));
  const double iy = std::max(0.0, std::min(a.y1, b.y1) - std::max(a.y0, b.y0));
  auto area = [](const Box& r) { return std::max(1.0, r.x1 - r.x0) * std::max(1.0, r.y1 - r.y0); };
  return ix * iy / (area(a) + area(b) - ix * iy);
}

// The strokes' verdict: one or two strokes apart, or a part of at least 3
// strokes and 40 % of the larger kanji in the same place. A part is a run
// written first or last in both (a left side or top is written first, a
// right side, bottom or wrap last).
bool StrokesAlike(const Strokes& a, const Strokes& b) {
  const size_t na = a.size(), nb = b.size(), top = std::max(na, nb);
  if (na == 0 || nb == 0) return false;
  if ((na > nb ? na - nb : nb - na) <= 2) {
    const size_t k = MatchedStrokes(a, b);
    if (na + nb - 2 * k <= 2 && k >= 1 && 2 * k >= top) return true;
  }
  for (size_t len = std::min(na, nb); len >= 3; --len) {
    if (10 * len < 4 * top) return false;
    const Stroke *headA = a.data(), *tailA = a.data() + na - len;
    const Stroke *headB = b.data(), *tailB = b.data() + nb - len;
    const std::pair<const Stroke*, const Stroke*> runs[] = {
        {headA, headB}, {tailA, tailB}, {headA, tailB}, {tailA, headB}};
    for (const auto& [ra, rb] : runs)
      if (SamePart(ra, rb, len) && Overlap(BoxOf(ra, len), BoxOf(rb, len)) >= 0.45) return true;
  }
  return false;
}

// --- The glyphs as the game draws them -------------------------------------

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
  // Two passes of a 5×5 box blur, as running sums along rows then columns.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<float> rows(ink.size()), out(ink.size());
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) {
        float sum = 0;
        for (int dx = -2; dx <= 2; ++dx) sum += ink[y * 60 + std::clamp(x + dx, 0, 59)];
        rows[y * 60 + x] = sum;
      }
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) {
        float sum = 0;
        for (int dy = -2; dy <= 2; ++dy) sum += rows[std::clamp(y + dy, 0, 59) * 60 + x];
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

// The glyph's ink as the game draws it, unblurred, and the same grown by a
// pixel each way: ink of one glyph on the other's grown ink lies on it.
struct Ink {
  std::vector<bool> ink, grown;
  int count = 0;
};

Ink InkOf(TextRenderer& text, const std::string& sjis) {
  Bitmap b(60, 60);
  FillRect(b, Rect{0, 0, 60, 60});
  b.canvas.font = Font{"ＭＳ ゴシック", 45, kBlack};
  b.canvas.brush.style = BrushStyle::Clear;
  text.TextOut(b, 0, 0, sjis);
  Ink out{std::vector<bool>(60 * 60), std::vector<bool>(60 * 60)};
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x)
      if ((b.Pixel(x, y) & 0xFF) < 128) {
        out.ink[y * 60 + x] = true;
        ++out.count;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (x + dx >= 0 && x + dx < 60 && y + dy >= 0 && y + dy < 60)
              out.grown[(y + dy) * 60 + x + dx] = true;
      }
  return out;
}

// The share of a's ink that lies on b's.
double InkOn(const Ink& a, const Ink& b) {
  int on = 0;
  for (size_t i = 0; i < a.ink.size(); ++i) on += a.ink[i] && b.grown[i];
  return a.count ? static_cast<double>(on) / a.count : 0;
}

// Two glyphs look alike when most of each one's ink lies on the other's.
constexpr double kInkAlike = 0.6;

class Measures {
 public:
  Measures() : strokes_(StrokeData()) {}
  size_t KanjiWithStrokes() const { return strokes_.size(); }
  bool HaveStrokes(const std::string& k) const {
    return strokes_.count(k) && !strokes_.at(k).empty();
  }
  bool StrokesSay(const std::string& a, const std::string& b) const {
    return StrokesAlike(strokes_.at(a), strokes_.at(b));
  }
  // Both glyphs' ink, each on the other: the lower of the two shares.
  double InkShared(const std::string& a, const std::string& b) {
    return std::min(InkOn(InkFor(a), InkFor(b)), InkOn(InkFor(b), InkFor(a)));
  }
  bool GlyphsSay(const std::string& a, const std::string& b) {
    return InkShared(a, b) >= kInkAlike;
  }
  double Cosine(const std::string& a, const std::string& b) {
    const auto& sa = ShapeOf(a);
    const auto& sb = ShapeOf(b);
    return std::inner_product(sa.begin(), sa.end(), sb.begin(), 0.0);
  }

 private:
  const Ink& InkFor(const std::string& k) {
    auto it = inks_.find(k);
    if (it == inks_.end()) it = inks_.emplace(k, InkOf(text_, *Utf8ToSjis(k))).first;
    return it->second;
  }
  const std::vector<float>& ShapeOf(const std::string& k) {
    auto it = shapes_.find(k);
    if (it == shapes_.end()) it = shapes_.emplace(k, Shape(text_, *Utf8ToSjis(k))).first;
    return it->second;
  }
  std::map<std::string, Strokes> strokes_;
  std::map<std::string, std::vector<float>> shapes_;
  std::map<std::string, Ink> inks_;
  FontTextRenderer text_;
};

Measures& SharedMeasures() {
  static Measures m;
  return m;
}

struct Shares {
  double strokes = 0;   // share of the pairs the strokes call alike
  double glyphs = 0;    // mean glyph likeness of the pairs
  double shuffled = 0;  // the same, with the file's kanji dealt into random fours
  double ink = 0;       // share of the pairs whose ink lies mostly on each other
};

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
    for (size_t i = 0; i < line.size(); ++i)
      for (size_t j = i + 1; j < line.size(); ++j, ++pairs) {
        s.strokes += m.StrokesSay(line[i], line[j]);
        s.glyphs += m.Cosine(line[i], line[j]);
        s.ink += m.GlyphsSay(line[i], line[j]);
      }
  }
  s.strokes /= pairs, s.glyphs /= pairs;
  std::mt19937 rng(1234);
  int shuffledPairs = 0;
  for (int round = 0; round < 2; ++round) {
    std::shuffle(all.begin(), all.end(), rng);
    for (size_t i = 0; i + 4 <= all.size(); i += 4)
      for (size_t a = i; a < i + 4; ++a)
        for (size_t b = a + 1; b < i + 4; ++b, ++shuffledPairs)
          s.shuffled += m.Cosine(all[a], all[b]);
  }
  s.shuffled /= shuffledPairs;
  s.ink /= pairs;
  return s;
}

// At least half the pairs of every file look alike by each measure, and the
// lines' glyphs are well above the same kanji dealt at random. The glyphs
// alone could not be the floor: they favour dense kanji, and rate the loose
// set of issue 12 higher than the banks.
constexpr double kFloor = 0.5;
constexpr double kGlyphsOverShuffled = 0.1;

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

// Lines a learner found loose in the set of issue 12 are not asked as they were.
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
  for (int file = 0; file < 4; ++file) {
    const Shares s = LookAlikeShares(ShippedFile(file));
    std::printf("file %d: strokes %.1f %%, ink %.1f %%, glyphs %.3f (shuffled %.3f)\n", file,
                100 * s.strokes, 100 * s.ink, s.glyphs, s.shuffled);
    RecordProperty("strokes_file_" + std::to_string(file), std::to_string(s.strokes));
    RecordProperty("ink_file_" + std::to_string(file), std::to_string(s.ink));
    RecordProperty("glyphs_file_" + std::to_string(file), std::to_string(s.glyphs));
    EXPECT_GE(s.strokes, kFloor) << "file " << file;
    EXPECT_GE(s.ink, kFloor) << "file " << file;
    EXPECT_GE(s.glyphs - s.shuffled, kGlyphsOverShuffled) << "file " << file;
  }
}

// The floor must tell: the set of issue 12, whose lines a learner found loose
// in levels 0 to 2, falls below it there.
TEST(QuestionSet, TheFloorRejectsTheLooseSet) {
  for (int file = 0; file < 3; ++file) {
    const auto lines = Issue12File(file);
    ASSERT_EQ(lines.size(), static_cast<size_t>(kQuestionsPerFile));
    const Shares s = LookAlikeShares(lines);
    std::printf("issue 12 file %d: strokes %.1f %%, ink %.1f %%, glyphs %.3f (shuffled %.3f)\n",
                file, 100 * s.strokes, 100 * s.ink, s.glyphs, s.shuffled);
    EXPECT_LT(s.strokes, kFloor) << "file " << file;
  }
}

// The strokes' verdict on pairs a learner trusts and on pairs that share
// nothing. (The glyphs cannot tell these apart pair by pair: 岡問 share more
// ink than 白百.)
TEST(QuestionSet, MeasuresTellLookAlikesFromStrangers) {
  Measures& m = SharedMeasures();
  const char* alike[][2] = {{"大", "犬"}, {"未", "末"}, {"識", "織"}, {"徴", "徹"},
                            {"墓", "幕"}, {"白", "百"}, {"低", "抵"}};
  const char* strangers[][2] = {
      {"京", "米"}, {"糸", "来"}, {"囲", "朗"}, {"岡", "問"}, {"算", "車"}};
  for (const auto& p : alike) EXPECT_TRUE(m.StrokesSay(p[0], p[1])) << p[0] << p[1];
  for (const auto& p : strangers) EXPECT_FALSE(m.StrokesSay(p[0], p[1])) << p[0] << p[1];
}

}  // namespace
}  // namespace tilkana
