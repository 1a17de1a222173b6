// SPDX-License-Identifier: MIT
#include "platform/win/utf16.h"

#include <windows.h>

namespace tilkana {

// Converts between the game's UTF-8 and Windows' UTF-16, and builds paths and error texts on that.
// Widen and Narrow each ask the system twice: a call without a buffer measures the result, a
// second fills a string of that size. Empty input returns early because the system's calls refuse
// a length of zero.
std::wstring Widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string Narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

std::wstring SystemPath(std::string_view utf8) {
  std::wstring w = Widen(utf8);
  for (wchar_t& c : w)
    if (c == L'/') c = L'\\';
  return w;
}

std::string SystemMessage(unsigned long code) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // The system allocates this buffer, so the text is copied into w before LocalFree releases it;
  // after a failed call text is still null, which LocalFree accepts.
  std::wstring w = n > 0 && text != nullptr ? std::wstring(text, n) : std::wstring();
  LocalFree(text);
  while (!w.empty() && (w.back() == L'\n' || w.back() == L'\r' || w.back() == L'.')) w.pop_back();
  return w.empty() ? "error " + std::to_string(code) : Narrow(w);
}

}  // namespace tilkana
