// SPDX-License-Identifier: MIT
// The language of the messages: chosen from the environment in gettext's
// order, Japanese even where no Japanese locale is installed, English for
// everyone else; the English read from the catalogue the build compiled,
// whatever locale the process runs in.
#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/error.h"
#include "app/command_line.h"
#include "platform/translate.h"
#include "questions/question_text.h"

namespace tilkana {
namespace {

namespace fs = std::filesystem;

const char* const kLocaleDir = TILKANA_DATA_DIR "locale/";

TEST(Translate, TheLanguageFollowsTheEnvironmentInGettextsOrder) {
  struct Case {
    const char* what;
    LocaleEnvironment env;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    Language want;
  };
  constexpr Language ja = Language::Japanese, en = Language::English;
  const Case cases[] = {
      {"nothing set: POSIX", {"", "", "", ""}, en},
      {"LANG=C", {"", "", "", "C"}, en},
      {"LANG=POSIX", {"", "", "", "POSIX"}, en},
      {"LANG=C.UTF-8", {"", "", "", "C.UTF-8"}, en},
      {"LANG=ja_JP.UTF-8, installed or not", {"", "", "", "ja_JP.UTF-8"}, ja},
      {"LANG=ja_JP.eucJP", {"", "", "", "ja_JP.eucJP"}, ja},
      {"LANG=ja", {"", "", "", "ja"}, ja},
      {"LANG=en_US.UTF-8", {"", "", "", "en_US.UTF-8"}, en},
      {"LANG=de_DE.UTF-8", {"", "", "", "de_DE.UTF-8"}, en},
      {"Lojban is not Japanese", {"", "", "", "jbo"}, en},
      {"LC_ALL=C outranks LANG", {"", "C", "", "ja_JP.UTF-8"}, en},
      {"LC_ALL outranks LC_MESSAGES", {"", "en_US.UTF-8", "ja_JP.UTF-8", ""}, en},
      {"LC_MESSAGES outranks LANG", {"", "", "ja_JP", "en_US.UTF-8"}, ja},
      {"LC_MESSAGES=C outranks LANG", {"", "", "C", "ja_JP.UTF-8"}, en},
      {"LANGUAGE=ja", {"ja", "", "", "en_US.UTF-8"}, ja},
      {"LANGUAGE=ja with C.UTF-8", {"ja", "", "", "C.UTF-8"}, ja},
      {"LANGUAGE=ja_JP.UTF-8", {"ja_JP.UTF-8", "", "", "de_DE.UTF-8"}, ja},
      {"LANGUAGE does not count in C", {"ja", "", "", "C"}, en},
      {"LANGUAGE does not count unset", {"ja", "", "", ""}, en},
      {"LANGUAGE does not count under LC_ALL=POSIX", {"ja", "POSIX", "", "ja_JP.UTF-8"}, en},
      {"LANGUAGE=de:ja, no German", {"de:ja", "", "", "de_DE.UTF-8"}, ja},
      {"LANGUAGE=en:ja", {"en:ja", "", "", "ja_JP.UTF-8"}, en},
      {"LANGUAGE=en_GB before the locale", {"en_GB", "", "", "ja_JP.UTF-8"}, en},
      {"LANGUAGE naming neither: the locale's", {"fr:de", "", "", "ja_JP.UTF-8"}, ja},
      {"LANGUAGE naming neither, English locale", {"fr", "", "", "en_US.UTF-8"}, en},
      {"LANGUAGE with empty entries", {"::ja", "", "", "C.UTF-8"}, ja},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseLanguage(c.env), c.want) << c.what;
}

TEST(Translate, FormatsTakeTheirArgumentsInOrderOrByNumber) {
  struct Case {
    const char* format;
    std::vector<std::string> args;
    const char* want;
  };
  const Case cases[] = {
      {"ファイル %s は開けません", {"/a b/%d.lc"}, "ファイル /a b/%d.lc は開けません"},
      {"(%d)", {"20"}, "(20)"},
      {"%s: %s", {"x", "y"}, "x: y"},
      {"%2$s before %1$s", {"x", "y"}, "y before x"},
      {"100%% sure", {}, "100% sure"},
      {"%s and %s", {"one"}, "one and "},
      {"%x %5s %0$s %", {"a"}, "%x %5s %0$s %"},
      {"", {"a"}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FillFormat(c.format, c.args), c.want) << c.format;
}

// The process's language, LANGUAGE and locale put back afterwards.
class TranslateCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* v = getenv("LANGUAGE")) language_ = v;
    ASSERT_TRUE(fs::exists(std::string(kLocaleDir) + "en/LC_MESSAGES/tilkana.mo"));
  }
  void TearDown() override {
    StartTranslation(Language::Japanese, kLocaleDir);
    if (language_)
      setenv("LANGUAGE", language_->c_str(), 1);
    else
      unsetenv("LANGUAGE");
    setlocale(LC_ALL, "C");
  }

  // The player's messages as the game makes them.
  struct Messages {
    std::string open, bitmap, list, saving;
  };
  static Messages Made() {
    return {FileOpenError("/g/lc/mo00.lc").what(), InvalidBitmapError("/g/lc/mo01.lc").what(),
            ListIndexError(20).what(), Tr("かけねぇッス")};
  }
  static void ExpectJapanese(const Messages& m) {
    EXPECT_EQ(m.open, "ファイル /g/lc/mo00.lc は開けません");
    EXPECT_EQ(m.bitmap, "ビットマップイメージが不正です");
    EXPECT_EQ(m.list, "リストのインデックスが範囲を超えています (20)");
    EXPECT_EQ(m.saving, "かけねぇッス");
  }
  static void ExpectEnglish(const Messages& m) {
    EXPECT_EQ(m.open, "Cannot open the file /g/lc/mo00.lc");
    EXPECT_EQ(m.bitmap, "The bitmap image is not valid");
    EXPECT_EQ(m.list, "List index out of bounds (20)");
    EXPECT_EQ(m.saving, "Can't write the save data!");
  }

 private:
  std::optional<std::string> language_;
};

// The game never calls setlocale: it runs in C, where gettext on its own
// would translate nothing.
TEST_F(TranslateCatalogue, EachLanguageInTheCLocale) {
  StartTranslation(Language::English, kLocaleDir);
  ExpectEnglish(Made());
  // Numbers and sorting stay as they were.
  EXPECT_STREQ(setlocale(LC_ALL, nullptr), "C");
  StartTranslation(Language::Japanese, kLocaleDir);
  ExpectJapanese(Made());
}

TEST_F(TranslateCatalogue, EnglishWhateverLanguageAndLocaleTheProcessHas) {
  setenv("LANGUAGE", "de:ja", 1);
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  StartTranslation(Language::English, kLocaleDir);
  ExpectEnglish(Made());
}

// --help goes through the catalogue like every message.
TEST_F(TranslateCatalogue, HelpInEachLanguage) {
  const auto help = [] { return ParseCommandLine({"--help"}, "9.9").out; };
  StartTranslation(Language::English, kLocaleDir);
  const std::string en = help();
  EXPECT_EQ(en.rfind("Usage: tilkana [OPTION]...\n", 0), 0u) << en;
  StartTranslation(Language::Japanese, kLocaleDir);
  const std::string ja = help();
  EXPECT_EQ(ja.rfind("使い方: tilkana [オプション]...\n", 0), 0u) << ja;
  // The options themselves are the same words in both.
  for (const char* o : {"--fullscreen ", "--window ", "--scale N|auto|fit\n", "--questions DIR ",
                        "--no-review ", "--help ", "--version "}) {
    const std::string line = std::string("\n  ") + o;
    EXPECT_NE(en.find(line), std::string::npos) << o;
    EXPECT_NE(ja.find(line), std::string::npos) << o;
  }
}

TEST_F(TranslateCatalogue, WithoutTheCatalogueEnglishFallsBackToTheJapanese) {
  StartTranslation(Language::English, "/nonexistent/");
  ExpectJapanese(Made());
}

// The same with ja_JP.UTF-8 really installed (compiled here into a folder
// of its own) and the process set to it, as a program calling
// setlocale(LC_ALL, "") would be. In a process of its own: glibc keeps
// what it read for that locale to the end.
TEST_F(TranslateCatalogue, WithAnInstalledJapaneseLocale) {
  char tmpl[] = "/tmp/tilkana-locale.XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  const std::string cmd = "localedef -i ja_JP -f UTF-8 " + dir + "/ja_JP.UTF-8 >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) {
    fs::remove_all(dir);
    GTEST_SKIP() << "localedef cannot make ja_JP.UTF-8 here";
  }
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("LOCPATH", dir.c_str(), 1);
        if (setlocale(LC_ALL, "ja_JP.UTF-8") == nullptr) {
          std::fprintf(stderr, "ja_JP.UTF-8 not installed\n");
          _exit(1);
        }
        StartTranslation(ChooseLanguage({"", "", "", "ja_JP.UTF-8"}), kLocaleDir);
        const Messages ja = Made();
        StartTranslation(ChooseLanguage({"", "", "en_US.UTF-8", "ja_JP.UTF-8"}), kLocaleDir);
        const Messages en = Made();
        const bool ok = ja.open == "ファイル /g/lc/mo00.lc は開けません" &&
                        en.open == "Cannot open the file /g/lc/mo00.lc";
        std::fprintf(stderr, "%s | %s\n", ja.open.c_str(), en.open.c_str());
        _exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tilkana
