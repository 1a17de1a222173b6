// SPDX-License-Identifier: MIT
#include "set_text.h"

#include <sys/stat.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <unordered_map>

#include "platform/error.h"
#include "platform/file_read.h"
#include "platform/sjis.h"
#include "platform/translate.h"
#include "util/utf8.h"

namespace tilkana {

namespace {

// A message quotes at most this much of a line: a set may be one huge line.
constexpr size_t kQuoteBytes = 60;
// Past this many, the rest are counted, not listed.
constexpr size_t kMostProblems = 1000;

// Judges by the lead byte alone and does not validate it. Near the end of a string the result can
// exceed the bytes left, so callers working on possibly cut text must clamp it.
size_t Utf8Length(unsigned char lead) {
  return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// At most kQuoteBytes of a UTF-8 line, cut between characters.
std::string Quote(const std::string& utf8) {
  if (utf8.size() <= kQuoteBytes) return utf8;
  size_t end = 0;
  while (end < utf8.size()) {
    const size_t n = Utf8Length(static_cast<unsigned char>(utf8[end]));
    // Stops before a character that would cross the limit. Twenty three-byte kanji fit exactly;
    // after one ASCII letter only nineteen do, ending at byte 58. The dots come on top of the
    // limit.
    if (end + n > kQuoteBytes) break;
    end += n;
  }
  return utf8.substr(0, end) + "...";
}

std::string CodePoint(const std::string& utf8) {
  const auto lead = static_cast<unsigned char>(utf8[0]);
  const size_t n = Utf8Length(lead);
  // The mask keeps the lead byte's payload bits, and each later byte adds six more. E4 B8 80 goes
  // 0x4, 0x138, 0x4E00 and prints as U+4E00. The text must not be empty.
  unsigned cp = n == 1 ? lead : lead & (0x3F >> (n - 1));
  for (size_t i = 1; i < n && i < utf8.size(); ++i)
    cp = cp << 6 | (static_cast<unsigned char>(utf8[i]) & 0x3F);
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", cp);
  return name;
}

bool IsBlank(const std::string& line) {
  return line.find_first_not_of(" \t") == std::string::npos;
}

// Kanji that stand in for characters CP932 lacks, so that the rest of the
// line is still checked as the game would read it.
const char* const kStandIns[] = {"一", "二", "三", "四", "五", "六", "七", "八",
                                 "九", "十", "百", "千", "万", "円", "年", "月"};

struct EncodedLine {
  std::string sjis;
  std::vector<std::string> missing;  // characters with no CP932 form, each once
};

EncodedLine Encode(const std::string& utf8) {
  EncodedLine out;
  std::set<std::string> present;
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = std::min(Utf8Length(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    present.insert(utf8.substr(i, n));
    i += n;
  }
  std::vector<std::string> standIns;
  for (const char* k : kStandIns)
    if (present.count(k) == 0) standIns.emplace_back(k);
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = std::min(Utf8Length(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    const std::string ch = utf8.substr(i, n);
    i += n;
    if (const auto sjis = Utf8ToSjis(ch)) {
      out.sjis += *sjis;
      continue;
    }
    auto at = std::find(out.missing.begin(), out.missing.end(), ch);
    const size_t index = static_cast<size_t>(at - out.missing.begin());
    if (at == out.missing.end()) out.missing.push_back(ch);
    out.sjis += *Utf8ToSjis(standIns.empty() ? "一" : standIns[index % standIns.size()]);
  }
  return out;
}

// Goes through Add so that the cap on kept problems holds here too.
void Append(QuestionSet& set, std::vector<QuestionProblem> more) {
  for (QuestionProblem& p : more) set.Add(std::move(p));
}

// The four candidates: what the player is asked, whatever follows them.
std::string QuestionOf(const std::string& sjis) {
  std::string key;
  for (const std::string& moji : QuestionCandidates(sjis)) key += moji + '\0';
  return key;
}

// Line numbers by the question they first ask; a later line asking the
// same one is a warning naming that first line.
class Repeats {
 public:
  void Line(QuestionSet& set, const std::string& sjis, int number) {
    const auto [at, fresh] = first_.emplace(QuestionOf(sjis), number);
    if (fresh) {
      ++set.distinct;
      return;
    }
    set.Add({number, false, "the same question as line " + std::to_string(at->second)});
  }
  // One problem for the whole file, after the lines: an error when
  // `required` and a round cannot ask 25 different questions, else a warning.
  static void Sum(QuestionSet& set, bool required) {
    if (set.distinct == set.Lines()) return;
    const size_t round = static_cast<size_t>(kQuestionsPerFile);
    const std::string counts =
        std::to_string(set.Lines()) + " lines, " + std::to_string(set.distinct) + " distinct";
    QuestionProblem p{0, false, counts + ": a round may ask a question more than once"};
    if (set.distinct < round && set.Lines() >= round)
      p = {0, required,
           counts + (required ? ": " + std::to_string(round) + " different questions needed"
                              : ": every round asks some questions more than once")};
    set.problems.insert(set.problems.begin(), p);
  }

 private:
  std::unordered_map<std::string, int> first_;
};

QuestionProblem TooFew(size_t lines) {
  return {0, true,
          "only " + std::to_string(lines) + " lines, " + std::to_string(kQuestionsPerFile) +
              " needed"};
}

}  // namespace

std::string WhyUnreadable(const std::string& path) {
  const FileBytes probe = ReadFileStart(path, 0);
  struct stat st{};
  if (probe.fault == FileFault::Missing) return "no such file";
  if (probe.fault == FileFault::NotAFile && stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return "a folder, not a file";
    if (S_ISFIFO(st.st_mode)) return "a FIFO, not a file";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device, not a file";
#ifdef S_ISSOCK  // Windows has none
    if (S_ISSOCK(st.st_mode)) return "a socket, not a file";
#endif
  }
  if (!probe.Ok()) return probe.why;
  if (stat(path.c_str(), &st) == 0 && static_cast<size_t>(st.st_size) > kQuestionFileLimit)
    return std::to_string(st.st_size) + " bytes, over the limit of " +
           std::to_string(kQuestionFileLimit);
  return "it changed while it was read";
}

std::optional<std::string> ReadInput(const std::string& path) {
  FileBytes file = ReadRegularFile(path, kQuestionFileLimit);
  if (file.Ok()) return std::move(file.bytes);
  std::cerr << path << ": error: " << WithDetail(FileOpenError(path).what(), WhyUnreadable(path))
            << "\n";
  return std::nullopt;
}

void QuestionSet::Add(QuestionProblem problem) {
  if (problems.size() < kMostProblems) {
    problems.push_back(std::move(problem));
    return;
  }
  ++untold;
  // Remembers that an uncounted-in-detail problem was an error, so Failed stays right even when
  // the kept ones are all warnings.
  untoldError = untoldError || problem.error;
}

bool QuestionSet::Failed() const {
  return untoldError || std::any_of(problems.begin(), problems.end(),
                                    [](const QuestionProblem& p) { return p.error; });
}

QuestionSet ReadSourceSet(const std::string& name, std::string utf8, bool check) {
  if (utf8.rfind("\xEF\xBB\xBF", 0) == 0) utf8.erase(0, 3);
  QuestionSet set;
  // The game's text ends at a NUL; a set's never holds one, unless it is
  // not UTF-8 at all (UTF-16 holds one in every ASCII character).
  const size_t nul = utf8.find('\0');
  if (nul != std::string::npos || utf8.rfind("\xFF\xFE", 0) == 0 ||
      utf8.rfind("\xFE\xFF", 0) == 0) {
    const std::string before = utf8.substr(0, nul == std::string::npos ? 0 : nul);
    const int number = static_cast<int>(SplitLines(before + "x").size());
    set.problems = {{number, true,
                     "not UTF-8 text (UTF-16, or binary): save it as UTF-8"}};
    return set;
  }
  const std::vector<std::string> lines = SplitLines(utf8);
  Repeats repeats;
  const bool allUtf8 = IsUtf8(utf8);
  const bool readsAsSjis =
      !allUtf8 && SjisToUtf8(utf8).find("\xEF\xBF\xBD") == std::string::npos;
  for (size_t k = 0; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    const int number = static_cast<int>(k) + 1;
    if (line.rfind('#', 0) == 0 || IsBlank(line)) continue;
    if (!allUtf8 && !IsUtf8(line)) {
      // A whole file in Shift-JIS is one mistake, not one a line.
      if (readsAsSjis) {
        set.problems = {{number, true,
                         "not UTF-8 text; it reads as Shift-JIS: save it as UTF-8, or convert "
                         "it with\n  iconv -f CP932 -t UTF-8 '" + name + "' >set.txt"}};
        set.numbers.clear();
        set.shown.clear();
        set.plain.clear();
        return set;
      }
      set.Add({number, true, "not UTF-8 text"});
      set.numbers.push_back(number);
      set.shown.push_back(SjisToUtf8(line));
      set.plain += "\r\n";
      continue;
    }
    EncodedLine encoded = Encode(line);
    for (const std::string& ch : encoded.missing)
      set.Add({number, true,
               "\"" + ch + "\" has no Shift-JIS (CP932) form (" + CodePoint(ch) + ")"});
    if (check) {
      Append(set, CheckQuestionLine(encoded.sjis, number));
      repeats.Line(set, encoded.sjis, number);
    }
    set.plain += encoded.sjis;
    set.plain += "\r\n";
    set.numbers.push_back(number);
    set.shown.push_back(line);
  }
  // A set of the player's needs a round's worth of different questions.
  if (check) Repeats::Sum(set, true);
  if (check && set.Lines() < static_cast<size_t>(kQuestionsPerFile))
    set.problems.insert(set.problems.begin(), TooFew(set.Lines()));
  // Shift-JIS and CR LF make most sets a little longer than their UTF-8.
  if (set.plain.size() > kQuestionFileLimit)
    set.problems.insert(set.problems.begin(),
                        {0, true,
                         "the set becomes " + std::to_string(set.plain.size()) +
                             " bytes as the game reads it (Shift-JIS, CR LF line ends), over "
                             "the game's limit of " +
                             std::to_string(kQuestionFileLimit) + ": take out some lines"});
  return set;
}

QuestionSet ReadGameSet(std::string plain) {
  QuestionSet set;
  const std::vector<std::string> lines = SplitLines(plain);
  for (size_t k = 0; k < lines.size(); ++k) {
    set.numbers.push_back(static_cast<int>(k) + 1);
    set.shown.push_back(SjisToUtf8(lines[k]));
  }
  // CheckQuestionText line by line, so that a huge file's problems are counted, not kept.
  if (lines.size() < static_cast<size_t>(kQuestionsPerFile)) set.Add(TooFew(lines.size()));
  Repeats repeats;
  for (size_t k = 0; k < lines.size(); ++k) {
    Append(set, CheckQuestionLine(lines[k], static_cast<int>(k) + 1));
    repeats.Line(set, lines[k], static_cast<int>(k) + 1);
  }
  // The game plays such a file, asking some questions twice.
  Repeats::Sum(set, false);
  set.plain = std::move(plain);
  return set;
}

bool ReportProblems(const std::string& name, const QuestionSet& set, bool showLines) {
  for (const QuestionProblem& p : set.problems) {
    std::cerr << name;
    if (p.line > 0) std::cerr << ":" << p.line;
    std::cerr << (p.error ? ": error: " : ": warning: ") << p.message;
    if (showLines && p.line > 0) {
      // The binary search needs ascending numbers; a problem whose line was not kept is printed
      // without a quote.
      const auto at = std::lower_bound(set.numbers.begin(), set.numbers.end(), p.line);
      if (at != set.numbers.end() && *at == p.line)
        std::cerr << ": \"" << Quote(set.shown[static_cast<size_t>(at - set.numbers.begin())])
                  << "\"";
    }
    std::cerr << "\n";
  }
  if (set.untold > 0) std::cerr << name << ": and " << set.untold << " more problems\n";
  return set.Failed();
}

size_t DistinctQuestions(const std::vector<std::string>& lines) {
  std::set<std::string> seen;
  for (const std::string& line : lines) seen.insert(QuestionOf(line));
  return seen.size();
}

std::string PlaysText(size_t lines, size_t distinct) {
  const size_t round = static_cast<size_t>(kQuestionsPerFile);
  if (lines < round) return Tr("%d 行しかなく、ラウンドを始められません", lines);
  if (distinct < lines) {
    if (lines == round)
      return Tr("%1$d 行 (異なる問題は %2$d)、毎ラウンド全部を出題", lines, distinct);
    return Tr("%1$d 行 (異なる問題は %2$d)、毎ラウンドそのうち %3$d 行を出題", lines, distinct,
              round);
  }
  if (lines == round) return Tr("%d 行、毎ラウンド全部を出題", lines);
  return Tr("%1$d 行、毎ラウンドそのうち %2$d 行を出題", lines, round);
}

}  // namespace tilkana
