// SPDX-License-Identifier: MIT
// Setting up a level-3 round from the question files: GameInit with the
// build's data files and with four 2,000-line banks, against reading and
// unscrambling the same four files alone; and a bank in memory: its lines
// split from the unscrambled bytes, and the draw of a round's 25 lines alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/form.h"
#include "base/question_source.h"
#include "base/question_text.h"
#include "bench_game_fixture.h"
#include "round/question_draw.h"
#include "round/scheduled_draw.h"

namespace tilkana {
namespace {

namespace fs = std::filesystem;
using bench::BenchGame;

constexpr int kBankLines = 2000;

// The n-th kanji of JIS level 1 (lead bytes 0x89-0x97): 2,820 of them.
std::string Kanji(int n) {
  n %= 15 * 188;
  const int lead = 0x89 + n / 188;
  int trail = 0x40 + n % 188;
  if (trail >= 0x7F) ++trail;
  return {static_cast<char>(lead), static_cast<char>(trail)};
}

// Plain text of file f of the synthetic banks: 2,000 lines of four kanji,
// CR LF, as the question tool writes them.
std::string BankText(int f) {
  std::string text;
  for (int i = 0; i < kBankLines; ++i) {
    const int n = 4 * (f * kBankLines + i) + f;
    text += Kanji(n) + Kanji(n + 1) + Kanji(n + 2) + Kanji(n + 3) + "\r\n";
  }
  return text;
}

// A folder of four synthetic banks, made once and kept for the run.
const std::string& BankFolder() {
  static const std::string dir = [] {
    std::string tmpl = (fs::temp_directory_path() / "tilkana-bench-bank-XXXXXX").string();
    const std::string d = std::string(mkdtemp(tmpl.data())) + "/";
    for (int f = 0; f < 4; ++f) {
      std::string bytes = BankText(f);
      Scramble(bytes, kQuestionKey);
      std::ofstream(d + QuestionFileName(f), std::ios::binary) << bytes;
    }
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(dir, ec);
    });
    return d;
  }();
  return dir;
}

// A player who has been asked every kanji of the four banks: a third missed,
// a tenth in the last round. Every line's weight takes four lookups that hit.
AnswerHistory SeasonedPlayer() {
  AnswerHistory h;
  h.rounds = 120;
  for (int n = 0; n < 15 * 188; ++n) {
    KanjiProgress& p = h.kanji[Kanji(n)];
    p.asked = 6;
    p.right = n % 3 == 0 ? 1 : 5;
    p.wrong = 6 - p.right;
    p.lastRound = n % 10 == 0 ? 120 : 60;
    p.lastDate = "2026-12-18";
  }
  return h;
}

// Where the four files come from: the build's data, or the banks.
std::string Folder(int source, const std::string& baseDir) {
  return source == 0 ? baseDir + "data/" : BankFolder();
}

// Reading and unscrambling the level-3 files, and nothing else: the floor
// under any GameInit that reads them.
void BM_QuestionFilesRead(benchmark::State& state) {
  const std::string dir = Folder(static_cast<int>(state.range(0)), TILKANA_DATA_DIR);
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (int f = 0; f < 4; ++f) {
      const std::string text = ReadQuestionFile(dir + QuestionFileName(f));
      bytes += text.size();
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_QuestionFilesRead)->ArgName("banks")->Arg(0)->Arg(1);

// GameInit at level 3 with the music off (the fake media player would keep a
// log of every open): the four files read, split, drawn from and put into
// the question table. With a seasoned player's history.
void BM_GameInitLevel3(benchmark::State& state) {
  const int source = static_cast<int>(state.range(0));
  BenchGame g;
  if (!g.Boot(3)) return state.SkipWithError("no title menu");
  TForm1& f = *g.form;
  if (source != 0) f.QuestionsDir = BankFolder();
  f.History = SeasonedPlayer();
  f.Options.MusicMode = 0;
  f.Round.Level = 3;
  size_t lines = 0;
  for (int file = 0; file < 4; ++file)
    lines += SplitLines(ReadQuestionFile(FindQuestionFile(file, f.BaseDir, f.QuestionsDir).path)).size();
  for (auto _ : state) {
    f.GameInit();
    benchmark::ClobberMemory();
  }
  if (f.Round.ToiCount != 100) state.SkipWithError("not a level-3 round");
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_GameInitLevel3)->ArgName("banks")->Arg(0)->Arg(1);

// A bank in memory: its unscrambled bytes split into lines.
void BM_BankSplit(benchmark::State& state) {
  const std::string text = BankText(3);
  for (auto _ : state) {
    const std::vector<std::string> lines = SplitLines(text);
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_BankSplit);

// The draw of a round's 25 lines from a 2,000-line bank held in memory, for
// a new player (range 0) and a seasoned one (range 1).
void BM_BankDraw(benchmark::State& state) {
  const std::vector<std::string> lines = SplitLines(BankText(3));
  const AnswerHistory history = state.range(0) == 0 ? AnswerHistory{} : SeasonedPlayer();
  Random rand;
  for (auto _ : state) {
    const std::vector<int> drawn = DrawQuestionLines(lines, history, rand, kQuestionsPerFile);
    benchmark::DoNotOptimize(drawn.data());
  }
}
BENCHMARK(BM_BankDraw)->ArgName("seasoned")->Arg(0)->Arg(1);

// A level-3 round by the memory schedule: the four shipped banks (961
// lines) for a player with every kanji of them on a schedule, a third due,
// the schedule read and the four files drawn from.
void BM_ScheduledRound(benchmark::State& state) {
  std::vector<std::vector<std::string>> banks;
  AnswerHistory h;
  h.rounds = 300;
  const int today = 20821;
  for (int f = 0; f < 4; ++f) {
    banks.push_back(SplitLines(ReadQuestionFile(std::string(TILKANA_DATA_DIR) + "data/" +
                                                QuestionFileName(f))));
    for (const std::string& line : banks.back())
      for (const std::string& c : QuestionCandidates(line)) {
        KanjiProgress& p = h.kanji[c];
        const int n = static_cast<int>(h.kanji.size());
        p = {6, 5, 1, "2027-01-01", 290 + n % 11, {}};
        p.card = {1.0 + n % 40, 5.0, today - n % 20, today - n % 20 + 1 + n % 30};
      }
  }
  Random rand;
  for (auto _ : state) {
    RoundSchedule s(h, today);
    for (const auto& bank : banks) {
      const std::vector<ScheduledLine> drawn = s.Draw(bank, rand, kQuestionsPerFile);
      benchmark::DoNotOptimize(drawn.data());
    }
  }
  state.counters["kanji"] = static_cast<double>(h.kanji.size());
}
BENCHMARK(BM_ScheduledRound);

}  // namespace
}  // namespace tilkana
