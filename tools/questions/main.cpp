// tilkana-questions: turns the UTF-8 question lists into the game's scrambled
// Shift-JIS files, turns them back, and checks them the way the game reads them.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/sjis.h"
#include "round/question_text.h"

namespace tilkana {
namespace {

constexpr int kUsageExit = 2;

const char kUsage[] =
    "usage: tilkana-questions encode IN.txt OUT.rem   UTF-8 lines -> question file\n"
    "       tilkana-questions decode IN.rem OUT.txt   question file -> UTF-8 (OUT - for stdout)\n"
    "       tilkana-questions check FILE.rem          report what the game would trip on\n";

bool ReadWhole(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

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

// The first UTF-8 character of line that has no CP932 form, for the message.
std::string FirstUnencodable(const std::string& line) {
  size_t i = 0;
  while (i < line.size()) {
    const auto b = static_cast<unsigned char>(line[i]);
    size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    n = std::min(n, line.size() - i);
    const std::string ch = line.substr(i, n);
    if (!Utf8ToSjis(ch)) return ch;
    i += n;
  }
  return line;
}

int Encode(const std::string& inPath, const std::string& outPath) {
  std::string utf8;
  if (!ReadWhole(inPath, utf8)) {
    std::cerr << inPath << ": error: cannot read\n";
    return 1;
  }
  std::string plain;
  int failures = 0;
  const std::vector<std::string> lines = SplitLines(utf8);
  for (size_t k = 0; k < lines.size(); ++k) {
    const auto sjis = Utf8ToSjis(lines[k]);
    if (!sjis) {
      std::cerr << inPath << ":" << k + 1 << ": error: \"" << FirstUnencodable(lines[k])
                << "\" has no Shift-JIS (CP932) form\n";
      ++failures;
      continue;
    }
    plain += *sjis;
    plain += "\r\n";
  }
  if (failures > 0) return 1;
  Scramble(plain, kQuestionKey);
  if (!WriteWhole(outPath, plain)) {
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
  bool failed = false;
  for (const QuestionProblem& p : CheckQuestionText(plain)) {
    std::cerr << path;
    if (p.line > 0) std::cerr << ":" << p.line;
    std::cerr << (p.error ? ": error: " : ": warning: ") << p.message << "\n";
    failed = failed || p.error;
  }
  return failed ? 1 : 0;
}

int Run(const std::vector<std::string>& args) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (args.size() == 3 && args[0] == "encode") return Encode(args[1], args[2]);
  if (args.size() == 3 && args[0] == "decode") return Decode(args[1], args[2]);
  if (args.size() == 2 && args[0] == "check") return Check(args[1]);
  std::cerr << kUsage;
  return kUsageExit;
}

}  // namespace
}  // namespace tilkana

int main(int argc, char** argv) {
  return tilkana::Run(std::vector<std::string>(argv + 1, argv + argc));
}
