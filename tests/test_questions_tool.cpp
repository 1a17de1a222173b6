// SPDX-License-Identifier: MIT
// The tilkana-questions tool's commands and exit codes, and the question
// files the build ships.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <set>

#include "base/question_text.h"
#include "platform/file_read.h"
#include "platform/sjis.h"

namespace tilkana {
namespace {

namespace fs = std::filesystem;

// Runs the built command-line tool as a player would, through the shell, and judges it by exit
// status, captured output and the files it leaves. QuestionsTool gives each test a temporary
// folder and a Run method; InstallSet adds a data folder inside it, so that install, list and
// reset can be followed from command to installed file. Exit 0 means done, perhaps with warnings,
// 1 means an input or a write was refused, and 2 means the command line was wrong. Results are
// read back with the game's own reader and checker. The last test leaves the tool aside and checks
// the four shipped question files directly.
const std::string kTool = TILKANA_DATA_DIR "tilkana-questions";

// Gives an empty string for a file that can't be opened, so compare against known contents where a
// missing file should count as a failure.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each Run overwrites the files "out" and "err" in dir_, so Out() and Err() tell about the latest
// run only and must be read before the next.
class QuestionsTool : public testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() / ("tilkana-qtool-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    // A parameterised test's name contains a slash, which makes a further folder level here, so
    // plain create_directory would not do.
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Returns the full path, which callers put between single quotes in the command line; a name
  // with a quote in it would break the command.
  std::string Put(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary).write(bytes.data(), bytes.size());
    return (dir_ / name).string();
  }

  // Runs the tool with its stderr captured; returns its exit status.
  // `prefix` goes before the tool: environment settings, a change of user.
  // The tool runs in the locale `lang_`, whatever the test's own.
  int Run(const std::string& args, const std::string& prefix = "",
          const std::string& tool = kTool) {
    // LANGUAGE, LC_ALL and LC_MESSAGES are removed because each would take precedence over LANG
    // and let the language of the machine decide the messages. The prefix comes first, so it can
    // be a plain assignment for the shell or a whole command that starts the rest. The shell opens
    // "out" and "err" itself before any of that runs, so they are written with the test's own
    // rights even when the prefix changes the user.
    const std::string command = prefix + " env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=" +
                                lang_ + " '" + tool + "' " + args + " >'" +
                                (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() + "'";
    const int status = std::system(command.c_str());
    // system() returns a wait status, not an exit code. -1 matches no expected code, so a run that
    // didn't exit normally fails its test.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Err() const { return Slurp(dir_ / "err"); }
  std::string Out() const { return Slurp(dir_ / "out"); }

  fs::path dir_;
  // "C" gives the English messages that most tests look for; a test that wants Japanese sets this
  // before calling Run.
  std::string lang_ = "C";
};

// One question 25 times over: enough for encode, decode and the check of a .rem file, but not for
// install, which wants 25 different questions.
std::string Kanji25() {
  std::string text;
  for (int i = 0; i < 25; ++i) text += "大犬太天\n";
  return text;
}

// 25 (or n) lines of four different kanji, each line its own question:
// the four-kanji orderings of eight kanji, 大犬太天 first.
std::string Utf8Set(int n = 25) {
  const char* const kanji[] = {"大", "犬", "太", "天", "日", "目", "白", "百"};
  std::string text;
  int made = 0;
  for (int a = 0; a < 8 && made < n; ++a)
    for (int b = 0; b < 8 && made < n; ++b)
      for (int c = 0; c < 8 && made < n; ++c)
        for (int d = 0; d < 8 && made < n; ++d) {
          if (a == b || a == c || a == d || b == c || b == d || c == d) continue;
          text += std::string(kanji[a]) + kanji[b] + kanji[c] + kanji[d] + "\n";
          ++made;
        }
  return text;
}

// Line `line` (from 1) of a text.
std::string LineOf(const std::string& text, int line) {
  // The line must exist: a failed find gives npos, npos + 1 is 0, and the search would start again
  // from the top.
  size_t at = 0;
  for (int k = 1; k < line; ++k) at = text.find('\n', at) + 1;
  return text.substr(at, text.find('\n', at) - at);
}

TEST_F(QuestionsTool, UsageErrorsExitTwo) {
  EXPECT_EQ(Run(""), 2);
  EXPECT_EQ(Run("frobnicate a b"), 2);
  EXPECT_EQ(Run("encode only-one"), 2);
  EXPECT_EQ(Run("check a b"), 2);
  // Looks at the run just before, "check a b". Help that was asked for goes to stdout instead,
  // with exit 0.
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
  // Eight bytes for four kanji and then CR LF: encode turned the LF ends of the input into the
  // ones the game's files use.
  EXPECT_EQ(plain.substr(0, 10), "\x91\xE5\x8C\xA2\x91\xBE\x93\x56\r\n");
  EXPECT_NE(Slurp(rem).substr(0, 10), plain.substr(0, 10)) << "written unscrambled";
  EXPECT_EQ(Run("check '" + rem + "'"), 0) << Err();
  EXPECT_EQ(Run("decode '" + rem + "' -"), 0) << Err();
  // Decoding restores UTF-8 and bare LF, so the text matches the input byte for byte.
  EXPECT_EQ(Out(), text);
  const std::string back = (dir_ / "back.txt").string();
  EXPECT_EQ(Run("decode '" + rem + "' '" + back + "'"), 0) << Err();
  EXPECT_EQ(Slurp(back), text);
  // Comments and blank lines are the writer's, not the game's.
  const std::string commented = (dir_ / "commented.rem").string();
  ASSERT_EQ(Run("encode '" + Put("c.txt", "# level 0\n\n" + text + "\n# end\n") + "' '" +
                commented + "'"),
            0)
      << Err();
  // Compared as raw bytes: the comments and blank lines must leave no trace in the file, not even
  // empty lines.
  EXPECT_EQ(Slurp(commented), Slurp(rem));
  // Written whole or not at all: a folder in the way stays a folder.
  fs::create_directories(dir_ / "taken.rem");
  // The target is a folder that already exists, so the write is refused with exit 1 and the folder
  // must survive it.
  EXPECT_EQ(Run("encode '" + in + "' '" + (dir_ / "taken.rem").string() + "'"), 1);
  EXPECT_NE(Err().find("taken.rem: error: cannot write: a folder"), std::string::npos) << Err();
  EXPECT_TRUE(fs::is_directory(dir_ / "taken.rem"));
}

TEST_F(QuestionsTool, EncodeRefusesCharactersOutsideCp932) {
  std::string text = Kanji25();
  text.replace(text.find("大犬太天\n", 26), 13, "大🐕😀天\n");  // line 3
  text += "大犬太\U0002000B\n";                             // line 26
  const std::string rem = (dir_ / "q.rem").string();
  EXPECT_EQ(Run("encode '" + Put("in.txt", text) + "' '" + rem + "'"), 1);
  // Every one at once.
  EXPECT_NE(Err().find("in.txt:3: error: \"🐕\" has no Shift-JIS (CP932) form (U+1F415): "
                       "\"大🐕😀天\"\n" +
                       (dir_ / "in.txt").string() +
                       ":3: error: \"😀\" has no Shift-JIS (CP932) form (U+1F600)"),
            std::string::npos)
      << Err();
  EXPECT_NE(Err().find("in.txt:26: error: \"\U0002000B\" has no Shift-JIS (CP932) form (U+2000B)"),
            std::string::npos)
      << Err();
  EXPECT_FALSE(fs::exists(rem));
  // An input that doesn't exist is exit 1, like bad contents, and not a usage error.
  EXPECT_EQ(Run("encode '" + (dir_ / "none.txt").string() + "' '" + rem + "'"), 1);
}

TEST_F(QuestionsTool, CheckReportsProblemsWithLineNumbers) {
  std::string plain;
  // One error and one warning in the same file: the error decides the exit code, but the warning
  // must still be printed.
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
  // A warning on each of the 25 lines still leaves the exit code at 0.
  for (int i = 0; i < 25; ++i) onlyWarning += "\x91\xE5\x8C\xA2\x91\xBE\x93\x56!!\r\n";
  Scramble(onlyWarning, kQuestionKey);
  EXPECT_EQ(Run("check '" + Put("warn.rem", onlyWarning) + "'"), 0) << Err();
  EXPECT_NE(Err().find("warning"), std::string::npos);

  std::string shortFile = "\x91\xE5\x8C\xA2\x91\xBE\x93\x56\r\n";
  Scramble(shortFile, kQuestionKey);
  EXPECT_EQ(Run("check '" + Put("short.rem", shortFile) + "'"), 1);
  // A file with too few lines is at fault as a whole, so the message has no line number between
  // the name and "error".
  EXPECT_NE(Err().find("short.rem: error:"), std::string::npos) << Err();

}

// Every input goes through the game's bounded reader: what it refuses is one
// line naming the file and the reason, exit 1, and nothing written.
TEST_F(QuestionsTool, InputsTheReaderRefusesAreOneClearLine) {
  const std::string folder = (dir_ / "folder").string();
  fs::create_directories(folder);
  const std::string fifo = (dir_ / "fifo").string();
  // No writer ever opens this FIFO, so a tool that simply opened it for reading would block and
  // the test would hang. It has to be recognised without waiting.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Over the limit, yet every line a good question.
  std::string big;
  while (big.size() <= kQuestionFileLimit) big += "大犬太天\n";
  const std::string huge = Put("huge.txt", big);
  std::string bigRem = big;
  Scramble(bigRem, kQuestionKey);
  const std::string hugeRem = Put("huge.rem", bigRem);
  const std::string locked = Put("locked.txt", Kanji25());
  fs::permissions(locked, fs::perms::none);
  const std::string out = (dir_ / "x.rem").string();
  const std::string none = (dir_ / "none.rem").string();
  struct Case {
    std::string args, file, reason;
  };
  // Install, encode, check and decode each appear with more than one kind of bad input, to show
  // that they refuse in the same way whichever command reads the file.
  const Case cases[] = {
      {"install /dev/zero --level 0", "/dev/zero", "a device"},
      {"install '" + folder + "' --level 1", folder, "a folder"},
      {"encode '" + folder + "' '" + out + "'", folder, "a folder"},
      {"check '" + fifo + "'", fifo, "a FIFO"},
      {"decode '" + fifo + "' -", fifo, "a FIFO"},
      {"install '" + huge + "' --level 2", huge, "over the limit of 1048576"},
      {"encode '" + huge + "' '" + out + "'", huge, "over the limit"},
      {"check '" + hugeRem + "'", hugeRem, "over the limit"},
      {"decode '" + hugeRem + "' -", hugeRem, "over the limit"},
      {"check '" + none + "'", none, "no such file"},
      {"encode '" + locked + "' '" + out + "'", locked, "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(Run(c.args, "XDG_DATA_HOME='" + (dir_ / "xdg").string() + "'"), 1);
    const std::string err = Err();
    // The path comes twice, once as the prefix of the diagnostic and once inside the game's own
    // message, with the reason in brackets after it.
    const std::string start = c.file + ": error: Cannot open the file " + c.file + " (";
    // rfind with position 0 can match only at the very start, which makes this a test for a
    // prefix.
    EXPECT_EQ(err.rfind(start, 0), 0u) << err;
    // The search starts after the prefix, so a reason can't be found by accident in the path.
    EXPECT_NE(err.find(c.reason, start.size()), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_FALSE(fs::exists(out));
    // Not even the folder for installed sets may be created when the input is refused.
    EXPECT_FALSE(fs::exists(dir_ / "xdg/tilkana/data"));
  }
}

// The game's own message in the player's language, the reason after it.
TEST_F(QuestionsTool, TheOpenErrorSpeaksThePlayersLanguage) {
  const std::string none = (dir_ / "none.rem").string();
  lang_ = "ja_JP.UTF-8";
  EXPECT_EQ(Run("check '" + none + "'"), 1);
  // Only the game's sentence is translated; the word "error" and the reason in brackets stay
  // English. The whole of stderr is compared, so an additional line would fail here.
  EXPECT_EQ(Err(), none + ": error: ファイル " + none + " は開けません (no such file)\n");
  lang_ = "C";
  EXPECT_EQ(Run("decode '" + none + "' -"), 1);
  EXPECT_EQ(Err(), none + ": error: Cannot open the file " + none + " (no such file)\n");
}

// A huge line is reported, not echoed.
TEST_F(QuestionsTool, AMessageQuotesLittleOfAHugeLine) {
  std::string line;
  // 50000 * 4 = 200000 characters, the count expected in the warning, and 600000 bytes of UTF-8.
  // Only the first four are candidates, so the line is a valid question and the check passes.
  for (int i = 0; i < 50000; ++i) line += "日目白百";
  const std::string set = Put("set.txt", line + "\n" + Utf8Set());
  EXPECT_EQ(Run("check '" + set + "'"), 0);
  EXPECT_NE(Err().find("set.txt:1: warning: the line has 200000 characters; only the first four "
                       "are candidates: \"日目白百"),
            std::string::npos)
      << Err().substr(0, 300);
  // The limit is on all of stderr, path and quotation included, so it also shows that the 25
  // ordinary lines after it add next to nothing.
  EXPECT_LT(Err().size(), 400u);
}

// --- The player's own sets ---------------------------------------------------

std::string Crlf(std::string text) {
  // After the insertion the LF sits at at + 1, so the search resumes at at + 2; from any earlier
  // point it would find the same LF again and never end. The input must have bare LF ends only.
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
    text.insert(at, "\r");
  return text;
}

// Lines count from 1 here. The replacement may hold line ends of its own, which moves the lines
// after it down; the comment cases rely on that.
std::string WithLine(std::string text, int line, const std::string& replacement) {
  size_t at = 0;
  for (int k = 1; k < line; ++k) at = text.find('\n', at) + 1;
  return text.replace(at, text.find('\n', at) - at, replacement);
}

struct InstallCase {
  const char* name;
  std::string set;  // the file's bytes
  int exit;
  // An empty string is found in any output, so "" asks for nothing. Together with exit 0 it also
  // says that the installed file must pass the check without a warning.
  const char* message;  // part of stderr ("" for none to look for)
};

// GoogleTest finds this through the argument's namespace and prints the case's name where it would
// otherwise dump the bytes of the whole set.
void PrintTo(const InstallCase& c, std::ostream* os) { *os << c.name; }

// Adds the player's data folder to the fixture. Env() must be passed to each Run that installs,
// lists or resets, as Run by itself doesn't set the folder.
class InstallSet : public QuestionsTool, public testing::WithParamInterface<InstallCase> {
 protected:
  // Points the tool at a folder under dir_, so the tests neither see nor change the sets of
  // whoever runs them.
  std::string Env() const { return "XDG_DATA_HOME='" + (dir_ / "xdg").string() + "'"; }
  // The path where a set for this level must turn up: level 2 gives xdg/tilkana/data/02.rem.
  fs::path Installed(int level) const {
    return dir_ / "xdg/tilkana/data" / ("0" + std::to_string(level) + ".rem");
  }
};

TEST_P(InstallSet, ChecksTheSetAndInstallsOnlyAGoodOne) {
  const InstallCase& c = GetParam();
  const std::string set = Put("set.txt", c.set);
  EXPECT_EQ(Run("install '" + set + "' --level 2", Env()), c.exit) << Err();
  EXPECT_NE(Err().find(c.message), std::string::npos) << Err();
  if (c.exit != 0) {
    // Nothing was installed for this level before, so any file here would come from the refused
    // set.
    EXPECT_FALSE(fs::exists(Installed(2)));
    EXPECT_NE(Err().find("not installed"), std::string::npos) << Err();
    return;
  }
  // The game reads what the set says, every line in place.
  const auto lines = SplitLines(ReadQuestionFile(Installed(2).string()));
  ASSERT_GE(lines.size(), 25u);
  // A case that succeeds must leave questions 1 and 25 as Utf8Set makes them, since these two are
  // compared. The cases below change only questions in between, or add lines after the 25th.
  EXPECT_EQ(SjisToUtf8(lines[0]), "大犬太天");
  EXPECT_EQ(SjisToUtf8(lines[24]), LineOf(Utf8Set(), 25));
  // With an expected warning the problems are allowed, as the installed file keeps them: the text
  // after the fourth kanji or the kana are still there.
  EXPECT_TRUE(CheckQuestionText(ReadQuestionFile(Installed(2).string())).empty() ||
              c.message[0] != '\0');
}

INSTANTIATE_TEST_SUITE_P(
    Sets, InstallSet,
    testing::Values(
        InstallCase{"Good", Utf8Set(), 0, ""},
        InstallCase{"CrLfAndByteOrderMark", "\xEF\xBB\xBF" + Crlf(Utf8Set()), 0, ""},
        InstallCase{"LongerThan25Lines", Utf8Set(30), 0, ""},
        InstallCase{"TrailingTextIsAWarning", WithLine(Utf8Set(), 4, "日目白百です"), 0,
                    "set.txt:4: warning:"},
        InstallCase{"ThreeKanjiOnLine7", WithLine(Utf8Set(), 7, "大犬太"), 1,
                    "set.txt:7: error: the line has 3 characters; a question needs four: "
                    "\"大犬太\""},
        InstallCase{"RepeatedKanjiOnLine9", WithLine(Utf8Set(), 9, "大犬大天"), 1,
                    "set.txt:9: error: the four candidates are not all different"},
        InstallCase{"LatinLetterOnLine2", WithLine(Utf8Set(), 2, "大犬太A"), 1, "set.txt:2: error:"},
        InstallCase{"NoShiftJisForm", WithLine(Utf8Set(), 5, "大犬太😀"), 1,
                    "set.txt:5: error: \"😀\" has no Shift-JIS"},
        InstallCase{"Only24Lines", Utf8Set(24), 1, "only 24 lines, 25 needed"},
        // A bank: the round draws 25 of its lines, and every line is checked.
        InstallCase{"BankOf240Lines", Utf8Set(240), 0, ""},
        InstallCase{"BadLineAfterThe25th", WithLine(Utf8Set(40), 31, "大犬"), 1,
                    "set.txt:31: error: the line has 2 characters"},
        // Comments and blank lines are no questions, and line numbers count them.
        InstallCase{"CommentsAndBlankLines",
                    "# my own set\n\n" +
                        WithLine(Utf8Set(), 10, "# 大犬太天\n  \n" + LineOf(Utf8Set(), 10)),
                    0, ""},
        InstallCase{"NumberedPastAComment", "# a comment\n" + WithLine(Utf8Set(), 7, "大犬太"), 1,
                    "set.txt:8: error: the line has 3 characters"},
        InstallCase{"CommentsDoNotCount", "# one\n" + Utf8Set(24) + "#two\n\n", 1,
                    "only 24 lines, 25 needed"},
        // Characters the game cannot show.
        InstallCase{"UserDefinedAreaFirst", WithLine(Utf8Set(), 3, "大\uE000太天"), 1,
                    "set.txt:3: error: candidate 2: U+E000, of the user-defined area"},
        InstallCase{"UserDefinedAreaLast", WithLine(Utf8Set(), 3, "大犬太\uE757"), 1,
                    "set.txt:3: error: candidate 4: U+E757, of the user-defined area"},
        InstallCase{"IdeographicSpace", WithLine(Utf8Set(), 4, "大犬　天"), 1,
                    "set.txt:4: error: candidate 3: the ideographic space U+3000"},
        InstallCase{"KanaOnlyIsAWarning", WithLine(Utf8Set(), 6, "ソンシツ"), 0,
                    "set.txt:6: warning: the four are kana, not kanji: \"ソンシツ\""},
        InstallCase{"FiveCharactersIsAWarning", WithLine(Utf8Set(), 4, "日目白百大"), 0,
                    "set.txt:4: warning: the line has 5 characters; only the first four are "
                    "candidates: \"日目白百大\""},
        InstallCase{"Empty", "", 1, "only 0 lines"},
        InstallCase{"OnlyComments", "# nothing yet\n\n", 1, "only 0 lines"},
        InstallCase{"Utf16", "\xFF\xFE\x27\x59\n\0", 1, "set.txt:1: error: not UTF-8 text (UTF-16"},
        InstallCase{"NulOnLine3", Utf8Set(2) + std::string("\0", 1) + Utf8Set(), 1,
                    "set.txt:3: error: not UTF-8 text"},
        // 大犬太天 and so on in Shift-JIS: refused with a way to convert it.
        InstallCase{"ShiftJisFile", *Utf8ToSjis(Utf8Set()), 1,
                    "set.txt:1: error: not UTF-8 text; it reads as Shift-JIS"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every problem of every line at once, whatever kind each is.
TEST_F(InstallSet, EveryProblemOfEveryLineInOnePass) {
  // Thirty lines, with faults on both sides of the 25th and of three kinds: characters that can't
  // be converted, bad questions, and a mere warning. None of them may end the pass early.
  std::string set = WithLine(Utf8Set(30), 3, "大犬太😀");
  set = WithLine(set, 9, "大犬大天");
  set = WithLine(set, 12, "大犬");
  // Two faults on one line, found at different steps: 😀 can't be converted, and U+E000 can but has
  // no glyph. The first must not hide the second.
  set = WithLine(set, 20, "大\uE000😀天");
  set = WithLine(set, 28, "日目白百大");
  const std::string path = Put("set.txt", set);
  for (const std::string& command : {"install '" + path + "' --level 2", "check '" + path + "'"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(Run(command, Env()), 1);
    const std::string err = Err();
    size_t at = 0;
    for (const char* want :
         {"set.txt:3: error: \"😀\" has no Shift-JIS (CP932) form (U+1F600)",
          "set.txt:9: error: the four candidates are not all different",
          "set.txt:12: error: the line has 2 characters; a question needs four",
          "set.txt:20: error: \"😀\" has no Shift-JIS", "set.txt:20: error: candidate 2: U+E000",
          "set.txt:28: warning: the line has 5 characters"}) {
      at = err.find(want, at);
      EXPECT_NE(at, std::string::npos) << want << "\n" << err;
      // From npos every later search would fail too and bury the message that was really missing.
      if (at == std::string::npos) break;
    }
  }
  EXPECT_FALSE(fs::exists(Installed(2)));
}

TEST_F(InstallSet, ListTellsHowManyLinesEachLevelPlays) {
  ASSERT_EQ(Run("install '" + Put("bank.txt", Utf8Set(240)) + "' --level=1", Env()), 0) << Err();
  EXPECT_NE(Out().find("(240 lines, 25 drawn from them each round)"), std::string::npos) << Out();
  // The comment line is dropped on installing, so the list below counts 25 lines and not 26. With
  // exactly 25 there is nothing to draw, hence the different wording.
  ASSERT_EQ(Run("install '" + Put("own.txt", "# mine\n" + Utf8Set()) + "' --level=3", Env()), 0);
  EXPECT_EQ(Run("list", Env()), 0);
  EXPECT_NE(Out().find("level 1  player's own  " + Installed(1).string() +
                       "\n         240 lines, 25 drawn from them each round\n"),
            std::string::npos)
      << Out();
  EXPECT_NE(Out().find("level 3  player's own  " + Installed(3).string() +
                       "\n         25 lines, all of them every round\n"),
            std::string::npos)
      << Out();
  // A file the game cannot read is named so.
  fs::permissions(Installed(3), fs::perms::none);
  // One unreadable set doesn't fail the command: list gives the reason under that level and still
  // exits 0.
  EXPECT_EQ(Run("list", Env()), 0);
  EXPECT_NE(Out().find("level 3  player's own  " + Installed(3).string() +
                       "\n         cannot be read: Permission denied\n"),
            std::string::npos)
      << Out();
}

// A line that asks what an earlier line asks (the same four candidates,
// whatever follows them) is named, and the set's distinct questions counted
// wherever its lines are. A set of the player's needs 25 different
// questions, as a round asks 25; the game's own file is only warned about,
// as the game plays it.
TEST_F(InstallSet, RepeatedQuestionsAreNamedAndCounted) {
  std::string same;
  // 26 lines, enough by number, but all the same question. The eighth has です after its four kanji,
  // which makes it different text yet not a different question.
  for (int i = 0; i < 26; ++i) same += i == 7 ? "大犬太天です\n" : "大犬太天\n";
  const std::string set = Put("same.txt", same);
  for (const std::string& command : {"install '" + set + "' --level 1", "check '" + set + "'"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(Run(command, Env()), 1);
    const std::string err = Err();
    // The count for the whole file comes first, before the messages for single lines.
    EXPECT_EQ(err.rfind(set + ": error: 26 lines, 1 distinct: 25 different questions needed\n", 0),
              0u)
        << err;
    EXPECT_NE(err.find(set + ":2: warning: the same question as line 1: \"大犬太天\"\n"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find(set + ":8: warning: the same question as line 1: \"大犬太天です\"\n"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find(set + ":26: warning: the same question as line 1"), std::string::npos)
        << err;
  }
  EXPECT_FALSE(fs::exists(Installed(1)));
  // One question short of a round.
  EXPECT_EQ(Run("install '" + Put("short.txt", Utf8Set(24) + LineOf(Utf8Set(), 5) + "\n") +
                    "' --level 1",
                Env()),
            1);
  EXPECT_NE(Err().find("short.txt: error: 25 lines, 24 distinct: 25 different questions needed"),
            std::string::npos)
      << Err();

  // The same lines as the game's own file: it plays them, so only warnings,
  // and the list counts them.
  fs::create_directories(Installed(1).parent_path());
  // Encode writes the set straight to where install would put it. It accepts repeats, which
  // install has just refused, so this is the way to get such a file into place.
  ASSERT_EQ(Run("encode '" + set + "' '" + Installed(1).string() + "'"), 0) << Err();
  // The same questions that gave exit 1 as a text file give exit 0 as a .rem file, with the count
  // turned into a warning.
  EXPECT_EQ(Run("check '" + Installed(1).string() + "'", Env()), 0);
  EXPECT_NE(Err().find("01.rem: warning: 26 lines, 1 distinct: every round asks some questions "
                       "more than once"),
            std::string::npos)
      << Err();
  EXPECT_NE(Err().find("01.rem:26: warning: the same question as line 1"), std::string::npos)
      << Err();
  EXPECT_EQ(Run("list", Env()), 0);
  EXPECT_NE(Out().find(Installed(1).string() + "\n         26 lines, 1 distinct, 25 drawn from"),
            std::string::npos)
      << Out();

  // A bank with one repeat among 25 distinct lines may ask it twice.
  const std::string bank = Put("bank.txt", Utf8Set() + LineOf(Utf8Set(), 3) + "\n");
  ASSERT_EQ(Run("install '" + bank + "' --level 1", Env()), 0) << Err();
  EXPECT_NE(Err().find("26 lines, 25 distinct: a round may ask a question more than once"),
            std::string::npos)
      << Err();
  EXPECT_NE(Err().find("bank.txt:26: warning: the same question as line 3"), std::string::npos);
  // The repeat is also mentioned in the success message on stdout, not just among the warnings on
  // stderr.
  EXPECT_NE(Out().find("(26 lines, 25 distinct, 25 drawn from them each round)"), std::string::npos)
      << Out();
}

// The game reads at most kQuestionFileLimit bytes of a question file, and a
// set grows on the way there: Greek letters are two bytes in UTF-8 and in
// Shift-JIS, and each line end gains a CR. So a set of just under 1 MiB
// becomes a file the game would refuse; it is neither installed nor encoded.
TEST_F(InstallSet, ASetTooLargeForTheGameOnceEncodedIsRefused) {
  std::vector<std::string> greek;
  // α to ω is 25 code points. The final sigma ς is left out because CP932 has no form for it,
  // which leaves the 24 letters asserted below.
  for (char32_t c = U'α'; c <= U'ω'; ++c)
    if (c != U'ς')
      greek.push_back(
          std::string{static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))});
  ASSERT_EQ(greek.size(), 24u);
  // Makes n different questions, leaving all four loops at once when the count is reached. There
  // are 24 * 23 * 22 * 21 = 255024 orderings, well above the numbers asked for here.
  const auto lines = [&](size_t n) {
    std::string text;
    for (size_t a = 0; a < 24; ++a)
      for (size_t b = 0; b < 24; ++b)
        for (size_t c = 0; c < 24; ++c)
          for (size_t d = 0; d < 24; ++d) {
            if (n == 0) return text;
            if (a == b || a == c || a == d || b == c || b == d || c == d) continue;
            text += greek[a] + greek[b] + greek[c] + greek[d] + "\n";
            --n;
          }
    return text;
  };
  // A line is 9 bytes as UTF-8 (four letters of two bytes and LF) and 10 once encoded (CR LF). So
  // 116508 lines grow from 1048572 bytes, 4 under the limit, to 1165080. With 104857 lines the
  // result is 1048570, and one line more would be 1048580, over it.
  const std::string over = lines(116508), under = lines(104857);
  ASSERT_EQ(over.size(), 1048572u);  // within the limit as UTF-8
  const std::string set = Put("greek.txt", over);
  const std::string rem = (dir_ / "greek.rem").string();
  for (const std::string& command : {"install '" + set + "' --level 2",
                                     "encode '" + set + "' '" + rem + "'", "check '" + set + "'"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(Run(command, Env()), 1);
    // The message gives the encoded size, since the size of the player's own file is within the
    // limit and would explain nothing.
    EXPECT_NE(Err().find(set + ": error: the set becomes 1165080 bytes as the game reads it"),
              std::string::npos)
        << Err();
  }
  EXPECT_FALSE(fs::exists(Installed(2)));
  EXPECT_FALSE(fs::exists(rem));
  // Ten bytes a line as the game reads it: 104,857 lines still fit.
  ASSERT_EQ(Run("install '" + Put("fits.txt", under) + "' --level 2", Env()), 0) << Err();
  EXPECT_EQ(fs::file_size(Installed(2)), 1048570u);
  // What install accepts must also be accepted when it is read back from its place.
  EXPECT_EQ(Run("check '" + Installed(2).string() + "'", Env()), 0) << Err();
}

// What the tool tells a player in Japanese; the file:line diagnostics stay
// in English, as a compiler's do.
TEST_F(InstallSet, APlayerInAJapaneseLocaleIsToldInJapanese) {
  lang_ = "ja_JP.UTF-8";
  const std::string set = Put("set.txt", Utf8Set(30));
  ASSERT_EQ(Run("install '" + set + "' --level 2", Env()), 0) << Err();
  // The whole of stdout is compared, so the numbers are pinned as well: 30 lines in the set, 25
  // asked each round.
  EXPECT_EQ(Out(), "レベル 2: " + set + " の問題 (30 行、毎ラウンドそのうち 25 行を出題) を " +
                       Installed(2).string() + " に入れました\n");
  EXPECT_EQ(Run("list", Env()), 0);
  EXPECT_NE(Out().find("レベル 2  自作    " + Installed(2).string() + "\n"), std::string::npos)
      << Out();
  EXPECT_NE(Out().find("レベル 0  ゲーム  "), std::string::npos) << Out();
  EXPECT_EQ(Run("reset --level 2", Env()), 0);
  EXPECT_EQ(Out(), "レベル 2: ゲームの問題に戻しました\n");
  // The second reset finds nothing to remove. It succeeds all the same, but says that the level
  // already had the game's questions.
  EXPECT_EQ(Run("reset --level 2", Env()), 0);
  EXPECT_EQ(Out(), "レベル 2: 元からゲームの問題です\n");
  EXPECT_EQ(Run("install '" + Put("bad.txt", Utf8Set(3)) + "' --level 2", Env()), 1);
  // A refused set shows both languages in one output: the diagnostic in English, then the closing
  // line that nothing was installed in Japanese.
  EXPECT_NE(Err().find("bad.txt: error: only 3 lines, 25 needed\n"), std::string::npos) << Err();
  EXPECT_NE(Err().find("bad.txt: 入れませんでした\n"), std::string::npos) << Err();
}

TEST_F(InstallSet, InstallListResetAndAFailedInstallKeepsTheLastGoodSet) {
  const std::string good = Put("good.txt", Utf8Set());
  // Run before anything is installed, when the player's data folder doesn't exist yet; list must
  // treat that as no sets at all.
  EXPECT_EQ(Run("list", Env()), 0);
  EXPECT_NE(Out().find("level 1  the game's    "), std::string::npos) << Out();

  ASSERT_EQ(Run("install '" + good + "' --level 1", Env()), 0) << Err();
  // Kept as raw bytes, to show below that a refused install leaves the earlier file exactly as it
  // was.
  const std::string before = Slurp(Installed(1));
  EXPECT_EQ(Run("list", Env()), 0);
  EXPECT_NE(Out().find("level 1  player's own  " + Installed(1).string()), std::string::npos)
      << Out();
  EXPECT_NE(Out().find("level 0  the game's    "), std::string::npos) << Out();

  // A bad set never replaces the good one.
  const std::string bad = Put("bad.txt", WithLine(Utf8Set(), 3, "大"));
  EXPECT_EQ(Run("install '" + bad + "' --level 1", Env()), 1);
  EXPECT_EQ(Slurp(Installed(1)), before);
  // No half-finished file may stay beside the good set either.
  EXPECT_FALSE(fs::exists(Installed(1).string() + ".new"));

  EXPECT_EQ(Run("reset --level 1", Env()), 0) << Err();
  // Reset deletes the player's file, and its absence is what makes the level the game's again.
  EXPECT_FALSE(fs::exists(Installed(1)));
  EXPECT_EQ(Run("list", Env()), 0);
  EXPECT_NE(Out().find("level 1  the game's    "), std::string::npos) << Out();
  EXPECT_EQ(Run("reset --level 1", Env()), 0) << "resetting twice is no error";
  EXPECT_NE(Out().find("already"), std::string::npos);
}

TEST_F(InstallSet, CommandLineMistakesExitTwo) {
  const std::string good = Put("good.txt", Utf8Set());
  // Levels run from 0 to 3, so 4 is the first one out of range. It's refused in both spellings of
  // the option, as is an empty value.
  EXPECT_EQ(Run("install '" + good + "' --level 4", Env()), 2);
  EXPECT_NE(Err().find("0 to 3"), std::string::npos) << Err();
  EXPECT_EQ(Run("install '" + good + "' --level=4", Env()), 2);
  EXPECT_EQ(Run("install '" + good + "' --level=", Env()), 2);
  // The option may stand before the file as well as after it.
  EXPECT_EQ(Run("install --level=0 '" + good + "'", Env()), 0) << Err();
  EXPECT_EQ(Run("reset --level=0", Env()), 0) << Err();
  // Two levels in one command are refused, rather than the first or the last one winning.
  EXPECT_EQ(Run("reset --level 0 --level 1", Env()), 2);
  EXPECT_EQ(Run("install '" + good + "'", Env()), 2);
  EXPECT_EQ(Run("reset", Env()), 2);
  EXPECT_EQ(Run("reset --level x", Env()), 2);
  EXPECT_EQ(Run("list extra", Env()), 2);
  // The command line is well formed here and only the file is missing, so this is exit 1 and not
  // 2.
  EXPECT_EQ(Run("install '" + (dir_ / "none.txt").string() + "' --level 0", Env()), 1);
  EXPECT_EQ(Run("--version"), 0);
  EXPECT_EQ(Out(), std::string("tilkana-questions ") + TILKANA_VERSION + "\n");
}

TEST_F(InstallSet, AReadOnlyDataFolderIsReportedNotCrashedOn) {
  fs::create_directories(dir_ / "xdg");
  // Replaces the mode with read and search for everyone and write for no one, so the tool can look
  // into the folder but can't create "tilkana" in it. Nothing gets inside, so TearDown can still
  // remove the empty folder through its parent.
  fs::permissions(dir_ / "xdg", fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
  // Root writes anywhere: run as nobody then, a copy of the tool that nobody
  // can reach (the build may lie under root's own 0700 home).
  const bool root = ::geteuid() == 0;
  // The ids are numeric, so no account of a certain name is needed, and the groups are cleared so
  // that none of root's still apply.
  const std::string as = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
  std::string tool = kTool;
  if (root) {
    tool = (dir_ / "tilkana-questions").string();
    // The copy keeps the permission bits of the original, so it can still be executed.
    fs::copy_file(kTool, tool);
  }
  const std::string set = Put("set.txt", Utf8Set());
  // Adds to the existing mode instead of replacing it: the other user must get through dir_ to the
  // tool and the set, while the test keeps its own access.
  fs::permissions(dir_, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  // Here the data folder is set through a second env, because setpriv takes the first word after
  // its options as the program to run and would not understand a bare assignment.
  EXPECT_EQ(Run("install '" + set + "' --level 0", as + " env " + Env(), tool), 1) << Err();
  EXPECT_NE(Err().find("cannot"), std::string::npos) << Err();
  EXPECT_FALSE(fs::exists(Installed(0)));
  // Reading still works without write access, so list must not try to create the folder first.
  EXPECT_EQ(Run("list", as + " env " + Env(), tool), 0) << Err();
  // No player's folder at all.
  EXPECT_EQ(Run("install '" + set + "' --level 0", "env -u XDG_DATA_HOME -u HOME"), 1);
  EXPECT_NE(Err().find("no folder"), std::string::npos) << Err();
}

TEST(ShippedQuestions, EveryFileHasAtLeast25LinesOfFourDistinctKanji) {
  // Declared outside the loop over the files, so a line may not come back in another level either,
  // and not just within its own file.
  std::set<std::string> seen;
  for (int f = 0; f < 4; ++f) {
    const std::string path = TILKANA_DATA_DIR "data/0" + std::to_string(f) + ".rem";
    SCOPED_TRACE(path);
    const std::string plain = ReadQuestionFile(path);
    // Empty means no warnings as well as no errors, which is stricter than what a player's set
    // must meet.
    EXPECT_TRUE(CheckQuestionText(plain).empty());
    const auto lines = SplitLines(plain);
    ASSERT_GE(lines.size(), 25u);
    for (size_t k = 0; k < lines.size(); ++k) {
      SCOPED_TRACE("line " + std::to_string(k + 1));
      // Exactly four double-byte characters, with no trailing text that the game would ignore.
      EXPECT_EQ(lines[k].size(), 8u);
      // insert reports false in second when the line was already there, here or in an earlier
      // file.
      EXPECT_TRUE(seen.insert(lines[k]).second) << "line repeated";
      std::set<std::string> moji;
      for (const std::string& m : QuestionCandidates(lines[k])) {
        // One CJK unified ideograph: three UTF-8 bytes from U+4E00 to U+9FFF.
        const std::string utf8 = SjisToUtf8(m);
        // Has to end the test on failure, as the next line reads the first byte.
        ASSERT_EQ(utf8.size(), 3u);
        // char may be signed, in which case a byte such as E4 would be negative and fail the range
        // below.
        const unsigned lead = static_cast<unsigned char>(utf8[0]);
        // U+4E00 is E4 B8 80 and U+9FFF is E9 BF BF, so the ideographs lie between these two lead
        // bytes; kana begin with E3 and fall outside.
        EXPECT_TRUE(lead >= 0xE4 && lead <= 0xE9) << utf8;
        moji.insert(m);
      }
      // The set drops duplicates, so fewer than four means that a candidate was repeated within
      // the line.
      EXPECT_EQ(moji.size(), 4u);
    }
  }
}

}  // namespace
}  // namespace tilkana
