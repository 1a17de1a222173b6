// SPDX-License-Identifier: MIT
// The language on Windows: the locale variables when a player (or a test)
// sets them, else the language of Windows' own menus. English is looked up
// by libintl with the process's own LANGUAGE and LC_ALL set to it; the C
// runtime's locale, which numbers and sorting follow, is left alone.
#include <windows.h>

#include <libintl.h>

#include <cstdlib>

#include "platform/translate.h"
#include "platform/win/utf16.h"

namespace tilkana {

namespace {

constexpr const char* kDomain = "tilkana";

Language current = Language::Japanese;
bool catalogue = false;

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

void StartTranslation(Language language, const std::string& localeDir) {
  current = language;
  if (language == Language::Japanese) return;
  wbindtextdomain(kDomain, SystemPath(localeDir).c_str());
  bind_textdomain_codeset(kDomain, "UTF-8");
  _putenv_s("LANGUAGE", "en");
  _putenv_s("LC_ALL", "en_US");
  catalogue = true;
}

void StartTranslation(const std::string& localeDir) {
  StartTranslation(ChooseLanguage(LocaleEnvironment::OfProcess()), localeDir);
}

Language CurrentLanguage() { return current; }

std::string Translated(const char* text) {
  if (current == Language::Japanese || !catalogue) return text;
  return dgettext(kDomain, text);
}

}  // namespace tilkana
