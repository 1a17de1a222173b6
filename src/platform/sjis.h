// SPDX-License-Identifier: MIT
// Shift-JIS (code page 932) <-> UTF-8, through iconv.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tilkana {

// Every byte sequence converts: a pair that is not valid CP932, or a lone
// lead byte at the end, becomes U+FFFD.
std::string SjisToUtf8(std::string_view sjis);

// Converts UTF-8 to CP932; nullopt when some character has no CP932 form
// or the input is not valid UTF-8.
std::optional<std::string> Utf8ToSjis(std::string_view utf8);

// Whether b starts a double-byte CP932 character.
inline bool IsSjisLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

}  // namespace tilkana
