// SPDX-License-Identifier: MIT
// The game's strings are UTF-8; Windows' own calls take UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace tilkana {

// Invalid UTF-8 becomes U+FFFD, as the system converts it.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// A path for the system's calls: UTF-16, with '\' between folders.
std::wstring SystemPath(std::string_view utf8);

// The text of a GetLastError code, in UTF-8, without its line end.
std::string SystemMessage(unsigned long code);

}  // namespace tilkana
