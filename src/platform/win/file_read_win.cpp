// SPDX-License-Identifier: MIT
// Reading whole files on Windows: opened with every share mode, so that a
// writer replacing the file meanwhile is never refused; a folder or a
// device (CON, NUL, a pipe) is no file.
#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "platform/file_read.h"
#include "platform/win/utf16.h"

namespace tilkana {

namespace {

// Reads a disk file into memory for both public calls, which differ only in Read's `whole` flag:
// beyond the limit a whole read fails, while a start read simply stops there. A failed system call
// comes back as a FileBytes holding the fault and its reason, with the bytes read so far dropped.
// Handle closes the file on every return.
struct Handle {
  HANDLE h;
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

FileBytes Fault(FileFault fault, std::string why) {
  FileBytes r;
  r.fault = fault;
  r.why = std::move(why);
  return r;
}

FileBytes FromError(DWORD err) {
  const bool missing = err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND ||
                       err == ERROR_INVALID_NAME || err == ERROR_BAD_NETPATH;
  return Fault(missing ? FileFault::Missing : FileFault::Unreadable, SystemMessage(err));
}

FileBytes Read(const std::string& path, size_t limit, bool whole) {
  const std::wstring name = SystemPath(path);
  // CreateFileW refuses a folder opened this way with an access error, which FromError would
  // report as Unreadable; asking first gives NotAFile.
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return Fault(FileFault::NotAFile, "not a regular file");
  Handle file{CreateFileW(name.c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (file.h == INVALID_HANDLE_VALUE) return FromError(GetLastError());
  if (GetFileType(file.h) != FILE_TYPE_DISK) return Fault(FileFault::NotAFile, "not a regular file");
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.h, &size)) return FromError(GetLastError());
  const auto bytes = static_cast<uint64_t>(size.QuadPart);
  if (whole && bytes > limit)
    return Fault(FileFault::TooLarge, "larger than " + std::to_string(limit) + " bytes");
  // The size may change while we read: one byte more than allowed tells.
  const size_t want = whole ? limit + 1 : limit;
  FileBytes r;
  // With limit 100 and a 40-byte file, a whole read gets 41 bytes of room, so the end shows
  // without growing the buffer.
  r.bytes.resize(std::min<uint64_t>(want, bytes + (whole ? 1 : 0)));
  size_t done = 0;
  for (;;) {
    // A request for zero bytes would also give n == 0 and pass for the end of the file, so a full
    // buffer must grow first.
    if (done == r.bytes.size()) {
      if (done >= want) break;
      r.bytes.resize(std::min(want, done + 65536));
    }
    DWORD n = 0;
    // ReadFile counts in a DWORD: larger requests go in pieces of at most 1 GiB.
    const DWORD ask = static_cast<DWORD>(std::min<size_t>(r.bytes.size() - done, 1u << 30));
    if (!ReadFile(file.h, r.bytes.data() + done, ask, &n, nullptr)) return FromError(GetLastError());
    if (n == 0) break;
    done += n;
  }
  r.bytes.resize(done);
  if (whole && done > limit)
    return Fault(FileFault::TooLarge, "larger than " + std::to_string(limit) + " bytes");
  return r;
}

}  // namespace

FileBytes ReadRegularFile(const std::string& path, size_t limit) { return Read(path, limit, true); }

FileBytes ReadFileStart(const std::string& path, size_t count) { return Read(path, count, false); }

}  // namespace tilkana
