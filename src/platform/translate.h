// SPDX-License-Identifier: MIT
// The language of the messages the player reads. They are written in
// Japanese in the code, as the game has always shown them, so a Japanese
// player gets them as they stand whatever the machine has installed; every
// other player gets them from the English catalogue (gettext's .mo format,
// domain "tilkana"), which the game reads and checks itself.
//
// A message is wrapped where it is made:
//   Tr("ビットマップイメージが不正です")
//   Tr("ファイル %s は開けません", path)
// The build collects every Tr(...) text for the catalogue; %s and %d take
// the arguments in order, %1$s and the like by number, %% is a percent sign.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tilkana {

enum class Language { Japanese, English };

// The variables gettext reads to choose a catalogue, as they stand.
struct LocaleEnvironment {
  std::string language, lcAll, lcMessages, lang;
  static LocaleEnvironment OfProcess();
};

// Japanese when the environment asks for it in gettext's own order: the
// locale named by LC_ALL, LC_MESSAGES or LANG (the first set); in the C or
// POSIX locale nothing else counts, otherwise LANGUAGE, when set, lists the
// languages before it. Unlike gettext, the locale need not be installed.
Language ChooseLanguage(const LocaleEnvironment& env);

// Makes Tr answer in `language`, from the catalogues in `localeDir`
// (<lang>/LC_MESSAGES/tilkana.mo). A catalogue that cannot be used leaves
// the built-in texts, with one line on stderr when it is there but damaged.
// Once, at start, before other threads.
void StartTranslation(Language language, const std::string& localeDir);
// The language chosen from the process's environment.
void StartTranslation(const std::string& localeDir);

Language CurrentLanguage();

// `text` in the player's language; the Japanese text itself when there is
// no translation.
std::string Translated(const char* text);

// The %s, %d, %N$s, %N$d and %% of `format` filled in from `args`; a
// directive past the last argument becomes empty, any other % stays.
std::string FillFormat(std::string_view format, const std::vector<std::string>& args);

namespace translate_detail {
inline std::string Arg(const std::string& s) { return s; }
inline std::string Arg(const char* s) { return s != nullptr ? s : ""; }
template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
std::string Arg(T n) {
  return std::to_string(n);
}
}  // namespace translate_detail

template <typename... Args>
std::string Tr(const char* format, const Args&... args) {
  return FillFormat(Translated(format), {translate_detail::Arg(args)...});
}

}  // namespace tilkana
