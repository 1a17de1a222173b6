// SPDX-License-Identifier: MIT
// The Windows face of the file calls, held to the writer's promises: whole
// files while others read, nothing lost between writers, a folder another
// holds refused in time, a killed writer's litter cleared and a live one's
// kept, and every name in UTF-8 reaching the disk in UTF-16.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "base/atomic_file.h"
#include "game_fixture.h"
#include "platform/file_read.h"
#include "platform/os_file.h"
#include "platform/user_folder.h"
#include "platform/win/utf16.h"

namespace tilkana {
namespace {

using testing::TempDir;

std::string Folder(const TempDir& dir) {
  std::string s = dir.str();
  for (char& c : s)
    if (c == '\\') c = '/';
  if (s.back() != '/') s += '/';
  return s;
}

std::string Read(const std::string& path) {
  const FileBytes f = ReadRegularFile(path, 1 << 20);
  EXPECT_TRUE(f.Ok()) << path << ": " << f.why;
  return f.bytes;
}

// Each writer adds its own lines to what the file holds; with the folder's
// lock none is lost, as when two games save at once.
TEST(WindowsFiles, MergingWritersLoseNothing) {
  TempDir dir;
  const std::string file = Folder(dir) + "progress.txt";
  constexpr int kWriters = 4, kEach = 25;
  std::vector<std::thread> writers;
  std::atomic<int> failed{0};
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      for (int i = 0; i < kEach; ++i) {
        const WriteResult r = WriteMerged(file, 1 << 20, [&](const CurrentFile& now, std::string&) {
          return std::optional<std::string>(now.bytes + std::to_string(w) + "." +
                                            std::to_string(i) + "\n");
        }, {WhenLocked::GiveUp, 20000});
        if (!r) ++failed;
      }
    });
  }
  for (auto& t : writers) t.join();
  EXPECT_EQ(failed, 0);
  const std::string all = Read(file);
  for (int w = 0; w < kWriters; ++w)
    for (int i = 0; i < kEach; ++i)
      EXPECT_NE(all.find(std::to_string(w) + "." + std::to_string(i) + "\n"), std::string::npos)
          << w << "." << i;
  EXPECT_EQ(static_cast<size_t>(std::count(all.begin(), all.end(), '\n')),
            static_cast<size_t>(kWriters * kEach));
}

// A reader never finds a torn file: the old one or the new one, whole.
TEST(WindowsFiles, ReadersSeeOldOrNewWhole) {
  TempDir dir;
  const std::string file = Folder(dir) + "data.ktn";
  const std::string small(165, 'a'), large(200000, 'b');
  ASSERT_TRUE(WriteFileAtomically(file, small));
  std::atomic<bool> done{false};
  std::atomic<int> torn{0}, reads{0};
  std::thread reader([&] {
    while (!done) {
      const FileBytes f = ReadRegularFile(file, 1 << 20);
      if (!f.Ok() || (f.bytes != small && f.bytes != large)) ++torn;
      ++reads;
      // Windows replaces no file while it is open: a reader that never
      // lets go would hold the writer off (it tries for half a second).
      Sleep(1);
    }
  });
  for (int i = 0; i < 60; ++i) {
    const WriteResult r = WriteFileAtomically(file, i % 2 ? small : large);
    EXPECT_TRUE(r) << r.why;
  }
  done = true;
  reader.join();
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
}

TEST(WindowsFiles, AFolderHeldByAnotherIsRefusedInTime) {
  TempDir dir;
  const std::string folder = Folder(dir);
  std::atomic<bool> held{false}, release{false};
  std::thread other([&] {
    FolderLock lock;
    std::string why;
    ASSERT_TRUE(lock.Open(folder, why)) << why;
    ASSERT_EQ(lock.TryLock(), LockTry::Held);
    held = true;
    while (!release) Sleep(5);
  });
  while (!held) Sleep(5);
  const DWORD start = GetTickCount();
  const WriteResult r = WriteFileAtomically(folder + "settings", "x", {WhenLocked::GiveUp, 200});
  const DWORD took = GetTickCount() - start;
  EXPECT_FALSE(r);
  EXPECT_TRUE(r.busy);
  EXPECT_LT(took, 5000u);
  const WriteResult anyway = WriteFileAtomically(folder + "settings", "y", {WhenLocked::WriteAnyway, 100});
  EXPECT_TRUE(anyway);
  EXPECT_TRUE(anyway.unlocked);
  release = true;
  other.join();
  EXPECT_EQ(Read(folder + "settings"), "y");
}

// A killed writer's temporary goes; a running writer's stays, and so does
// the player's own backup.
TEST(WindowsFiles, OnlyStaleTemporariesAreCleared) {
  TempDir dir;
  const std::string folder = Folder(dir);
  ASSERT_TRUE(WriteFileAtomically(folder + "data.ktn", "save"));
  ASSERT_TRUE(WriteFileAtomically(folder + ".data.ktn.tilkana-tmp.dead01", "left"));
  ASSERT_TRUE(WriteFileAtomically(folder + "data.ktn.backup", "mine"));
  OsFile live;
  std::string why;
  ASSERT_EQ(CreateNewLocked(folder + ".data.ktn.tilkana-tmp.live01", live, why), NewFile::Made) << why;
  RemoveStaleTemporaries(folder + "data.ktn");
  const std::vector<std::string> names = FolderEntries(folder);
  const auto has = [&](const std::string& n) {
    return std::find(names.begin(), names.end(), n) != names.end();
  };
  EXPECT_FALSE(has(".data.ktn.tilkana-tmp.dead01"));
  EXPECT_TRUE(has(".data.ktn.tilkana-tmp.live01"));
  EXPECT_TRUE(has("data.ktn.backup"));
  EXPECT_TRUE(has("data.ktn"));
}

// A player named in kanji: the folder and the file exist under those
// names in UTF-16, and read back.
TEST(WindowsFiles, KanjiNamesReachTheDisk) {
  TempDir dir;
  const std::string folder = Folder(dir) + "山田太郎/";
  ASSERT_TRUE(CreateDirectoryW((Widen(folder)).c_str(), nullptr));
  ASSERT_TRUE(WriteFileAtomically(folder + "設定", "level=2\n"));
  EXPECT_EQ(Read(folder + "設定"), "level=2\n");
  const std::vector<std::string> names = FolderEntries(folder);
  EXPECT_EQ(names, std::vector<std::string>{"設定"});
  EXPECT_NE(GetFileAttributesW((Widen(folder) + L"\u8a2d\u5b9a").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(FolderWritable(folder));
}

TEST(WindowsFiles, WhatIsNoFileIsSaidSo) {
  TempDir dir;
  const std::string folder = Folder(dir);
  EXPECT_EQ(ReadRegularFile(folder + "missing", 10).fault, FileFault::Missing);
  EXPECT_EQ(ReadRegularFile(folder, 10).fault, FileFault::NotAFile);
  EXPECT_EQ(ReadRegularFile("NUL", 10).fault, FileFault::NotAFile);
  ASSERT_TRUE(WriteFileAtomically(folder + "big", std::string(11, 'x')));
  EXPECT_EQ(ReadRegularFile(folder + "big", 10).fault, FileFault::TooLarge);
  ASSERT_TRUE(CreateDirectoryW(Widen(folder + "data.ktn").c_str(), nullptr));
  EXPECT_FALSE(WriteFileAtomically(folder + "data.ktn", "x"));
  ASSERT_TRUE(WriteFileAtomically(folder + "locked", "old"));
  SetFileAttributesW(Widen(folder + "locked").c_str(), FILE_ATTRIBUTE_READONLY);
  const WriteResult r = WriteFileAtomically(folder + "locked", "new");
  EXPECT_FALSE(r);
  EXPECT_EQ(r.why, "it is read-only");
  SetFileAttributesW(Widen(folder + "locked").c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(Read(folder + "locked"), "old");
}

TEST(WindowsFiles, AFolderNamedTheXdgWayCounts) {
  TempDir dir;
  const std::string folder = Folder(dir);
  _putenv_s("TILKANA_TEST_HOME", folder.c_str());
  EXPECT_EQ(PlayerFolder("TILKANA_TEST_HOME", ".unused"), folder + "tilkana/");
  _putenv_s("TILKANA_TEST_HOME", "relative");
  EXPECT_NE(PlayerFolder("TILKANA_TEST_HOME", ".unused"), "relative/tilkana/");
  _putenv_s("TILKANA_TEST_HOME", "");
}

}  // namespace
}  // namespace tilkana
