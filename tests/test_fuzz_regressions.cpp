// SPDX-License-Identifier: MIT
// Every input a fuzzer once crashed on stays a test: the files under
// fuzz/regressions/<target>/ go through the same entry functions, and so do
// the seed inputs the build makes from the game's data (fuzz/make_seeds.cpp),
// so the replay always has real inputs. The game's own data goes through them
// too, so the entries themselves stay honest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../fuzz/fuzz_catalogue.h"
#include "../fuzz/fuzz_dictionary.h"
#include "../fuzz/fuzz_picture.h"
#include "../fuzz/fuzz_progress.h"
#include "../fuzz/fuzz_questions.h"
#include "../fuzz/fuzz_save.h"
#include "../fuzz/fuzz_settings.h"
#include "../fuzz/fuzz_sound.h"
#include "base/form.h"
#include "platform/fake/fake_platform.h"
#include "ranking/save_file.h"

namespace tilkana::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kRegressions = fs::path(__FILE__).parent_path().parent_path() / "fuzz" / "regressions";
const std::string kData = TILKANA_DATA_DIR;

std::vector<uint8_t> Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

using Entry = std::function<void(fuzz::Bytes)>;

struct Target {
  const char* name;
  Entry entry;
};

const Target kTargets[] = {
    {"fuzz_questions", [](fuzz::Bytes b) { fuzz::FuzzQuestions(b); }},
    {"fuzz_save", [](fuzz::Bytes b) { fuzz::FuzzSave(b, kData); }},
    {"fuzz_picture", [](fuzz::Bytes b) { fuzz::FuzzPicture(b, kData); }},
    {"fuzz_sound", [](fuzz::Bytes b) { fuzz::FuzzSound(b); }},
    {"fuzz_dictionary", [](fuzz::Bytes b) { fuzz::FuzzDictionary(b); }},
    {"fuzz_catalogue", [](fuzz::Bytes b) { fuzz::FuzzCatalogue(b); }},
    {"fuzz_progress", [](fuzz::Bytes b) { fuzz::FuzzProgress(b); }},
    {"fuzz_settings", [](fuzz::Bytes b) { fuzz::FuzzSettings(b); }},
};

void RunOne(const Target& t, const std::string& label, const std::vector<uint8_t>& bytes) {
  try {
    t.entry(bytes);
  } catch (const std::exception& e) {
    ADD_FAILURE() << t.name << " " << label << ": " << e.what();
  }
}

// Every regular file of the folder through the target's entry; the count.
int ReplayFolder(const Target& t, const fs::path& dir) {
  int n = 0;
  if (!fs::is_directory(dir)) return 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (!entry.is_regular_file() || entry.path().filename().string().front() == '.') continue;
    RunOne(t, entry.path().filename().string(), Read(entry.path()));
    ++n;
  }
  return n;
}

class FuzzRegressionTest : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzRegressionTest, KeptInputsAndSeedsPass) {
  const int kept = ReplayFolder(GetParam(), kRegressions / GetParam().name);
  const int seeds = ReplayFolder(GetParam(), fs::path(TILKANA_SEEDS_DIR) / GetParam().name);
  RecordProperty("kept", kept);
  RecordProperty("seeds", seeds);
  // The seeds are made by the build: none means the replay proved nothing.
  EXPECT_GE(seeds, 5) << "no seed inputs under " << TILKANA_SEEDS_DIR << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressionTest, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FuzzEntryTest, GameDataPasses) {
  for (int f = 0; f < 4; ++f)
    RunOne(kTargets[0], "data/0" + std::to_string(f) + ".rem",
           Read(kData + "data/0" + std::to_string(f) + ".rem"));
  RunOne(kTargets[0], "empty", {});
  for (const char* name : {"mo00", "mo01", "mo02", "mo03", "title"})
    RunOne(kTargets[2], name, Read(kData + "lc/" + name + ".lc"));
  for (const char* name : {"mus/01g.mid", "mus/01.mid", "snd/00.wav", "snd/05.wav"})
    RunOne(kTargets[3], name, Read(kData + name));
  RunOne(kTargets[4], kKanjiTableName, Read(kData + kKanjiTableName));

  // The defaults as the game writes them, with a name typed after them.
  FakePlatform fake(kData + "no-such-folder/");
  TForm1 form(fake.Get());
  form.BaseDir = kData + "no-such-folder/";
  ASSERT_EQ(form.RankLoad(), 1);
  const auto saved = EncodeSave(form.Options, form.Ranks);
  std::vector<uint8_t> bytes(saved.begin(), saved.end());
  for (size_t cut : {size_t{0}, size_t{5}, size_t{47}, kSaveFileSize})
    RunOne(kTargets[1], "cut at " + std::to_string(cut),
           std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut));
  for (uint8_t b : {3, 0x70, 0x17, 0, 10, 2, 0, 2, 1, 3, 2, 0, 0, 2}) bytes.push_back(b);
  RunOne(kTargets[1], "with a name", bytes);
  // Bytes no game writes: every field at its largest.
  RunOne(kTargets[1], "all ones", std::vector<uint8_t>(kSaveFileSize + 40, 0xFF));
}

}  // namespace
}  // namespace tilkana::testing
