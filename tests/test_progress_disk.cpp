// SPDX-License-Identifier: MIT
// The progress file on disk, without a game: two sessions writing one file,
// a damaged file left alone, a write that fails and the next that catches up.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sjis.h"
#include "progress/progress_disk.h"
#include "progress/progress_file.h"
#include "temp_files.h"

namespace tilkana::testing {
namespace {

namespace fs = std::filesystem;

std::string K(const char* utf8) { return Utf8ToSjis(utf8).value(); }

// A round of one question: 日 hidden, answered right or with 目.
RoundLog OneQuestion(bool right) {
  RoundLog log;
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
  ReadProgressFile(path, b, sb);
  EXPECT_FALSE(sa.broken || sa.warned) << "no file yet is no fault";
  KeepRound(path, OneQuestion(true), "2026-12-01", a, sa);
  KeepRound(path, OneQuestion(false), "2026-12-02", b, sb);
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
  fs::create_directory(path);  // in the way of the first write
  KeepRound(path, OneQuestion(true), "2026-12-01", h, s);
  EXPECT_FALSE(s.broken) << "a folder in the way is no damage to the answers";
  EXPECT_TRUE(s.warned);
  fs::remove(path);
  KeepRound(path, OneQuestion(false), "2026-12-02", h, s);
  const ParsedProgress onDisk = ParseProgress(Text(path));
  ASSERT_TRUE(onDisk.ok) << onDisk.why;
  EXPECT_EQ(onDisk.history.rounds, 2) << "the round that could not be written is in the next";
}

}  // namespace
}  // namespace tilkana::testing
