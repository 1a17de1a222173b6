// SPDX-License-Identifier: MIT
#include "set_text.h"

#include <iconv.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "base/question_text.h"
#include "platform/sjis.h"

namespace tilkana {

namespace {

// Whether bytes are well-formed UTF-8, as iconv judges it.
bool IsUtf8(const std::string& bytes) {
  iconv_t cd = iconv_open("UTF-32LE", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string in = bytes;
  std::vector<char> out(in.size() * 4 + 4);
  char* ip = in.data();
  size_t il = in.size();
  char* op = out.data();
  size_t ol = out.size();
  const size_t r = iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  return r != static_cast<size_t>(-1) && il == 0;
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

}  // namespace

bool ReadWhole(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

std::optional<std::string> EncodeSet(const std::string& name, std::string utf8) {
  if (utf8.rfind("\xEF\xBB\xBF", 0) == 0) utf8.erase(0, 3);
  const std::vector<std::string> lines = SplitLines(utf8);
  for (size_t k = 0; k < lines.size(); ++k) {
    if (IsUtf8(lines[k])) continue;
    std::cerr << name << ":" << k + 1 << ": error: not UTF-8 text";
    if (SjisToUtf8(utf8).find("\xEF\xBF\xBD") == std::string::npos)
      std::cerr << "; it reads as Shift-JIS: save it as UTF-8, or convert it with\n"
                << "  iconv -f CP932 -t UTF-8 '" << name << "' >set.txt";
    std::cerr << "\n";
    return std::nullopt;
  }
  std::string plain;
  bool failed = false;
  for (size_t k = 0; k < lines.size(); ++k) {
    const auto sjis = Utf8ToSjis(lines[k]);
    if (!sjis) {
      std::cerr << name << ":" << k + 1 << ": error: \"" << FirstUnencodable(lines[k])
                << "\" has no Shift-JIS (CP932) form\n";
      failed = true;
      continue;
    }
    plain += *sjis;
    plain += "\r\n";
  }
  if (failed) return std::nullopt;
  return plain;
}

bool ReportProblems(const std::string& name, const std::string& plain, bool showLines) {
  const std::vector<std::string> lines = SplitLines(plain);
  bool failed = false;
  for (const QuestionProblem& p : CheckQuestionText(plain)) {
    std::cerr << name;
    if (p.line > 0) std::cerr << ":" << p.line;
    std::cerr << (p.error ? ": error: " : ": warning: ") << p.message;
    if (showLines && p.line > 0) std::cerr << ": \"" << SjisToUtf8(lines[p.line - 1]) << "\"";
    std::cerr << "\n";
    failed = failed || p.error;
  }
  return failed;
}

}  // namespace tilkana
