// SPDX-License-Identifier: MIT
// The writer's rules; the system's calls behind them are platform/os_file.h.
#include "base/atomic_file.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <random>

#include "platform/file_read.h"
#include "platform/os_file.h"
#include "util/path_folder.h"

namespace tilkana {

namespace {

WriteResult Fail(std::string why) { return {false, std::move(why)}; }

std::string Reason(const std::string& what, const std::string& why) { return what + ": " + why; }

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A temporary is a dot, the file's name (at most kTempNameBytes of it, so
// that the whole stays within a folder entry's 255 bytes), the marker and
// six of these: ".progress.txt.tilkana-tmp.a1B2c3". No name a person gives
// a file (a backup, "progress.txt.old001") carries the marker, so the
// clean-up, which takes only such names, never takes the player's files.
constexpr std::string_view kTempMarker = ".tilkana-tmp.";
constexpr size_t kTempSuffix = 6;
constexpr size_t kTempNameBytes = 200;
constexpr char kTempChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string TempPrefix(const std::string& fileName) {
  return "." + fileName.substr(0, kTempNameBytes) + std::string(kTempMarker);
}

}  // namespace

bool IsTemporaryOf(const std::string& name, const std::string& fileName) {
  const std::string prefix = TempPrefix(fileName);
  if (name.size() != prefix.size() + kTempSuffix || name.compare(0, prefix.size(), prefix) != 0)
    return false;
  for (size_t i = prefix.size(); i < name.size(); ++i)
    if (name[i] == '\0' || std::strchr(kTempChars, name[i]) == nullptr) return false;
  return true;
}

namespace {

void RemoveStaleIn(const std::string& folder, const std::string& fileName) {
  for (const std::string& name : FolderEntries(folder))
    if (IsTemporaryOf(name, fileName)) RemoveIfUnheld(folder + name);
}

std::atomic<bool (*)()> lockWaitStop{nullptr};

// A signal ends a wait only after this long: a writer of ours that holds the
// lock at that moment lets go well within it.
constexpr auto kShortestWait = std::chrono::milliseconds(100);
constexpr int kLockPollMs = 10;

// Waits for the folder's lock, at most `waitMs`, trying it without blocking
// so that nothing on the game's thread hangs on another program. A file
// system that cannot lock a folder (NFS) still gets whole files; only the
// merge may then miss a writer.
LockTry LockFolder(FolderLock& lock, int waitMs) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  for (;;) {
    const LockTry got = lock.TryLock();
    if (got != LockTry::Busy) return got;
    const auto waited = Clock::now() - start;
    if (waited >= std::chrono::milliseconds(waitMs)) return LockTry::Busy;
    bool (*const stop)() = lockWaitStop.load();
    if (waited >= kShortestWait && stop != nullptr && stop()) return LockTry::Busy;
    SleepMilliseconds(kLockPollMs);
  }
}

WriteResult Write(const std::string& path, std::string_view fixed, size_t limit,
                  const MergeFile* merge, const WriteOptions& options) {
  const ResolvedPath resolved = ResolveLinks(path);
  if (!resolved.ok()) return Fail(resolved.why);
  const std::string& target = resolved.path;
  const std::string folder = FolderOf(target);
  FolderLock dir;
  std::string why;
  if (!dir.Open(folder, why)) return Fail(Reason("cannot open the folder " + folder, why));
  const std::string lockedWhy = "the folder " + folder + " stays locked by another program";
  const bool unlocked = LockFolder(dir, options.lockWaitMs) == LockTry::Busy;
  if (unlocked && options.whenLocked == WhenLocked::GiveUp) {
    WriteResult busy = Fail(lockedWhy);
    busy.busy = true;
    return busy;
  }
  // The clean-up only under the lock: its holder may be a writer of ours.
  if (!unlocked) RemoveStaleIn(folder, NameOf(target));

  PathState old;
  if (!LookAtPath(target, old, why)) return Fail(Reason("cannot look at it", why));
  const bool replacing = old.kind != PathKind::Missing;
  if (replacing) {
    // Only a file we could read and may write is ours to replace: one the
    // player cannot read, or made read-only, keeps what it holds (root too).
    if (old.kind == PathKind::Folder) return Fail("a folder stands in its place");
    if (old.kind != PathKind::File) return Fail("it is no regular file");
    if (!old.readable) return Fail("it cannot be read");
    if (!old.writable) return Fail("it is read-only");
  }
  if (dir.ReadOnly()) return Fail("the folder " + folder + " is read-only");

  std::string merged;
  std::string_view bytes = fixed;
  if (merge != nullptr) {
    CurrentFile current;
    if (replacing) {
      FileBytes read = ReadFileStart(target, limit + 1);
      if (!read.Ok()) return Fail("cannot read it: " + read.why);
      current.exists = true;
      current.longer = read.bytes.size() > limit;
      if (current.longer) read.bytes.resize(limit);
      current.bytes = std::move(read.bytes);
    }
    std::string mergeWhy;
    std::optional<std::string> made = (*merge)(current, mergeWhy);
    if (!made) return Fail(mergeWhy.empty() ? std::string("nothing to write") : mergeWhy);
    merged = std::move(*made);
    bytes = merged;
  }

  std::random_device random;
  const auto nextName = [&] {
    std::string name = folder + TempPrefix(NameOf(target));
    for (size_t i = 0; i < kTempSuffix; ++i) name += kTempChars[random() % (sizeof kTempChars - 1)];
    return name;
  };
  std::string temp;
  OsFile file = OpenNewTemporary(nextName, temp, why);
  if (!file.IsOpen()) return Fail(Reason("cannot make a temporary file in " + folder, why));
  // Closed before it goes: Windows removes no file that is open.
  const auto undo = [&](const std::string& what) {
    std::string ignored;
    if (file.IsOpen()) file.Close(ignored);
    RemoveFile(temp);
    return Fail(Reason(what, why));
  };
  if (!WriteAllTo(file, bytes, why)) return undo("cannot write " + temp);
  if (replacing && !GiveMode(file, old.mode, why)) return undo("cannot give " + temp + " the file's mode");
  if (!SyncFile(file, why)) return undo("cannot sync " + temp);
  if (!file.Close(why)) return undo("cannot write " + temp);
  if (!ReplaceWith(temp, target, why)) return undo("cannot rename " + temp + " over it");
  // The rename itself reaches the disk with the folder.
  if (!dir.Sync(why)) return Fail(Reason("cannot sync the folder " + folder, why));
  WriteResult done;
  if (unlocked) {
    done.unlocked = true;
    done.why = lockedWhy + "; written without its lock";
  }
  return done;
}

}  // namespace

OsFile OpenNewTemporary(const std::function<std::string()>& nextName, std::string& name,
                        std::string& why) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = nextName();
    OsFile file;
    switch (CreateNewLocked(name, file, why)) {
      case NewFile::Made:
        return file;
      case NewFile::Taken:
        continue;
      case NewFile::Failed:
        return OsFile();
    }
  }
  why = "every name tried is taken";
  return OsFile();
}

ResolvedPath ResolveLinks(const std::string& path) {
  std::string at = path;
  for (int hop = 0; hop < 40; ++hop) {
    PathState st;
    std::string why;
    if (!LookAtPath(at, st, why) || st.kind != PathKind::Link) return {at, ""};
    std::string to;
    if (!ReadLinkTarget(at, to, why)) {
      if (why == "it names no file") return {at, "the link " + at + " names no file"};
      return {at, Reason("cannot read the link " + at, why)};
    }
    at = to[0] == '/' ? to : FolderOf(at) + to;
  }
  return {at, "a loop of symbolic links"};
}

void RemoveStaleTemporaries(const std::string& path) {
  const ResolvedPath resolved = ResolveLinks(path);
  if (!resolved.ok()) return;
  const std::string folder = FolderOf(resolved.path);
  FolderLock dir;
  std::string why;
  if (!dir.Open(folder, why)) return;
  // A writer at work holds the folder: its temporary is no one's litter.
  if (dir.TryLock() == LockTry::Busy) return;
  RemoveStaleIn(folder, NameOf(resolved.path));
}

void SetLockWaitStop(bool (*stop)()) { lockWaitStop.store(stop); }

WriteResult WriteFileAtomically(const std::string& path, std::string_view bytes,
                                const WriteOptions& options) {
  return Write(path, bytes, 0, nullptr, options);
}

WriteResult WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                                const WriteOptions& options) {
  return Write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), 0,
               nullptr, options);
}

WriteResult WriteMerged(const std::string& path, size_t limit, const MergeFile& merge,
                        const WriteOptions& options) {
  return Write(path, {}, limit, &merge, options);
}

}  // namespace tilkana
