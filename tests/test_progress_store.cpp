// SPDX-License-Identifier: MIT
// The progress file beside the save: a round played with known misses
// reaches it line by line; a file that is damaged or cannot be read is left
// exactly as it is, with one warning and the game playing on; two games at
// once lose nothing and count nothing twice.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "base/atomic_file.h"
#include "folder_holder.h"
#include "game_fixture.h"
#include "platform/sjis.h"
#include "progress/progress_file.h"

namespace tilkana::testing {
namespace {

namespace fs = std::filesystem;

// 2026-12-19 at noon UTC: that day in every time zone within eleven hours.
constexpr int64_t kNoon = 1797681600;
constexpr const char* kToday = "2026-12-19";

std::string K(const char* utf8) { return Utf8ToSjis(utf8).value(); }

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// The lines of a text, without the two heading lines.
std::vector<std::string> KanjiLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  // Between the two heading lines and the days of today's set.
  for (int n = 0; std::getline(in, line) && line != "daily set\tlevel\tscore\tcleared"; ++n)
    if (n >= 2) lines.push_back(line);
  return lines;
}

// A round of one right answer (日) and one miss (土 taken for 士).
RoundLog ShortRound() {
  RoundLog log;
  log.asked = {{{K("日"), K("目"), K("白"), K("田")}, 0, 0},
               {{K("士"), K("土"), K("上"), K("工")}, 0, 1}};
  return log;
}

class ProgressTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    fake_->calendar = kNoon;
  }
  fs::path File() const { return Data("progress.txt"); }
  // Boots the game, catching what it says on stderr.
  std::string BootQuietly() {
    ::testing::internal::CaptureStderr();
    Boot();
    return ::testing::internal::GetCapturedStderr();
  }
  std::string SaveRound(const RoundLog& log) {
    form_->Log = log;
    ::testing::internal::CaptureStderr();
    form_->SaveProgress();
    return ::testing::internal::GetCapturedStderr();
  }
};

TEST_F(ProgressTest, ARoundWithKnownMissesReachesTheFileLineByLine) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  EXPECT_FALSE(fs::exists(File())) << "no file before a round";
  StartLevel(0);
  // What the round asked, as the player saw it: one right, then misses
  // (the candidate below the hidden one) until the time runs out.
  RoundLog seen;
  bool right = true;
  while (form_->Scene == SceneId::Play) {
    form_->Round.NextTick = fake_->now + 100000;  // no clock tick meddles
    const auto& moji = form_->Round.ToiTable[form_->Round.ToiIndex].Moji;
    const int pick = right ? form_->Round.AnswerPos : (form_->Round.AnswerPos + 1) % 4;
    seen.asked.push_back({moji, form_->Round.AnswerPos, pick});
    Answer(right);
    right = false;
  }
  ASSERT_GE(seen.asked.size(), 3u);
  ASSERT_TRUE(RunUntilScene(SceneId::TitleMenu)) << "not ranked: back to the title";
  // The round hands its log over at its end; where nothing did, the test
  // does it with what it saw.
  if (form_->Log.asked.empty()) {
    form_->Log = seen;
    form_->SaveProgress();
  }
  ASSERT_EQ(form_->Log.asked.size(), seen.asked.size());

  // Each hidden kanji's line, as the player's answers make it.
  struct Tally {
    int asked = 0, right = 0;
    std::map<std::string, int> picked;
  };
  std::map<std::string, Tally> want;
  for (const AskedQuestion& q : seen.asked) {
    Tally& t = want[SjisToUtf8(q.candidates[q.answer])];
    ++t.asked;
    if (q.Right())
      ++t.right;
    else
      ++t.picked[SjisToUtf8(q.candidates[q.picked])];
  }
  const std::string text = ReadText(File());
  EXPECT_TRUE(text.starts_with("tilkana-progress\t3\trounds\t1\n")) << text;
  const std::vector<std::string> lines = KanjiLines(text);
  ASSERT_EQ(lines.size(), want.size()) << text;
  for (const auto& [kanji, t] : want) {
    const std::string counts = kanji + "\t" + std::to_string(t.asked) + "\t" +
                               std::to_string(t.right) + "\t" + std::to_string(t.asked - t.right) +
                               "\t" + kToday + "\t1\t";
    std::string picks = "\t";
    if (t.picked.empty()) picks += "-";
    for (const auto& [p, n] : t.picked)
      picks += (picks.back() == '\t' ? "" : ",") + p + ":" + std::to_string(n);
    // Reviewed today: due tomorrow at the earliest.
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.starts_with(counts) && l.ends_with(picks) && l.find(std::string("\t") + kToday + "\t2026-12-") != std::string::npos;
    });
    EXPECT_NE(line, lines.end()) << counts << "…" << picks << "\nmissing from\n" << text;
  }

  // The next start reads it back.
  form_->FormDestroy();
  form_.reset();
  fake_ = std::make_unique<FakePlatform>(dir_->str());
  fake_->now = StartTick();
  form_ = std::make_unique<TForm1>(fake_->Get());
  ASSERT_NO_FATAL_FAILURE(Boot());
  EXPECT_EQ(form_->History.rounds, 1);
  EXPECT_EQ(FormatProgress(form_->History), text);
}

TEST_F(ProgressTest, EachRoundIsWrittenAtItsEndNotAtExit) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  EXPECT_EQ(SaveRound(ShortRound()), "");
  EXPECT_EQ(KanjiLines(ReadText(File())),
            (std::vector<std::string>{
                "士\t1\t0\t1\t2026-12-19\t1\t0.2120\t6.4133\t2026-12-19\t2026-12-20\t土:1",
                "日\t1\t1\t0\t2026-12-19\t1\t2.3065\t2.1181\t2026-12-19\t2026-12-21\t-"}));
  SaveRound(ShortRound());
  const std::string two = ReadText(File());
  EXPECT_NE(two.find("日\t2\t2\t0\t2026-12-19\t2\t2.3065\t2.1112\t2026-12-19\t2026-12-21\t-"),
            std::string::npos)
      << two;
  // Exit writes the save and leaves the progress as the last round left it.
  form_->FormDestroy();
  destroyed_ = true;
  EXPECT_EQ(ReadText(File()), two);
  EXPECT_EQ(fs::file_size(Data("data.ktn")), 165u) << "the save keeps its 165 bytes";
}

// The player's copies beside the game's files outlive the start, a round's
// end and the exit; a temporary a killed game left is removed at start.
TEST_F(ProgressTest, ThePlayersOwnFilesOutliveTheGame) {
  const std::vector<std::string> own = {"progress.txt.backup", "data.ktn.backup",
                                        "progress.txt.old001", "progress.txt.2026Q4",
                                        "data.ktn.a1B2c3", "progress.txt.zzzzzz"};
  for (const std::string& name : own) WriteText(Data(name), name + " is the player's");
  WriteText(Data(".progress.txt.tilkana-tmp.Stale1"), "half written");
  WriteText(Data(".data.ktn.tilkana-tmp.Stale2"), "half written");
  ASSERT_EQ(BootQuietly(), "");
  EXPECT_FALSE(fs::exists(Data(".progress.txt.tilkana-tmp.Stale1")));
  EXPECT_FALSE(fs::exists(Data(".data.ktn.tilkana-tmp.Stale2")));
  EXPECT_EQ(SaveRound(ShortRound()), "");
  EXPECT_EQ(SaveRound(ShortRound()), "");
  form_->FormDestroy();
  destroyed_ = true;
  EXPECT_TRUE(fs::exists(File()));
  for (const std::string& name : own) {
    EXPECT_EQ(ReadText(Data(name)), name + " is the player's") << name;
  }
}

struct Unusable {
  const char* name;
  std::function<void(const fs::path&)> make;
  const char* says;  // a part of the one warning
};
void PrintTo(const Unusable& c, std::ostream* os) { *os << c.name; }

class UnusableProgress : public ProgressTest, public ::testing::WithParamInterface<Unusable> {};

// What the file is, byte for byte or by kind, to see it left alone.
std::string Fingerprint(const fs::path& p) {
  struct stat st{};
  if (lstat(p.c_str(), &st) != 0) return "gone";
  std::string kind = S_ISREG(st.st_mode) ? "file" : S_ISDIR(st.st_mode) ? "folder" : "other";
  kind += " mode " + std::to_string(st.st_mode & 07777) + " size " + std::to_string(st.st_size);
  if (S_ISREG(st.st_mode)) {
    chmod(p.c_str(), 0600);
    kind += " " + ReadText(p);
    chmod(p.c_str(), st.st_mode & 07777);
  }
  return kind;
}

TEST_P(UnusableProgress, IsLeftAsItIsWithOneWarningAndTheGamePlaysOn) {
  GetParam().make(File());
  const std::string before = Fingerprint(File());
  const std::string said = BootQuietly();
  EXPECT_NE(said.find("progress file"), std::string::npos) << said;
  EXPECT_NE(said.find(GetParam().says), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_TRUE(form_->History.kanji.empty());

  // Rounds are kept in memory for the session, the file never touched.
  EXPECT_EQ(SaveRound(ShortRound()), "") << "the one warning was given";
  SaveRound(ShortRound());
  EXPECT_EQ(form_->History.rounds, 2);
  EXPECT_EQ(form_->History.kanji.at(K("士")).picked.at(K("土")), 2);
  EXPECT_EQ(Fingerprint(File()), before);
  // Nothing for the player to dismiss, and the game goes on.
  EXPECT_TRUE(fake_->messages.empty());
  EXPECT_TRUE(fake_->errors.empty());
  Press(VKey::Down);
  EXPECT_EQ(form_->Menu.MenuPos, 1);
  chmod(File().c_str(), 0600);
}

const std::string kGood = FormatProgress([] {
  AnswerHistory h;
  RecordRound(h, ShortRound(), "2026-12-01");
  return h;
}());

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableProgress,
    ::testing::Values(
        Unusable{"BadLine",
                 [](const fs::path& p) { WriteText(p, kGood + "日\t1\t1\n"); },
                 "is damaged (line 6: 4 fields of today's set"},
        Unusable{"BadUtf8",
                 [](const fs::path& p) { WriteText(p, kGood + "\xE6\x97\n"); }, "is damaged (not UTF-8"},
        Unusable{"SomeoneElsesFormat",
                 [](const fs::path& p) { WriteText(p, "{\"progress\": []}\n"); }, "is damaged (line 1: not the header"},
        Unusable{"OverTheLimit",
                 [](const fs::path& p) {
                   WriteText(p, kGood + std::string(kProgressFileLimit, '\n'));
                 },
                 "cannot be read (larger than"},
        Unusable{"Unreadable",
                 [](const fs::path& p) {
                   WriteText(p, kGood);
                   chmod(p.c_str(), 0);
                 },
                 "cannot be read (Permission denied"},
        Unusable{"AFolder", [](const fs::path& p) { fs::create_directory(p); },
                 "cannot be read (not a regular file"},
        Unusable{"AFifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
                 "cannot be read (not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressTest, AReadOnlyFileIsReadButNotWrittenAndSaysSoOnce) {
  WriteText(File(), kGood);
  chmod(File().c_str(), 0444);
  ASSERT_EQ(BootQuietly(), "");
  EXPECT_EQ(form_->History.rounds, 1);
  const std::string said = SaveRound(ShortRound());
  EXPECT_NE(said.find("cannot keep the progress in"), std::string::npos) << said;
  EXPECT_EQ(SaveRound(ShortRound()), "");
  EXPECT_EQ(ReadText(File()), kGood);
  EXPECT_EQ(form_->History.rounds, 3);
  // Once it can be written again, the rounds it missed go in with the next.
  chmod(File().c_str(), 0644);
  SaveRound(ShortRound());
  const ParsedProgress file = ParseProgress(ReadText(File()));
  ASSERT_TRUE(file.ok) << file.why;
  EXPECT_EQ(file.history.rounds, 4);
  EXPECT_EQ(file.history.kanji.at(K("日")).asked, 4);
  EXPECT_TRUE(fake_->messages.empty());
}

TEST_F(ProgressTest, AFileDamagedWhileTheGameRunsIsLeftAloneFromThenOn) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  SaveRound(ShortRound());
  WriteText(File(), "tilkana-progress\t1\trounds\tmany\n");
  const std::string said = SaveRound(ShortRound());
  EXPECT_NE(said.find("damaged"), std::string::npos) << said;
  // Mended by hand, it is still left alone for the rest of the session.
  WriteText(File(), kGood);
  EXPECT_EQ(SaveRound(ShortRound()), "");
  EXPECT_EQ(ReadText(File()), kGood);
}

// Every key a progress file can hold, in Shift-JIS order.
const std::vector<std::string>& AllKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> all;
    for (int lead = 0x81; lead <= 0xFC; ++lead)
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        const std::string k{static_cast<char>(lead), static_cast<char>(trail)};
        if (IsProgressKey(k)) all.push_back(k);
      }
    return all;
  }();
  return keys;
}

// A file as the game before the bound wrote it after a long play of a large
// bank: every key asked, each with `picks` kanji picked in its place, then
// single picks added until it stands within `room` bytes of the limit the
// reader takes. It still reads.
AnswerHistory LongPlay(size_t room, size_t& picks) {
  const std::vector<std::string>& keys = AllKeys();
  const auto make = [&](size_t n) {
    AnswerHistory h;
    h.rounds = 4000;
    for (size_t i = 0; i < keys.size(); ++i) {
      KanjiProgress& p = h.kanji[keys[i]];
      p = {400, 100, 300, "2026-12-01", 3990, {}};
      for (size_t k = 1; k <= n; ++k)
        p.picked[keys[(i + k) % keys.size()]] = static_cast<int>(1 + (i * 7 + k * 13) % 90);
    }
    return h;
  };
  // Each pick adds about as much to every line: from the sizes of one and
  // two, the most that fit, then one fewer while that is too many.
  const size_t one = FormatProgress(make(1)).size(), each = FormatProgress(make(2)).size() - one;
  picks = 1 + (kProgressFileLimit - room - one) / each;
  AnswerHistory h = make(picks);
  size_t size = FormatProgress(h).size();
  while (size + room > kProgressFileLimit) {
    h = make(--picks);
    size = FormatProgress(h).size();
  }
  for (size_t i = 0; size + room < kProgressFileLimit; ++i) {
    const std::string& extra = keys[(i + picks + 1) % keys.size()];
    h.kanji[keys[i]].picked[extra] = 1;
    size += SjisToUtf8(extra).size() + 3;  // ",X:1"
  }
  return h;
}

// A level-3 round of 100 misses, each a kanji picked in the place of one it
// was never picked for before.
RoundLog NewMisses(size_t picks, size_t from) {
  const std::vector<std::string>& keys = AllKeys();
  RoundLog log;
  log.level = 3;
  for (size_t q = 0; q < 100; ++q) {
    const size_t i = from + q * 37;
    log.asked.push_back({{keys[i % keys.size()], keys[(i + picks + 2 + from) % keys.size()],
                          keys[(i + 3) % keys.size()], keys[(i + 4) % keys.size()]},
                         0,
                         1});
  }
  return log;
}

// The lists of kanji picked instead once had no bound: a long play of a
// large bank grew the file past the 4 MiB the game reads, and every later
// start refused it and kept no answer. Now the game keeps each kanji's most
// picked, and what it writes always reads back.
TEST_F(ProgressTest, ALongPlayOfALargeBankNeverWritesAFileTheGameRefuses) {
  size_t picks = 0;
  const AnswerHistory old = LongPlay(300, picks);
  const std::string oldText = FormatProgress(old);
  ASSERT_LE(oldText.size(), kProgressFileLimit);
  ASSERT_GT(picks, kPickedKept);
  ASSERT_TRUE(ParseProgress(oldText).ok);
  // The old fault: one more round, merged as it stood, outgrew the limit.
  AnswerHistory unbounded = old;
  RecordRound(unbounded, NewMisses(picks, 0), kToday);
  ASSERT_GT(FormatProgress(unbounded).size(), kProgressFileLimit) << "the fixture shows the fault";

  WriteText(File(), oldText);
  ASSERT_EQ(BootQuietly(), "") << "the old file reads";
  for (const auto& [key, p] : form_->History.kanji) ASSERT_LE(p.picked.size(), kPickedKept);
  // A long play on top of it: every file written reads back.
  for (size_t round = 0; round < 5; ++round) {
    ASSERT_EQ(SaveRound(NewMisses(picks, round * 11)), "") << "round " << round;
    const std::string text = ReadText(File());
    ASSERT_LE(text.size(), kProgressFileLimit) << "round " << round;
    const ParsedProgress back = ParseProgress(text);
    ASSERT_TRUE(back.ok) << back.why;
    EXPECT_EQ(back.history.rounds, old.rounds + static_cast<int>(round) + 1);
    for (const auto& [key, p] : back.history.kanji) ASSERT_LE(p.picked.size(), kPickedKept);
  }
  // Each kanji keeps the picks it was most often taken for.
  const std::string& first = AllKeys()[0];
  std::vector<int> counts;
  for (const auto& [k, n] : old.kanji.at(first).picked) counts.push_back(n);
  std::sort(counts.rbegin(), counts.rend());
  std::vector<int> kept;
  for (const auto& [k, n] : form_->History.kanji.at(first).picked) kept.push_back(n);
  std::sort(kept.rbegin(), kept.rend());
  ASSERT_EQ(kept.size(), kPickedKept);
  EXPECT_EQ(kept, std::vector<int>(counts.begin(), counts.begin() + kPickedKept));

  // The next start reads it, with no word of damage.
  form_->FormDestroy();
  form_.reset();
  fake_ = std::make_unique<FakePlatform>(dir_->str());
  fake_->now = StartTick();
  fake_->calendar = kNoon;
  form_ = std::make_unique<TForm1>(fake_->Get());
  EXPECT_EQ(BootQuietly(), "");
  EXPECT_EQ(form_->History.rounds, old.rounds + 5);
  EXPECT_FALSE(form_->Progress.broken);
}

// The worst the game can write, every key with every count at its limit
// and the picks it keeps, reads back.
TEST(ProgressBound, TheLargestFileTheGameCanWriteReadsBack) {
  const std::vector<std::string>& keys = AllKeys();
  ASSERT_LE(keys.size(), kProgressKeysAtMost);
  AnswerHistory h;
  h.rounds = kProgressCountLimit;
  for (size_t i = 0; i < keys.size(); ++i) {
    KanjiProgress& p = h.kanji[keys[i]];
    p = {kProgressCountLimit, kProgressCountLimit, kProgressCountLimit, "2026-12-19",
         kProgressCountLimit, {}};
    for (size_t k = 1; k <= kPickedKept + 5; ++k)
      p.picked[keys[(i + k) % keys.size()]] = kProgressCountLimit;
  }
  KeepMostPicked(h);
  const std::string text = FormatProgress(h);
  EXPECT_LE(text.size(), kProgressFileLimit);
  EXPECT_TRUE(ParseProgress(text).ok);
}

TEST(ProgressBound, TheMostPickedAreKeptAndTiesGoByShiftJisOrder) {
  AnswerHistory h;
  KanjiProgress& p = h.kanji[K("日")];
  const std::vector<std::string>& keys = AllKeys();
  for (size_t k = 0; k < kPickedKept + 4; ++k) p.picked[keys[100 + k]] = k < 4 ? 9 - k : 1;
  h.kanji[K("月")].picked = {{K("目"), 2}};
  KeepMostPicked(h);
  ASSERT_EQ(p.picked.size(), kPickedKept);
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(p.picked.at(keys[100 + k]), static_cast<int>(9 - k));
  // Of the count-1 picks the first in Shift-JIS order stay.
  for (size_t k = 4; k < kPickedKept; ++k) EXPECT_EQ(p.picked.count(keys[100 + k]), 1u) << k;
  for (size_t k = kPickedKept; k < kPickedKept + 4; ++k) EXPECT_EQ(p.picked.count(keys[100 + k]), 0u);
  EXPECT_EQ(h.kanji.at(K("月")).picked.size(), 1u);
}

// A round's end on a folder another program keeps locked: the game waits a
// bounded time, keeps the answers, says so once, and writes them all at the
// first round's end after the lock is gone.
TEST_F(ProgressTest, ALockedFolderCostsABoundedWaitAndTheAnswersAreKept) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  EXPECT_EQ(SaveRound(ShortRound()), "");
  const std::string first = ReadText(File());
  FolderHolder holder(dir_->path());
  ASSERT_TRUE(holder.held());
  auto start = Steady::now();
  const std::string said = SaveRound(ShortRound());
  EXPECT_LT(MsSince(start), kLockWaitMs + 1000) << "the round's end waits a bounded time";
  EXPECT_NE(said.find("cannot keep the progress in"), std::string::npos) << said;
  EXPECT_NE(said.find("locked by another program"), std::string::npos) << said;
  EXPECT_NE(said.find("kept and written at the next round's end or at exit"), std::string::npos)
      << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(SaveRound(ShortRound()), "") << "said once";
  EXPECT_EQ(ReadText(File()), first);
  EXPECT_EQ(form_->History.rounds, 3);
  EXPECT_EQ(form_->Progress.unsaved.rounds, 2);
  holder.Release();
  const std::string again = SaveRound(ShortRound());
  EXPECT_NE(again.find("written now"), std::string::npos) << again;
  const ParsedProgress file = ParseProgress(ReadText(File()));
  ASSERT_TRUE(file.ok) << file.why;
  EXPECT_EQ(file.history.rounds, 4);
  EXPECT_EQ(file.history.kanji.at(K("士")).picked.at(K("土")), 4);
  EXPECT_EQ(SaveRound(ShortRound()), "");
  EXPECT_TRUE(fake_->messages.empty());
}

// The exit on a folder still locked: neither the save nor the answers kept
// are lost; each is written after the one wait, without the lock, and the
// game says so.
TEST_F(ProgressTest, TheExitOnALockedFolderWritesEverythingAfterOneWait) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  FolderHolder holder(dir_->path());
  ASSERT_TRUE(holder.held());
  SaveRound(ShortRound());
  form_->Ranks.RankScore[1][0] = 4321;
  ::testing::internal::CaptureStderr();
  const auto start = Steady::now();
  form_->FormDestroy();
  destroyed_ = true;
  const int ms = MsSince(start);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_GE(ms, kLockWaitMs - 50);
  EXPECT_LT(ms, kLockWaitMs + 1000) << "one wait, not one per file";
  EXPECT_NE(said.find("the save"), std::string::npos) << said;
  EXPECT_NE(said.find("the progress file"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
  EXPECT_FALSE(form_->SaveFailed);
  EXPECT_TRUE(fake_->messages.empty()) << "no box: nothing was lost";
  const ParsedProgress file = ParseProgress(ReadText(File()));
  ASSERT_TRUE(file.ok) << file.why;
  EXPECT_EQ(file.history.rounds, 1);
  ASSERT_EQ(fs::file_size(Data("data.ktn")), 165u);
  TForm1 next(fake_->Get());
  next.BaseDir = dir_->str();
  EXPECT_EQ(next.RankLoad(), 0);
  EXPECT_EQ(next.Ranks.RankScore[1][0], 4321);
}

bool closeAsked = false;
bool CloseAsked() { return closeAsked; }

// SIGTERM at the exit (or during the round's wait) ends the wait at once.
TEST_F(ProgressTest, ASignalEndsTheWaitForALockedFolder) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  FolderHolder holder(dir_->path());
  ASSERT_TRUE(holder.held());
  SetLockWaitStop(&CloseAsked);
  closeAsked = true;
  auto start = Steady::now();
  SaveRound(ShortRound());
  EXPECT_LT(MsSince(start), 600);
  ::testing::internal::CaptureStderr();
  start = Steady::now();
  form_->FormDestroy();
  destroyed_ = true;
  const int ms = MsSince(start);
  ::testing::internal::GetCapturedStderr();
  SetLockWaitStop(nullptr);
  closeAsked = false;
  EXPECT_LT(ms, 600);
  EXPECT_TRUE(fs::exists(File()));
  EXPECT_TRUE(fs::exists(Data("data.ktn")));
}

// Two games on one folder, each with its own platform and form.
class TwoGames : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Boot());
    otherFake_ = std::make_unique<FakePlatform>(dir_->str());
    otherFake_->now = StartTick();
    otherFake_->calendar = kNoon;
    other_ = std::make_unique<TForm1>(otherFake_->Get());
    other_->FormCreate();
    ASSERT_TRUE(other_->IdleHooked);
  }
  void TearDown() override {
    other_->FormDestroy();
    ProgressTest::TearDown();
  }
  static void Play(TForm1& game, const RoundLog& log) {
    game.Log = log;
    game.SaveProgress();
  }
  std::unique_ptr<FakePlatform> otherFake_;
  std::unique_ptr<TForm1> other_;
};

TEST_F(TwoGames, EachGamesRoundsReachTheFileOnceWhateverTheOrder) {
  RoundLog fire;
  fire.asked = {{{K("火"), K("水"), K("木"), K("金")}, 0, 2}};
  Play(*form_, ShortRound());  // this game's first round
  Play(*other_, fire);         // the other's, written over a file it never read
  Play(*form_, ShortRound());  // this game's second: its first is not added again
  Play(*other_, ShortRound());

  const ParsedProgress file = ParseProgress(ReadText(File()));
  ASSERT_TRUE(file.ok) << file.why;
  EXPECT_EQ(file.history.rounds, 4);
  EXPECT_EQ(KanjiLines(ReadText(File())),
            (std::vector<std::string>{
                "火\t1\t0\t1\t2026-12-19\t2\t0.2120\t6.4133\t2026-12-19\t2026-12-20\t木:1",
                "士\t3\t0\t3\t2026-12-19\t4\t0.0834\t8.8063\t2026-12-19\t2026-12-20\t土:3",
                "日\t3\t3\t0\t2026-12-19\t4\t2.3065\t2.1112\t2026-12-19\t2026-12-21\t-"}));
  // Each game now holds what the file holds after its own write.
  EXPECT_EQ(FormatProgress(other_->History), ReadText(File()));
  EXPECT_EQ(form_->History.rounds, 3);
}

}  // namespace
}  // namespace tilkana::testing
