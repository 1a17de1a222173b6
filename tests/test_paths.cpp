// SPDX-License-Identifier: MIT
// Where the game looks for its data and keeps its save file: beside the
// executable, or an installed share/tilkana/ with the save in the user's
// data folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "base/paths.h"

namespace tilkana {
namespace {

namespace fs = std::filesystem;

// A scratch folder, and HOME and XDG_DATA_HOME put back as they were.
class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/tilkana-paths.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = std::string(tmpl) + "/";
    Keep("HOME", home_);
    Keep("XDG_DATA_HOME", xdg_);
  }
  void TearDown() override {
    Restore("HOME", home_);
    Restore("XDG_DATA_HOME", xdg_);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Makes a folder holding the game data (lc/ and data/) and returns it with '/'.
  std::string DataFolder(const std::string& rel) {
    fs::create_directories(root_ + rel + "/lc");
    fs::create_directories(root_ + rel + "/data");
    return root_ + rel + "/";
  }
  void Touch(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "x";
  }
  static void Set(const char* name, const char* value) {
    if (value == nullptr)
      unsetenv(name);
    else
      setenv(name, value, 1);
  }

  std::string root_;

 private:
  static void Keep(const char* name, std::optional<std::string>& slot) {
    const char* v = getenv(name);
    if (v != nullptr) slot = v;
  }
  static void Restore(const char* name, const std::optional<std::string>& slot) {
    Set(name, slot ? slot->c_str() : nullptr);
  }
  std::optional<std::string> home_, xdg_;
};

TEST_F(PathsTest, BaseDirIsTheExecutablesFolderWhenTheDataIsThere) {
  const std::string own = DataFolder("portable");
  DataFolder("share/tilkana");  // an installed copy next to it must not win
  EXPECT_EQ(FindBaseDir(own + "tilkana"), own);
}

TEST_F(PathsTest, BaseDirIsShareTilkanaBesideAnInstalledExecutable) {
  fs::create_directories(root_ + "prefix/bin");
  DataFolder("prefix/share/tilkana");
  const std::string base = FindBaseDir(root_ + "prefix/bin/tilkana");
  EXPECT_EQ(base, root_ + "prefix/bin/../share/tilkana/");
  EXPECT_TRUE(fs::is_directory(base + "lc"));
}

TEST_F(PathsTest, BaseDirFallsBackToTheExecutablesFolder) {
  // Half a data set is no data set: lc/ alone does not count.
  fs::create_directories(root_ + "bin");
  fs::create_directories(root_ + "bin/lc");
  fs::create_directories(root_ + "share/tilkana/data");
  EXPECT_EQ(FindBaseDir(root_ + "bin/tilkana"), root_ + "bin/");
  EXPECT_EQ(FindBaseDir("tilkana"), "./");
}

TEST_F(PathsTest, MessagesAreBesideTheExecutableElseInShareLocale) {
  fs::create_directories(root_ + "build/locale/en/LC_MESSAGES");
  EXPECT_EQ(FindLocaleDir(root_ + "build/tilkana"), root_ + "build/locale/");
  fs::create_directories(root_ + "prefix/bin");
  EXPECT_EQ(FindLocaleDir(root_ + "prefix/bin/tilkana"), root_ + "prefix/bin/../share/locale/");
}

TEST_F(PathsTest, SaveGoesBesideTheDataWhenThatFolderIsWritable) {
  const std::string base = DataFolder("game");
  Set("XDG_DATA_HOME", (root_ + "xdg").c_str());
  EXPECT_EQ(SavePathForWriting(base), base + "data.ktn");
  EXPECT_EQ(SavePathForReading(base), base + "data.ktn");
  EXPECT_FALSE(fs::exists(root_ + "xdg/tilkana"));
  // A save left in the user folder does not shadow the one beside the data.
  Touch(root_ + "xdg/tilkana/data.ktn");
  EXPECT_EQ(SavePathForReading(base), base + "data.ktn");
}

// The user's data folder when the data folder cannot be written. As root
// every existing folder is writable, so a folder that does not exist stands
// for one the player may not write.
struct UserFolderCase {
  const char* name;
  const char* xdg;   // relative to the scratch folder unless absolute or null
  const char* home;  // the same
  const char* want;  // the save's folder, relative to the scratch folder; null: the base dir
};

void PrintTo(const UserFolderCase& c, std::ostream* os) { *os << c.name; }

class UserFolderTest : public PathsTest, public ::testing::WithParamInterface<UserFolderCase> {};

TEST_P(UserFolderTest, SaveGoesToTheUsersDataFolder) {
  const UserFolderCase& c = GetParam();
  auto resolve = [this](const char* v) -> std::optional<std::string> {
    if (v == nullptr) return std::nullopt;
    if (v[0] == '/' || v[0] == '\0' || v[0] == '.') return std::string(v);
    return root_ + v;
  };
  const auto xdg = resolve(c.xdg), home = resolve(c.home);
  Set("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
  Set("HOME", home ? home->c_str() : nullptr);
  const std::string base = root_ + "readonly/share/tilkana/";

  const std::string want = c.want ? root_ + c.want + "data.ktn" : base + "data.ktn";
  EXPECT_EQ(SavePathForWriting(base), want);
  if (c.want != nullptr) {
    // Made on the way, so the exit save can be written at once.
    EXPECT_TRUE(fs::is_directory(root_ + c.want));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Env, UserFolderTest,
    ::testing::Values(UserFolderCase{"Xdg", "xdg", "home", "xdg/tilkana/"},
                      UserFolderCase{"NoXdg", nullptr, "home", "home/.local/share/tilkana/"},
                      UserFolderCase{"EmptyXdg", "", "home", "home/.local/share/tilkana/"},
                      // Relative values are ignored, as the XDG rules say.
                      UserFolderCase{"RelativeXdg", "./xdg", "home", "home/.local/share/tilkana/"},
                      UserFolderCase{"NeitherSet", nullptr, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathsTest, ReadingPrefersThePlayersOwnSaveOverTheShippedOne) {
  Set("XDG_DATA_HOME", (root_ + "xdg").c_str());
  const std::string base = root_ + "readonly/share/tilkana/";
  // No save of the player's yet: the one in the data folder, if any, is read.
  EXPECT_EQ(SavePathForReading(base), base + "data.ktn");
  Touch(root_ + "xdg/tilkana/data.ktn");
  EXPECT_EQ(SavePathForReading(base), root_ + "xdg/tilkana/data.ktn");
  // Reading and writing agree once the player's file exists.
  EXPECT_EQ(SavePathForWriting(base), SavePathForReading(base));
}

}  // namespace
}  // namespace tilkana
