// SPDX-License-Identifier: MIT
// Pipes, devices, huge and unreadable files where the game's files belong,
// and the ways a save on disk can be lost. The fake face reads pictures,
// question files and the save with the real readers, so each case runs as
// the player meets it: nothing may hang, fill memory or overwrite a save.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "game_fixture.h"
#include "platform/file_read.h"
#include "ranking/save_file.h"

namespace tilkana::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Puts a special file at p in place of whatever was there.
void MakeFifo(const fs::path& p) {
  fs::remove(p);
  ASSERT_EQ(mkfifo(p.c_str(), 0644), 0);
}
void LinkToZero(const fs::path& p) {
  fs::remove(p);
  fs::create_symlink("/dev/zero", p);
}
void MakeSparse(const fs::path& p, uintmax_t size) {
  fs::remove(p);
  WriteBytes(p, {'B', 'M'});
  fs::resize_file(p, size);
}

TEST(FileRead, OnlyRegularFilesWithinTheLimit) {
  TempDir dir;
  const fs::path file = dir.path() / "file";
  WriteBytes(file, {1, 2, 3, 4, 5});
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    size_t limit;
    FileFault fault;
  };
  const Case cases[] = {
      {"a regular file", [](const fs::path&) {}, 5, FileFault::None},
      {"one byte over the limit", [](const fs::path&) {}, 4, FileFault::TooLarge},
      {"missing", [](const fs::path& p) { fs::remove(p); }, 100, FileFault::Missing},
      {"a folder", [](const fs::path& p) { fs::remove(p), fs::create_directory(p); }, 100,
       FileFault::NotAFile},
      {"a pipe without a writer", MakeFifo, 100, FileFault::NotAFile},
      {"/dev/zero", LinkToZero, 100, FileFault::NotAFile},
      {"a sparse gigabyte", [](const fs::path& p) { MakeSparse(p, 1ull << 30); }, 1u << 20,
       FileFault::TooLarge},
      {"no read permission", [](const fs::path& p) { fs::permissions(p, fs::perms::none); }, 100,
       FileFault::Unreadable},
  };
  for (const Case& c : cases) {
    const fs::path p = dir.path() / "case";
    std::error_code ec;
    fs::remove_all(p, ec);
    fs::copy_file(file, p);
    c.make(p);
    const auto start = Clock::now();
    const FileBytes got = ReadRegularFile(p.string(), c.limit);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(200)) << c.what;
    EXPECT_EQ(got.fault, c.fault) << c.what;
    EXPECT_EQ(got.Ok(), got.why.empty()) << c.what;
    if (got.Ok()) {
      EXPECT_EQ(got.bytes, std::string("\1\2\3\4\5")) << c.what;
    }
    EXPECT_LE(got.bytes.size(), c.limit) << c.what;
    fs::permissions(p, fs::perms::owner_all, ec);
  }
  // A save of any length gives its start.
  MakeSparse(file, 1ull << 30);
  EXPECT_EQ(ReadFileStart(file.string(), 165).bytes.size(), 165u);
}

// A special file in place of a question file or a picture: the error the
// player sees for a file that cannot be opened, at once.
struct PlaceCase {
  const char* name;
  const char* file;
  std::function<void(const fs::path&)> make;
};

class SpecialGameFile : public GameTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(SpecialGameFile, IsAFileThatCannotBeOpened) {
  const PlaceCase& c = GetParam();
  MakeGame(true);
  const fs::path p = Data(c.file);
  c.make(p);
  const std::string expect = "Tilkana: ファイル " + p.string() + " は開けません";
  const auto start = Clock::now();
  if (std::string(c.file).rfind("lc/", 0) == 0) {
    Create();
    EXPECT_FALSE(form_->IdleHooked);
  } else {
    Boot();
    Press(VKey::Z);
    EXPECT_EQ(form_->Scene, SceneId::TitleMenu) << "back on the title";
  }
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
  ASSERT_EQ(fake_->errors.size(), 1u);
  EXPECT_EQ(fake_->errors[0], expect);
}

INSTANTIATE_TEST_SUITE_P(
    Places, SpecialGameFile,
    ::testing::Values(PlaceCase{"QuestionFifo", "data/00.rem", MakeFifo},
                      PlaceCase{"QuestionDevZero", "data/00.rem", LinkToZero},
                      PlaceCase{"QuestionHuge", "data/00.rem",
                                [](const fs::path& p) { MakeSparse(p, 1ull << 30); }},
                      PlaceCase{"PictureFifo", "lc/mo00.lc", MakeFifo},
                      PlaceCase{"PictureDevZero", "lc/mo00.lc", LinkToZero},
                      PlaceCase{"PictureHuge", "lc/mo00.lc",
                                [](const fs::path& p) { MakeSparse(p, 1ull << 30); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The save -----------------------------------------------------------

// A save the game would never write by itself: a first row of 12345 points.
std::vector<uint8_t> PlayersSave() {
  std::vector<uint8_t> b(kSaveFileSize, 0);
  b[2] = 1;
  b[3] = 2;
  b[5] = 12345 & 0xFF;
  b[6] = 12345 >> 8;
  return b;
}

struct SaveCase {
  const char* name;
  // Puts what the game finds in place of data.ktn; gives the path to check.
  std::function<fs::path(const fs::path& save)> make;
  bool loads;      // the player's options and ranks are read
  bool rewritten;  // the exit writes the new bytes
  mode_t mode;     // the file's mode after the exit (0: not a regular file)
};

class SaveOnDisk : public GameTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveOnDisk, IsReadAndWrittenOnlyWhereItMayBe) {
  const SaveCase& c = GetParam();
  const mode_t oldMask = umask(027);
  const fs::path checked = c.make(Data("data.ktn"));
  const auto start = Clock::now();
  Boot();
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(form_->Ranks.RankScore[0][0], c.loads ? 12345 : 5000);
  form_->Ranks.RankScore[0][0] = 777;
  form_->FormDestroy();
  destroyed_ = true;
  umask(oldMask);
  EXPECT_EQ(fake_->messages,
            c.rewritten ? std::vector<std::string>{} : std::vector<std::string>{"かけねぇッス"});
  struct stat st{};
  ASSERT_EQ(lstat(checked.c_str(), &st), 0);
  if (c.mode != 0) {
    ASSERT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, c.mode);
    chmod(checked.c_str(), 0600);
    const auto bytes = ReadBytes(checked);
    ASSERT_EQ(bytes.size(), kSaveFileSize);
    EXPECT_EQ(bytes[5] | bytes[6] << 8, c.rewritten ? 777 : 12345);
  }
  for (const auto& e : fs::directory_iterator(checked.parent_path()))
    EXPECT_NE(e.path().filename().string().rfind("data.ktn.", 0), 0u) << e.path();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveOnDisk,
    ::testing::Values(SaveCase{"NewFileFollowsTheUmask", [](const fs::path& p) { return p; }, false,
                               true, 0640},
                      SaveCase{"OldFileKeepsItsMode",
                               [](const fs::path& p) {
                                 WriteBytes(p, PlayersSave());
                                 fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write |
                                                        fs::perms::others_read);
                                 return p;
                               },
                               true, true, 0604},
                      SaveCase{"Unreadable",
                               [](const fs::path& p) {
                                 WriteBytes(p, PlayersSave());
                                 fs::permissions(p, fs::perms::none);
                                 return p;
                               },
                               false, false, 0},
                      SaveCase{"ReadOnly",
                               [](const fs::path& p) {
                                 WriteBytes(p, PlayersSave());
                                 fs::permissions(p, fs::perms::owner_read | fs::perms::group_read |
                                                        fs::perms::others_read);
                                 return p;
                               },
                               true, false, 0444},
                      SaveCase{"Fifo",
                               [](const fs::path& p) {
                                 MakeFifo(p);
                                 return p;
                               },
                               false, false, 0},
                      SaveCase{"LinkToDevZero",
                               [](const fs::path& p) {
                                 LinkToZero(p);
                                 return p;
                               },
                               false, false, 0},
                      // Written through to the file the link names, beside it.
                      SaveCase{"Symlink",
                               [](const fs::path& p) {
                                 fs::create_directory(p.parent_path() / "elsewhere");
                                 const fs::path target = p.parent_path() / "elsewhere" / "data.ktn";
                                 WriteBytes(target, PlayersSave());
                                 fs::permissions(target,
                                                 fs::perms::owner_read | fs::perms::owner_write);
                                 fs::create_symlink("elsewhere/data.ktn", p);
                                 return target;
                               },
                               true, true, 0600}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveOnDisk, ALinkStaysALink) {
  fs::create_directory(Data("elsewhere"));
  WriteBytes(Data("elsewhere/data.ktn"), PlayersSave());
  fs::create_symlink("elsewhere/data.ktn", Data("data.ktn"));
  Boot();
  form_->FormDestroy();
  destroyed_ = true;
  EXPECT_TRUE(fs::is_symlink(Data("data.ktn")));
  EXPECT_EQ(fs::read_symlink(Data("data.ktn")), "elsewhere/data.ktn");
}

// Left by a save that was killed: removed at the next start, but not the
// one another game is writing at that moment, nor anything else.
TEST_F(SaveOnDisk, StaleTemporaryFilesAreRemovedAtLoad) {
  WriteBytes(Data("data.ktn"), PlayersSave());
  for (const char* name :
       {".data.ktn.tilkana-tmp.a1B2c3", ".data.ktn.tilkana-tmp.ZZZZZZ",
        ".data.ktn.tilkana-tmp.inUse1", "data.ktn.a1B2c3", "data.ktn.backup", "data.ktn.keep",
        ".data.ktn.tilkana-tmp.toolong7", ".other.ktn.tilkana-tmp.a1B2c3"})
    WriteBytes(Data(name), {1, 2, 3});
  const int writing = open(Data(".data.ktn.tilkana-tmp.inUse1").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(writing, 0);
  ASSERT_EQ(flock(writing, LOCK_EX), 0);
  Boot();
  close(writing);
  EXPECT_FALSE(fs::exists(Data(".data.ktn.tilkana-tmp.a1B2c3")));
  EXPECT_FALSE(fs::exists(Data(".data.ktn.tilkana-tmp.ZZZZZZ")));
  for (const char* kept :
       {".data.ktn.tilkana-tmp.inUse1", "data.ktn.a1B2c3", "data.ktn.backup", "data.ktn.keep",
        ".data.ktn.tilkana-tmp.toolong7", ".other.ktn.tilkana-tmp.a1B2c3"})
    EXPECT_TRUE(fs::exists(Data(kept))) << kept;
  EXPECT_EQ(form_->Ranks.RankScore[0][0], 12345);
}

// The display server gone: the form's last-chance hook writes the save.
TEST_F(SaveOnDisk, ALostDisplaySavesWithoutAMessage) {
  Boot();
  form_->Ranks.RankScore[2][1] = 4242;
  ASSERT_TRUE(fake_->Get().window.OnDisplayLost);
  fake_->Get().window.OnDisplayLost();
  const auto bytes = ReadBytes(Data("data.ktn"));
  ASSERT_EQ(bytes.size(), kSaveFileSize);
  EXPECT_EQ(bytes[5 + 80 + 8] | bytes[5 + 80 + 9] << 8, 4242);
  EXPECT_TRUE(fake_->messages.empty());
  form_->FormDestroy();
  destroyed_ = true;
  EXPECT_FALSE(fake_->Get().window.OnDisplayLost) << "no hook into a destroyed form";
}

}  // namespace
}  // namespace tilkana::testing
