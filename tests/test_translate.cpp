// SPDX-License-Identifier: MIT
// The language of the messages: chosen from the environment in gettext's
// order, Japanese even where no Japanese locale is installed, English for
// everyone else; the English read from the catalogue the build compiled,
// whatever locale the process runs in.
#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>

#include "app/command_line.h"
#include "game_fixture.h"
#include "platform/error.h"
#include "platform/message_catalogue.h"
#include "platform/translate.h"
#include "questions/question_text.h"

namespace tilkana {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// The tests follow a message from the environment to the screen: ChooseLanguage turns four
// variables into a Language, StartTranslation loads that language's catalogue from a folder, and
// Tr and the error types then give their texts in it. The language in force belongs to the whole
// process, so texts must be made after the StartTranslation they are meant to test, and the
// fixture puts Japanese back. The later tests put damaged catalogues before StartTranslation,
// before MessageCatalogue::Parse and before the question tool run as a separate program.
const char* const kLocaleDir = TILKANA_DATA_DIR "locale/";

TEST(Translate, TheLanguageFollowsTheEnvironmentInGettextsOrder) {
  struct Case {
    const char* what;
    LocaleEnvironment env;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    Language want;
  };
  constexpr Language ja = Language::Japanese, en = Language::English;
  // The first non-empty of LC_ALL, LC_MESSAGES and LANG is the locale. If it is C, POSIX or unset,
  // the answer is English and LANGUAGE is ignored; C.UTF-8 does not count as C here. Otherwise the
  // first LANGUAGE entry naming Japanese or English decides, and the locale itself only if none
  // does: de:ja skips de and gives Japanese, while fr:de under ja_JP.UTF-8 falls through to the
  // locale.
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
  // Inserted text is not scanned again, so the %d in a path survives. A missing argument becomes
  // empty text, and a sequence the function doesn't know, such as %5s, %0$s or a final %, is
  // copied as it stands.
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
    // Copied at once, since the pointer from getenv may not outlive a later setenv.
    if (const char* v = getenv("LANGUAGE")) language_ = v;
    // Without the built catalogue English falls back to Japanese, and the tests would fail with a
    // puzzling message instead of this one.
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
  // The texts are made at the moment of the call, in the language then in force, so
  // StartTranslation has to come first.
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
    // The same argument serves both wordings: index 20 is the first one past the end of a list of
    // 20 lines.
    EXPECT_EQ(m.list, "A question file has only 20 lines: too few for a round, which asks 25");
    EXPECT_EQ(m.saving, "Can't write the save data!");
  }

 private:
  // Empty when the variable was not set, which differs from set to an empty string: TearDown then
  // unsets it.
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
  // gettext ignores LANGUAGE in the plain C locale, so another locale is needed to give de:ja a
  // chance to interfere with the choice of English.
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  StartTranslation(Language::English, kLocaleDir);
  ExpectEnglish(Made());
}

// --help goes through the catalogue like every message.
TEST_F(TranslateCatalogue, HelpInEachLanguage) {
  // Parses afresh on each call, so the help is built in the language set just before.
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
    // The line break and indent tie the option to the start of its own line, so a mention inside a
    // description does not count.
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
  // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
  // pointer to a literal.
  char tmpl[] = "/tmp/tilkana-locale.XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  // The slash in the output name makes localedef write a folder there and leave the system's
  // locale archive alone.
  const std::string cmd = "localedef -i ja_JP -f UTF-8 " + dir + "/ja_JP.UTF-8 >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) {
    fs::remove_all(dir);
    GTEST_SKIP() << "localedef cannot make ja_JP.UTF-8 here";
  }
  // This style runs the test program anew for the child, so glibc has not yet read any locale
  // there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // LOCPATH sends glibc to the new folder. The second choice is English through LC_MESSAGES while
  // the process itself stays in ja_JP.UTF-8, the mix under test. The child reports by its exit
  // status, and the empty pattern accepts whatever it prints.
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
      ::testing::ExitedWithCode(0), "");
  fs::remove_all(dir);
}

// --- catalogues the game must not trust --------------------------------------

const std::string kShippedCatalogue = std::string(kLocaleDir) + "en/LC_MESSAGES/tilkana.mo";

// A file that cannot be opened gives an empty string and no error.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The .mo header's words, in this machine's order (msgfmt writes its own).
uint32_t Word(const std::string& mo, size_t at) {
  // Copied byte by byte because the offset need not be aligned. The caller must make sure that
  // four bytes exist at that place.
  uint32_t w;
  std::memcpy(&w, mo.data() + at, 4);
  return w;
}
// Takes the bytes by value, so the caller's catalogue stays as it was.
std::string WithWord(std::string mo, size_t at, uint32_t w) {
  std::memcpy(mo.data() + at, &w, 4);
  return mo;
}
// The (length, offset) pair of string i of the table at word `table`.
size_t Entry(const std::string& mo, int table, uint32_t i) { return Word(mo, table) + 8 * i; }

// The make function puts the damage at the given path, and why is a piece of the reason that must
// then appear on stderr.
struct BadCatalogue {
  const char* name;
  std::function<void(const std::string& path)> make;
  const char* why;
};

// GoogleTest finds this by name and uses it to print a failing case; otherwise it would dump the
// struct's raw bytes.
void PrintTo(const BadCatalogue& c, std::ostream* os) { *os << c.name; }

// The unnamed stream closes at the end of the statement, so the bytes are written out before the
// caller goes on.
void Put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}
// Turns a change to the shipped bytes into a make function. The change is captured by copy, as the
// result outlives this call.
std::function<void(const std::string&)> Bytes(std::function<std::string(std::string)> change) {
  return [change](const std::string& path) { Put(path, change(Slurp(kShippedCatalogue))); };
}

class DamagedCatalogue : public TranslateCatalogue,
                         public ::testing::WithParamInterface<BadCatalogue> {};

// Whatever stands where the English catalogue should be, the game keeps its
// built-in texts, says once why, and neither waits nor reads outside the file.
TEST_P(DamagedCatalogue, LeavesTheBuiltInTextsAndSaysWhy) {
  TempDir dir;
  // Paths are joined here without a separator, so dir.str() has to end in a slash, as kLocaleDir
  // does.
  fs::create_directories(dir.str() + "en/LC_MESSAGES");
  const std::string path = dir.str() + "en/LC_MESSAGES/tilkana.mo";
  GetParam().make(path);
  ::testing::internal::CaptureStderr();
  StartTranslation(Language::English, dir.str());
  const std::string err = ::testing::internal::GetCapturedStderr();
  ExpectJapanese(Made());
  EXPECT_NE(err.find("cannot use the messages " + path), std::string::npos) << err;
  EXPECT_NE(err.find(GetParam().why), std::string::npos) << err;
  // One line break means one complaint, although several messages are made afterwards.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// The offsets used below are header words: 4 the revision, 8 the number of strings, 12 and 16
// where the tables of originals and translations start, 20 and 24 the size and place of the hash
// table. Entry counts strings from 0 while the messages count from 1, so entry 3 is reported as
// string 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCatalogue,
    ::testing::Values(
        BadCatalogue{"Fifo", [](const std::string& p) { mkfifo(p.c_str(), 0600); },
                     "not a regular file"},
        BadCatalogue{"Folder", [](const std::string& p) { fs::create_directory(p); },
                     "not a regular file"},
        BadCatalogue{"Huge", Bytes([](std::string mo) {
                       // Adding a whole limit's worth exceeds the limit whatever the size of the
                       // shipped catalogue.
                       return mo + std::string(kCatalogueFileLimit, 'x');
                     }),
                     "larger than"},
        BadCatalogue{"Empty", Bytes([](std::string) { return std::string(); }), "shorter"},
        BadCatalogue{"HeaderCut", Bytes([](std::string mo) { return mo.substr(0, 20); }),
                     "shorter"},
        BadCatalogue{"Truncated", Bytes([](std::string mo) { return mo.substr(0, mo.size() / 2); }),
                     "lies outside the file"},
        // The byte order of the magic number turned: every word reads swapped.
        BadCatalogue{"MagicTurned",
                     Bytes([](std::string mo) { return mo.replace(0, 4, "\x95\x04\x12\xde"); }),
                     "lie outside the file"},
        BadCatalogue{"NotACatalogue",
                     Bytes([](std::string mo) { return mo.replace(0, 4, "GIF8"); }),
                     "not a message catalogue"},
        BadCatalogue{"UnknownRevision",
                     Bytes([](std::string mo) { return WithWord(mo, 4, 2u << 16); }),
                     "revision 2.0"},
        BadCatalogue{"TooManyStrings",
                     Bytes([](std::string mo) { return WithWord(mo, 8, Word(mo, 8) + 100000); }),
                     "string tables lie outside"},
        BadCatalogue{"TranslationTableOutside", Bytes([](std::string mo) {
                       // The table starts inside the file, but its first pair needs 8 bytes and
                       // only 4 are left: checking the start alone would let it pass.
                       return WithWord(mo, 16, static_cast<uint32_t>(mo.size()) - 4);
                     }),
                     "string tables lie outside"},
        BadCatalogue{"StringOffsetOutside", Bytes([](std::string mo) {
                       // The + 4 picks the offset half of the pair. An offset equal to the file's
                       // size is the first one outside.
                       return WithWord(mo, Entry(mo, 16, 3) + 4, static_cast<uint32_t>(mo.size()));
                     }),
                     "string 4 lies outside"},
        BadCatalogue{"StringLengthPastTheEnd", Bytes([](std::string mo) {
                       // The greatest length catches a sum done in 32 bits: with an offset of 700
                       // it would wrap to 699 and seem to lie inside the file.
                       return WithWord(mo, Entry(mo, 12, 2), 0xFFFFFFFFu);
                     }),
                     "string 3 lies outside"},
        BadCatalogue{"NoClosingNul", Bytes([](std::string mo) {
                       const size_t e = Entry(mo, 12, 5);
                       // Offset plus length is the place of the NUL that must close the string.
                       mo[Word(mo, e + 4) + Word(mo, e)] = 'x';
                       return mo;
                     }),
                     "string 6 lies outside"},
        BadCatalogue{"HashTableOutside", Bytes([](std::string mo) {
                       return WithWord(mo, 24, static_cast<uint32_t>(mo.size()) - 2);
                     }),
                     "hash table lies outside"},
        BadCatalogue{"HashEntryNamesNoString", Bytes([](std::string mo) {
                       const uint32_t size = Word(mo, 20), at = Word(mo, 24);
                       // A zero is an empty slot, so the first used one is changed to a number far
                       // above the count of strings.
                       for (uint32_t i = 0; i < size; ++i)
                         if (Word(mo, at + 4 * i) != 0) return WithWord(mo, at + 4 * i, 0x7FFFFFFF);
                       // Reached only if no slot is used. An empty file is refused for being too
                       // short, so the case then fails on the reason and cannot pass unnoticed.
                       return std::string();
                     }),
                     "hash table names no string"},
        BadCatalogue{"TranslationNotUtf8", Bytes([](std::string mo) {
                       // The byte 0xFF occurs nowhere in valid UTF-8.
                       mo[Word(mo, Entry(mo, 16, 4) + 4)] = '\xFF';
                       return mo;
                     }),
                     "string 5 is not UTF-8"},
        BadCatalogue{"AnotherCharset", Bytes([](std::string mo) {
                       // Both names are 13 characters long, so the offsets still hold and only the
                       // charset is wrong.
                       return mo.replace(mo.find("charset=UTF-8"), 13, "charset=CP932");
                     }),
                     "in cp932, not UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every mutant of the shipped catalogue, byte by byte and at random, is read
// or refused, never read past (the sanitizer build watches). A mutant the
// reader takes answers every message with UTF-8 text.
TEST(CatalogueMutants, NoneIsReadOutsideItsBytes) {
  const std::string shipped = Slurp(kShippedCatalogue);
  ASSERT_GT(shipped.size(), 1000u);
  std::string fault;
  const MessageCatalogue good = MessageCatalogue::Parse(shipped, fault);
  ASSERT_EQ(fault, "");
  ASSERT_GT(good.size(), 20u);
  // The originals, to ask every mutant.
  std::vector<std::string> originals;
  // Read straight from the tables and not through the parser under test. The pair holds the length
  // first, then the offset.
  for (uint32_t i = 0; i < Word(shipped, 8); ++i) {
    const size_t e = Entry(shipped, 12, i);
    originals.push_back(shipped.substr(Word(shipped, e + 4), Word(shipped, e)));
  }
  size_t taken = 0, refused = 0;
  const auto tryOne = [&](const std::string& mo) {
    // All calls share one fault string, so Parse has to empty it on success; otherwise each mutant
    // after the first refusal would count as refused.
    const MessageCatalogue c = MessageCatalogue::Parse(mo, fault);
    if (!fault.empty()) {
      EXPECT_TRUE(c.empty());
      ++refused;
      return;
    }
    ++taken;
    // A mutant may have lost an original, so finding nothing is allowed, but a translation that is
    // found must have text.
    for (const std::string& o : originals)
      if (const std::string* t = c.Find(o)) {
        EXPECT_FALSE(t->empty());
      }
  };
  // Four values for each byte give over 4000 mutants. Where the byte already had the value, the
  // file is unchanged and is taken.
  for (size_t at = 0; at < shipped.size(); ++at)
    for (const uint8_t value : {0x00, 0xFF, 0x80, 0x7F}) {
      std::string mo = shipped;
      mo[at] = static_cast<char>(value);
      tryOne(mo);
    }
  // The fixed seed gives the same mutants on each run, so a failure can be repeated.
  std::mt19937 rand(20270103);
  for (int n = 0; n < 3000; ++n) {
    std::string mo = shipped;
    const int flips = 1 + static_cast<int>(rand() % 8);
    for (int f = 0; f < flips; ++f) mo[rand() % mo.size()] = static_cast<char>(rand());
    // Every tenth mutant is also cut, to anything from 0 bytes to one less than the full size.
    if (n % 10 == 0) mo.resize(rand() % mo.size());
    tryOne(mo);
  }
  // The two bounds together keep the test from passing with a parser that refuses everything or
  // accepts everything.
  EXPECT_GT(refused, 1000u);
  EXPECT_GT(taken, 1000u);  // a flipped letter in a text is still a catalogue
}

// The question tool reads the catalogue beside it at start: a pipe or a
// damaged file there once hung it or crashed it.
TEST(CatalogueOfTheTool, APipeOrDamageNeitherHangsNorCrashesIt) {
  TempDir dir;
  const std::string tool = dir.str() + "tilkana-questions";
  // The tool is copied so that the catalogue beside it is the test's own and the built one stays
  // untouched.
  fs::copy_file(TILKANA_DATA_DIR "tilkana-questions", tool);
  fs::create_directories(dir.str() + "locale/en/LC_MESSAGES");
  const std::string mo = dir.str() + "locale/en/LC_MESSAGES/tilkana.mo";
  // 25 different questions: 大 and three of five others, in every order.
  const char* const others[] = {"犬", "太", "天", "日", "目"};
  std::string set;
  int lines = 0;
  // There are 5 × 4 × 3 = 60 ordered choices of three different characters. The count comes last
  // in the condition, so only those raise it, and the first 25 become lines.
  for (int a = 0; a < 5; ++a)
    for (int b = 0; b < 5; ++b)
      for (int c = 0; c < 5; ++c)
        if (a != b && a != c && b != c && lines++ < 25)
          set += std::string("大") + others[a] + others[b] + others[c] + "\n";
  Put(dir.str() + "set.txt", set);
  const std::function<void()> makes[] = {
      [&] { mkfifo(mo.c_str(), 0600); },
      [&] { Put(mo, Slurp(kShippedCatalogue).replace(0, 4, "\x95\x04\x12\xde")); },
  };
  for (const auto& make : makes) {
    // The pipe from the first round must go before the second writes its file: opening a pipe for
    // writing waits for a reader and would hang the test.
    fs::remove(mo);
    make();
    // LANG=C asks for English, whose catalogue is the damaged one. XDG_DATA_HOME keeps the
    // installed set inside the temporary folder, and timeout turns a hang into exit status 124
    // after 20 seconds.
    const std::string command =
        "cd '" + dir.str() + "' && env -u LANGUAGE -u LC_ALL LANG=C " + "XDG_DATA_HOME='" +
        dir.str() + "xdg' timeout 20 ./tilkana-questions " + "install set.txt --level 0 >out 2>err";
    const int status = std::system(command.c_str());
    // The exit status has a meaning only if the command ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << Slurp(dir.str() + "err");
    // With the exit status of 0 above, this shows that the tool noticed the bad catalogue and
    // still finished the install.
    EXPECT_NE(Slurp(dir.str() + "err").find("cannot use the messages"), std::string::npos);
    // The built-in text, as the catalogue could not be used.
    EXPECT_NE(Slurp(dir.str() + "out").find("レベル 0: "), std::string::npos)
        << Slurp(dir.str() + "out");
  }
}

}  // namespace
}  // namespace tilkana
