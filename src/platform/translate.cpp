// SPDX-License-Identifier: MIT
// gettext picks its catalogue only in a locale that setlocale accepted, and
// a machine may well lack ja_JP.UTF-8 while LANG names it; so the game
// chooses the language itself. Japanese needs no catalogue at all. English
// is looked up with LANGUAGE set to "en", under a messages locale of this
// thread only (C.UTF-8, built into glibc: in plain C gettext translates
// nothing), so the rest of the program keeps the C locale for its numbers
// and its sorting.
#include "platform/translate.h"

#include <cstdlib>

#ifndef _WIN32
#include <libintl.h>
#include <locale.h>
#endif

namespace tilkana {

namespace {

// "ja", "ja_JP", "ja_JP.UTF-8", "ja@…" for code "ja".
bool IsLanguage(const std::string& name, const char* code) {
  const std::string c = code;
  if (name.compare(0, c.size(), c) != 0) return false;
  return name.size() == c.size() || name[c.size()] == '_' || name[c.size()] == '.' ||
         name[c.size()] == '@';
}

}  // namespace

Language ChooseLanguage(const LocaleEnvironment& env) {
  const std::string& locale = !env.lcAll.empty()        ? env.lcAll
                              : !env.lcMessages.empty() ? env.lcMessages
                                                        : env.lang;
  if (locale.empty() || locale == "C" || locale == "POSIX") return Language::English;
  // The first of LANGUAGE's list that the game has; the locale's own
  // language when the list names neither.
  size_t start = 0;
  while (start < env.language.size()) {
    size_t end = env.language.find(':', start);
    if (end == std::string::npos) end = env.language.size();
    const std::string one = env.language.substr(start, end - start);
    if (IsLanguage(one, "ja")) return Language::Japanese;
    if (IsLanguage(one, "en")) return Language::English;
    start = end + 1;
  }
  return IsLanguage(locale, "ja") ? Language::Japanese : Language::English;
}

std::string FillFormat(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  size_t next = 0;  // the argument a plain %s takes
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 >= format.size()) {
      out += format[i];
      continue;
    }
    if (format[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    // %N$s: digits, then '$'.
    size_t j = i + 1, number = 0;
    while (j < format.size() && format[j] >= '0' && format[j] <= '9' && number < 100)
      number = number * 10 + static_cast<size_t>(format[j++] - '0');
    size_t index = next;
    if (j > i + 1) {
      if (j >= format.size() || format[j] != '$' || number == 0) {
        out += format[i];
        continue;
      }
      index = number - 1;
      ++j;
    }
    if (j >= format.size() || (format[j] != 's' && format[j] != 'd')) {
      out += format[i];
      continue;
    }
    if (index < args.size()) out += args[index];
    if (j == i + 1) ++next;
    i = j;
  }
  return out;
}

// The system's part; Windows has its own (win/translate_win.cpp).
#ifndef _WIN32
namespace {

constexpr const char* kDomain = "tilkana";

Language current = Language::Japanese;
locale_t messagesLocale = static_cast<locale_t>(0);

std::string Variable(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

locale_t MessagesLocale() {
  for (const char* name : {"C.UTF-8", "C.utf8", ""}) {
    locale_t l = newlocale(LC_MESSAGES_MASK, name, static_cast<locale_t>(0));
    if (l != static_cast<locale_t>(0)) return l;
  }
  return static_cast<locale_t>(0);
}

}  // namespace

LocaleEnvironment LocaleEnvironment::OfProcess() {
  return {Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")};
}

void StartTranslation(Language language, const std::string& localeDir) {
  current = language;
  if (language == Language::Japanese) return;
  bindtextdomain(kDomain, localeDir.c_str());
  bind_textdomain_codeset(kDomain, "UTF-8");
  setenv("LANGUAGE", "en", 1);
  if (messagesLocale == static_cast<locale_t>(0)) messagesLocale = MessagesLocale();
}

void StartTranslation(const std::string& localeDir) {
  StartTranslation(ChooseLanguage(LocaleEnvironment::OfProcess()), localeDir);
}

Language CurrentLanguage() { return current; }

std::string Translated(const char* text) {
  if (current == Language::Japanese || messagesLocale == static_cast<locale_t>(0)) return text;
  const locale_t before = uselocale(messagesLocale);
  std::string out = dgettext(kDomain, text);
  uselocale(before);
  return out;
}

#endif

}  // namespace tilkana
