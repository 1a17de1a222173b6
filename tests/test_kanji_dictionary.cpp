// SPDX-License-Identifier: MIT
// The kanji dictionary: its line format, the table the build ships, and the
// game's reader on tables that are damaged or not there at all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "dictionary/kanji_dictionary.h"
#include "game_fixture.h"
#include "platform/file_read.h"
#include "platform/sjis.h"
#include "base/question_text.h"

namespace tilkana {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using Strings = std::vector<std::string>;

// Checks a tab-separated kanji table at three levels: a single line written and parsed back, the
// table the build ships, and whole files written into a temporary folder, good and damaged.
// Loading hands back a table and fills a warning string; an empty warning means the file was
// accepted, and a refused file gives an empty table. The tests on the shipped table share one
// copy, loaded before the first of them and only read. The last test covers the wrapper that puts
// off loading until a lookup and reports a failure on stderr.
const std::string kShippedKanjiTable = TILKANA_DATA_DIR + std::string(kKanjiTableName);

// --- the line format -----------------------------------------------------

TEST(KanjiTableLine, PinnedTextAndEscapes) {
  const KanjiEntry e{
      "日", {"ニチ", "ジツ"}, {"ひ", "-び", "ひ.く"}, {"day", "a|b\\c", "tab\there"}, 1, 4, 0};
  const std::string line = KanjiTableLine(e);
  // A bar inside an item is escaped because a bare one separates items; the backslash and the tab
  // are escaped too. The frequency of 0 becomes an empty field, but its tab stays, so the line
  // still has seven fields.
  EXPECT_EQ(line, "日\tニチ|ジツ\tひ|-び|ひ.く\tday|a\\|b\\\\c|tab\\there\t1\t4\t\n");
  // The parser takes a line without its newline, so the last byte is dropped first. Equality with
  // the entry proves that the escapes and the empty number survive the round trip.
  EXPECT_EQ(ParseKanjiTableLine(line.substr(0, line.size() - 1)), e);
}

TEST(KanjiTableLine, WhatCannotBeWrittenIsLeftOut) {
  // Empty items, stray control characters and numbers out of range.
  KanjiEntry e{"字", {"", "ジ"}, {}, {"\x01", "line\nfeed\x7f"}};
  // Both numbers lie outside what the format can hold, one below and one above, and each must come
  // out as an empty field.
  e.strokes = -3;
  e.freq = kKanjiNumberLimit + 1;
  // The "\x01" meaning is empty once its control character is gone, so it vanishes with its bar.
  // The newline has an escape and is kept, while \x7f is dropped.
  EXPECT_EQ(KanjiTableLine(e), "字\tジ\t\tline\\nfeed\t\t\t\n");
}

struct LineCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::string line;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the type's namespace.
// Without it, a failure would print the parameter as raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class KanjiTableBadLine : public ::testing::TestWithParam<LineCase> {};

// The quick check and the full parser must agree on each bad line; one accepting what the other
// refuses would fail here.
TEST_P(KanjiTableBadLine, IsRefused) {
  EXPECT_FALSE(IsKanjiTableLine(GetParam().line));
  EXPECT_FALSE(ParseKanjiTableLine(GetParam().line).has_value());
}

// Each case spoils one thing in 日, ニチ, ひ, day, 1, 4, 1, so a refusal can have only that cause.
// "zero" is refused because an absent number is written as an empty field. \xE6\x97 is 日 without
// its third byte, \xC0\xAF an overlong slash, and \xED\xA0\x80 the surrogate U+D800.
INSTANTIATE_TEST_SUITE_P(
    Cases, KanjiTableBadLine,
    ::testing::Values(LineCase{"six_fields", "日\tニチ\tひ\tday\t1\t4"},
                      LineCase{"eight_fields", "日\tニチ\tひ\tday\t1\t4\t1\t"},
                      LineCase{"empty_kanji", "\tニチ\tひ\tday\t1\t4\t1"},
                      LineCase{"ascii_kanji", "A\tニチ\tひ\tday\t1\t4\t1"},
                      LineCase{"two_kanji", "日本\tニチ\tひ\tday\t1\t4\t1"},
                      LineCase{"cut_kanji", "\xE6\x97\tニチ\tひ\tday\t1\t4\t1"},
                      LineCase{"empty_item", "日\tニチ||ジツ\tひ\tday\t1\t4\t1"},
                      LineCase{"trailing_bar", "日\tニチ|\tひ\tday\t1\t4\t1"},
                      LineCase{"unknown_escape", "日\tニチ\tひ\td\\ay\t1\t4\t1"},
                      LineCase{"lone_backslash", "日\tニチ\tひ\tday\\\t1\t4\t1"},
                      LineCase{"control", "日\tニチ\tひ\td\x01y\t1\t4\t1"},
                      LineCase{"carriage_return", "日\tニチ\tひ\tday\t1\t4\t1\r"},
                      LineCase{"bad_utf8", "日\tニチ\tひ\td\xFFy\t1\t4\t1"},
                      LineCase{"overlong_utf8", "日\tニチ\tひ\td\xC0\xAFy\t1\t4\t1"},
                      LineCase{"surrogate", "日\tニチ\tひ\td\xED\xA0\x80y\t1\t4\t1"},
                      LineCase{"leading_zero", "日\tニチ\tひ\tday\t01\t4\t1"},
                      LineCase{"zero", "日\tニチ\tひ\tday\t0\t4\t1"},
                      LineCase{"six_digits", "日\tニチ\tひ\tday\t1\t4\t100000"},
                      LineCase{"sign", "日\tニチ\tひ\tday\t1\t+4\t1"},
                      LineCase{"space", "日\tニチ\tひ\tday\t1\t4 \t1"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the table the build ships --------------------------------------------

class ShippedKanjiTable : public ::testing::Test {
 protected:
  // Runs once for the suite, so the shipped file is read and parsed a single time. The tests must
  // not change the table, or their results would depend on their order.
  static void SetUpTestSuite() {
    std::string warning;
    table_ = new KanjiTable(LoadKanjiTable(kShippedKanjiTable, warning));
    ASSERT_EQ(warning, "");
  }
  static void TearDownTestSuite() { delete table_; }
  static KanjiTable* table_;
};
KanjiTable* ShippedKanjiTable::table_ = nullptr;

TEST_F(ShippedKanjiTable, KnownEntries) {
  const auto hi = table_->Find("日");
  ASSERT_TRUE(hi);
  EXPECT_EQ(hi->on, (Strings{"ニチ", "ジツ"}));
  EXPECT_EQ(hi->kun, (Strings{"ひ", "-び", "-か"}));
  EXPECT_EQ(hi->meanings, (Strings{"day", "sun", "Japan", "counter for days"}));
  EXPECT_EQ(hi->grade, 1);
  EXPECT_EQ(hi->strokes, 4);
  EXPECT_EQ(hi->freq, 1);

  const auto hiku = table_->Find("引");  // okurigana, and more meanings than kept
  ASSERT_TRUE(hiku);
  EXPECT_EQ(hiku->kun, (Strings{"ひ.く", "ひ.ける"}));
  EXPECT_EQ(hiku->meanings, (Strings{"pull", "tug", "jerk", "admit"}));
  EXPECT_EQ(hiku->grade, 2);

  const auto a = table_->Find("亜");  // a jouyou kanji of the secondary school
  ASSERT_TRUE(a);
  EXPECT_EQ(a->grade, 8);
  EXPECT_EQ(a->strokes, 7);
}

// A learner reads the common senses first: numbers, units, notes and radical
// names give way to any other sense, counters come after the others.
TEST_F(ShippedKanjiTable, CommonSensesFirst) {
  // The order inside each list matters as well as its content: the vectors are compared item by
  // item.
  const struct {
    const char* kanji;
    Strings meanings;
  } cases[] = {
      {"正", {"correct", "justice", "righteous"}},                  // not 10**40
      {"合", {"fit", "suit", "join"}},                              // not 0.1
      {"門", {"gate", "counter for cannons"}},                      // the counter after
      {"斤", {"axe", "catty", "counter for loaves of bread"}},      // not 1.32 lb, not the radical
      {"込", {"crowded", "mixture", "in bulk", "included"}},        // not (kokuji)
      {"働", {"work"}},
      {"億", {"hundred million"}},                                  // not 10**8
      {"兆", {"portent", "trillion", "sign", "omen"}},              // 10**12 gave its place
      {"基", {"fundamentals", "radical (chem)", "foundation", "counter for machines"}},
      {"枚", {"sheet of...", "counter for flat thin objects or sheets"}},
      {"庚", {"7th", "7th calendar sign"}},                         // nothing else to show
  };
  for (const auto& c : cases) {
    const auto e = table_->Find(c.kanji);
    // A missing kanji has to stop the test here, since the next line dereferences the result.
    ASSERT_TRUE(e) << c.kanji;
    EXPECT_EQ(e->meanings, c.meanings) << c.kanji;
  }
}

TEST_F(ShippedKanjiTable, HoldsWhatShiftJisHoldsAndNothingElse) {
  EXPECT_GT(table_->size(), 6300u);      // JIS X 0208's 6,355 kanji and CP932's extensions
  EXPECT_FALSE(table_->Find("丂"));      // JIS X 0212 only
  EXPECT_FALSE(table_->Find("𠮟"));      // jouyou, yet beyond Shift-JIS
  const auto saki = table_->Find("﨑");  // one of CP932's IBM extensions
  ASSERT_TRUE(saki);
  // Grade and frequency read 0 where the table gives none: 0 is the value that an empty field
  // stands for.
  EXPECT_EQ(saki->grade, 0);
  EXPECT_EQ(saki->strokes, 12);
  EXPECT_EQ(saki->freq, 0);
}

TEST_F(ShippedKanjiTable, EveryKanjiTheGameAsksHasAnEntry) {
  // As the review will look them up: the question file's CP932 bytes, in UTF-8.
  int asked = 0;
  for (int f = 0; f < 4; ++f) {
    const std::string path = TILKANA_DATA_DIR "data/0" + std::to_string(f) + ".rem";
    for (const std::string& line : SplitLines(ReadQuestionFile(path)))
      for (const std::string& moji : QuestionCandidates(line)) {
        // The table is keyed by UTF-8, so the raw CP932 bytes from the question file would not
        // match any key.
        const std::string kanji = SjisToUtf8(moji);
        const auto e = table_->Find(kanji);
        ASSERT_TRUE(e) << kanji;
        // One kind of reading may be missing, but not both.
        EXPECT_FALSE(e->on.empty() && e->kun.empty()) << kanji;
        EXPECT_FALSE(e->meanings.empty()) << kanji;
        ++asked;
      }
  }
  // Guards against an empty pass: with unreadable or empty question files the loops above would
  // check nothing. The floor is 4 files × 25 lines × 4 candidates = 400.
  EXPECT_GE(asked, 4 * 25 * 4);  // every file holds at least a round's 25 lines
}

// --- the reader on damaged tables -----------------------------------------

const std::string kHeader = std::string(kKanjiTableHeader) + "\n";
const std::string kGood = kHeader + "# a comment\n" + "日\tニチ|ジツ\tひ\tday|sun\t1\t4\t1\n" +
                          "引\tイン\tひ.く\tpull\t2\t4\t218\n";

TEST(KanjiTableFile, AGoodTableIsReadWhole) {
  TempDir dir;
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // table is loaded.
  std::ofstream(dir.str() + "kanji.tsv", std::ios::binary) << kGood;
  std::string warning;
  const KanjiTable table = LoadKanjiTable(dir.str() + "kanji.tsv", warning);
  EXPECT_EQ(warning, "");
  EXPECT_EQ(table.size(), 2u);
  EXPECT_EQ(table.Find("引")->kun, Strings{"ひ.く"});
  EXPECT_EQ(table.Find("日")->meanings, (Strings{"day", "sun"}));
  // Misses of several kinds: an empty key, a kanji not in the table, two kanji of which one is,
  // the comment sign, and a cut character.
  for (const char* miss : {"", "本", "日本", "#", "\xE6\x97"})
    EXPECT_FALSE(table.Find(miss)) << miss;
}

struct DamageCase {
  const char* name;
  std::function<std::string(const std::string& dir)> make;  // returns the path
  // A part of the expected warning, searched for as a substring, so each case must fail for its
  // own reason and not merely fail.
  const char* why;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// Joins the folder and the file name as they stand, so `dir` must end with a slash. A second call
// in the same folder replaces the file.
std::string Put(const std::string& dir, const std::string& bytes) {
  std::ofstream(dir + "kanji.tsv", std::ios::binary) << bytes;
  return dir + "kanji.tsv";
}

// A table written by hand may hold entries far past anything KANJIDIC2
// gives; they are cut where the table is read, so the review never lays out
// a megabyte of one meaning.
TEST(KanjiTableFile, LongItemsAndListsAreCutWhenRead) {
  const auto repeat = [](const std::string& s, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
  };
  // Builds オン0|オン1| and so on up to オン39, more items than a list keeps.
  std::string manyOn;
  for (int i = 0; i < 40; ++i) manyOn += (i ? "|オン" : "オン") + std::to_string(i);
  // Sits right on the limit and must stay whole; the same text with a "y" added is one character
  // over and must be cut.
  const std::string exactly = repeat("x", kKanjiItemCharacters);
  const std::string table =
      kHeader + "日\t" + manyOn + "\t" + repeat("あ", 333000) + "|ひ\t" + repeat("m", 1000000) +
      "|" + exactly + "|" + exactly + "y|" + repeat("\\|", 100) + "\t1\t4\t1\n" +
      "引\tイン\tひ.く\tpull\t2\t4\t218\n";
  // Past this limit the file would be refused for its size, and the cutting would never be
  // reached.
  ASSERT_LT(table.size(), kDictionaryFileLimit);
  TempDir dir;
  std::string warning;
  const KanjiTable read = LoadKanjiTable(Put(dir.str(), table), warning);
  ASSERT_EQ(warning, "");
  const auto hi = read.Find("日");
  ASSERT_TRUE(hi);
  EXPECT_EQ(hi->on.size(), kKanjiListItems);
  // The first items are kept in their order and the rest dropped, with no mark that the list was
  // cut.
  EXPECT_EQ(hi->on.back(), "オン" + std::to_string(kKanjiListItems - 1));
  const std::string cut = "…";
  // The limit counts characters, not bytes: あ takes three bytes in UTF-8. The ellipsis takes the
  // last place, so a cut item is again exactly at the limit.
  EXPECT_EQ(hi->kun, (Strings{repeat("あ", kKanjiItemCharacters - 1) + cut, "ひ"}));
  // The last item was 100 escaped bars, 200 bytes in the file. It is measured after unescaping;
  // counting the backslashes would leave about half as many bars.
  EXPECT_EQ(hi->meanings,
            (Strings{repeat("m", kKanjiItemCharacters - 1) + cut, exactly,
                     repeat("x", kKanjiItemCharacters - 1) + cut,
                     repeat("|", kKanjiItemCharacters - 1) + cut}));
  EXPECT_EQ(hi->freq, 1);
  // The huge line before it does not disturb the next entry.
  EXPECT_EQ(read.Find("引")->meanings, Strings{"pull"});
}

class KanjiTableDamaged : public ::testing::TestWithParam<DamageCase> {};

TEST_P(KanjiTableDamaged, NothingIsFoundAndOneLineSaysWhy) {
  TempDir dir;
  const std::string path = GetParam().make(dir.str());
  std::string warning;
  const KanjiTable table = LoadKanjiTable(path, warning);
  EXPECT_TRUE(table.empty());
  // One bad line refuses the whole table: 日 is intact in several of these files and still must not
  // be found.
  EXPECT_FALSE(table.Find("日"));
  EXPECT_NE(warning.find("kanji dictionary " + path), std::string::npos) << warning;
  EXPECT_NE(warning.find(GetParam().why), std::string::npos) << warning;
  EXPECT_EQ(warning.find('\n'), std::string::npos) << warning;
}

// Most cases start from the good table and change one thing. "truncated_line" loses the tab, 218
// and the newline, and is reported as cut short, not as a damaged line. "twice" adds a well-formed
// line of seven fields, six of them empty, so only the repeated kanji is wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, KanjiTableDamaged,
    ::testing::Values(
        DamageCase{"missing", [](const std::string& d) { return d + "none.tsv"; }, "No such file"},
        DamageCase{"directory",
                   [](const std::string& d) {
                     fs::create_directory(d + "kanji.tsv");
                     return d + "kanji.tsv";
                   },
                   "not a regular file"},
        DamageCase{"fifo",
                   [](const std::string& d) {
                     // An ordinary blocking open of a FIFO for reading waits for a writer, and
                     // none ever comes here, so a reader that tried it would hang the test.
                     mkfifo((d + "kanji.tsv").c_str(), 0600);
                     return d + "kanji.tsv";
                   },
                   "not a regular file"},
        DamageCase{"oversized",
                   [](const std::string& d) {
                     std::string big = kGood;
                     // Stops at the first size above the limit. The padding is comment lines, so
                     // nothing but the size is wrong.
                     while (big.size() <= kDictionaryFileLimit)
                       big += "# padding padding padding\n";
                     return Put(d, big);
                   },
                   "larger than"},
        DamageCase{"empty", [](const std::string& d) { return Put(d, ""); }, "header"},
        DamageCase{"no_header",
                   [](const std::string& d) { return Put(d, kGood.substr(kHeader.size())); },
                   "header"},
        DamageCase{"header_only", [](const std::string& d) { return Put(d, kHeader); }, "no kanji"},
        DamageCase{"truncated_line",
                   [](const std::string& d) { return Put(d, kGood.substr(0, kGood.size() - 5)); },
                   "cut short"},
        DamageCase{
            "wrong_field_count",
            [](const std::string& d) { return Put(d, kGood + "本\tホン\tもと\tbook\t1\t5\n"); },
            "line 5 is damaged"},
        DamageCase{"crlf",
                   [](const std::string& d) {
                     // Every line gets a carriage return, the header included, so the header is
                     // what the warning names.
                     std::string crlf;
                     for (char c : kGood)
                       crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
                     return Put(d, crlf);
                   },
                   "header"},
        DamageCase{"empty_line", [](const std::string& d) { return Put(d, kGood + "\n"); },
                   "line 5 is damaged"},
        DamageCase{"twice", [](const std::string& d) { return Put(d, kGood + "日\t\t\t\t\t\t\n"); },
                   "日 twice"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KanjiDictionary, ReadsAtTheFirstLookupAndWarnsOnce) {
  TempDir dir;
  const std::string path = dir.str() + "kanji.tsv";
  // Constructed before the file exists: reading at this point would find nothing, and the lookup
  // below would fail.
  KanjiDictionary dictionary(path);
  Put(dir.str(), kGood);  // only now: nothing was read at construction
  const auto hi = dictionary.Lookup("日");
  ASSERT_TRUE(hi);
  EXPECT_EQ(hi->freq, 1);
  EXPECT_FALSE(dictionary.Lookup("本"));

  KanjiDictionary missing(dir.str() + "none.tsv");
  ::testing::internal::CaptureStderr();
  // A failed load is remembered: three lookups and an explicit Load together leave one line on
  // stderr.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(missing.Lookup("日"));
  EXPECT_FALSE(missing.Load());
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot use the kanji dictionary " + dir.str() + "none.tsv"),
            std::string::npos)
      << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
}  // namespace tilkana
