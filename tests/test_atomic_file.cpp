// SPDX-License-Identifier: MIT
// The one writer of every file the game and its tools write: what it does
// with links, modes, folders, planted names and litter, why it fails when it
// does, and that merging writers under its lock lose nothing.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <filesystem>
#include <functional>

#include "base/atomic_file.h"
#include "folder_holder.h"
#include "temp_files.h"

namespace tilkana::testing {
namespace {

namespace fs = std::filesystem;

std::string Text(const fs::path& p) {
  const auto b = ReadBytes(p);
  return {b.begin(), b.end()};
}

void Put(const fs::path& p, const std::string& s, mode_t mode = 0644) {
  WriteBytes(p, std::vector<uint8_t>(s.begin(), s.end()));
  chmod(p.c_str(), mode);
}

mode_t ModeOf(const fs::path& p) {
  struct stat st{};
  return stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Names in the folder that look like a writer's temporary of "file".
std::vector<std::string> Temporaries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string n = e.path().filename().string();
    if (n.rfind(".file.tilkana-tmp.", 0) == 0) names.push_back(n);
  }
  return names;
}

struct WriteCase {
  const char* name;
  // Lays out the folder; "file" in it is what is written.
  std::function<void(const fs::path& dir)> make;
  bool ok;
  const char* why;  // part of the reason, when it fails
  // What must hold afterwards.
  std::function<void(const fs::path& dir)> check;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class Writer : public ::testing::TestWithParam<WriteCase> {
 protected:
  TempDir dir_;
};

TEST_P(Writer, WritesWhatItMayAndSaysWhyNot) {
  const WriteCase& c = GetParam();
  const mode_t mask = umask(022);
  c.make(dir_.path());
  const WriteResult r = WriteFileAtomically((dir_.path() / "file").string(), std::string("new"));
  umask(mask);
  EXPECT_EQ(r.ok, c.ok) << r.why;
  if (!c.ok) {
    EXPECT_NE(r.why.find(c.why), std::string::npos) << r.why;
  }
  c.check(dir_.path());
  for (const auto& d : {dir_.path(), dir_.path() / "sub"}) {
    if (fs::is_directory(d)) {
      EXPECT_EQ(Temporaries(d), std::vector<std::string>{}) << d;
    }
  }
}

const auto kNothing = [](const fs::path&) {};

INSTANTIATE_TEST_SUITE_P(
    Cases, Writer,
    ::testing::Values(
        WriteCase{"NewFileFollowsTheUmask", kNothing, true, "",
                  [](const fs::path& d) {
                    EXPECT_EQ(Text(d / "file"), "new");
                    EXPECT_EQ(ModeOf(d / "file"), 0644u);
                  }},
        WriteCase{"APrivateFileStaysPrivate",
                  [](const fs::path& d) { Put(d / "file", "old", 0600); }, true, "",
                  [](const fs::path& d) {
                    EXPECT_EQ(Text(d / "file"), "new");
                    EXPECT_EQ(ModeOf(d / "file"), 0600u);
                  }},
        // Two hops, relative: the link stays a link, its target is replaced.
        WriteCase{"AChainOfLinksIsFollowed",
                  [](const fs::path& d) {
                    fs::create_directory(d / "sub");
                    Put(d / "sub" / "real", "old", 0640);
                    fs::create_symlink("real", d / "sub" / "hop");
                    fs::create_symlink("sub/hop", d / "file");
                  },
                  true, "",
                  [](const fs::path& d) {
                    EXPECT_EQ(fs::read_symlink(d / "file"), "sub/hop");
                    EXPECT_EQ(fs::read_symlink(d / "sub" / "hop"), "real");
                    EXPECT_EQ(Text(d / "sub" / "real"), "new");
                    EXPECT_EQ(ModeOf(d / "sub" / "real"), 0640u);
                  }},
        WriteCase{"ALinkToNothingYetMakesItsTarget",
                  [](const fs::path& d) { fs::create_symlink("made", d / "file"); }, true, "",
                  [](const fs::path& d) {
                    EXPECT_TRUE(fs::is_symlink(d / "file"));
                    EXPECT_EQ(Text(d / "made"), "new");
                  }},
        WriteCase{"ALoopOfLinks",
                  [](const fs::path& d) {
                    fs::create_symlink("other", d / "file");
                    fs::create_symlink("file", d / "other");
                  },
                  false, "loop",
                  [](const fs::path& d) {
                    EXPECT_EQ(fs::read_symlink(d / "file"), "other");
                    EXPECT_EQ(fs::read_symlink(d / "other"), "file");
                  }},
        WriteCase{"AFolderInItsPlace",
                  [](const fs::path& d) {
                    fs::create_directory(d / "file");
                    Put(d / "file" / "inside", "kept");
                  },
                  false, "folder",
                  [](const fs::path& d) { EXPECT_EQ(Text(d / "file" / "inside"), "kept"); }},
        WriteCase{"AReadOnlyFile", [](const fs::path& d) { Put(d / "file", "old", 0444); }, false,
                  "read-only", [](const fs::path& d) { EXPECT_EQ(Text(d / "file"), "old"); }},
        WriteCase{"AnUnreadableFile", [](const fs::path& d) { Put(d / "file", "old", 0); }, false,
                  "cannot be read",
                  [](const fs::path& d) {
                    chmod((d / "file").c_str(), 0600);
                    EXPECT_EQ(Text(d / "file"), "old");
                  }},
        // Root may write there too; the player's choice still counts.
        WriteCase{"AReadOnlyFolder",
                  [](const fs::path& d) {
                    Put(d / "file", "old");
                    chmod(d.c_str(), 0555);
                  },
                  false, "read-only",
                  [](const fs::path& d) {
                    chmod(d.c_str(), 0755);
                    EXPECT_EQ(Text(d / "file"), "old");
                  }},
        WriteCase{"NoFolder",
                  [](const fs::path& d) { fs::create_symlink("gone/file", d / "file"); }, false,
                  "cannot open the folder",
                  [](const fs::path& d) { EXPECT_FALSE(fs::exists(d / "gone")); }},
        // Links planted at the names a writer with a fixed temporary would
        // use: their targets are never written, and the write still works.
        WriteCase{
            "LinksPlantedAtTemporaryNames",
            [](const fs::path& d) {
              Put(d / "victim", "victim");
              for (const char* name : {"file.new", "file.tmp", ".file.new", "file~", "file.swp"})
                fs::create_symlink("victim", d / name);
            },
            true, "",
            [](const fs::path& d) {
              EXPECT_EQ(Text(d / "file"), "new");
              EXPECT_EQ(Text(d / "victim"), "victim");
              EXPECT_TRUE(fs::is_symlink(d / "file.new"));
            }},
        // Left by a killed writer: gone. Held by a running one, or no
        // temporary of ours: kept.
        WriteCase{"StaleTemporariesAreRemoved",
                  [](const fs::path& d) {
                    for (const char* name :
                         {".file.tilkana-tmp.a1B2c3", ".file.tilkana-tmp.ZZZZZZ", "file.keep",
                          ".other.tilkana-tmp.a1B2c3"})
                      Put(d / name, "litter");
                  },
                  true, "",
                  [](const fs::path& d) {
                    EXPECT_FALSE(fs::exists(d / ".file.tilkana-tmp.a1B2c3"));
                    EXPECT_FALSE(fs::exists(d / ".file.tilkana-tmp.ZZZZZZ"));
                    EXPECT_TRUE(fs::exists(d / "file.keep"));
                    EXPECT_TRUE(fs::exists(d / ".other.tilkana-tmp.a1B2c3"));
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WriterTemporaries, ARunningWritersTemporaryIsLeftAlone) {
  TempDir dir;
  const fs::path held = dir.path() / ".file.tilkana-tmp.inUse1";
  Put(held, "being written");
  const int fd = open(held.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  EXPECT_TRUE(WriteFileAtomically((dir.path() / "file").string(), std::string("x")));
  RemoveStaleTemporaries((dir.path() / "file").string());
  close(fd);
  EXPECT_EQ(Text(held), "being written");
}

// The player's own files beside the game's, named as people name copies:
// each outlives every kind of write of its neighbour and the clean-up at
// start, while a temporary a killed writer left beside them is still
// removed. (The clean-up once took any "<name>.<six letters or digits>".)
struct PlayersFile {
  const char* file;  // what the game or the tool writes
  const char* own;   // the player's file beside it
};

void PrintTo(const PlayersFile& c, std::ostream* os) { *os << c.own; }

class PlayersFiles : public ::testing::TestWithParam<PlayersFile> {};

TEST_P(PlayersFiles, OutliveEveryWriteAndTheCleanUp) {
  const PlayersFile& c = GetParam();
  TempDir dir;
  const fs::path d = dir.path();
  const std::string file = (d / c.file).string();
  Put(d / c.file, "old");
  Put(d / c.own, "the player's");
  const fs::path stale = d / ("." + std::string(c.file) + ".tilkana-tmp.q7Rz0a");
  const auto litter = [&] { Put(stale, "half written"); };
  litter();
  EXPECT_TRUE(WriteFileAtomically(file, std::string("plain")));
  EXPECT_FALSE(fs::exists(stale)) << "a stale temporary stays";
  litter();
  EXPECT_TRUE(WriteMerged(file, 100, [](const CurrentFile& now, std::string&) {
    return std::optional<std::string>(now.bytes + " merged");
  }));
  EXPECT_FALSE(fs::exists(stale));
  litter();
  RemoveStaleTemporaries(file);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_EQ(Text(d / c.file), "plain merged");
  EXPECT_EQ(Text(d / c.own), "the player's");
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(d)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  std::vector<std::string> want = {c.file, c.own};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(left, want);
}

INSTANTIATE_TEST_SUITE_P(
    Backups, PlayersFiles,
    ::testing::Values(PlayersFile{"progress.txt", "progress.txt.backup"},
                      PlayersFile{"data.ktn", "data.ktn.backup"},
                      PlayersFile{"progress.txt", "progress.txt.old001"},
                      PlayersFile{"progress.txt", "progress.txt.2026Q4"},
                      PlayersFile{"settings", "settings.backup"},
                      PlayersFile{"deck.rem", "deck.rem.backup"},
                      PlayersFile{"set.txt", "set.txt.backup"},
                      PlayersFile{"00.rem", "00.rem.backup"},
                      // Near the marker, but not a temporary of ours.
                      PlayersFile{"data.ktn", "data.ktn.tilkana-tmp.a1B2c3"},
                      PlayersFile{"data.ktn", ".data.ktn.tilkana-tmp.a1B2c"},
                      PlayersFile{"data.ktn", ".data.ktn.tilkana-tmp.a1B2c3~"},
                      PlayersFile{"data.ktn", ".data.ktn.tilkana-tmp.a1-2c3"}),
    [](const auto& info) {
      std::string name;
      for (const char ch : std::string(info.param.own))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name + "_" + std::to_string(info.index);
    });

TEST(WriterTemporaries, OnlyTheMarkedNamesAreTemporaries) {
  EXPECT_TRUE(IsTemporaryOf(".data.ktn.tilkana-tmp.a1B2c3", "data.ktn"));
  EXPECT_TRUE(IsTemporaryOf(".data.ktn.tilkana-tmp.ZZZZZZ", "data.ktn"));
  for (const char* name : {"data.ktn.a1B2c3", "data.ktn.backup", ".data.ktn.a1B2c3",
                           ".data.ktn.tilkana-tmp.a1B2c", ".data.ktn.tilkana-tmp.a1B2c34",
                           ".data.ktn.tilkana-tmp.a1 2c3", ".other.tilkana-tmp.a1B2c3",
                           ".data.ktn.tilkana-tmp.", "data.ktn"})
    EXPECT_FALSE(IsTemporaryOf(name, "data.ktn")) << name;
}

// A name too long to take the marker beside it still gets a temporary (of
// its first bytes), and the clean-up still knows it.
TEST(WriterTemporaries, ALongNameStillGetsATemporary) {
  TempDir dir;
  const std::string name(240, 'n');
  const std::string file = (dir.path() / name).string();
  EXPECT_TRUE(WriteFileAtomically(file, std::string("long")));
  EXPECT_EQ(Text(file), "long");
  const fs::path stale = dir.path() / ("." + name.substr(0, 200) + ".tilkana-tmp.abcdef");
  Put(stale, "litter");
  RemoveStaleTemporaries(file);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_EQ(Text(file), "long");
}

// A name that is taken, by a link or by a file, is never opened: the next
// one is. This is what keeps a planted link's target safe, whatever name
// the planter guessed.
TEST(WriterTemporaries, ATakenNameIsSkippedNeverOpened) {
  TempDir dir;
  const fs::path d = dir.path();
  Put(d / "victim", "victim");
  fs::create_symlink("victim", d / "t.link");
  fs::create_symlink("nowhere", d / "t.dangling");
  Put(d / "t.file", "someone's");
  const std::vector<std::string> names = {"t.link", "t.dangling", "t.file", "t.fresh"};
  size_t next = 0;
  std::string name, why;
  OsFile file = OpenNewTemporary([&] { return (d / names[next++]).string(); }, name, why);
  ASSERT_TRUE(file.IsOpen()) << why;
  EXPECT_TRUE(WriteAllTo(file, "mine", why)) << why;
  EXPECT_TRUE(file.Close(why)) << why;
  EXPECT_EQ(name, (d / "t.fresh").string());
  EXPECT_EQ(Text(d / "victim"), "victim");
  EXPECT_FALSE(fs::exists(d / "nowhere"));
  EXPECT_EQ(Text(d / "t.file"), "someone's");
  EXPECT_EQ(Text(d / "t.fresh"), "mine");
}

// A disk that fills up half-way: the old file stays and the reason says so.
TEST(WriterFailures, AShortWriteKeepsTheOldFile) {
  TempDir dir;
  const fs::path file = dir.path() / "file";
  Put(file, "old");
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldSignal = signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 10;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const WriteResult r = WriteFileAtomically(file.string(), std::string(100, 'x'));
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldSignal);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.why.find("cannot write"), std::string::npos) << r.why;
  EXPECT_EQ(Text(file), "old");
  EXPECT_EQ(Temporaries(dir.path()), std::vector<std::string>{});
}

TEST(WriterMerge, TheMergeSeesTheFileAsItStandsAndMayRefuse) {
  TempDir dir;
  const std::string file = (dir.path() / "file").string();
  std::vector<CurrentFile> seen;
  const auto record = [&](std::optional<std::string> result) {
    return [&seen, result](const CurrentFile& now, std::string& why) {
      seen.push_back(now);
      if (!result) why = "not today";
      return result;
    };
  };
  EXPECT_TRUE(WriteMerged(file, 4, record("0123456789")));
  EXPECT_TRUE(WriteMerged(file, 4, record("ab")));
  const WriteResult refused = WriteMerged(file, 4, record(std::nullopt));
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.why, "not today");
  EXPECT_EQ(Text(file), "ab");
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FALSE(seen[0].exists);
  EXPECT_TRUE(seen[1].exists);
  EXPECT_EQ(seen[1].bytes, "0123") << "no more than the limit";
  EXPECT_TRUE(seen[1].longer);
  EXPECT_EQ(seen[2].bytes, "ab");
  EXPECT_FALSE(seen[2].longer);
}

// Processes that each add one line under the lock, all at once: every line
// is there at the end. Without the lock, a read between another's read and
// rename loses that one's line.
TEST(WriterMerge, WritersAtOnceLoseNothing) {
  TempDir dir;
  const std::string file = (dir.path() / "file").string();
  constexpr int kWriters = 4, kLines = 40;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int i = 0; i < kLines; ++i) {
        const WriteResult r = WriteMerged(file, 1 << 20, [&](const CurrentFile& now, std::string&) {
          return std::optional<std::string>(now.bytes + std::to_string(w) + "\n");
        });
        if (!r) _exit(1);
      }
      _exit(0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::string text = Text(file);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kWriters * kLines);
  for (int w = 0; w < kWriters; ++w)
    EXPECT_EQ(std::count(text.begin(), text.end(), '0' + w), kLines) << w;
}

// A lock another program holds on: the writer waits a bounded time, then
// gives up without touching the file, and says it may try again.
TEST(WriterLock, AHeldLockIsWaitedForABoundedTimeThenLeft) {
  TempDir dir;
  const std::string file = (dir.path() / "file").string();
  Put(file, "old");
  FolderHolder holder(dir.path());
  ASSERT_TRUE(holder.held());
  const auto start = Steady::now();
  const WriteResult plain = WriteFileAtomically(file, std::string("new"));
  const int plainMs = MsSince(start);
  EXPECT_FALSE(plain.ok);
  EXPECT_TRUE(plain.busy);
  EXPECT_FALSE(plain.unlocked);
  EXPECT_NE(plain.why.find("locked by another program"), std::string::npos) << plain.why;
  EXPECT_GE(plainMs, kLockWaitMs - 50);
  EXPECT_LT(plainMs, kLockWaitMs + 1000);
  bool merged = false;
  const WriteResult merge = WriteMerged(
      file, 100,
      [&](const CurrentFile&, std::string&) {
        merged = true;
        return std::optional<std::string>("new");
      },
      {WhenLocked::GiveUp, 200});
  EXPECT_TRUE(merge.busy);
  EXPECT_FALSE(merged) << "nothing is read or merged without the lock";
  EXPECT_EQ(Text(file), "old");
  EXPECT_EQ(Temporaries(dir.path()), std::vector<std::string>{});
  // Let go, the next try goes through under the lock.
  holder.Release();
  const WriteResult later = WriteFileAtomically(file, std::string("new"));
  EXPECT_TRUE(later.ok) << later.why;
  EXPECT_FALSE(later.unlocked);
  EXPECT_EQ(Text(file), "new");
}

// At exit the data must not be lost: after the wait it is written anyway,
// whole, and the result says the lock was not had.
TEST(WriterLock, WriteAnywayWritesWithoutTheLockAfterTheWait) {
  TempDir dir;
  const std::string file = (dir.path() / "file").string();
  Put(file, "old", 0600);
  Put(dir.path() / ".file.tilkana-tmp.Stale1", "litter");
  FolderHolder holder(dir.path());
  ASSERT_TRUE(holder.held());
  const auto start = Steady::now();
  const WriteResult r = WriteMerged(
      file, 100,
      [](const CurrentFile& now, std::string&) {
        return std::optional<std::string>(now.bytes + "+new");
      },
      {WhenLocked::WriteAnyway, 300});
  EXPECT_GE(MsSince(start), 250);
  EXPECT_TRUE(r.ok) << r.why;
  EXPECT_TRUE(r.unlocked);
  EXPECT_FALSE(r.busy);
  EXPECT_NE(r.why.find("written without its lock"), std::string::npos) << r.why;
  EXPECT_EQ(Text(file), "old+new");
  EXPECT_EQ(ModeOf(file), 0600u);
  // The holder may be a writer of ours: its temporaries are not touched.
  EXPECT_TRUE(fs::exists(dir.path() / ".file.tilkana-tmp.Stale1"));
}

// A lock let go during the wait: the write takes it and goes through.
TEST(WriterLock, ALockLetGoDuringTheWaitIsTaken) {
  TempDir dir;
  const std::string file = (dir.path() / "file").string();
  FolderHolder holder(dir.path(), 300);
  ASSERT_TRUE(holder.held());
  const auto start = Steady::now();
  const WriteResult r = WriteFileAtomically(file, std::string("new"));
  EXPECT_TRUE(r.ok) << r.why;
  EXPECT_FALSE(r.unlocked);
  EXPECT_GE(MsSince(start), 50) << "it did wait";
  EXPECT_LT(MsSince(start), kLockWaitMs);
  EXPECT_EQ(Text(file), "new");
}

// Another descriptor of this process holding the lock counts as another
// program, and the clean-up never waits for it either.
TEST(WriterLock, AnotherDescriptorsLockIsNotWaitedForEver) {
  TempDir dir;
  const std::string file = (dir.path() / "file").string();
  Put(dir.path() / ".file.tilkana-tmp.Stale1", "litter");
  const int fd = open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  const auto start = Steady::now();
  RemoveStaleTemporaries(file);
  EXPECT_LT(MsSince(start), 100);
  EXPECT_TRUE(fs::exists(dir.path() / ".file.tilkana-tmp.Stale1"));
  const WriteResult r = WriteFileAtomically(file, std::string("new"), {WhenLocked::GiveUp, 100});
  EXPECT_TRUE(r.busy);
  close(fd);
  EXPECT_TRUE(WriteFileAtomically(file, std::string("new")));
  EXPECT_FALSE(fs::exists(dir.path() / ".file.tilkana-tmp.Stale1"));
}

bool stopAsked = false;
bool StopAsked() { return stopAsked; }

// A signal asking the game to close ends the wait: after a tenth of a
// second, not the whole wait.
TEST(WriterLock, AStopEndsTheWait) {
  TempDir dir;
  const std::string file = (dir.path() / "file").string();
  FolderHolder holder(dir.path());
  ASSERT_TRUE(holder.held());
  SetLockWaitStop(&StopAsked);
  stopAsked = true;
  auto start = Steady::now();
  const WriteResult given = WriteFileAtomically(file, std::string("x"), {WhenLocked::GiveUp, 10000});
  const int givenMs = MsSince(start);
  start = Steady::now();
  const WriteResult written =
      WriteFileAtomically(file, std::string("y"), {WhenLocked::WriteAnyway, 10000});
  const int writtenMs = MsSince(start);
  stopAsked = false;
  start = Steady::now();
  const WriteResult waited = WriteFileAtomically(file, std::string("z"), {WhenLocked::GiveUp, 400});
  const int waitedMs = MsSince(start);
  SetLockWaitStop(nullptr);
  EXPECT_TRUE(given.busy);
  EXPECT_GE(givenMs, 90);
  EXPECT_LT(givenMs, 1000);
  EXPECT_TRUE(written.ok && written.unlocked) << written.why;
  EXPECT_LT(writtenMs, 1000);
  EXPECT_EQ(Text(file), "y");
  EXPECT_TRUE(waited.busy);
  EXPECT_GE(waitedMs, 350) << "no stop asked: the whole wait";
}

}  // namespace
}  // namespace tilkana::testing
