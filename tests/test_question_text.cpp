// SPDX-License-Identifier: MIT
// The question file format: line splitting, reading scrambled files, the
// four candidates of a line and the checker.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "questions/question_text.h"

namespace tilkana {
namespace {

using Lines = std::vector<std::string>;

// Pins down how question text moves from bytes on disk to a verdict. SplitLines cuts plain text
// into lines and ReadQuestionFile undoes the scrambling. QuestionCandidates then cuts one line
// into four two-byte strings, and CheckQuestionText and CheckQuestionLine judge whole texts and
// single lines. Tables of parameters drive the splitting, cutting and single-line checks, while
// the file tests write scrambled bytes into a folder of their own. Text is handled as CP932 bytes
// throughout, so the literals are hex escapes. Helpers index lines from 0 but reported problems
// number them from 1, with 0 for the file as a whole.
struct SplitCase {
  const char* name;
  std::string text;
  Lines lines;
};

// Holds no state; it only ties the table below to the one test body, so a new layout needs just a
// new SplitCase.
class SplitLinesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, SplitsLikeTheStringList) {
  EXPECT_EQ(SplitLines(GetParam().text), GetParam().lines);
}

// A CR LF pair is one line end, while LF CR is two, hence the empty line in {"a", "", "b"}. A
// final line end opens no further line, so "\r\n" is one empty line and "" is none. The NUL cases
// pass an explicit length (9 and 4 bytes), because a string built from the bare literal would
// itself stop at the NUL and the case would test nothing.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SplitLinesTest,
    testing::Values(
        SplitCase{"CrLf", "a\r\nbc\r\n", {"a", "bc"}}, SplitCase{"LoneCr", "a\rbc\r", {"a", "bc"}},
        SplitCase{"LoneLf", "a\nbc\n", {"a", "bc"}},
        SplitCase{"Mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        SplitCase{"LfCrIsTwoLineEnds", "a\n\rb", {"a", "", "b"}},
        SplitCase{"LastLineWithoutEnd", "a\r\nb", {"a", "b"}},
        SplitCase{"EmptyLinesCount", "a\r\n\r\n", {"a", ""}},
        SplitCase{"EmptyLinesInside", "\r\n\n\rx", {"", "", "", "x"}},
        SplitCase{"OnlyALineEnd", "\r\n", {""}}, SplitCase{"EmptyText", "", {}},
        SplitCase{"NulEndsText", std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
        SplitCase{"NulFirst", std::string("\0a\r\n", 4), {}},
        SplitCase{"CrAtVeryEnd", "a\r", {"a"}},
        // Shift-JIS trail bytes never collide with CR or LF.
        SplitCase{"DoubleByte", "\x93\xFA\x96\x7B\r\n\x8C\xEA", {"\x93\xFA\x96\x7B", "\x8C\xEA"}}),
    [](const auto& info) { return std::string(info.param.name); });

class QuestionFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folder.
    dir_ = std::filesystem::temp_directory_path() /
           ("tilkana-qtext-" + std::to_string(::getpid()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Takes the text by value because Scramble works in place and callers still compare against
  // their plain copy.
  std::string WriteScrambled(const std::string& name, std::string plain) {
    Scramble(plain, kQuestionKey);
    const std::string path = (dir_ / name).string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path is handed to a reader. Binary mode and the explicit size keep CR, LF and NUL bytes
    // exactly as given.
    std::ofstream(path, std::ios::binary).write(plain.data(), plain.size());
    return path;
  }

  std::filesystem::path dir_;
};

TEST_F(QuestionFileTest, LongFileReadsAsOneWhole) {
  // Every byte value, and a CR LF that straddles the first chunk boundary.
  std::string plain;
  while (plain.size() < 65534) plain += static_cast<char>(1 + plain.size() % 255);
  plain.resize(65534);
  plain += "\r\n";
  // These 70000 bytes run through all 256 values, NUL included. The reader must return them all,
  // so cutting the text at a NUL is left to SplitLines. The whole comes to 65534 + 2 + 70000 =
  // 135536 bytes.
  for (int i = 0; i < 70000; ++i) plain += static_cast<char>(i % 256);
  const std::string path = WriteScrambled("long.rem", plain);
  // Scrambling adds no header and changes no length.
  EXPECT_EQ(std::filesystem::file_size(path), plain.size());
  EXPECT_EQ(ReadQuestionFile(path), plain);
}

TEST_F(QuestionFileTest, ScrambleIsItsOwnInverse) {
  static_assert(kQuestionKey != 0);
  std::string bytes = "\x93\xFA\r\n";
  Scramble(bytes, kQuestionKey);
  EXPECT_NE(bytes, "\x93\xFA\r\n");
  EXPECT_EQ(ReadQuestionFile(WriteScrambled("short.rem", "\x93\xFA\r\n")), "\x93\xFA\r\n");
}

TEST_F(QuestionFileTest, MissingFileGivesTheOpenErrorWithItsPath) {
  // Neither the file nor its "data" folder exists, and the message must still carry the full path
  // as it was passed in.
  const std::string path = (dir_ / "data" / "02.rem").string();
  try {
    ReadQuestionFile(path);
    FAIL() << "no error";
  } catch (const GameError& e) {
    EXPECT_EQ(std::string(e.what()), "ファイル " + path + " は開けません");
  }
  EXPECT_THROW(ReadQuestionFile(dir_.string()), GameError) << "a folder is not a file";
}

TEST(QuestionText, ListIndexErrorNamesTheLineCount) {
  EXPECT_STREQ(ListIndexError(24).what(), "リストのインデックスが範囲を超えています (24)");
}

struct CandidateCase {
  std::string line;
  std::array<std::string, 4> moji;
};

class CandidatesTest : public testing::TestWithParam<CandidateCase> {};

// The cut goes by byte position, not by character: bytes 1-2, 3-4, 5-6 and 7-8. A short line gives
// a one-byte or empty candidate instead of an error ("AaBbCcD" ends in "D"), and bytes past the
// eighth are dropped.
TEST_P(CandidatesTest, CutsTwoBytesAtOddPositions) {
  EXPECT_EQ(QuestionCandidates(GetParam().line), GetParam().moji);
}

INSTANTIATE_TEST_SUITE_P(Lengths, CandidatesTest,
                         testing::Values(CandidateCase{"", {"", "", "", ""}},
                                         CandidateCase{"AaBbCc", {"Aa", "Bb", "Cc", ""}},
                                         CandidateCase{"AaBbCcD", {"Aa", "Bb", "Cc", "D"}},
                                         CandidateCase{"AaBbCcDd", {"Aa", "Bb", "Cc", "Dd"}},
                                         CandidateCase{"AaBbCcDdEe", {"Aa", "Bb", "Cc", "Dd"}},
                                         CandidateCase{"A", {"A", "", "", ""}}),
                         [](const auto& info) {
                           // The name is built from the line's length alone, and names within a
                           // suite must be unique, so no two cases here may have the same number
                           // of bytes.
                           return "Bytes" + std::to_string(info.param.line.size());
                         });

// 25 good lines: 大犬太天 in CP932.
std::string GoodText(int lines = 25, const char* end = "\r\n") {
  std::string text;
  for (int i = 0; i < lines; ++i) text += std::string("\x91\xE5\x8C\xA2\x91\xBE\x93\x56") + end;
  return text;
}

// Replaces the line at a 0-based index, which must exist as it isn't checked. The text is rebuilt
// from SplitLines, so every line leaves with CR LF whatever end it had, and an empty replacement
// still counts as a line.
std::string WithLine(std::string text, int index, const std::string& line) {
  Lines lines = SplitLines(text);
  lines[index] = line;
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// The lines of GoodText are all alike, so this checker accepts a question asked twice; it looks at
// each line by itself. More than 25 lines are accepted as well.
TEST(CheckQuestionText, AcceptsGoodText) {
  EXPECT_TRUE(CheckQuestionText(GoodText()).empty());
  EXPECT_TRUE(CheckQuestionText(GoodText(25, "\n")).empty());
  EXPECT_TRUE(CheckQuestionText(GoodText(2000)).empty()) << "a bank";
}

// Lines after the 25th are the bank a round draws from: each is checked,
// and every problem of every line is told at once.
TEST(CheckQuestionText, ChecksEveryLineOfABank) {
  std::string text = WithLine(GoodText(40), 2, "\x91\xE5\x8C\xA2");
  text = WithLine(text, 29, "junk");
  text = WithLine(text, 39, "\x91\xE5\xF0\x40\x91\xBE\x91\xE5");
  std::vector<std::pair<int, std::string>> got;
  for (const auto& p : CheckQuestionText(text)) got.emplace_back(p.line, p.message);
  const std::vector<std::pair<int, std::string>> want = {
      {3, "the line has 2 characters; a question needs four"},
      {30, "candidate 1: not a double-byte character"},
      {30, "candidate 2: not a double-byte character"},
      {30, "candidate 3: missing"},
      {30, "candidate 4: missing"},
      {40, "candidate 2: U+E000, of the user-defined area, which the game cannot show"},
  };
  EXPECT_EQ(got, want);
}

TEST(CheckQuestionText, TooFewLinesIsAnError) {
  const auto problems = CheckQuestionText(GoodText(24));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(problems[0].error);
  EXPECT_EQ(problems[0].line, 0);
  EXPECT_NE(problems[0].message.find("24"), std::string::npos) << problems[0].message;
  // A NUL cuts the text short just as the game sees it.
  EXPECT_FALSE(CheckQuestionText(GoodText(10) + std::string(1, '\0') + GoodText(20)).empty());
}

struct BadLine {
  const char* name;
  std::string line;
  bool error;
  const char* says;  // part of the first problem's message
};

// Each BadLine is judged twice, inside a full text and alone, so the two checkers can't drift
// apart.
class CheckLineTest : public testing::TestWithParam<BadLine> {};

TEST_P(CheckLineTest, ReportsTheLineNumber) {
  const auto problems = CheckQuestionText(WithLine(GoodText(), 6, GetParam().line));
  ASSERT_FALSE(problems.empty());
  for (const auto& p : problems) {
    EXPECT_EQ(p.line, 7);
    EXPECT_EQ(p.error, GetParam().error) << p.message;
  }
  EXPECT_NE(problems[0].message.find(GetParam().says), std::string::npos) << problems[0].message;
  // The line alone says the same.
  const auto alone = CheckQuestionLine(GetParam().line, 7);
  // Must stop the test on a mismatch, since the loop below indexes both lists by the size of one.
  ASSERT_EQ(alone.size(), problems.size());
  for (size_t i = 0; i < alone.size(); ++i) EXPECT_EQ(alone[i].message, problems[i].message);
}

// Characters are counted, not bytes: eight bytes of kanji followed by " x" make 4 + 2 = 6. In
// SevenBytes the lone lead byte 93 is the fourth candidate, so it's half a character rather than a
// missing one. The user-defined area has 10 lead bytes with 188 trail bytes each, 1880 characters,
// which run from U+E000 to U+E757.
INSTANTIATE_TEST_SUITE_P(
    Lines, CheckLineTest,
    testing::Values(
        BadLine{"Empty", "", true, "an empty line"},
        BadLine{"OneCharacter", "\x91\xE5", true,
                "the line has 1 character; a question needs four"},
        BadLine{"SixBytes", "\x91\xE5\x8C\xA2\x91\xBE", true, "the line has 3 characters"},
        BadLine{"SevenBytes", "\x91\xE5\x8C\xA2\x91\xBE\x93", true,
                "candidate 4: only half a character"},
        BadLine{"Ascii", "abcdefgh", true, "candidate 1: not a double-byte character"},
        BadLine{"OneAsciiLetter", "a", true, "candidate 1: not a double-byte character"},
        BadLine{"HalfwidthKana", "\xB1\xB2\x8C\xA2\x91\xBE\x93\x56", true, "candidate 1"},
        BadLine{"NotCp932", "\x85\x40\x8C\xA2\x91\xBE\x93\x56", true, "not a CP932 character"},
        BadLine{"BadTrail", "\x91\x7F\x8C\xA2\x91\xBE\x93\x56", true, "bad trail byte"},
        BadLine{"Repeated", "\x91\xE5\x8C\xA2\x91\xBE\x91\xE5", true, "not all different"},
        // CP932's user-defined area, F040 to F9FC, and the ideographic space:
        // the game has no glyph for the one and draws the other blank.
        BadLine{"UserDefinedFirst", "\xF0\x40\x8C\xA2\x91\xBE\x93\x56", true,
                "candidate 1: U+E000, of the user-defined area"},
        BadLine{"UserDefinedLast", "\x91\xE5\x8C\xA2\x91\xBE\xF9\xFC", true,
                "candidate 4: U+E757, of the user-defined area"},
        BadLine{"IdeographicSpace", "\x91\xE5\x81\x40\x91\xBE\x93\x56", true,
                "candidate 2: the ideographic space U+3000"},
        BadLine{"TrailingBytes", "\x91\xE5\x8C\xA2\x91\xBE\x93\x56 x", false,
                "the line has 6 characters; only the first four are candidates"},
        // あいうえ: kana look-alikes play, but the player may have meant kanji.
        BadLine{"KanaOnly", "\x82\xA0\x82\xA2\x82\xA4\x82\xA6", false,
                "the four are kana, not kanji"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tilkana
