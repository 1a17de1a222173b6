// SPDX-License-Identifier: MIT
// tilkana-questions: turns the UTF-8 question lists into the game's scrambled
// Shift-JIS files, turns them back, checks them the way the game reads them,
// and puts the player's own sets in place.
#include <unistd.h>

#include <climits>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "base/paths.h"
#include "base/question_text.h"
#include "platform/error.h"
#include "platform/sjis.h"
#include "player_sets.h"
#include "set_text.h"

namespace tilkana {
namespace {

constexpr int kUsageExit = 2;

const char kUsage[] =
    "usage: tilkana-questions encode IN.txt OUT.rem   UTF-8 lines -> question file\n"
    "       tilkana-questions decode IN.rem OUT.txt   question file -> UTF-8 (OUT - for stdout)\n"
    "       tilkana-questions check FILE.rem          report what the game would trip on\n"
    "       tilkana-questions install SET.txt --level N   check a UTF-8 set and play it at\n"
    "                                                  level N (0 to 3) from now on\n"
    "       tilkana-questions reset --level N         level N plays the game's own set again\n"
    "       tilkana-questions list                    where each level's questions come from\n"
    "       tilkana-questions --version\n";

bool WriteWhole(const std::string& path, const std::string& bytes) {
  if (path == "-") {
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::cout.flush();
    return static_cast<bool>(std::cout);
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

int Encode(const std::string& inPath, const std::string& outPath) {
  std::string utf8;
  if (!ReadWhole(inPath, utf8)) {
    std::cerr << inPath << ": error: cannot read\n";
    return 1;
  }
  auto plain = EncodeSet(inPath, utf8);
  if (!plain) return 1;
  Scramble(*plain, kQuestionKey);
  if (!WriteWhole(outPath, *plain)) {
    std::cerr << outPath << ": error: cannot write\n";
    return 1;
  }
  return 0;
}

int Decode(const std::string& inPath, const std::string& outPath) {
  std::string utf8;
  try {
    for (const std::string& line : SplitLines(ReadQuestionFile(inPath))) {
      utf8 += SjisToUtf8(line);
      utf8 += '\n';
    }
  } catch (const GameError& e) {
    std::cerr << inPath << ": error: " << e.what() << "\n";
    return 1;
  }
  if (!WriteWhole(outPath, utf8)) {
    std::cerr << outPath << ": error: cannot write\n";
    return 1;
  }
  return 0;
}

int Check(const std::string& path) {
  std::string plain;
  try {
    plain = ReadQuestionFile(path);
  } catch (const GameError& e) {
    std::cerr << path << ": error: " << e.what() << "\n";
    return 1;
  }
  return ReportProblems(path, plain, false) ? 1 : 0;
}

// "--level N" among args, N from 0 to 3, taken out of args; -1 if absent or bad.
int TakeLevel(std::vector<std::string>& args) {
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] != "--level") continue;
    const std::string n = args[i + 1];
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    return n.size() == 1 && n[0] >= '0' && n[0] <= '3' ? n[0] - '0' : -1;
  }
  return -1;
}

std::string OwnPath() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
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
  if (args.size() == 1 && args[0] == "list") return ListSets(FindBaseDir(OwnPath()));
  if (!args.empty() && (args[0] == "install" || args[0] == "reset")) {
    const size_t want = args[0] == "install" ? 4 : 3;
    if (args.size() != want) return Usage(nullptr);
    const int level = TakeLevel(args);
    if (level < 0) return Usage("--level takes a level from 0 to 3");
    return args[0] == "install" ? InstallSet(args[1], level) : ResetSet(level);
  }
  return Usage(nullptr);
}

}  // namespace
}  // namespace tilkana

int main(int argc, char** argv) {
  return tilkana::Run(std::vector<std::string>(argv + 1, argv + argc));
}
