// SPDX-License-Identifier: MIT
// The main form: the whole game state and every game routine. The routines
// live beside this header, one file for each thing the form does, and call
// the plain functions of the libraries below; nothing below sees the form.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/answer_history.h"
#include "base/game_options.h"
#include "base/image.h"
#include "base/joystick_calibration.h"
#include "base/menu_state.h"
#include "base/name_entry_state.h"
#include "base/random.h"
#include "base/rank_tables.h"
#include "base/round_log.h"
#include "base/round_state.h"
#include "base/scene.h"
#include "base/typeface.h"
#include "platform/platform.h"
#include "platform/translate.h"
#include "progress/progress_disk.h"
#include "study/study_keys.h"

namespace tilkana {

// The round's own drawing (round/play_screen.h).
class PlayScreen;
struct PlayPicture;
// The kanji dictionary the review reads (dictionary/kanji_dictionary.h).
class KanjiDictionary;

// What kind of round is played: the title's, or one begun on the study
// screen. Practice (and today's set played again the same day) has no clock
// to lose and no rank table; today's set asks its questions in its order,
// each answer and candidate in its place.
enum class RoundKind : uint8_t { Normal, Practice, Daily, DailyAgain };

// Where the game opens after the logo.
enum class StartScreen : uint8_t { Title, Study, Daily };

class TForm1 {
 public:
  using MDATA = tilkana::MDATA;

  // One row of the scene table: what entering the scene does, what a frame
  // in it does, and what Key reads and runs there. Plain functions over the
  // form, so a new scene's own file can hold them.
  struct SceneRow {
    SceneId id;
    void (*enter)(TForm1&, SceneId from);  // nullptr: entering only sets Scene
    void (*frame)(TForm1&);                // nullptr: the frame only presents
    std::span<const Action> inputs;        // what Key reads, in priority order
    void (*action)(TForm1&, Action);       // what Key runs for the first held input
    int level;                             // the level a ranking view shows, else -1
    // Read after `inputs` only while the review is on: the ways to the
    // study screen, which the plain game does not have.
    std::span<const Action> reviewInputs;
  };
  // The scene's row; nullptr for a code outside the table.
  static const SceneRow* FindScene(SceneId scene);
  // The ranking view of a level; nullptr when there is none.
  static const SceneRow* RankViewOf(int level);
  // The one place Scene changes: it becomes `to`, then the row's entry runs
  // (the title's reset and wipe, the review's set-up...).
  void EnterScene(SceneId to);

  explicit TForm1(Platform& platform);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // The form's life, the frame, the screen mode (form_lifecycle.cpp,
  // frame.cpp, screen_mode.cpp).
  void FormCreate();
  void FormDestroy();
  void AppIdle(bool& Done);
  void ScreenReturn();
  void ScreenChange(int width, int height);
  // The options screen's screen mode item; the window's full screen key too.
  void ToggleFullScreen();
  // The window's own keys: full screen as the options item does it, and the
  // window scale.
  void WindowKeys();
  void Close();  // the form's Close: ends the program after this frame

  // Keys and joystick (key.cpp, joystick_init.cpp).
  void JoystickInit();
  void Key();

  // Effects and music (wave_play.cpp, music.cpp).
  void MediaPlayer1Notify();
  // The round's tune of the music setting, opened (none with music off).
  void OpenRoundTune();
  void WavePlay(const std::string& name, int wait);

  // The title and options screens (title_screen.cpp, options_screen.cpp).
  void TitleInit();
  void TitleDraw();
  void OptionDraw();

  // The ranks and the save file (ranking_*.cpp).
  void RankCheck();
  void RankDraw();
  uint8_t RankLoad();
  void RankSave();

  // The progress file (progress_keep.cpp).
  // Reads the progress file into History at start. One that is damaged or
  // cannot be read is left alone: one warning, and no progress is written
  // this session.
  void LoadProgress();
  // At the end of a round: records Log into History and writes the
  // progress file, merged with the file as it stands on disk.
  void SaveProgress();
  // What is unsaved, and whether the file is left alone, was warned of or
  // found locked.
  ProgressStore Progress;
  // At exit, after the save: the rounds still unsaved, written even if the
  // folder stays locked.
  void SaveProgressAtExit();

  // A round (round_*.cpp).
  void GameInit();
  void StartDraw();
  void ToiCreate();
  void MainDraw();
  // What a play frame shows, for the play screen.
  PlayPicture PlayFrame();
  void Kaitou(uint8_t correct);
  void GameOver();
  void GameClear();
  // Once at the end of every round, when Log is complete.
  void RoundFinished();

  // The review (review_action.cpp, review_screen.cpp).
  // Entering the review of the round just ended: the cursor on the first
  // miss, the review drawn into BackBuffer.
  void ReviewOpen();
  void ReviewDraw();

  // The study screen (study_screen.cpp) and its rounds (study_round.cpp).
  void StudyDraw();
  // Practice or today's set at `level`, from the study screen or --daily.
  void StartStudyRound(RoundKind kind, int level);
  void StudyRoundInit();
  bool OffTheClock() const { return Kind == RoundKind::Practice || Kind == RoundKind::DailyAgain; }
  // Today's set at each level already played as a scored round today.
  std::array<bool, kStudyLevels> PlayedToday();

  // The game state. Plain members, as every routine reads and writes them.
  int FrameWait = 0;
  SceneId Scene = SceneId::Boot;
  // MenuPos and KeyLatch.
  MenuState Menu;
  // Level, Stage, Score, TimeLeft, ToiTable and the tiles.
  RoundState Round;
  // FullScreen, UseJoystick, SoundOn, MusicMode and ExtraOpen.
  GameOptions Options;
  std::string BaseDir;
  // A folder whose question files replace every other for this session.
  std::string QuestionsDir;
  // RankScore, RankName and RankStage.
  RankTables Ranks;
  // What the current (or last) round asked and what the player answered.
  RoundLog Log;
  // Every round's answers so far, as the progress file holds them.
  AnswerHistory History;
  // EntryLevel, EntryRank and EntryChar.
  NameEntryState Entry;
  // JoyPresent and the axes' thresholds.
  JoystickCalibration Joy;

  // The one generator that game rules draw from.
  Random Rand;
  // Set once the save file has been read or defaulted: a start-up that
  // failed before that point must not overwrite the file at exit.
  bool SaveLoaded = false;
  // The rows as the save file held them when it was last read or written:
  // what is there now beyond them another game has saved meanwhile.
  RankTables RanksLoaded;
  // The exit's save could not be written: the program ends with status 1.
  bool SaveFailed = false;
  // The exit's save found the folder locked by another program past the
  // wait, and was written without the lock.
  bool FolderLockedAtExit = false;
  // FormCreate's last step: from here on the game runs through AppIdle.
  bool IdleHooked = false;
  // From the command line: the screen mode to start in over the saved one
  // (-1 the saved one).
  int StartFullScreen = -1;
  // The window scale setting: 1 to 4, or 0 for the desktop's own choice.
  int WindowScale = 0;
  // The review after every round; off gives the plain flow to the title.
  bool ReviewOn = true;
  // The language of the words in the pictures: the player's, set at start.
  Language PictureLanguage = Language::English;
  // The typeface setting, the faces found at start, and the face of the
  // question on screen. Mixed draws from its own generator, never Rand.
  FaceSetting Face = FaceSetting::Gothic;
  InstalledFaces Faces;
  Typeface QuestionTypeface = Typeface::Gothic;
  Random FaceRand;
  // The review shows the answer in the stroke-order face instead of its details.
  bool StrokeView = false;
  bool StrokeFaceWarned = false;
  // The review's cursor: the index of the question under it.
  int ReviewPos = 0;
  // Read at the first review; null until then.
  std::unique_ptr<KanjiDictionary> Dictionary;
  // The round being played, and where the study screen stands.
  RoundKind Kind = RoundKind::Normal;
  StudyState StudyAt;
  // A round begun on the study screen goes back there after its review.
  bool BackToStudy = false;
  // The date today's set was begun on: the day it is recorded under.
  std::string RoundDate;
  // From the command line; the plain title when the review is off.
  StartScreen StartIn = StartScreen::Title;
  // Each level's kanji from the kanji table, read at the first study screen.
  std::unique_ptr<std::array<std::vector<std::string>, kStudyLevels>> StudyKanji;

  Platform& P;
  // The play screen as last drawn into BackBuffer.
  std::unique_ptr<PlayScreen> Screen;
  // The two components of the form.
  TImage Image1;
  MediaPlayer& MediaPlayer1;

 private:
  static std::span<const SceneRow> Scenes();
  // What a frame does in the boot and play scenes.
  void BootScene();
  void PlayScene();
  // Scene actions, run by Key at most once per frame.
  void TitleAction(Action a);
  void OptionAction(Action a);
  void PlayAction(Action a);
  void NameEntryAction(Action a);
  void RankViewAction(Action a);
  void ReviewAction(Action a);
  void StudyAction(Action a);
  void StudyEnter(SceneId from);
  // Opens the screen --study or --daily asked for, after the title.
  void OpenStartScreen();
  const std::array<std::vector<std::string>, kStudyLevels>& LevelKanji();
  // Up or Down over items 0..last, wrapping; `redraw` (if any) runs before
  // the blip, which Up waits out and Down does not.
  void MoveCursor(Action a, int last, void (TForm1::*redraw)());
  void SetDefaults();
  // Writes the options and ranks merged with the file as it stands (after
  // the bounded wait for the folder's lock, without it: it must not be
  // lost); false, after a line on stderr, when it cannot.
  bool WriteSave();
  // What entering the title, the options, play and name entry does.
  void TitleEnter(SceneId from);
  void OptionsEnter(SceneId from);
  void PlayEnter();
  void NameEntryEnter();
  // A round's table has been shown: after 2 s (or a new Z) the review, or
  // after 2 s the title when the review is off. `sleep` as for WaitSince.
  void LeaveRound(bool sleep);
  void StartRound();
  // Sets a round up with `init` and starts it; a round that cannot be set
  // up leaves for `back` and rethrows.
  void BeginRound(void (TForm1::*init)(), SceneId back);
  void FinishName();
  void PlayEnding(const char* sound, int row, uint32_t hold);
  void RoundEnding();
  void DrawPanelStep(int step, int sequenceRow);

  // Waits until `length` ms have passed since `start`, pumping messages;
  // `sleep` false polls without the 5 ms sleep.
  void WaitSince(uint32_t start, uint32_t length, bool sleep = true);
  void WaitMs(uint32_t ms);
  // As WaitSince from now, but a fresh press of Confirm (held after being
  // seen up during the wait) ends it early; that press is spent.
  void WaitOrConfirm(uint32_t length, bool sleep = true);
  // Whether Confirm is held now: Z, Return, Enter or Space, or the
  // joystick's first button when it is in use.
  bool ConfirmHeld();
  void Present();
  void DrawNumber(int value, int width, int x, int y);
  std::string DataPath(const std::string& relative) const { return BaseDir + relative; }

  // The versions of the back buffer and the image after the last Present.
  struct {
    uint64_t back = ~0ull, image = ~0ull;
  } presented_;
};

}  // namespace tilkana
