// SPDX-License-Identifier: MIT
// tilkana-questions: turns the UTF-8 question lists into the game's scrambled
// Shift-JIS files, turns them back, checks them the way the game reads them,
// and puts the player's own sets in place.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/paths.h"
#include "platform/process.h"
#include "questions/question_text.h"
#include "platform/sjis.h"
#include "platform/translate.h"
#include "player_sets.h"
#include "set_text.h"

namespace tilkana {
namespace {

// Command line front end for question files: main prepares translation and console, then Run picks
// a command by its name and exact number of arguments. Encode, Decode and Check pass a file's
// bytes through the set readers and Scramble; install, reset and list are handed on to the player
// set functions. The exit status is 0 for success, 1 when a file or set fails, and this value when
// the command line itself is wrong.
constexpr int kUsageExit = 2;

const char kUsage[] =
    "usage: tilkana-questions encode IN.txt OUT.rem   UTF-8 lines -> question file\n"
    "       tilkana-questions decode IN.rem OUT.txt   question file -> UTF-8 (OUT - for stdout)\n"
    "       tilkana-questions check FILE.rem          report what the game would trip on\n"
    "       tilkana-questions check SET.txt           the same for a UTF-8 set, as install does\n"
    "       tilkana-questions install SET.txt --level N   check a UTF-8 set and play it at\n"
    "                                                  level N (0 to 3) from now on\n"
    "       tilkana-questions reset --level N         level N plays the game's own set again\n"
    "       tilkana-questions list                    where each level's questions come from\n"
    "       tilkana-questions --version\n"
    "A set holds 25 or more different lines of four kanji; a longer one is a bank\n"
    "the game draws 25 from each round. Lines starting with # and blank lines are\n"
    "skipped.\n"
    "--level=N is the same as --level N.\n";

// Whole or not at all: a folder, a device or a failed write leaves what was there.
bool WriteOut(const std::string& path, const std::string& bytes) {
  if (path == "-") {
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the stream is tested, so that a write that fails late is still reported.
    std::cout.flush();
    if (std::cout) return true;
    std::cerr << "tilkana-questions: error: cannot write to the standard output\n";
    return false;
  }
  const WriteResult written = WriteFileAtomically(path, std::string_view(bytes));
  if (!written) std::cerr << path << ": error: cannot write: " << written.why << "\n";
  return written.ok;
}

bool EndsWith(const std::string& s, const std::string& end) {
  // The size is compared first because the subtraction is unsigned and would wrap for a string
  // shorter than its ending.
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

int Encode(const std::string& inPath, const std::string& outPath) {
  const auto utf8 = ReadInput(inPath);
  if (!utf8) return 1;
  // Without the full check, a set that is too short or repeats itself can still be encoded; text
  // that is not UTF-8, characters CP932 lacks and a set over the size limit are still errors.
  QuestionSet set = ReadSourceSet(inPath, *utf8, false);
  if (ReportProblems(inPath, set, true)) return 1;
  Scramble(set.plain, kQuestionKey);
  return WriteOut(outPath, set.plain) ? 0 : 1;
}

int Decode(const std::string& inPath, const std::string& outPath) {
  auto bytes = ReadInput(inPath);
  if (!bytes) return 1;
  // The same call with the same key both scrambles and unscrambles. No check follows, so a file
  // the game would trip on can still be turned back and looked at.
  Scramble(*bytes, kQuestionKey);
  std::string utf8;
  for (const std::string& line : SplitLines(*bytes)) {
    utf8 += SjisToUtf8(line);
    utf8 += '\n';
  }
  return WriteOut(outPath, utf8) ? 0 : 1;
}

// A question file as the game reads it, or a UTF-8 set (.txt) as install reads it.
int Check(const std::string& path) {
  auto bytes = ReadInput(path);
  if (!bytes) return 1;
  // The name's ending alone decides how the bytes are read. Only the UTF-8 set has its lines
  // quoted in the messages.
  if (EndsWith(path, ".txt"))
    return ReportProblems(path, ReadSourceSet(path, *bytes, true), true) ? 1 : 0;
  Scramble(*bytes, kQuestionKey);
  return ReportProblems(path, ReadGameSet(std::move(*bytes)), false) ? 1 : 0;
}

// "--level N" or "--level=N" among args, N from 0 to 3, taken out of args;
// -1 if absent or bad.
int TakeLevel(std::vector<std::string>& args) {
  // Only the first level option is taken; a second one stays in args and makes Run's count fail.
  // So does a last "--level" with no value after it.
  for (size_t i = 0; i < args.size(); ++i) {
    std::string n;
    size_t taken = 1;
    if (args[i] == "--level" && i + 1 < args.size()) {
      n = args[i + 1];
      taken = 2;
    } else if (args[i].rfind("--level=", 0) == 0) {
      // 8 is the length of "--level=".
      n = args[i].substr(8);
    } else {
      continue;
    }
    const auto at = args.begin() + static_cast<long>(i);
    // Removed even when the value is bad, so that Run can still count the other arguments and say
    // what is wrong with the level.
    args.erase(at, at + static_cast<long>(taken));
    // Exactly one digit passes: "3" gives 3, while "4", "03" and an empty value give -1.
    return n.size() == 1 && n[0] >= '0' && n[0] <= '3' ? n[0] - '0' : -1;
  }
  return -1;
}

int Usage(const char* why) {
  if (why != nullptr) std::cerr << "tilkana-questions: " << why << "\n";
  std::cerr << kUsage;
  return kUsageExit;
}

int Run(std::vector<std::string> args) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << "tilkana-questions " << TILKANA_VERSION << "\n";
    return 0;
  }
  if (args.size() == 3 && args[0] == "encode") return Encode(args[1], args[2]);
  if (args.size() == 3 && args[0] == "decode") return Decode(args[1], args[2]);
  if (args.size() == 2 && args[0] == "check") return Check(args[1]);
  if (args.size() == 1 && args[0] == "list") return ListSets(FindBaseDir(RunningExecutable()));
  if (!args.empty() && (args[0] == "install" || args[0] == "reset")) {
    const bool install = args[0] == "install";
    // Looked up before TakeLevel removes the option; afterwards a bad level could not be told from
    // an absent one.
    const bool hasLevel = std::any_of(args.begin(), args.end(), [](const std::string& a) {
      return a == "--level" || a.rfind("--level=", 0) == 0;
    });
    const int level = TakeLevel(args);
    // What is left is the command, and for install the set's path: "install a.txt --level 2"
    // shrinks from four arguments to two.
    if (args.size() != (install ? 2u : 1u)) return Usage(nullptr);
    if (level < 0)
      return Usage(hasLevel ? "--level takes a level from 0 to 3" : "--level N is needed");
    return install ? InstallSet(args[1], level) : ResetSet(level);
  }
  return Usage(nullptr);
}

}  // namespace
}  // namespace tilkana

int main(int argc, char** argv) {
  // Before anything is said, so that the game's own messages speak the player's language.
  tilkana::StartTranslation(tilkana::FindLocaleDir(tilkana::RunningExecutable()));
  tilkana::UseUtf8Console();
  return tilkana::Run(tilkana::CommandLineArguments(argc, argv));
}
