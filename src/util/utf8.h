// SPDX-License-Identifier: MIT
// The one reading of well-formed UTF-8, for every reader of outside text.
#pragma once

#include <cstddef>
#include <string_view>

namespace tilkana {

// The length, 1 to 4, of the UTF-8 sequence at s[i]; 0 when there is none:
// a stray or missing continuation byte, an overlong form, a surrogate, or a
// code point past U+10FFFF.
size_t Utf8SequenceLength(std::string_view s, size_t i);

// Whether all of s is well-formed UTF-8.
bool IsUtf8(std::string_view s);

}  // namespace tilkana
