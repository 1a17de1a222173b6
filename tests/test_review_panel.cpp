// SPDX-License-Identifier: MIT
// The review's details as laid out with the game's own faces: every reading
// of the answer and of the pick shows, inside the panel and clear of the
// kanji's boxes, for kanji with many readings and for every pair the
// shipped sets can ask; the colours of its text against its background; the
// face a label is drawn in.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "questions/question_text.h"
#include "dictionary/kanji_dictionary.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sjis.h"
#include "platform/translate.h"
#include "review/review_layout.h"
#include "review/review_panel.h"

namespace tilkana::testing {
namespace {

using namespace review_layout;

class ReviewPanelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    text_ = new FontTextRenderer();
    dictionary_ = new KanjiDictionary(std::string(TILKANA_DATA_DIR) + "data/kanji.tsv");
  }
  static void TearDownTestSuite() {
    delete text_;
    delete dictionary_;
  }

  static int Width(const char* face, int points, std::string_view s) {
    return text_->TextSizeUtf8(Font{face, points, kInk}, s).width;
  }
  static ReviewItem Item(const std::string& answer, const std::string& picked, bool timedOut) {
    ReviewItem item;
    item.answer = answer;
    item.answerEntry = dictionary_->Lookup(answer);
    item.missed = !picked.empty() || timedOut;
    item.timedOut = timedOut;
    item.picked = picked;
    if (!picked.empty()) item.pickedEntry = dictionary_->Lookup(picked);
    // The longest line the schedule gives after a round.
    item.nextReview = Tr("次の復習まで %d 日", 365);
    return item;
  }
  static ReviewPanel Lay(const ReviewItem& item) { return LayOutReviewPanel(item, Width); }

  // What the panel shows, its lines run together, and the faults of its
  // places: a line past the panel, over a box or wider than its room.
  static std::string Shown(const ReviewPanel& panel) {
    std::string s;
    for (const ReviewRun& r : panel.runs) s += r.text;
    return s;
  }
  static std::string PlaceFaults(const ReviewPanel& panel) {
    std::string faults;
    for (const ReviewRun& r : panel.runs) {
      const int w = Width(r.face, r.points, r.text), h = r.points * 4 / 3;
      const auto over = [&](int x, int y, int size) {
        return r.x < x + size && r.y < y + size && r.y + h > y;
      };
      if (r.x + w > kDetailRight) faults += "wide: " + r.text + "\n";
      if (r.y + h > kPanelBottom) faults += "low: " + r.text + "\n";
      if (over(kDetailX, kBigY, kBigSize)) faults += "on the answer: " + r.text + "\n";
      if (r.x < kDetailX + kBigSize && r.y < kFacesBottom && r.y + h > kFacesY)
        faults += "on the faces: " + r.text + "\n";
      if (panel.pickBoxY >= 0 && over(kDetailX, panel.pickBoxY, kBox))
        faults += "on the pick: " + r.text + "\n";
    }
    return faults;
  }
  // Every reading of the entry, as the panel writes it, is in `shown`.
  static std::string Missing(const std::optional<KanjiEntry>& e, const std::string& shown) {
    std::string missing;
    if (!e) return missing;
    for (const auto* list : {&e->on, &e->kun})
      for (const std::string& r : ShownReadings(*list))
        if (shown.find(r) == std::string::npos) missing += r + " ";
    return missing;
  }

  static inline FontTextRenderer* text_ = nullptr;
  static inline KanjiDictionary* dictionary_ = nullptr;
};

TEST_F(ReviewPanelTest, KanjiWithManyReadingsShowEveryOne) {
  const std::vector<std::string> kanji = {"分", "行", "通", "下", "生", "細", "戚", "損"};
  for (size_t i = 0; i < kanji.size(); ++i) {
    const std::string& a = kanji[i];
    // Right, missed for each other one, and timed out.
    std::vector<ReviewItem> items = {Item(a, "", false), Item(a, "", true)};
    for (const std::string& b : kanji)
      if (b != a) items.push_back(Item(a, b, false));
    for (const ReviewItem& item : items) {
      SCOPED_TRACE(item.answer + " picked " + item.picked);
      ASSERT_TRUE(item.answerEntry);
      const ReviewPanel panel = Lay(item);
      EXPECT_TRUE(panel.complete);
      const std::string shown = Shown(panel);
      EXPECT_EQ(shown.find("…"), std::string::npos) << shown;
      EXPECT_EQ(Missing(item.answerEntry, shown), "") << shown;
      EXPECT_EQ(Missing(item.pickedEntry, shown), "") << shown;
      EXPECT_EQ(PlaceFaults(panel), "");
      EXPECT_EQ(panel.pickBoxY >= 0, !item.picked.empty());
    }
  }
  // わかる, lost before behind four other endings of わ.
  EXPECT_NE(Shown(Lay(Item("分", "行", false))).find("わ(ける・け・かれる・かる・かつ)"), std::string::npos);
}

// In both languages: the English labels and schedule are set in the wider
// Latin type.
TEST_F(ReviewPanelTest, NoReadingIsLostOrMisplacedForAnyPairTheShippedSetsCanAsk) {
  for (const Language language : {Language::Japanese, Language::English}) {
    StartTranslation(language, TILKANA_DATA_DIR "locale/");
    SCOPED_TRACE(language == Language::English ? "English" : "Japanese");
    int pairs = 0, cut = 0;
    std::string firstCut;
    std::map<std::pair<std::string, std::string>, bool> seen;
    for (const char* file : {"00.rem", "01.rem", "02.rem", "03.rem"}) {
      const std::string path = std::string(TILKANA_DATA_DIR) + "data/" + file;
      for (const std::string& line : SplitLines(ReadQuestionFile(path))) {
        std::array<std::string, kCandidateCount> c;
        const auto sjis = QuestionCandidates(line);
        for (int j = 0; j < kCandidateCount; ++j) c[j] = SjisToUtf8(sjis[j]);
        for (int a = 0; a < kCandidateCount; ++a) {
          for (int b = -1; b < kCandidateCount; ++b) {
            if (b == a) continue;
            const std::string picked = b < 0 ? "" : c[b];
            if (!seen.emplace(std::make_pair(c[a], picked), true).second) continue;
            const ReviewPanel panel = Lay(Item(c[a], picked, false));
            ++pairs;
            if (!panel.complete || !PlaceFaults(panel).empty()) {
              ++cut;
              if (firstCut.empty()) firstCut = c[a] + " picked " + picked;
            }
          }
        }
      }
    }
    EXPECT_GT(pairs, 5000);
    EXPECT_EQ(cut, 0) << "of " << pairs << " answers and picks, the first " << firstCut;
  }
  StartTranslation(Language::Japanese, TILKANA_DATA_DIR "locale/");
}

TEST_F(ReviewPanelTest, AnEntryLongerThanThePanelEndsInAnEllipsisInside) {
  KanjiEntry huge{"字", {}, {}, {}, 1, 6, 100};
  for (int i = 0; i < 200; ++i) huge.kun.push_back("あ" + std::to_string(i) + ".い");
  ReviewItem item = Item("字", "学", false);
  item.answerEntry = huge;
  const ReviewPanel panel = Lay(item);
  EXPECT_FALSE(panel.complete);
  EXPECT_NE(Shown(panel).find("…"), std::string::npos);
  EXPECT_EQ(PlaceFaults(panel), "");
  EXPECT_GE(panel.pickBoxY, 0) << "the pick's box keeps its room";

  // A meaning of a megabyte, as a damaged table might hold: cut, and
  // measured only as far as the panel reaches.
  int measured = 0;
  const FaceMeasure counting = [&](const char* face, int points, std::string_view s) {
    measured += static_cast<int>(s.size());
    return Width(face, points, s.substr(0, 400));
  };
  item.answerEntry = KanjiEntry{"字", {"ジ"}, {"あざ"}, {std::string(1 << 20, 'm')}, 1, 6, 100};
  const ReviewPanel long1 = LayOutReviewPanel(item, counting);
  EXPECT_FALSE(long1.complete);
  EXPECT_EQ(PlaceFaults(long1), "");
  EXPECT_LT(measured, 1 << 20) << "bytes measured in all";
}

// WCAG's contrast ratio of two opaque colours.
double Luminance(uint32_t c) {
  const auto channel = [](uint32_t v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c >> 16 & 0xFF) + 0.7152 * channel(c >> 8 & 0xFF) +
         0.0722 * channel(c & 0xFF);
}
double Contrast(uint32_t a, uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ReviewColours, EveryTextColourStandsOutFromTheBackgroundAsSmallTextNeeds) {
  struct Case {
    const char* name;
    uint32_t colour;
  };
  for (const Case& c : {Case{"text", kText}, Case{"cream", kCream}, Case{"gold", kGold},
                        Case{"green", kGreen}, Case{"red text", kRedText}, Case{"dim", kDim}}) {
    EXPECT_GE(Contrast(c.colour, kBackground), 4.5) << c.name;
  }
  EXPECT_NEAR(Contrast(0xFFD23A2Au, kBackground), 3.48, 0.01) << "the ratio measured of the old red";
  // The light red still reads as red.
  EXPECT_GT((kRedText >> 16 & 0xFF), 2 * (kRedText >> 8 & 0xFF));
}

TEST(ReviewText, ALabelIsDrawnInTheFaceItsTextNeeds) {
  struct Case {
    const char* text;
    const char* face;
  };
  for (const Case& c : {Case{"QUESTION 7", kMono}, Case{"JŌYŌ · GRADE 2", kMono},
                        Case{"↑↓←→ CHOOSE · Z/X BACK TO TITLE", kMono},
                        Case{"第 7 問", kGothic},
                        Case{"↑↓←→ えらぶ · S 書き順 · Z/X タイトルへ", kGothic},
                        Case{"ふりかえり: 出た字とまちがえた字", kGothic},
                        Case{"ＡＢＣ", kGothic}, Case{"", kMono}}) {
    EXPECT_STREQ(LabelFace(c.text), c.face) << c.text;
  }
}

}  // namespace
}  // namespace tilkana::testing
