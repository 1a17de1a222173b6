// SPDX-License-Identifier: MIT
// SDL's X11 message box takes its locale from the environment, and in one
// that is not UTF-8 (the POSIX locale, LANG unset) it draws the button but
// none of the text.
#pragma once

#include <optional>
#include <string>

namespace tilkana {

// While it lives, the environment names a UTF-8 locale for a box drawn in
// a child process; the caller's own locale is left alone.
class Utf8LocaleForBox {
 public:
  Utf8LocaleForBox();
  ~Utf8LocaleForBox();
  Utf8LocaleForBox(const Utf8LocaleForBox&) = delete;
  Utf8LocaleForBox& operator=(const Utf8LocaleForBox&) = delete;

 private:
  bool changed_ = false;
  std::optional<std::string> oldLcAll_;
};

// Whether the locale the environment names has the UTF-8 character set. An
// environment naming a locale that is not installed does not.
bool EnvironmentLocaleIsUtf8();

}  // namespace tilkana
