// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>

#include "platform/process.h"
#include "platform/win/utf16.h"

namespace tilkana {

// Gives the rest of the program its own path, its arguments and its console output in UTF-8,
// whatever the system's code page.
std::string ExecutableFile() {
  std::wstring buf(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return "";
    if (n < buf.size()) {
      buf.resize(n);
      break;
    }
    // A result that fills the buffer was cut short: ask again with 520 characters, then 1040.
    buf.resize(buf.size() * 2);
  }
  std::string path = Narrow(buf);
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

std::vector<std::string> CommandLineArguments(int, char**) {
  int n = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &n);
  std::vector<std::string> out;
  // Skips the program's name; a failed split yields an empty list.
  for (int i = 1; args != nullptr && i < n; ++i) out.push_back(Narrow(args[i]));
  LocalFree(args);
  return out;
}

void UseUtf8Console() {
  SetConsoleOutputCP(CP_UTF8);
  // Text mode would write "\n" as "\r\n".
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace tilkana
