// SPDX-License-Identifier: MIT
// The Windows face of the file calls, in UTF-16. Writers of a folder take
// turns by a named mutex of the folder's full path (Windows cannot lock a
// folder); like flock it goes free when its holder dies. A new file is
// opened without FILE_SHARE_DELETE, so no clean-up can remove it while its
// writer works, and MoveFileExW with MOVEFILE_WRITE_THROUGH replaces the
// file in one step and returns only once that is on the disk.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>

#include "platform/os_file.h"
#include "platform/win/utf16.h"

namespace tilkana {

namespace {

HANDLE H(intptr_t h) { return reinterpret_cast<HANDLE>(h); }
HANDLE H(const OsFile& f) { return H(f.Native()); }
intptr_t I(HANDLE h) { return reinterpret_cast<intptr_t>(h); }

std::string LastError() { return SystemMessage(GetLastError()); }

bool IsMissing(DWORD err) {
  return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND || err == ERROR_INVALID_NAME;
}

// The same folder by any spelling: its full path, in upper case.
std::wstring FolderKey(const std::wstring& folder) {
  std::wstring full(MAX_PATH, L'\0');
  DWORD n = GetFullPathNameW(folder.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (n >= full.size()) {
    full.resize(n + 1);
    n = GetFullPathNameW(folder.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  }
  full.resize(n);
  while (!full.empty() && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
  CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
  return full;
}

// A mutex name is at most MAX_PATH long and holds no '\': the key's hash.
std::wstring MutexName(const std::wstring& key) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (wchar_t c : key) {
    h ^= static_cast<uint16_t>(c);
    h *= 1099511628211ull;
  }
  wchar_t name[64];
  swprintf(name, 64, L"Local\\tilkana-folder-%016llx", static_cast<unsigned long long>(h));
  return name;
}

LockTry TryLockFile(HANDLE h) {
  OVERLAPPED at{};
  if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &at))
    return LockTry::Held;
  return GetLastError() == ERROR_LOCK_VIOLATION ? LockTry::Busy : LockTry::Unsupported;
}

}  // namespace

OsFile::~OsFile() {
  if (handle_ != kNone) CloseHandle(H(handle_));
}

OsFile& OsFile::operator=(OsFile&& other) noexcept {
  if (this != &other) {
    if (handle_ != kNone) CloseHandle(H(handle_));
    handle_ = other.handle_;
    other.handle_ = kNone;
  }
  return *this;
}

bool OsFile::Close(std::string& why) {
  const HANDLE h = H(handle_);
  handle_ = kNone;
  if (CloseHandle(h)) return true;
  why = LastError();
  return false;
}

FolderLock::~FolderLock() {
  if (lock_ != -1) {
    if (held_) ReleaseMutex(H(lock_));
    CloseHandle(H(lock_));
  }
}

bool FolderLock::Open(const std::string& folder, std::string& why) {
  const std::wstring path = SystemPath(folder);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    why = attributes == INVALID_FILE_ATTRIBUTES ? LastError() : "not a folder";
    return false;
  }
  const HANDLE m = CreateMutexW(nullptr, FALSE, MutexName(FolderKey(path)).c_str());
  if (m == nullptr) {
    why = LastError();
    return false;
  }
  lock_ = I(m);
  return true;
}

LockTry FolderLock::TryLock() {
  // A holder that died leaves the mutex abandoned: it is ours then.
  const DWORD got = WaitForSingleObject(H(lock_), 0);
  held_ = got == WAIT_OBJECT_0 || got == WAIT_ABANDONED;
  if (held_) return LockTry::Held;
  return got == WAIT_TIMEOUT ? LockTry::Busy : LockTry::Unsupported;
}

// A folder's read-only attribute means nothing to Windows: a folder that
// refuses files says so when the file is made.
bool FolderLock::ReadOnly() const { return false; }

// MOVEFILE_WRITE_THROUGH has put the rename on the disk.
bool FolderLock::Sync(std::string&) { return true; }

bool LookAtPath(const std::string& path, PathState& state, std::string& why) {
  state = {};
  const std::wstring name = SystemPath(path);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &data)) {
    const DWORD err = GetLastError();
    if (IsMissing(err)) return true;
    why = SystemMessage(err);
    return false;
  }
  // A link is followed: the system's calls below all follow it too.
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    state.kind = PathKind::Folder;
    return true;
  }
  const HANDLE probe = CreateFileW(name.c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    state.kind = GetFileType(probe) == FILE_TYPE_DISK ? PathKind::File : PathKind::Other;
    state.readable = true;
    CloseHandle(probe);
  } else {
    state.kind = PathKind::File;
  }
  state.writable = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) == 0;
  state.mode = state.writable ? 0666 : 0444;
  return true;
}

bool ReadLinkTarget(const std::string&, std::string&, std::string& why) {
  why = "links are followed by the system";
  return false;
}

NewFile CreateNewLocked(const std::string& path, OsFile& file, std::string& why) {
  // CREATE_NEW never opens what is there, a planted link included.
  const HANDLE h = CreateFileW(SystemPath(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                               nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD err = GetLastError();
    if (err == ERROR_FILE_EXISTS || err == ERROR_ALREADY_EXISTS) return NewFile::Taken;
    why = SystemMessage(err);
    return NewFile::Failed;
  }
  OsFile made(I(h));
  if (TryLockFile(h) == LockTry::Busy) return NewFile::Taken;
  file = std::move(made);
  return NewFile::Made;
}

bool WriteAllTo(const OsFile& file, std::string_view bytes, std::string& why) {
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD ask = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
    DWORD n = 0;
    if (!WriteFile(H(file), bytes.data() + done, ask, &n, nullptr) || n == 0) {
      why = n == 0 && GetLastError() == ERROR_SUCCESS ? "nothing written" : LastError();
      return false;
    }
    done += n;
  }
  return true;
}

// The old file was writable (else it is left alone), and so is the new one.
bool GiveMode(const OsFile&, uint32_t, std::string&) { return true; }

bool SyncFile(const OsFile& file, std::string& why) {
  if (FlushFileBuffers(H(file))) return true;
  why = LastError();
  return false;
}

bool ReplaceWith(const std::string& from, const std::string& to, std::string& why) {
  const std::wstring a = SystemPath(from), b = SystemPath(to);
  // A reader that has the old file open without FILE_SHARE_DELETE holds
  // the move off for a moment: try again briefly.
  for (int attempt = 0;; ++attempt) {
    if (MoveFileExW(a.c_str(), b.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    const DWORD err = GetLastError();
    if ((err != ERROR_ACCESS_DENIED && err != ERROR_SHARING_VIOLATION) || attempt >= 50) {
      why = SystemMessage(err);
      return false;
    }
    Sleep(10);
  }
}

void RemoveFile(const std::string& path) { DeleteFileW(SystemPath(path).c_str()); }

void RemoveIfUnheld(const std::string& path) {
  // No sharing at all: the open fails while a writer has the file open.
  const HANDLE h = CreateFileW(SystemPath(path).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                               FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(h, &info) &&
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0) {
    FILE_DISPOSITION_INFO remove{TRUE};
    SetFileInformationByHandle(h, FileDispositionInfo, &remove, sizeof remove);
  }
  CloseHandle(h);
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  std::wstring pattern = SystemPath(folder);
  if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found;
  const HANDLE h = FindFirstFileW(pattern.c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(Narrow(name));
  } while (FindNextFileW(h, &found));
  FindClose(h);
  return names;
}

void SleepMilliseconds(int ms) { Sleep(static_cast<DWORD>(ms)); }

}  // namespace tilkana
