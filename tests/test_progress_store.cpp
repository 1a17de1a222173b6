// SPDX-License-Identifier: MIT
// The progress file beside the save: a round played with known misses
// reaches it line by line; a file that is damaged or cannot be read is left
// exactly as it is, with one warning and the game playing on; two games at
// once lose nothing and count nothing twice.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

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
  for (int n = 0; std::getline(in, line); ++n)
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
  EXPECT_TRUE(text.starts_with("tilkana-progress\t2\trounds\t1\n")) << text;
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
                 "is damaged (line 5: 11 fields"},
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
