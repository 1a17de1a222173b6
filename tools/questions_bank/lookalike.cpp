// SPDX-License-Identifier: MIT
#include "questions_bank/lookalike.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <fstream>
#include <iterator>
#include <sstream>

namespace tilkana::lookalike {
namespace {

// Two strokes are the same stroke when their ends lie this close on average
// (0..255 square).
constexpr double kNear = 32;
// … and this close where a kanji has three strokes or fewer.
constexpr double kTinyNear = 24;
// Two runs are the same part when, each scaled to its own box, every
// stroke's ends lie within this share of the box.
constexpr double kPartNear = 0.25;
// The smallest side a part's box is scaled by: a dot or a line has no box.
constexpr double kMinSide = 48.0;
// A part is in the same place when the two boxes overlap this much
// (intersection over union).
constexpr double kSamePlace = 0.4;
// A shared part that is no strip counts when it holds at least this share
// of the larger kanji's strokes (and three strokes): 寺 in 持 and 特.
constexpr double kPartShare = 0.4;
// A side part whose box covers less of the glyph's than this is a strip (言
// in 計, 艹 in 草); 雨 in 雪 covers about half and is no strip.
constexpr double kStripArea = 0.45;
// Two parts of a kanji stand at least this far apart (0..255 square).
constexpr double kApart = 5.0;
// Kanji of this many strokes or fewer are compared stroke by stroke loosely:
// ends within this reach on average, directions within this turn (radians).
constexpr size_t kFewStrokes = 6;
constexpr double kLooseNear = 50;
constexpr double kLooseTurn = 0.45;
// … and of about the same length.
constexpr double kLooseLength = 0.55;
// A run written in the same place in both that holds this share of the
// larger kanji's strokes is the kanji's bulk (鳥 less 灬 in 鳥島, 隹 in 進準),
// alike even where its strokes touch the rest.
constexpr double kBulkShare = 0.6;
// … and alike closer than a part: every stroke's ends within this share of
// the run's box (strangers' runs of eight strokes come within 0.25 by chance).
constexpr double kBulkNear = 0.2;
// Parts of few strokes come close by chance once scaled (及 and 夂): those
// of this many strokes or fewer must lie this close.
constexpr size_t kSmallPart = 4;
constexpr double kSmallPartNear = 0.15;
// The rests beside a shared strip: a stroke or two apart once scaled, and in
// place, to these reaches (寸 and 才, not 十 and 亏).
constexpr double kRestShapeNear = 0.15;
constexpr double kRestNear = 20;
// Beside a shared strip, the rests alike in place: this share of the
// larger rest's strokes lie on the other's (㠯 and 呂 under 宀 in 官宮).
constexpr double kRestInPlace = 0.55;

struct Box {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  double W() const { return std::max(1.0, x1 - x0); }
  double H() const { return std::max(1.0, y1 - y0); }
  double Area() const { return W() * H(); }
  double Cx() const { return (x0 + x1) / 2; }
  double Cy() const { return (y0 + y1) / 2; }
};

Box BoxOf(const Strokes& run) {
  Box b;
  for (const Stroke& s : run) {
    b.x0 = std::min({b.x0, s.x1, s.x2}), b.x1 = std::max({b.x1, s.x1, s.x2});
    b.y0 = std::min({b.y0, s.y1, s.y2}), b.y1 = std::max({b.y1, s.y1, s.y2});
  }
  return b;
}

double Intersection(const Box& a, const Box& b) {
  const double ix = std::max(0.0, std::min(a.x1, b.x1) - std::max(a.x0, b.x0));
  const double iy = std::max(0.0, std::min(a.y1, b.y1) - std::max(a.y0, b.y0));
  return ix * iy;
}

double Overlap(const Box& a, const Box& b) {
  const double i = Intersection(a, b);
  return i / (a.Area() + b.Area() - i);
}

double EndsApart(const Stroke& a, const Stroke& b) {
  return (std::hypot(a.x1 - b.x1, a.y1 - b.y1) + std::hypot(a.x2 - b.x2, a.y2 - b.y2)) / 2;
}

// How many strokes of a and b lie on top of each other, nearest first.
int Matched(const Strokes& a, const Strokes& b, double near) {
  struct Pair {
    double cost;
    size_t i, j;
  };
  std::vector<Pair> pairs;
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < b.size(); ++j)
      if (const double c = EndsApart(a[i], b[j]); c < near) pairs.push_back({c, i, j});
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const Pair& p, const Pair& q) { return p.cost < q.cost; });
  std::vector<bool> usedA(a.size()), usedB(b.size());
  int matched = 0;
  for (const Pair& p : pairs)
    if (!usedA[p.i] && !usedB[p.j]) usedA[p.i] = usedB[p.j] = true, ++matched;
  return matched;
}

// The run scaled to its own box, centred on 0.
Strokes Normalised(const Strokes& run) {
  const Box box = BoxOf(run);
  const double w = std::max(box.x1 - box.x0, kMinSide), h = std::max(box.y1 - box.y0, kMinSide);
  Strokes out;
  for (const Stroke& s : run)
    out.push_back({(s.x1 - box.Cx()) / w, (s.y1 - box.Cy()) / h, (s.x2 - box.Cx()) / w,
                   (s.y2 - box.Cy()) / h});
  return out;
}

bool SameShape(const Strokes& a, const Strokes& b, double near = kPartNear) {
  const Strokes na = Normalised(a), nb = Normalised(b);
  for (size_t i = 0; i < na.size(); ++i)
    if (EndsApart(na[i], nb[i]) > near) return false;
  return true;
}

// Matched strokes leave at most two over, and match at least half.
bool FewOver(size_t na, size_t nb, size_t k) {
  return k >= 1 && na + nb - 2 * k <= 2 && 2 * k >= std::max(na, nb);
}

// One or two strokes apart, where they lie (大犬, 未末, 千干).
bool FewApart(const Strokes& a, const Strokes& b) {
  const size_t na = a.size(), nb = b.size(), fewer = std::min(na, nb);
  const size_t more = na > nb ? na - nb : nb - na;
  // Two strokes more than three is another kanji (土田).
  if (more > 2 || (more == 2 && fewer < 4)) return false;
  // In a kanji of three strokes each one is a third of it (女才).
  return FewOver(na, nb, Matched(a, b, fewer <= 3 ? kTinyNear : kNear));
}

// The same strokes crossing at another point (人入, 北比): in a kanji of few
// strokes a reader sees each stroke's direction and where it ends, so two
// strokes match when they run the same way and lie within a looser reach.
bool SameStrokesLoosely(const Strokes& a, const Strokes& b) {
  const size_t na = a.size(), nb = b.size();
  if (na > kFewStrokes || nb > kFewStrokes || (na > nb ? na - nb : nb - na) > 1) return false;
  auto angle = [](const Stroke& s) { return std::atan2(s.y2 - s.y1, s.x2 - s.x1); };
  std::vector<std::pair<double, std::pair<size_t, size_t>>> pairs;
  for (size_t i = 0; i < na; ++i)
    for (size_t j = 0; j < nb; ++j) {
      double turn = std::fabs(angle(a[i]) - angle(b[j]));
      turn = std::min(turn, 2 * std::numbers::pi - turn);
      const double la = std::hypot(a[i].x2 - a[i].x1, a[i].y2 - a[i].y1),
                   lb = std::hypot(b[j].x2 - b[j].x1, b[j].y2 - b[j].y1);
      if (std::min(la, lb) < kLooseLength * std::max(la, lb)) continue;
      if (const double c = EndsApart(a[i], b[j]); c < kLooseNear && turn < kLooseTurn)
        pairs.push_back({c, {i, j}});
    }
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const auto& p, const auto& q) { return p.first < q.first; });
  std::vector<bool> usedA(na), usedB(nb);
  size_t k = 0;
  for (const auto& [c, ij] : pairs)
    if (!usedA[ij.first] && !usedB[ij.second]) usedA[ij.first] = usedB[ij.second] = true, ++k;
  // A stroke more is a stroke apart only in a kanji of four or more.
  return k >= 2 && k == std::min(na, nb) && (na == nb || k >= 4);
}

// One or two strokes apart once each is scaled to its own box: the parts
// left when a shared strip is taken away (寸 and 才 in 村 and 材).
bool ShapesFewApart(const Strokes& a, const Strokes& b) {
  if (a.empty() || b.empty()) return a.size() + b.size() <= 2 && a.size() + b.size() > 0;
  if (Overlap(BoxOf(a), BoxOf(b)) < 0.3) return false;
  return FewOver(a.size(), b.size(), Matched(Normalised(a), Normalised(b), kPartNear));
}

struct Run {
  size_t from, len;
};

Strokes Take(const Strokes& s, Run r) {
  return Strokes(s.begin() + r.from, s.begin() + r.from + r.len);
}

Strokes Rest(const Strokes& s, Run r) {
  Strokes out(s.begin(), s.begin() + r.from);
  out.insert(out.end(), s.begin() + r.from + r.len, s.end());
  return out;
}

// A part is in the same place when the boxes overlap; a whole kanji that
// is a side of the other (官 in 館) need only lie within its own box.
bool SamePlace(const Box& a, const Box& b, bool whole) {
  if (Overlap(a, b) >= kSamePlace) return true;
  return whole && Intersection(a, b) >= 0.7 * std::min(a.Area(), b.Area());
}

// Points along a run's strokes, every few units.
std::vector<std::pair<double, double>> Points(const Strokes& run) {
  std::vector<std::pair<double, double>> out;
  for (const Stroke& s : run) {
    const int steps = std::max(1, static_cast<int>(std::hypot(s.x2 - s.x1, s.y2 - s.y1) / 6));
    for (int t = 0; t <= steps; ++t)
      out.emplace_back(s.x1 + (s.x2 - s.x1) * t / steps, s.y1 + (s.y2 - s.y1) * t / steps);
  }
  return out;
}

// The share of a run's points that lie inside a box, drawn in a little.
double InsideShare(const Strokes& run, Box box) {
  constexpr double kIn = 8;
  box.x0 += kIn, box.y0 += kIn, box.x1 -= kIn, box.y1 -= kIn;
  const auto points = Points(run);
  int in = 0;
  for (const auto& [x, y] : points) in += x > box.x0 && x < box.x1 && y > box.y0 && y < box.y1;
  return points.empty() ? 0 : static_cast<double>(in) / points.size();
}

// How a run of a kanji stands to the rest of it: no part of its own (its
// strokes run through the rest), a strip (a narrow side with the rest beside
// it, 亻 言 艹 灬, or a wrap with the rest inside, 辶 門 广), or a part of
// about half the glyph or more (官 in 館, 雨 in 雪, 寺 in 持).
enum class Role { kNone, kStrip, kHalf };

// The nearest two points of the two runs.
double Gap(const Strokes& a, const Strokes& b) {
  double gap = 1e9;
  const auto pb = Points(b);
  for (const auto& [x, y] : Points(a))
    for (const auto& [u, v] : pb) gap = std::min(gap, std::hypot(x - u, y - v));
  return gap;
}

// A run written first with the rest to its right: the kanji's left side.
bool LeftSide(const Strokes& part, const Strokes& rest) {
  const Box p = BoxOf(part), r = BoxOf(rest);
  return p.Cx() < r.x0 && p.x1 < r.Cx();
}

Role RoleOf(const Strokes& part, const Strokes& rest, const Strokes& whole, bool first,
           bool leftRadical) {
  if (rest.empty()) return Role::kHalf;
  const Box p = BoxOf(part), r = BoxOf(rest), g = BoxOf(whole);
  // Strokes of one part touch; two parts stand apart.
  if (InsideShare(part, r) > 0.2 || Gap(part, rest) < kApart) return Role::kNone;
  if (r.W() >= 0.25 * g.W() && r.H() >= 0.25 * g.H() && Intersection(p, r) >= 0.75 * r.Area())
    return Role::kStrip;  // a wrap (辶 走 門)
  if (InsideShare(rest, p) > 0.5) return Role::kNone;
  // A left side that is the radical of both is read past whatever its width
  // (糸 金 言 木 are wide in the stroke data): a reader tells 紀 from 約 by
  // the right. Another wide left side is a part (君 in 郡群).
  if (leftRadical && first && LeftSide(part, rest)) return Role::kStrip;
  return p.Area() < kStripArea * g.Area() ? Role::kStrip : Role::kHalf;
}

// The longest part the two share as a run written first or last in each (a
// left side or top is written first; a right side, bottom or wrap last),
// alike in shape and in the same place; one per pairing of the ends.
struct Part {
  Run a, b;
  bool strip;  // a strip in both
};

// A right side or foot that is the classical radical of both (頁 in 額類, 攵
// 力 刂 欠) is a strip too: a reader tells them apart by the rest.
std::vector<Part> SharedParts(const Strokes& a, const Strokes& b, size_t shortest,
                              bool sameRadical) {
  std::vector<Part> out;
  const size_t na = a.size(), nb = b.size();
  for (int ends = 0; ends < 4; ++ends) {
    bool found = false;
    for (size_t len = std::min(na, nb); len >= shortest && len > 0; --len) {
      const Run ra{ends & 1 ? na - len : 0, len}, rb{ends & 2 ? nb - len : 0, len};
      const Strokes pa = Take(a, ra), pb = Take(b, rb);
      if (!SameShape(pa, pb) || !SamePlace(BoxOf(pa), BoxOf(pb), len == na || len == nb)) continue;
      const Role roleA = RoleOf(pa, Rest(a, ra), a, ra.from == 0, sameRadical),
                 roleB = RoleOf(pb, Rest(b, rb), b, rb.from == 0, sameRadical);
      if (roleA == Role::kNone || roleB == Role::kNone) continue;
      const bool radical = sameRadical && ra.from > 0 && rb.from > 0 &&
                           ra.len < na && rb.len < nb;
      const bool strip = radical || (roleA == Role::kStrip && roleB == Role::kStrip);
      // A left strip and a stroke or two of the rest (金 and the first
      // stroke of 名 and 定) is that strip: look on for it.
      if (!strip && ra.from == 0 && rb.from == 0 && !found) {
        found = true, out.push_back({ra, rb, false});
        continue;
      }
      if (found) {
        if (!strip || !LeftSide(pa, Rest(a, ra)) || !LeftSide(pb, Rest(b, rb))) continue;
        out.back() = {ra, rb, true};
      } else {
        out.push_back({ra, rb, strip});
      }
      break;
    }
  }
  return out;
}

// The parts left beside a shared strip look alike: a stroke or two apart,
// or sharing a part of half their strokes.
bool RestsAlike(const Strokes& a, const Strokes& b) {
  if (a.empty() || b.empty()) return ShapesFewApart(a, b);
  if (Overlap(BoxOf(a), BoxOf(b)) >= 0.3 &&
      FewOver(a.size(), b.size(),
              std::min(Matched(Normalised(a), Normalised(b), kRestShapeNear),
                       Matched(a, b, kRestNear))))
    return true;
  size_t head = 0, tail = 0;
  for (const Part& p : SharedParts(a, b, 2, false)) {
    if (p.a.len < 3 ||
        (p.a.len <= kSmallPart && !SameShape(Take(a, p.a), Take(b, p.b), kSmallPartNear)))
      continue;
    if (p.a.from == 0 && p.b.from == 0) head = std::max(head, p.a.len);
    if (p.a.from + p.a.len == a.size() && p.b.from + p.b.len == b.size())
      tail = std::max(tail, p.a.len);
  }
  const size_t top = std::max(a.size(), b.size());
  return 2 * std::min(head + tail, std::min(a.size(), b.size())) >= top;
}

}  // namespace

std::map<std::string, Strokes> ReadStrokeData(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string json((std::istreambuf_iterator<char>(in)), {});
  std::map<std::string, Strokes> out;
  auto hex4 = [&](size_t at) -> long {
    if (at + 4 > json.size()) return -1;
    const std::string h = json.substr(at, 4);
    if (h.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return -1;
    return std::stol(h, nullptr, 16);
  };
  for (size_t at = json.find("\"\\u"); at != std::string::npos; at = json.find("\"\\u", at + 1)) {
    long c = hex4(at + 3);
    if (c < 0) continue;
    size_t end = at + 7;
    if (c >= 0xD800 && c < 0xDC00 && json.compare(end, 2, "\\u") == 0) {
      const long low = hex4(end + 2);
      if (low < 0xDC00) continue;
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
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
    std::string utf8;
    const auto u = static_cast<unsigned long>(c);
    if (u < 0x800) {
      utf8 = {static_cast<char>(0xC0 | u >> 6), static_cast<char>(0x80 | (u & 0x3F))};
    } else if (u < 0x10000) {
      utf8 = {static_cast<char>(0xE0 | u >> 12), static_cast<char>(0x80 | (u >> 6 & 0x3F)),
              static_cast<char>(0x80 | (u & 0x3F))};
    } else {
      utf8 = {static_cast<char>(0xF0 | u >> 18), static_cast<char>(0x80 | (u >> 12 & 0x3F)),
              static_cast<char>(0x80 | (u >> 6 & 0x3F)), static_cast<char>(0x80 | (u & 0x3F))};
    }
    out[utf8] = strokes;
    at = close;
  }
  return out;
}

namespace {

// A strip written first across the top of the kanji (宀 艹 雨 …), the rest
// beneath it.
bool Crown(const Strokes& s, Run r) {
  if (r.from != 0) return false;
  const Box p = BoxOf(Take(s, r)), rest = BoxOf(Rest(s, r)), g = BoxOf(s);
  return p.W() >= 0.8 * g.W() && p.Cy() < rest.y0;
}

// A run of a part that holds most of both kanji, in the same place and
// written in the same order wherever it starts (a bulk written between two
// strips, 隹 in 準, or touching the rest, 鳥 less 灬 in 鳥島).
// Where the two share their radical, only a crown of it (雨 in 雪雲) is a
// bulk: 走 and 辶 wrap the rest but are read past like a strip.
bool SharesBulk(const Strokes& a, const Strokes& b, bool sameRadical) {
  const size_t na = a.size(), nb = b.size(), top = std::max(na, nb);
  const auto least = static_cast<size_t>(std::ceil(kBulkShare * top));
  for (size_t len = std::min(na, nb); len >= std::max<size_t>(least, 6); --len) {
    if (len == na || len == nb) continue;  // a whole kanji in the other: a part
    for (size_t i = 0; i + len <= na; ++i)
      for (size_t j = 0; j + len <= nb; ++j) {
        const Strokes pa = Take(a, {i, len}), pb = Take(b, {j, len});
        if (!SameShape(pa, pb, kBulkNear) || Overlap(BoxOf(pa), BoxOf(pb)) < kSamePlace) continue;
        if (sameRadical && !(Crown(a, {i, len}) && Crown(b, {j, len}))) continue;
        // In place as written, not only alike once scaled.
        double apart = 0;
        for (size_t n = 0; n < len; ++n) apart += EndsApart(pa[n], pb[n]);
        if (apart > kNear * len) continue;
        // A radical of many strokes (言 in 計記) is no bulk: a narrow side.
        const double cover = std::max(BoxOf(pa).Area() / BoxOf(a).Area(),
                                      BoxOf(pb).Area() / BoxOf(b).Area());
        if (cover >= kStripArea) return true;
      }
  }
  return false;
}

// The smaller kanji whole as the left side the larger is written from: the
// larger's radical (言 in 詞, 糸 in 約, 馬 in 駅), which a reader looks past.
bool WholeAsLeftSide(const Strokes& a, const Strokes& b, const Part& p) {
  const bool aWhole = p.a.len == a.size(), bWhole = p.b.len == b.size();
  if (aWhole == bWhole) return false;
  const Strokes& big = aWhole ? b : a;
  const Run run = aWhole ? p.b : p.a;
  if (run.from != 0) return false;
  return BoxOf(Take(big, run)).x1 <= BoxOf(Rest(big, run)).Cx();
}

Likeness CompareOneWay(const Strokes& a, const Strokes& b, bool sameRadical) {
  Likeness out;
  if (a.empty() || b.empty()) return out;
  const size_t top = std::max(a.size(), b.size());
  const auto parts = SharedParts(a, b, 2, sameRadical);
  // Beside a shared strip only the rests count: the strip's strokes would
  // make any two rests a stroke or two apart (記訳, 折拡).
  const bool sharesStrip = std::any_of(parts.begin(), parts.end(), [&](const Part& p) {
    return p.strip && (sameRadical || (p.a.from == 0 && p.b.from == 0 &&
                                       LeftSide(Take(a, p.a), Rest(a, p.a)) &&
                                       LeftSide(Take(b, p.b), Rest(b, p.b))));
  });
  if (!sharesStrip && (FewApart(a, b) || SameStrokesLoosely(a, b))) return {true, false, 1.0};
  out.score = 0.25 * Matched(a, b, kNear) / top;
  bool strip = false;
  // A bulk that holds a shared strip is that strip and a stroke or two.
  const bool anyStrip = std::any_of(parts.begin(), parts.end(), [&](const Part& p) {
    return p.strip || WholeAsLeftSide(a, b, p);
  });
  if (!anyStrip && SharesBulk(a, b, sameRadical)) return {true, false, 0.8};
  // A head and a foot shared, alike and in place, with the rest between
  // (亻 and 貝 in 貸賃): the parts may touch what lies between them.
  const size_t least = std::min(a.size(), b.size());
  auto sharedRun = [&](bool last) {
    for (size_t len = least - 1; len >= 2; --len) {
      const Strokes pa = Take(a, {last ? a.size() - len : 0, len}),
                    pb = Take(b, {last ? b.size() - len : 0, len});
      // A foot of few strokes must lie close (又 and 是's foot in 授提).
      const double near = last && len <= kSmallPart ? kSmallPartNear : kPartNear;
      if (SameShape(pa, pb, near) && Overlap(BoxOf(pa), BoxOf(pb)) >= kSamePlace) return len;
    }
    return size_t{0};
  };
  if (least >= 5) {
    // A foot of two strokes is alike by chance (木 and 攵 in 林枚).
    const size_t head = sharedRun(false), tail = sharedRun(true);
    if (head && tail >= 3 && head + tail < least && 2 * (head + tail) >= top) return {true, false, 0.78};
  }
  for (const Part& p : parts) {
    const size_t len = p.a.len;
    if (WholeAsLeftSide(a, b, p)) {
      strip = true;
      out.score = std::max(out.score, 0.3);
      continue;
    }
    const Strokes restA = Rest(a, p.a), restB = Rest(b, p.b);
    if (RestsAlike(restA, restB)) return {true, false, 0.85};
    if (p.strip) {
      // The rests beside the strip, in place, mostly on each other.
      const size_t k = Matched(restA, restB, kNear), most = std::max(restA.size(), restB.size());
      if (Crown(a, p.a) && k >= 2 && k >= kRestInPlace * most &&
          restA.size() + restB.size() - 2 * k <= 4)
        return {true, false, 0.75};
      strip = true;
      out.score = std::max(out.score, 0.3);
    } else if (len >= 3 && len >= kPartShare * top &&
               (len > kSmallPart || SameShape(Take(a, p.a), Take(b, p.b), kSmallPartNear))) {
      return {true, false, 0.6 + 0.4 * len / top};
    } else {
      out.score = std::max(out.score, 0.2 + 0.4 * len / top);
    }
  }
  out.stripOnly = strip;
  return out;
}

}  // namespace

// The same verdict whichever of the two comes first.
Likeness Compare(const Strokes& a, const Strokes& b, bool sameRadical) {
  const Likeness ab = CompareOneWay(a, b, sameRadical), ba = CompareOneWay(b, a, sameRadical);
  const bool alike = ab.alike || ba.alike;
  return {alike, !alike && (ab.stripOnly || ba.stripOnly), std::max(ab.score, ba.score)};
}

}  // namespace tilkana::lookalike
