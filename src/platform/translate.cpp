// SPDX-License-Identifier: MIT
// gettext picks its catalogue only in a locale that setlocale accepted, and
// a machine may well lack ja_JP.UTF-8 while LANG names it; so the game
// chooses the language itself. Japanese needs no catalogue at all. English
// comes from the catalogue the build compiles, read and checked by the
// game's own reader (message_catalogue.h) rather than glibc's, which trusts
// the file: a pipe in its place froze the game, a damaged one crashed it.
#include "platform/translate.h"

#include <cstdio>
#include <cstdlib>

#include "platform/message_catalogue.h"

namespace tilkana {

namespace {

constexpr const char* kCatalogue = "en/LC_MESSAGES/tilkana.mo";

Language current = Language::Japanese;
MessageCatalogue english;

#ifndef _WIN32
std::string Variable(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}
#endif

// "ja", "ja_JP", "ja_JP.UTF-8", "ja@…" for code "ja".
bool IsLanguage(const std::string& name, const char* code) {
  const std::string c = code;
  if (name.compare(0, c.size(), c) != 0) return false;
  return name.size() == c.size() || name[c.size()] == '_' || name[c.size()] == '.' ||
         name[c.size()] == '@';
}

}  // namespace

// Windows has its own (win/translate_win.cpp): it falls back on the
// language of Windows' menus.
#ifndef _WIN32
LocaleEnvironment LocaleEnvironment::OfProcess() {
  return {Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")};
}
#endif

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

void StartTranslation(Language language, const std::string& localeDir) {
  current = language;
  english = MessageCatalogue();
  if (language == Language::Japanese) return;
  std::string path = localeDir;
  if (!path.empty() && path.back() != '/') path += '/';
  path += kCatalogue;
  std::string fault;
  bool missing = false;
  english = LoadCatalogue(path, fault, missing);
  // No catalogue at all is an installation's choice; a damaged one is news.
  if (!fault.empty() && !missing)
    std::fprintf(stderr, "tilkana: cannot use the messages %s (%s); using the built-in texts\n",
                 path.c_str(), fault.c_str());
}

void StartTranslation(const std::string& localeDir) {
  StartTranslation(ChooseLanguage(LocaleEnvironment::OfProcess()), localeDir);
}

Language CurrentLanguage() { return current; }

std::string Translated(const char* text) {
  if (current == Language::Japanese) return text;
  const std::string* found = english.Find(text);
  return found != nullptr ? *found : text;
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

}  // namespace tilkana
