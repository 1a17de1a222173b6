// SPDX-License-Identifier: MIT
// The study screen: the map of a level's kanji by memory, the learner's
// look-alikes and today's set; from it practice and today's set begin.
#include <cstdio>

#include "base/key_names.h"
#include "dictionary/kanji_dictionary.h"
#include "game/form.h"
#include "game/key_line.h"
#include "gfx/bitmaps.h"
#include "gfx/splash.h"
#include "platform/file_read.h"
#include "progress/progress_file.h"
#include "questions/question_source.h"
#include "questions/question_text.h"
#include "schedule/calendar_day.h"
#include "study/level_kanji.h"
#include "study/study_screen_draw.h"
#include "study/study_screen_model.h"

namespace tilkana {

namespace {

StudyKey KeyOf(Action a) {
  switch (a) {
    case Action::Up:
      return StudyKey::Up;
    case Action::Down:
      return StudyKey::Down;
    case Action::Left:
      return StudyKey::Left;
    case Action::Right:
      return StudyKey::Right;
    case Action::Confirm:
      return StudyKey::Confirm;
    case Action::Practice:
      return StudyKey::Practice;
    case Action::Daily:
      return StudyKey::Daily;
    case Action::LookAlikes:
      return StudyKey::LookAlikes;
    case Action::NextPane:
      return StudyKey::NextPane;
    default:
      return StudyKey::Back;
  }
}

}  // namespace

const StudyLevels& TForm1::LevelKanji() {
  if (!StudyKanji) {
    StudyKanji = std::make_unique<StudyLevels>();
    // The same table the review reads; without it the maps are empty and
    // the screen says so.
    const FileBytes file = ReadRegularFile(DataPath(kKanjiTableName), kDictionaryFileLimit);
    if (!file.Ok()) return *StudyKanji;
    // The kanji the game's own banks ask: the map shows what a round can.
    std::vector<std::string> banks;
    try {
      for (int f = 0; f < kStudyLevels; ++f)
        for (std::string& line : SplitLines(ReadQuestionFile(DataPath("data/" + QuestionFileName(f)))))
          banks.push_back(std::move(line));
    } catch (const std::exception&) {
      banks.clear();  // a damaged bank shows every kanji of the grades
    }
    *StudyKanji = OnlyAsked(KanjiOfLevels(file.bytes), banks);
  }
  return *StudyKanji;
}

std::array<bool, kStudyLevels> TForm1::PlayedToday() {
  const int today = LocalDay(P.clock.CalendarTime());
  std::array<bool, kStudyLevels> played{};
  for (int l = 0; l < kStudyLevels; ++l) played[l] = TodayOf(Progress.days, today, l).played;
  return played;
}

void TForm1::StudyEnter(SceneId from) {
  // Back from a round's review the old picture is wiped away, as the
  // title does it.
  const bool wipe = from == SceneId::Review;
  if (wipe) CloseWipe(P, Image1);
  Kind = RoundKind::Normal;
  StudyDraw();
  if (wipe) Present();
}

void TForm1::StudyDraw() {
  if (!Dictionary) Dictionary = std::make_unique<KanjiDictionary>(DataPath(kKanjiTableName));
  const int64_t now = P.clock.CalendarTime();
  const int today = LocalDay(now);
  const TodaysSet set = TodayOf(Progress.days, today, StudyAt.level);
  const TodayView todayView{LocalDate(now), set.played, set.score, set.cleared, set.streak};
  const auto lookup = [this](std::string_view kanji) { return Dictionary->Lookup(kanji); };
  const StudyView view = MakeStudyView(StudyAt, LevelKanji(), History, today, lookup, todayView);
  StudyAt = view.state;
  DrawStudyScreen(BackBuffer, P.text, view, MenuBack);
  if (KeysInUse(Joy, Options) == KeyHands::Controller)
    DrawFooterKeyLine(BackBuffer, P.text,
                      FillKeyLine(StudyPadKeyLine(StudyAt.pane), KeyHands::Controller));
}

void TForm1::StudyAction(Action a) {
  const StudyStep step = PressStudyKey(StudyAt, KeyOf(a), ContextOf(LevelKanji(), PlayedToday()));
  switch (step.command) {
    case StudyCommand::Title:
      EnterScene(SceneId::TitleMenu);
      return;
    case StudyCommand::StartPractice:
      StudyAt = step.state;
      StartStudyRound(RoundKind::Practice, step.level);
      return;
    case StudyCommand::StartDaily:
      StudyAt = step.state;
      StartStudyRound(step.scored ? RoundKind::Daily : RoundKind::DailyAgain, step.level);
      return;
    case StudyCommand::None:
      break;
  }
  if (step.state == StudyAt) return;
  StudyAt = step.state;
  StudyDraw();
  WavePlay("00.wav", 0);
}

void TForm1::OpenStartScreen() {
  const StartScreen start = StartIn;
  StartIn = StartScreen::Title;
  if (start == StartScreen::Title) return;
  if (!ReviewOn) {
    std::fprintf(stderr, "tilkana: %s needs the review, which is off; the title instead\n",
                 start == StartScreen::Study ? "--study" : "--daily");
    return;
  }
  if (start == StartScreen::Study) {
    EnterScene(SceneId::Study);
    return;
  }
  // Today's set at the level played last, the lowest on a first day.
  StudyAt.level = Progress.days.empty() ? 0 : Progress.days.back().level;
  StudyAt.cursor = 0;
  EnterScene(SceneId::Study);
  const bool played = PlayedToday()[StudyAt.level];
  StartStudyRound(played ? RoundKind::DailyAgain : RoundKind::Daily, StudyAt.level);
}

}  // namespace tilkana
