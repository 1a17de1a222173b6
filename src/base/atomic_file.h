// SPDX-License-Identifier: MIT
// The one way the game and its tools write a file: whole or not at all,
// through links, with the old file's mode, and under a lock that lets a
// writer read what is there and merge with it first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/os_file.h"

namespace tilkana {

// What became of a write; `why` tells the player when it failed, or, when
// it was written without the folder's lock, that it was.
struct WriteResult {
  bool ok = true;
  std::string why;
  // Another program held the folder's lock for the whole wait: nothing was
  // written, and a later try may well go through.
  bool busy = false;
  // Written whole, but without the folder's lock (WhenLocked::WriteAnyway).
  bool unlocked = false;
  explicit operator bool() const { return ok; }
};

// How long a writer waits for the folder's lock. A writer of ours holds it
// for milliseconds; a lock held longer is another program's
// (`flock -x FOLDER sleep 600`), and the game must not freeze on it.
constexpr int kLockWaitMs = 1500;

// What a writer does when the folder is still locked after the wait.
enum class WhenLocked {
  GiveUp,       // writes nothing: the result is busy, for the caller to retry
  WriteAnyway,  // writes without the lock: the file is whole still, only a
                // merge may miss what the lock's holder writes meanwhile
};

struct WriteOptions {
  WhenLocked whenLocked = WhenLocked::GiveUp;
  int lockWaitMs = kLockWaitMs;
};

// Ends every wait for a folder's lock in this process early, after a tenth
// of a second, once `stop` returns true (the game passes whether a signal
// asked it to close). Null, the default, waits the whole time.
void SetLockWaitStop(bool (*stop)());

// The file as a merging writer finds it under the lock.
struct CurrentFile {
  bool exists = false;
  std::string bytes;    // its first bytes, at most the limit asked for
  bool longer = false;  // it holds more than the limit
};

// Makes the new contents from the current ones, or returns nothing (and
// says why) to leave the file as it is.
using MergeFile = std::function<std::optional<std::string>(const CurrentFile&, std::string& why)>;

// Replaces the file so that it is always whole, old or new: a temporary of
// a name no one can foresee and no person would choose (IsTemporaryOf),
// beside the file, written, synced, renamed over it, then the folder synced. A link is written through to the file it
// names and stays a link; the old file's mode stays, a new file's follows
// the umask. A folder, a device or a file that cannot be read or is
// read-only in its place, or a read-only folder, is left alone and
// reported. Writers of one folder take turns, each waiting for the lock as
// long as `options` say.
WriteResult WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                                const WriteOptions& options = {});
WriteResult WriteFileAtomically(const std::string& path, std::string_view bytes,
                                const WriteOptions& options = {});

// As WriteFileAtomically, with the folder locked from the read to the
// rename: reads at most `limit` bytes of the file as it stands (bounded, a
// regular file only) and writes what `merge` makes of them. Another writer
// of the folder cannot slip in between, so nothing it wrote is lost.
// Written without the lock (WhenLocked::WriteAnyway), it is a merge with
// the file as it then stands.
WriteResult WriteMerged(const std::string& path, size_t limit, const MergeFile& merge,
                        const WriteOptions& options = {});

// The file a chain of symbolic links ends at (the path itself if it is
// none), or why there is none: a loop, or a link that cannot be read.
struct ResolvedPath {
  std::string path;
  std::string why;
  bool ok() const { return why.empty(); }
};
ResolvedPath ResolveLinks(const std::string& path);

// Whether `name`, in the file's folder, is one of the writer's temporaries
// of the file `fileName`: ".<fileName>.tilkana-tmp.<six letters or digits>".
// Only these are ever removed; "progress.txt.backup" is the player's.
bool IsTemporaryOf(const std::string& name, const std::string& fileName);

// Removes the temporary files a writer killed half-way left beside the
// file, but none that a running writer still holds, and nothing else.
// Never waits: with the folder locked it does nothing.
void RemoveStaleTemporaries(const std::string& path);

// Opens a new file for writing at the first name `nextName` gives that is
// free, never following a link and never reusing a file that is there.
// Not open, with `why`, when none could be made. Each file is locked for as
// long as it is open, so RemoveStaleTemporaries leaves it be. Never waits
// for a lock.
OsFile OpenNewTemporary(const std::function<std::string()>& nextName, std::string& name,
                        std::string& why);

}  // namespace tilkana
