// SPDX-License-Identifier: MIT
#include "platform/sdl/box_locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>

namespace tilkana {

namespace {

// Built into glibc, so present even where no locale was ever generated.
constexpr const char* kUtf8Locale = "C.UTF-8";

}  // namespace

bool EnvironmentLocaleIsUtf8() {
  locale_t l = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (l == static_cast<locale_t>(0)) return false;
  const bool utf8 = std::strcmp(nl_langinfo_l(CODESET, l), "UTF-8") == 0;
  freelocale(l);
  return utf8;
}

Utf8LocaleForBox::Utf8LocaleForBox() {
  if (EnvironmentLocaleIsUtf8()) return;
  if (const char* old = std::getenv("LC_ALL")) oldLcAll_ = old;
  // LC_ALL outranks LC_CTYPE and LANG, whichever of them is set.
  changed_ = setenv("LC_ALL", kUtf8Locale, 1) == 0;
}

Utf8LocaleForBox::~Utf8LocaleForBox() {
  if (!changed_) return;
  if (oldLcAll_)
    setenv("LC_ALL", oldLcAll_->c_str(), 1);
  else
    unsetenv("LC_ALL");
}

}  // namespace tilkana
