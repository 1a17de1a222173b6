// SPDX-License-Identifier: MIT
// The save file: its bytes, short, long and damaged files, and the cases in
// which it cannot or must not be written.
#include <cstdlib>
#include <filesystem>
#include <random>

#include "game_fixture.h"
#include "ranking/save_file.h"

namespace tilkana::testing {
namespace {

namespace fs = std::filesystem;

// Checks the 165-byte save file from both ends: tests plant bytes or a folder at data.ktn, start a
// form or call RankLoad, and compare the fields; others end the form and compare the bytes it
// left. FormDestroy is what writes the file, so SavedBytes is read after Destroy. Failures are
// looked for in the fake platform's messages and errors. FailedStart reuses the same helpers for a
// game that could not start.
class SaveFile : public GameTest {
 protected:
  std::vector<uint8_t> SavedBytes() { return ReadBytes(Data("data.ktn")); }
  // The save happens inside FormDestroy; the flag records that the form has already been
  // destroyed.
  void Destroy() {
    form_->FormDestroy();
    destroyed_ = true;
  }
};

// A full file in which every byte differs from zero and from its neighbours.
std::vector<uint8_t> Patterned(size_t n = kSaveFileSize) {
  // The step of 7 wraps at 256, and no byte comes out zero within the 165 of a full file, so a
  // byte that was not read cannot pass for one that was.
  std::vector<uint8_t> b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(0x11 + 7 * i);
  return b;
}

TEST_F(SaveFile, WithoutAFileTheDefaultsAreWrittenAtExit) {
  Boot();
  Destroy();
  const auto b = SavedBytes();
  ASSERT_EQ(b.size(), kSaveFileSize);
  EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 5), (std::vector<uint8_t>{0, 0, 1, 1, 0}));
  // Each row is a little-endian 32-bit score, three letters and a stage: 136 + 19 * 256 = 5000,
  // then 5, 14, 23 for FOX, then stage 26.
  const std::vector<std::vector<uint8_t>> rows = {{136, 19, 0, 0, 5, 14, 23, 26},
                                                  {160, 15, 0, 0, 1, 14, 23, 20},
                                                  {184, 11, 0, 0, 3, 14, 6, 15},
                                                  {208, 7, 0, 0, 2, 0, 19, 10},
                                                  {232, 3, 0, 0, 1, 4, 11, 5}};
  for (int l = 0; l < 4; ++l)
    for (int r = 0; r < 5; ++r) {
      // Five option bytes come first, then four levels of five 8-byte rows. The last row starts at
      // 5 + 120 + 32 = 157 and ends the file at 165.
      const size_t o = 5 + 40 * l + 8 * r;
      EXPECT_EQ(std::vector<uint8_t>(b.begin() + o, b.begin() + o + 8), rows[r]) << l << "/" << r;
    }
  EXPECT_TRUE(fake_->messages.empty());
}

TEST_F(SaveFile, WhatIsWrittenReadsBackTheSame) {
  Boot();
  form_->Options.FullScreen = 0;
  form_->Options.UseJoystick = 1;
  form_->Options.SoundOn = 0;
  form_->Options.MusicMode = 2;
  form_->Options.ExtraOpen = 1;
  for (int l = 0; l < 4; ++l)
    for (int r = 0; r < 5; ++r) {
      // Every row gets a different score, so swapped rows would show; the negative one needs all
      // four bytes and the sign.
      form_->Ranks.RankScore[l][r] = (l == 3 && r == 4) ? -123456789 : 987654 - 1000 * (5 * l + r);
      for (int k = 0; k < 3; ++k) form_->Ranks.RankName[l][r][k] = (l * 5 + r * 3 + k) % 30;
      form_->Ranks.RankStage[l][r] = (l * 7 + r) % 27;
    }
  Destroy();
  const auto bytes = SavedBytes();

  // A second form on the same folder starts without the first one's values, so what it holds came
  // from the file.
  FakePlatform other(dir_->str());
  TForm1 after(other.Get());
  after.BaseDir = dir_->str();
  ASSERT_EQ(after.RankLoad(), 0);
  EXPECT_EQ(after.Options.UseJoystick, 1);
  EXPECT_EQ(after.Options.SoundOn, 0);
  EXPECT_EQ(after.Options.MusicMode, 2);
  EXPECT_EQ(after.Options.ExtraOpen, 1);
  EXPECT_EQ(after.Ranks.RankScore[3][4], -123456789);
  EXPECT_EQ(after.Ranks.RankScore[0][0], 987654);
  EXPECT_EQ(after.Ranks.RankName[2][1][2], (2 * 5 + 3 + 2) % 30);
  EXPECT_EQ(after.Ranks.RankStage[3][2], (21 + 2) % 27);
  // Encoding again compares every byte, which covers the rows and the option not checked singly
  // above.
  const auto again = EncodeSave(after.Options, after.Ranks);
  EXPECT_EQ(std::vector<uint8_t>(again.begin(), again.end()), bytes);
}

// Every length from empty to whole: what lies past the end stays zero.
TEST_F(SaveFile, EveryTruncationReadsTheBytesThereAreAndNoDefaults) {
  const auto full = Patterned();
  FakePlatform other(dir_->str());
  for (size_t n = 0; n <= kSaveFileSize; ++n) {
    WriteBytes(Data("data.ktn"), std::vector<uint8_t>(full.begin(), full.begin() + n));
    // A new form for each length, or values from the previous, shorter file could hide a byte that
    // was not read.
    TForm1 f(other.Get());
    f.BaseDir = dir_->str();
    ASSERT_EQ(f.RankLoad(), 0) << n;
    // Encoding what was read gives the bytes there were, then zeros.
    const auto enc = EncodeSave(f.Options, f.Ranks);
    for (size_t i = 0; i < kSaveFileSize; ++i)
      ASSERT_EQ(enc[i], i < n ? full[i] : 0) << "length " << n << ", byte " << i;
    // Wider fields hold only the byte: nothing above it.
    EXPECT_EQ(f.Options.MusicMode, n > 3 ? full[3] : 0);
    EXPECT_EQ(f.Options.ExtraOpen, n > 4 ? full[4] : 0);
    EXPECT_EQ(f.Ranks.RankStage[3][4], n > 164 ? full[164] : 0);
    // The first score cut short takes its bytes as the low ones.
    uint32_t score = 0;
    // With n = 7 only bytes 5 and 6 are there, 0x34 and 0x3B, so the score is 0x3B34 = 15156.
    for (size_t k = 0; k < 4 && 5 + k < n; ++k)
      score |= static_cast<uint32_t>(full[5 + k]) << (8 * k);
    EXPECT_EQ(static_cast<uint32_t>(f.Ranks.RankScore[0][0]), score) << n;
  }
}

TEST_F(SaveFile, AnEmptyFileStartsWithEverythingZero) {
  // An empty file is not a missing one: it gives zeros, where a missing one gives the default
  // table.
  WriteBytes(Data("data.ktn"), {});
  Boot();
  EXPECT_EQ(form_->Options.SoundOn, 0);
  EXPECT_EQ(form_->Options.MusicMode, 0);
  EXPECT_EQ(form_->Ranks.RankScore[0][0], 0);
  EXPECT_EQ(form_->Ranks.RankStage[2][4], 0);
  EXPECT_EQ(form_->Ranks.RankName[1][1][1], 0);
  Destroy();
  EXPECT_EQ(SavedBytes(), std::vector<uint8_t>(kSaveFileSize, 0));
}

TEST_F(SaveFile, BytesAfterTheFirst165AreIgnoredAndLostAtExit) {
  auto longer = Patterned(300);
  for (auto& b : longer) b &= 0x1F;  // harmless values
  WriteBytes(Data("data.ktn"), longer);
  Boot();
  EXPECT_EQ(form_->Options.MusicMode, longer[3]);
  // Index 164 is the last byte that counts; the 135 after it must not reach any field or the file
  // written at exit.
  EXPECT_EQ(form_->Ranks.RankStage[3][4], longer[164]);
  Destroy();
  EXPECT_EQ(SavedBytes(), std::vector<uint8_t>(longer.begin(), longer.begin() + kSaveFileSize));
}

// Any bytes at all: reading, drawing every screen and typing a name on
// them must stay inside every table and picture.
TEST_F(SaveFile, AFolderInTheWayIsReportedAndLeftAlone) {
  fs::create_directory(Data("data.ktn"));
  // A file inside shows that the save neither empties nor replaces the folder.
  WriteBytes(Data("data.ktn/keep"), {1, 2, 3});
  Boot();
  Destroy();
  EXPECT_EQ(fake_->messages, std::vector<std::string>{"かけねぇッス"});
  EXPECT_TRUE(fs::is_directory(Data("data.ktn")));
  EXPECT_EQ(ReadBytes(Data("data.ktn/keep")), (std::vector<uint8_t>{1, 2, 3}));
  // The prefix ends in a dot, so the folder data.ktn itself does not match, only names built on
  // it.
  for (const auto& e : fs::directory_iterator(dir_->path()))
    EXPECT_EQ(e.path().filename().string().rfind("data.ktn.", 0), std::string::npos)
        << "no temporary file left: " << e.path();
}

// Off until RankLoad treats a folder as a file it cannot open.
TEST_F(SaveFile, AFolderInTheWayOfReadingGivesTheDefaults) {
  fs::create_directory(Data("data.ktn"));
  Boot();
  EXPECT_EQ(form_->Options.SoundOn, 1);
  EXPECT_EQ(form_->Options.MusicMode, 1);
  EXPECT_EQ(form_->Ranks.RankScore[0][0], 5000);
}

TEST_F(SaveFile, AnUnreachableFolderIsReported) {
  Boot();
  // Nowhere to fall back to either.
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, which may invalidate the pointer getenv returned; afterwards old only
  // tells whether the variable was set.
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", "/proc/no-such-place", 1);
  // Changed only after Boot, so the start is normal and just the save at exit meets the missing
  // folder.
  form_->BaseDir = dir_->str() + "missing/";
  Destroy();
  if (old)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(fake_->messages, std::vector<std::string>{"かけねぇッス"});
  // The save must not create the missing folder to make room for itself.
  EXPECT_FALSE(fs::exists(Data("missing")));
}

// The parameter says whether a save file exists before the start that fails.
class FailedStart : public SaveFile, public ::testing::WithParamInterface<bool> {};

TEST_P(FailedStart, WritesNothingAtExit) {
  const bool hadFile = GetParam();
  // The data is copied because the next line deletes one of its files.
  MakeGame(true);
  fs::remove(Data("lc/mo00.lc"));
  const auto bytes = Patterned();
  if (hadFile) WriteBytes(Data("data.ktn"), bytes);
  Create();
  ASSERT_EQ(fake_->errors.size(), 1u);
  EXPECT_FALSE(form_->IdleHooked);
  Destroy();
  EXPECT_TRUE(fake_->messages.empty());
  // The pattern differs from the default table, so a save of defaults over the player's file would
  // show here; without a file, none may appear.
  if (hadFile)
    EXPECT_EQ(SavedBytes(), bytes);
  else
    EXPECT_FALSE(fs::exists(Data("data.ktn")));
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutFile, FailedStart, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "WithASaveFile" : "WithoutASaveFile");
});

}  // namespace
}  // namespace tilkana::testing
