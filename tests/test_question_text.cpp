// SPDX-License-Identifier: MIT
// The question file format: line splitting, reading scrambled files, the
// four candidates of a line and the checker.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/question_text.h"

namespace tilkana {
namespace {

using Lines = std::vector<std::string>;

struct SplitCase {
  const char* name;
  std::string text;
  Lines lines;
};

class SplitLinesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, SplitsLikeTheStringList) {
  EXPECT_EQ(SplitLines(GetParam().text), GetParam().lines);
}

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
    dir_ = std::filesystem::temp_directory_path() /
           ("tilkana-qtext-" + std::to_string(::getpid()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string WriteScrambled(const std::string& name, std::string plain) {
    Scramble(plain, kQuestionKey);
    const std::string path = (dir_ / name).string();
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
  for (int i = 0; i < 70000; ++i) plain += static_cast<char>(i % 256);
  const std::string path = WriteScrambled("long.rem", plain);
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
                           return "Bytes" + std::to_string(info.param.line.size());
                         });

// 25 good lines: 大犬太天 in CP932.
std::string GoodText(int lines = 25, const char* end = "\r\n") {
  std::string text;
  for (int i = 0; i < lines; ++i) text += std::string("\x91\xE5\x8C\xA2\x91\xBE\x93\x56") + end;
  return text;
}

std::string WithLine(std::string text, int index, const std::string& line) {
  Lines lines = SplitLines(text);
  lines[index] = line;
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

TEST(CheckQuestionText, AcceptsGoodText) {
  EXPECT_TRUE(CheckQuestionText(GoodText()).empty());
  EXPECT_TRUE(CheckQuestionText(GoodText(25, "\n")).empty());
  // Lines after the 25th are never read, whatever they hold.
  EXPECT_TRUE(CheckQuestionText(GoodText() + "junk\r\n\x85\x40\r\n").empty());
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
};

class CheckLineTest : public testing::TestWithParam<BadLine> {};

TEST_P(CheckLineTest, ReportsTheLineNumber) {
  const auto problems = CheckQuestionText(WithLine(GoodText(), 6, GetParam().line));
  ASSERT_FALSE(problems.empty());
  for (const auto& p : problems) {
    EXPECT_EQ(p.line, 7);
    EXPECT_EQ(p.error, GetParam().error) << p.message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CheckLineTest,
    testing::Values(BadLine{"Empty", "", true},
                    BadLine{"SixBytes", "\x91\xE5\x8C\xA2\x91\xBE", true},
                    BadLine{"SevenBytes", "\x91\xE5\x8C\xA2\x91\xBE\x93", true},
                    BadLine{"Ascii", "abcdefgh", true},
                    BadLine{"HalfwidthKana", "\xB1\xB2\x8C\xA2\x91\xBE\x93\x56", true},
                    BadLine{"NotCp932", "\x85\x40\x8C\xA2\x91\xBE\x93\x56", true},
                    BadLine{"BadTrail", "\x91\x7F\x8C\xA2\x91\xBE\x93\x56", true},
                    BadLine{"Repeated", "\x91\xE5\x8C\xA2\x91\xBE\x91\xE5", true},
                    BadLine{"TrailingBytes", "\x91\xE5\x8C\xA2\x91\xBE\x93\x56 x", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tilkana
