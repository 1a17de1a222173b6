// The tilkana-questions tool's commands and exit codes, and the question
// files the build ships.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/sjis.h"
#include "round/question_text.h"

namespace tilkana {
namespace {

namespace fs = std::filesystem;

const std::string kTool = TILKANA_DATA_DIR "tilkana-questions";

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class QuestionsTool : public testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() / ("tilkana-qtool-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Put(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary).write(bytes.data(), bytes.size());
    return (dir_ / name).string();
  }

  // Runs the tool with its stderr captured; returns its exit status.
  int Run(const std::string& args) {
    const std::string command = "'" + kTool + "' " + args + " >'" + (dir_ / "out").string() +
                                "' 2>'" + (dir_ / "err").string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Err() const { return Slurp(dir_ / "err"); }
  std::string Out() const { return Slurp(dir_ / "out"); }

  fs::path dir_;
};

std::string Kanji25() {
  std::string text;
  for (int i = 0; i < 25; ++i) text += "大犬太天\n";
  return text;
}

TEST_F(QuestionsTool, UsageErrorsExitTwo) {
  EXPECT_EQ(Run(""), 2);
  EXPECT_EQ(Run("frobnicate a b"), 2);
  EXPECT_EQ(Run("encode only-one"), 2);
  EXPECT_EQ(Run("check a b"), 2);
  EXPECT_NE(Err().find("usage"), std::string::npos);
  EXPECT_EQ(Run("--help"), 0);
  EXPECT_NE(Out().find("encode"), std::string::npos);
}

TEST_F(QuestionsTool, EncodeDecodeRoundTrip) {
  const std::string text = Kanji25();
  const std::string in = Put("in.txt", text);
  const std::string rem = (dir_ / "q.rem").string();
  ASSERT_EQ(Run("encode '" + in + "' '" + rem + "'"), 0) << Err();
  // The game's reader sees CP932 lines with CR LF ends.
  const std::string plain = ReadQuestionFile(rem);
  EXPECT_EQ(SplitLines(plain).size(), 25u);
  EXPECT_EQ(plain.substr(0, 10), "\x91\xE5\x8C\xA2\x91\xBE\x93\x56\r\n");
  EXPECT_NE(Slurp(rem).substr(0, 10), plain.substr(0, 10)) << "written unscrambled";
  EXPECT_EQ(Run("check '" + rem + "'"), 0) << Err();
  EXPECT_EQ(Run("decode '" + rem + "' -"), 0) << Err();
  EXPECT_EQ(Out(), text);
  const std::string back = (dir_ / "back.txt").string();
  EXPECT_EQ(Run("decode '" + rem + "' '" + back + "'"), 0) << Err();
  EXPECT_EQ(Slurp(back), text);
}

TEST_F(QuestionsTool, EncodeRefusesCharactersOutsideCp932) {
  std::string text = Kanji25();
  text.replace(text.find("大犬太天\n", 26), 13, "大犬太😀\n");  // line 3
  const std::string rem = (dir_ / "q.rem").string();
  EXPECT_EQ(Run("encode '" + Put("in.txt", text) + "' '" + rem + "'"), 1);
  EXPECT_NE(Err().find("in.txt:3:"), std::string::npos) << Err();
  EXPECT_FALSE(fs::exists(rem));
  EXPECT_EQ(Run("encode '" + (dir_ / "none.txt").string() + "' '" + rem + "'"), 1);
}

TEST_F(QuestionsTool, CheckReportsProblemsWithLineNumbers) {
  std::string plain;
  for (int i = 0; i < 25; ++i) {
    if (i == 4)
      plain += "\x91\xE5\x8C\xA2\x91\xBE\r\n";  // error on line 5
    else if (i == 9)
      plain += "\x91\xE5\x8C\xA2\x91\xBE\x93\x56!!\r\n";  // warning on line 10
    else
      plain += "\x91\xE5\x8C\xA2\x91\xBE\x93\x56\r\n";
  }
  Scramble(plain, kQuestionKey);
  const std::string bad = Put("bad.rem", plain);
  EXPECT_EQ(Run("check '" + bad + "'"), 1);
  EXPECT_NE(Err().find("bad.rem:5: error:"), std::string::npos) << Err();
  EXPECT_NE(Err().find("bad.rem:10: warning:"), std::string::npos) << Err();

  std::string onlyWarning;
  for (int i = 0; i < 25; ++i) onlyWarning += "\x91\xE5\x8C\xA2\x91\xBE\x93\x56!!\r\n";
  Scramble(onlyWarning, kQuestionKey);
  EXPECT_EQ(Run("check '" + Put("warn.rem", onlyWarning) + "'"), 0) << Err();
  EXPECT_NE(Err().find("warning"), std::string::npos);

  std::string shortFile = "\x91\xE5\x8C\xA2\x91\xBE\x93\x56\r\n";
  Scramble(shortFile, kQuestionKey);
  EXPECT_EQ(Run("check '" + Put("short.rem", shortFile) + "'"), 1);
  EXPECT_NE(Err().find("short.rem: error:"), std::string::npos) << Err();

  EXPECT_EQ(Run("check '" + (dir_ / "none.rem").string() + "'"), 1);
  EXPECT_NE(Err().find("は開けません"), std::string::npos) << Err();
}

TEST(ShippedQuestions, EveryFileHas25LinesOfFourDistinctKanji) {
  std::set<std::string> seen;
  for (int f = 0; f < 4; ++f) {
    const std::string path = TILKANA_DATA_DIR "data/0" + std::to_string(f) + ".rem";
    SCOPED_TRACE(path);
    const std::string plain = ReadQuestionFile(path);
    EXPECT_TRUE(CheckQuestionText(plain).empty());
    const auto lines = SplitLines(plain);
    ASSERT_EQ(lines.size(), 25u);
    for (size_t k = 0; k < lines.size(); ++k) {
      SCOPED_TRACE("line " + std::to_string(k + 1));
      EXPECT_EQ(lines[k].size(), 8u);
      EXPECT_TRUE(seen.insert(lines[k]).second) << "line repeated";
      std::set<std::string> moji;
      for (const std::string& m : QuestionCandidates(lines[k])) {
        // One CJK unified ideograph: three UTF-8 bytes from U+4E00 to U+9FFF.
        const std::string utf8 = SjisToUtf8(m);
        ASSERT_EQ(utf8.size(), 3u);
        const unsigned lead = static_cast<unsigned char>(utf8[0]);
        EXPECT_TRUE(lead >= 0xE4 && lead <= 0xE9) << utf8;
        moji.insert(m);
      }
      EXPECT_EQ(moji.size(), 4u);
    }
  }
}

}  // namespace
}  // namespace tilkana
