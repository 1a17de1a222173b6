// SPDX-License-Identifier: MIT
// Windows keeps no write bit on a folder that means anything (Program
// Files has none and refuses files all the same), so writability is
// tried: a file made and gone at once.
#include <windows.h>
#include <shlobj.h>

#include "platform/process.h"
#include "platform/user_folder.h"
#include "platform/win/utf16.h"

namespace tilkana {

namespace {

std::string WithSlashes(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

bool IsFolder(const std::string& path) {
  const DWORD a = GetFileAttributesW(SystemPath(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// C:\..., C:/..., \\server\share, or from the root of the current drive.
bool IsAbsolute(const std::wstring& path) {
  if (path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/')) return true;
  return !path.empty() && (path[0] == L'\\' || path[0] == L'/');
}

std::string AppData() {
  wchar_t* known = nullptr;
  std::string folder;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK && known != nullptr)
    folder = Narrow(known);
  CoTaskMemFree(known);
  if (folder.empty()) {
    const wchar_t* env = _wgetenv(L"APPDATA");
    if (env != nullptr) folder = Narrow(env);
  }
  return folder.empty() ? "" : WithSlashes(folder) + "tilkana/";
}

}  // namespace

std::string PlayerFolder(const char* xdgVariable, const char*) {
  // A folder the player (or a test) names the XDG way counts here too.
  const wchar_t* chosen = _wgetenv(Widen(xdgVariable).c_str());
  if (chosen != nullptr && IsAbsolute(chosen)) return WithSlashes(Narrow(chosen)) + "tilkana/";
  const std::string self = ExecutableFile();
  const size_t slash = self.find_last_of('/');
  if (slash != std::string::npos) {
    const std::string own = self.substr(0, slash + 1);
    // A folder of its own: the player's question sets go under data/ in
    // it, which must not be the game's data/.
    if (IsFolder(own + "lc") && IsFolder(own + "data") && FolderWritable(own)) return own + "user/";
  }
  return AppData();
}

bool FolderWritable(const std::string& folder) {
  std::string probe = folder;
  if (!probe.empty() && probe.back() != '/') probe += '/';
  probe += ".tilkana-probe-" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(GetCurrentThreadId());
  const HANDLE h = CreateFileW(SystemPath(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

}  // namespace tilkana
