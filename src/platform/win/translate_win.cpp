// SPDX-License-Identifier: MIT
// The language on Windows: the locale variables when a player (or a test)
// sets them, else the language of Windows' own menus.
#include <windows.h>

#include <cstdlib>

#include "platform/translate.h"
#include "platform/win/utf16.h"

namespace tilkana {

namespace {

std::string Variable(const wchar_t* name) {
  const wchar_t* v = _wgetenv(name);
  return v != nullptr ? Narrow(v) : "";
}

}  // namespace

LocaleEnvironment LocaleEnvironment::OfProcess() {
  LocaleEnvironment env{Variable(L"LANGUAGE"), Variable(L"LC_ALL"), Variable(L"LC_MESSAGES"),
                        Variable(L"LANG")};
  if (env.language.empty() && env.lcAll.empty() && env.lcMessages.empty() && env.lang.empty())
    env.lang = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? "ja" : "en";
  return env;
}

}  // namespace tilkana
