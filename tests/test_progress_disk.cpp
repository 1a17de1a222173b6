// SPDX-License-Identifier: MIT
// The progress file on disk, without a game: two sessions writing one file,
// a damaged file left alone, a write that fails and the next that catches up.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sjis.h"
#include "progress/progress_disk.h"
#include "progress/progress_file.h"
#include "folder_holder.h"
#include "temp_files.h"

namespace tilkana::testing {
namespace {

namespace fs = std::filesystem;

// Histories are keyed by the Shift-JIS bytes of a kanji, so a UTF-8 literal has to go through here
// before it can be logged or looked up.
std::string K(const char* utf8) { return Utf8ToSjis(utf8).value(); }

// A round of one question: 日 hidden, answered right or with 目.
RoundLog OneQuestion(bool right) {
  RoundLog log;
  // The last two values index the candidates: 0 is the hidden kanji's own place, so a pick of 0 is
  // right and a pick of 1 counts as 目 chosen instead of 日.
  log.asked.push_back({{K("日"), K("目"), K("白"), K("田")}, 0, right ? 0 : 1});
  return log;
}

std::string Text(const fs::path& p) {
  const std::vector<uint8_t> b = ReadBytes(p);
  return {b.begin(), b.end()};
}

TEST(ProgressDisk, TwoSessionsOnOneFileKeepEveryRoundOnce) {
  TempDir dir;
  const std::string path = dir.str() + "progress.txt";
  AnswerHistory a, b;
  ProgressStore sa, sb;
  ReadProgressFile(path, a, sa);
  // Both sessions read before either writes, so each starts from no file and neither has seen the
  // other's rounds when its turn to write comes.
  ReadProgressFile(path, b, sb);
  EXPECT_FALSE(sa.broken || sa.warned) << "no file yet is no fault";
  KeepRound(path, OneQuestion(true), "2026-12-01", a, sa);
  KeepRound(path, OneQuestion(false), "2026-12-02", b, sb);
  // By now the file holds a round that a never read. The write has to take in b's round and add
  // only a's new one: 1 + 1 + 1 = 3. Writing a's own history alone would give 2, and adding all of
  // it again would give 4.
  KeepRound(path, OneQuestion(true), "2026-12-03", a, sa);
  const ParsedProgress onDisk = ParseProgress(Text(path));
  ASSERT_TRUE(onDisk.ok) << onDisk.why;
  EXPECT_EQ(onDisk.history.rounds, 3);
  const KanjiProgress& day = onDisk.history.kanji.at(K("日"));
  EXPECT_EQ(day.asked, 3);
  EXPECT_EQ(day.right, 2);
  EXPECT_EQ(day.picked.at(K("目")), 1);
  // The last writer's history is the file's.
  EXPECT_EQ(FormatProgress(a), Text(path));
  // A round that stayed here after its write would be added to the file a second time by the next
  // one.
  EXPECT_EQ(sa.unsaved.rounds, 0);
}

TEST(ProgressDisk, ADamagedFileIsLeftAsItIsAndWarnedOfOnce) {
  TempDir dir;
  const std::string path = dir.str() + "progress.txt";
  WriteBytes(path, {'n', 'o', 't', '\n'});
  AnswerHistory h;
  ProgressStore s;
  ReadProgressFile(path, h, s);
  EXPECT_TRUE(s.broken);
  EXPECT_TRUE(s.warned);
  // With the store marked broken the round goes into the history in memory only, and the file's
  // bytes stay as they were.
  KeepRound(path, OneQuestion(true), "2026-12-01", h, s);
  EXPECT_EQ(Text(path), "not\n");
  EXPECT_EQ(h.rounds, 1) << "the session still counts its rounds";
}

TEST(ProgressDisk, AFailedWriteIsCaughtUpByTheNext) {
  TempDir dir;
  const std::string path = dir.str() + "progress.txt";
  AnswerHistory h;
  ProgressStore s;
  ReadProgressFile(path, h, s);
  // Made after the read, so the store has seen a missing file, not an unreadable one.
  fs::create_directory(path);  // in the way of the first write
  KeepRound(path, OneQuestion(true), "2026-12-01", h, s);
  EXPECT_FALSE(s.broken) << "a folder in the way is no damage to the answers";
  EXPECT_TRUE(s.warned);
  // This removes a directory only when it is empty, so the failed write must have left nothing
  // inside it.
  fs::remove(path);
  KeepRound(path, OneQuestion(false), "2026-12-02", h, s);
  const ParsedProgress onDisk = ParseProgress(Text(path));
  ASSERT_TRUE(onDisk.ok) << onDisk.why;
  EXPECT_EQ(onDisk.history.rounds, 2) << "the round that could not be written is in the next";
}

// The file's lines of today's set, from their header on.
std::string DayLines(const std::string& text) {
  // Without a header the result is empty, and two such results compare equal; a test comparing
  // them must also check that they are not empty.
  const size_t at = text.find("daily set");
  return at == std::string::npos ? "" : text.substr(at);
}

// The damaged line test searches the formatted text for 1830, so that score must stay in this
// list.
const std::vector<DayPlayed> kTwoDays = {{"2026-11-30", 0, 1830, true},
                                         {"2026-12-01", 2, 420, false}};

TEST(ProgressDiskDays, ARoundWrittenOverAFileWithDaysKeepsTheirLinesByteForByte) {
  TempDir dir;
  const std::string path = dir.str() + "progress.txt";
  AnswerHistory before;
  RecordRound(before, OneQuestion(false), "2026-11-30");
  const std::string original = FormatProgress(before, kTwoDays);
  WriteBytes(path, {original.begin(), original.end()});
  AnswerHistory h;
  ProgressStore s;
  ReadProgressFile(path, h, s);
  EXPECT_EQ(s.days, kTwoDays);
  KeepRound(path, OneQuestion(true), "2026-12-02", h, s);
  const std::string now = Text(path);
  ASSERT_NE(now, original) << "the round was written";
  EXPECT_EQ(DayLines(now), DayLines(original));
  EXPECT_FALSE(DayLines(now).empty());
}

TEST(ProgressDiskDays, TwoGamesDaysMergeAndARecordedDayIsWrittenWithItsRound) {
  TempDir dir;
  const std::string path = dir.str() + "progress.txt";
  AnswerHistory a, b;
  ProgressStore sa, sb;
  ReadProgressFile(path, a, sa);
  ReadProgressFile(path, b, sb);
  // The day is recorded before the round is kept, because KeepRound is what carries it to the
  // file.
  RecordDay(sa, {"2026-12-01", 0, 900, true});
  KeepRound(path, OneQuestion(true), "2026-12-01", a, sa);
  RecordDay(sb, {"2026-12-01", 1, 300, false});
  KeepRound(path, OneQuestion(false), "2026-12-01", b, sb);
  // The same date and level in a: the better score stays.
  RecordDay(sa, {"2026-12-01", 1, 500, false});
  KeepRound(path, OneQuestion(true), "2026-12-01", a, sa);
  const ParsedProgress onDisk = ParseProgress(Text(path));
  ASSERT_TRUE(onDisk.ok) << onDisk.why;
  const std::vector<DayPlayed> want = {{"2026-12-01", 0, 900, true}, {"2026-12-01", 1, 500, false}};
  EXPECT_EQ(onDisk.days, want);
  EXPECT_EQ(sa.days, want) << "the store knows the file's days";
  EXPECT_TRUE(sa.unsavedDays.empty());
  EXPECT_EQ(onDisk.history.rounds, 3);
}

TEST(ProgressDiskDays, ADamagedDayLineLeavesTheFileAlone) {
  TempDir dir;
  const std::string path = dir.str() + "progress.txt";
  std::string text = FormatProgress(AnswerHistory(), kTwoDays);
  // One digit becomes a letter and the length stays the same, so the day's score is the only thing
  // wrong in the file.
  text.replace(text.find("1830"), 4, "18x0");
  WriteBytes(path, {text.begin(), text.end()});
  AnswerHistory h;
  ProgressStore s;
  ReadProgressFile(path, h, s);
  // A bad day line condemns the whole file, even though the answers' part still reads.
  EXPECT_TRUE(s.broken);
  RecordDay(s, {"2026-12-02", 0, 10, false});
  KeepRound(path, OneQuestion(true), "2026-12-02", h, s);
  EXPECT_EQ(Text(path), text);
}

TEST(ProgressDiskDays, ADayRecordedWhileTheFolderIsLockedWaitsForTheNextWrite) {
  TempDir dir;
  const std::string path = dir.str() + "progress.txt";
  AnswerHistory h;
  ProgressStore s;
  ReadProgressFile(path, h, s);
  {
    // The holder lives only to the end of this block, so the KeepRound after it finds the folder
    // free.
    FolderHolder holder(dir.path());
    ASSERT_TRUE(holder.held());
    RecordDay(s, {"2026-12-02", 0, 10, false});
    KeepRound(path, OneQuestion(true), "2026-12-02", h, s);
    // A locked folder is reported as busy; the day and its round stay pending in the store.
    EXPECT_TRUE(s.busy);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(HasUnsaved(s));
  }
  // No day is recorded for this round, so the one found in the file below can only be the day left
  // waiting.
  KeepRound(path, OneQuestion(true), "2026-12-03", h, s);
  const ParsedProgress onDisk = ParseProgress(Text(path));
  ASSERT_TRUE(onDisk.ok) << onDisk.why;
  EXPECT_EQ(onDisk.days, (std::vector<DayPlayed>{{"2026-12-02", 0, 10, false}}));
  EXPECT_FALSE(HasUnsaved(s));
}

}  // namespace
}  // namespace tilkana::testing
