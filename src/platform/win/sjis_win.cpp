// SPDX-License-Identifier: MIT
// Shift-JIS (CP932) <-> UTF-8 through the system's own code page 932. The
// system converts a bad pair to a substitute without telling, so each
// character is converted on its own and checked.
#include <windows.h>

#include "platform/sjis.h"
#include "platform/win/utf16.h"

namespace tilkana {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// One CP932 character (one or two bytes) as UTF-16, or nothing.
bool Decode(const char* bytes, int count, std::wstring& out) {
  wchar_t w[2];
  const int n = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes, count, w, 2);
  if (n != 1) return false;
  out.push_back(w[0]);
  return true;
}

bool IsSingleByte(unsigned char b) { return b < 0x80 || (b >= 0xA1 && b <= 0xDF); }

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
  std::string out;
  std::wstring run;  // converted characters not yet narrowed
  const auto flush = [&] {
    out += Narrow(run);
    run.clear();
  };
  size_t i = 0;
  while (i < sjis.size()) {
    const auto b = static_cast<unsigned char>(sjis[i]);
    if (IsSingleByte(b)) {
      if (b < 0x80)
        run.push_back(static_cast<wchar_t>(b));
      else
        run.push_back(static_cast<wchar_t>(0xFF61 + (b - 0xA1)));  // half-width katakana
      ++i;
      continue;
    }
    if (IsSjisLeadByte(b) && i + 1 < sjis.size() && Decode(sjis.data() + i, 2, run)) {
      i += 2;
      continue;
    }
    // A bad pair is skipped whole so its trail byte does not turn into
    // ASCII; a lone lead byte at the end, or a byte CP932 lacks, alone.
    flush();
    out += kReplacement;
    i += IsSjisLeadByte(b) && i + 1 < sjis.size() ? 2 : 1;
  }
  flush();
  return out;
}

std::optional<std::string> Utf8ToSjis(std::string_view utf8) {
  if (utf8.empty()) return std::string();
  const int wn = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                     static_cast<int>(utf8.size()), nullptr, 0);
  if (wn <= 0) return std::nullopt;
  std::wstring w(static_cast<size_t>(wn), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                      w.data(), wn);
  // WC_NO_BEST_FIT_CHARS: a character without a form fails rather than
  // turning into a look-alike.
  BOOL lost = FALSE;
  const int n = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, w.data(), wn, nullptr, 0, nullptr, &lost);
  if (n <= 0 || lost) return std::nullopt;
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, w.data(), wn, out.data(), n, nullptr, &lost);
  if (lost) return std::nullopt;
  return out;
}

}  // namespace tilkana
