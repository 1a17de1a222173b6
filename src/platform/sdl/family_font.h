// SPDX-License-Identifier: MIT
// A typeface found by its own family name, for the faces a player chooses:
// a near match fontconfig offers in its place would look like a bug.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/sdl/font_lookup.h"

namespace tilkana {

// The characters of a UTF-8 text; a byte that starts no character is skipped.
std::u32string Utf8CodePoints(std::string_view utf8);

// The installed font whose family names include `family` (any of them: the
// first one depends on the locale) and that maps every character of `utf8`;
// nothing when there is none.
std::optional<FontFile> FindFamilyFont(const std::string& family, std::string_view utf8 = {});

}  // namespace tilkana
