// SPDX-License-Identifier: MIT
// The study screen's map at level 3, for a learner with every kanji of the
// levels scheduled: its first frame as a player meets it (the kanji table
// read and split into levels, the shipped banks read for the kanji they ask,
// the view made, every glyph drawn for the first time, the picture copied to
// the image) and a frame after an arrow.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "bench_game_fixture.h"
#include "dictionary/kanji_dictionary.h"
#include "questions/question_source.h"
#include "questions/question_text.h"
#include "study/level_kanji.h"
#include "study/study_screen_draw.h"

namespace tilkana {
namespace {

constexpr int kToday = 20'820;

std::string TablePath() {
  return std::string(TILKANA_DATA_DIR) + kKanjiTableName;
}

std::string ReadTable() {
  std::ifstream in(TablePath(), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The levels as the game makes them at the screen's first entry.
StudyLevels ReadLevels() {
  std::vector<std::string> banks;
  for (int f = 0; f < kStudyLevels; ++f)
    for (std::string& line :
         SplitLines(ReadQuestionFile(std::string(TILKANA_DATA_DIR) + "data/" + QuestionFileName(f))))
      banks.push_back(std::move(line));
  return OnlyAsked(KanjiOfLevels(ReadTable()), banks);
}

// Every kanji of the levels asked and scheduled, due from a week ago to a
// month on, a third of them held for weeks: each memory on the map.
AnswerHistory Seasoned(const StudyLevels &levels) {
  AnswerHistory h;
  int i = 0;
  for (const auto &level : levels)
    for (const std::string &k : level) {
      KanjiProgress &p = h.kanji[k];
      p.asked = 3;
      p.right = 2;
      p.wrong = 1;
      p.card = {i % 3 == 0 ? 30.0 : 4.0, 5, kToday - 5, kToday - 7 + i % 38};
      ++i;
    }
  return h;
}

void BM_StudyMapFirstFrame(benchmark::State &state) {
  bench::ResettableText text;
  const AnswerHistory history = Seasoned(ReadLevels());
  Bitmap back(640, 480), image(640, 480), scratch(64, 64);
  int scheduled = 0;
  for (auto _ : state) {
    state.PauseTiming();
    text.Reset();
    scratch.canvas.font = Font{"IPAGothic", 12, kBlack};
    text.TextOutUtf8(scratch, 0, 0, "A"); // the font open, as the game has it
    state.ResumeTiming();
    KanjiDictionary dictionary(TablePath());
    const StudyLevels levels = ReadLevels();
    const StudyView v =
        MakeStudyView({3, 0, StudyPane::Map}, levels, history, kToday,
                      [&](std::string_view k) { return dictionary.Lookup(k); },
                      {"2027-01-03", false, 0, false, 3});
    DrawStudyScreen(back, text, v, Bitmap());
    BitBlt(image, 0, 0, 640, 480, back, 0, 0);
    benchmark::ClobberMemory();
    scheduled = v.allSeen;
  }
  state.counters["scheduled"] = scheduled;
}
BENCHMARK(BM_StudyMapFirstFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

// After an arrow: the table read, the glyphs cached.
void BM_StudyMapCursorFrame(benchmark::State &state) {
  bench::ResettableText text;
  KanjiDictionary dictionary(TablePath());
  const StudyLevels levels = ReadLevels();
  const AnswerHistory history = Seasoned(levels);
  const StudyContext context = ContextOf(levels, {});
  Bitmap back(640, 480), image(640, 480);
  StudyState s{3, 0, StudyPane::Map};
  for (auto _ : state) {
    s = PressStudyKey(s, s.cursor % 33 == 32 ? StudyKey::Down : StudyKey::Right,
                      context)
            .state;
    const StudyView v =
        MakeStudyView(s, levels, history, kToday,
                      [&](std::string_view k) { return dictionary.Lookup(k); },
                      {"2027-01-03", false, 0, false, 3});
    DrawStudyScreen(back, text, v, Bitmap());
    BitBlt(image, 0, 0, 640, 480, back, 0, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StudyMapCursorFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tilkana
