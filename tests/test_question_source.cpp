// SPDX-License-Identifier: MIT
// Where a round's questions come from: the player's own set for a level
// replaces the game's file of that level, a session folder replaces all.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "base/atomic_file.h"
#include "base/question_source.h"
#include "base/question_text.h"
#include "game_fixture.h"

namespace tilkana::testing {
namespace {

namespace fs = std::filesystem;

// 25 lines of one question, distinct for each folder and file.
std::string Set(const std::string& first) {
  std::string text;
  for (int k = 0; k < 25; ++k) text += first + "\r\n";
  Scramble(text, kQuestionKey);
  return text;
}

// Shift-JIS 一 二 三 四 五 六 七 八 九: a line tells folder and file apart.
const char* const kDigits[] = {"\x88\xEA", "\x93\xF1", "\x8E\x4F", "\x8E\x6C", "\x8C\xDC",
                               "\x98\x5A", "\x8E\xB5", "\x94\xAA", "\x8B\xE3"};

std::string LineOf(char where, int file) {
  const int w = where == 'P' ? 0 : 4;  // player 一..., session 五...
  return std::string(kDigits[w + file % 4]) + kDigits[8] + kDigits[(w + 1) % 8] +
         kDigits[(w + 2) % 8];
}

struct SourceCase {
  const char* name;
  const char* player;   // file numbers the player has installed, e.g. "02"
  const char* session;  // file numbers of the session folder; null: no folder
  int level;
  const char* want;  // per file read: P player, S session, G game; "!" then the missing file
};

void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }

class QuestionSource : public GameTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(QuestionSource, EachFileComesFromTheRightFolder) {
  const SourceCase& c = GetParam();
  const fs::path player = dir_->path() / "xdg/tilkana/data";
  fs::create_directories(player);
  for (const char* f = c.player; *f; ++f) {
    const std::string s = Set(LineOf('P', *f - '0'));
    WriteBytes(player / QuestionFileName(*f - '0'), {s.begin(), s.end()});
  }
  if (c.session != nullptr) {
    fs::create_directories(dir_->path() / "mine");
    for (const char* f = c.session; *f; ++f) {
      const std::string s = Set(LineOf('S', *f - '0'));
      WriteBytes(dir_->path() / "mine" / QuestionFileName(*f - '0'), {s.begin(), s.end()});
    }
    form_->QuestionsDir = (dir_->path() / "mine").string();
  }
  Boot();
  form_->Round.Level = c.level;
  const std::string want = c.want;
  if (want[0] == '!') {
    const std::string missing = (dir_->path() / "mine" / want.substr(1)).string();
    try {
      form_->GameInit();
      FAIL() << "no error";
    } catch (const GameError& e) {
      EXPECT_EQ(std::string(e.what()), FileOpenError(missing).what());
    }
    return;
  }
  form_->GameInit();
  ASSERT_EQ(want.size(), static_cast<size_t>(c.level + 1));
  for (int f = 0; f <= c.level; ++f) {
    SCOPED_TRACE("file " + std::to_string(f));
    const auto& moji = form_->Round.ToiTable[25 * f + 3].Moji;
    if (want[f] == 'G') {
      // The game's files are banks: the record is one of the file's lines.
      const auto lines = SplitLines(ReadQuestionFile(dir_->str() + "data/" + QuestionFileName(f)));
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return QuestionCandidates(line) == moji;
      }));
    } else {
      EXPECT_EQ(moji, QuestionCandidates(LineOf(want[f], f)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, QuestionSource,
    ::testing::Values(SourceCase{"GameOnly", "", nullptr, 3, "GGGG"},
                      SourceCase{"PlayersFirstLevel", "0", nullptr, 1, "PG"},
                      SourceCase{"PlayersLaterLevelUnread", "2", nullptr, 1, "GG"},
                      SourceCase{"PlayersMixed", "13", nullptr, 3, "GPGP"},
                      SourceCase{"SessionOverPlayer", "0123", "0123", 3, "SSSS"},
                      // The session folder stands alone: no falling back to
                      // the game's or the player's files for a missing one.
                      SourceCase{"SessionMissingFile", "1", "0", 1, "!01.rem"},
                      SourceCase{"SessionFirstLevelOnly", "", "0", 0, "S"}),
    [](const auto& info) { return std::string(info.param.name); });

class PlayerFolder : public GameTest {};

TEST_F(PlayerFolder, AFolderInPlaceOfThePlayersFileIsNoSet) {
  fs::create_directories(dir_->path() / "xdg/tilkana/data/00.rem");
  const QuestionFile q = FindQuestionFile(0, dir_->str(), "");
  EXPECT_EQ(q.origin, QuestionOrigin::Game);
  EXPECT_EQ(q.path, dir_->str() + "data/00.rem");
}

// `tilkana-questions reset` between a round's finding the player's 00.rem
// and its reading it: the round takes the game's own file, as it would
// have a moment earlier, rather than failing on "No such file".
TEST_F(PlayerFolder, APlayersFileResetAfterItWasFoundGivesTheGamesOwn) {
  const fs::path player = dir_->path() / "xdg/tilkana/data";
  fs::create_directories(player);
  const std::string mine = Set(LineOf('P', 0));
  WriteBytes(player / "00.rem", {mine.begin(), mine.end()});
  QuestionFile found = FindQuestionFile(0, dir_->str(), "");
  ASSERT_EQ(found.origin, QuestionOrigin::Player);
  // While it stands, it is what is read.
  QuestionFile again = found;
  EXPECT_EQ(SplitLines(ReadFoundQuestionFile(again, 0, dir_->str()))[0], LineOf('P', 0));
  EXPECT_EQ(again.origin, QuestionOrigin::Player);
  fs::remove(player / "00.rem");  // the reset
  const std::string text = ReadFoundQuestionFile(found, 0, dir_->str());
  EXPECT_EQ(found.origin, QuestionOrigin::Game);
  EXPECT_EQ(found.path, dir_->str() + "data/00.rem");
  EXPECT_EQ(text, ReadQuestionFile(dir_->str() + "data/00.rem"));
  // And a round starts on it.
  Boot();
  form_->Round.Level = 0;
  EXPECT_NO_THROW(form_->GameInit());
}

// The same race as it happens: another process installs and resets the
// player's 00.rem over and over while rounds start. No round fails.
TEST_F(PlayerFolder, RoundsStartingWhileTheSetIsResetNeverFail) {
  const fs::path player = dir_->path() / "xdg/tilkana/data";
  fs::create_directories(player);
  const std::string mine = Set(LineOf('P', 0));
  Boot();
  form_->Round.Level = 0;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    const std::string file = (player / "00.rem").string();
    if (!WriteFileAtomically(file, std::string_view(mine))) _exit(1);
    if (write(ready[1], "x", 1) != 1) _exit(1);
    for (;;) {
      unlink(file.c_str());
      WriteFileAtomically(file, std::string_view(mine));
    }
  }
  close(ready[1]);
  char x = 0;
  ASSERT_EQ(read(ready[0], &x, 1), 1);
  close(ready[0]);
  int failed = 0, players = 0, rounds = 0;
  std::string why;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (std::chrono::steady_clock::now() < until) {
    ++rounds;
    try {
      form_->GameInit();
      if (form_->Round.ToiTable[3].Moji == QuestionCandidates(LineOf('P', 0))) ++players;
    } catch (const GameError& e) {
      ++failed;
      why = WithDetail(e.what(), e.detail());
    }
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_EQ(failed, 0) << "of " << rounds << " rounds: " << why;
  EXPECT_GT(players, 0) << "the player's set was never read";
  std::printf("%d rounds started, %d on the player's set\n", rounds, players);
}

// Only a file that is gone falls back: one the player cannot read, or a
// session folder's missing file, is still said.
TEST_F(PlayerFolder, OtherFaultsOfTheFoundFileAreStillSaid) {
  const fs::path player = dir_->path() / "xdg/tilkana/data";
  fs::create_directories(player);
  const std::string mine = Set(LineOf('P', 0));
  WriteBytes(player / "00.rem", {mine.begin(), mine.end()});
  QuestionFile found = FindQuestionFile(0, dir_->str(), "");
  ASSERT_EQ(found.origin, QuestionOrigin::Player);
  fs::permissions(player / "00.rem", fs::perms::none);
  try {
    ReadFoundQuestionFile(found, 0, dir_->str());
    ADD_FAILURE() << "no error";
  } catch (const GameError& e) {
    EXPECT_EQ(std::string(e.what()), FileOpenError(found.path).what());
  }
  EXPECT_EQ(found.origin, QuestionOrigin::Player);
  fs::permissions(player / "00.rem", fs::perms::owner_read | fs::perms::owner_write);

  QuestionFile session = FindQuestionFile(0, dir_->str(), dir_->str() + "mine");
  EXPECT_THROW(ReadFoundQuestionFile(session, 0, dir_->str()), GameError);
  EXPECT_EQ(session.origin, QuestionOrigin::Session);
}

}  // namespace
}  // namespace tilkana::testing
