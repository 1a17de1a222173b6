// SPDX-License-Identifier: MIT
// The build's kanji table maker on small KANJIDIC2-shaped files: what it
// keeps of each character, what it leaves out, and how it fails.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "dictionary/kanji_dictionary.h"
#include "temp_files.h"

namespace tilkana {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Runs the maker as a separate program through the shell and judges it by its exit status, its
// standard error and the table it writes. The fixture gives each test a directory of its own for
// the input, the output and the captured errors; Make writes the input and passes both paths to
// Run. The first test compares the whole table, then loads it with LoadKanjiTable, so that writer
// and reader are held to one format. The second feeds bad input and bad arguments.
const std::string kMaker = TILKANA_DATA_DIR "tilkana-kanji-table";

// Binary mode leaves line ends as written. A file that cannot be opened reads as an empty string,
// so a missing table shows up as a failed comparison.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class KanjiTableMaker : public ::testing::Test {
 protected:
  // Runs the maker on `xml`; its exit status.
  int Make(const std::string& xml) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the maker starts.
    std::ofstream(in_, std::ios::binary) << xml;
    return Run("'" + in_ + "' '" + out_ + "'");
  }
  int Run(const std::string& args) {
    // `args` goes to the shell as it stands, so callers quote their own paths. Each run overwrites
    // err, so Err() tells of the latest run only.
    const std::string command =
        "'" + kMaker + "' " + args + " >/dev/null 2>'" + dir_.str() + "err'";
    // system() returns a wait status, not the exit code, hence the macros; an abnormal end gives
    // -1, which no test expects.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Err() const { return Slurp(dir_.str() + "err"); }

  TempDir dir_;
  // Members are initialised in the order declared, so dir_ must stay above the two paths built
  // from it.
  std::string in_ = dir_.str() + "kanjidic2.xml";
  std::string out_ = dir_.str() + "kanji.tsv";
};

// The characters stand out of order, so the expected rows also prove the sorting. Of the three
// stroke counts of 字 the first, 6, is kept.
const char kFixture[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE kanjidic2 [<!ELEMENT kanjidic2 ANY>]>
<kanjidic2>
<header><file_version>4</file_version><database_version>2099-07</database_version>
<date_of_creation>2099-12-31</date_of_creation></header>
<character>
<literal>字</literal>
<misc><grade>1</grade><stroke_count>6</stroke_count><stroke_count>5</stroke_count>
<stroke_count>7</stroke_count><freq>451</freq></misc>
<reading_meaning><rmgroup>
<reading r_type="pinyin">zi4</reading>
<reading r_type="ja_on">ジ</reading>
<reading r_type="ja_kun">あざ</reading>
<reading r_type="ja_kun" r_status="jy">あざ.な</reading>
<reading r_type="ja_kun"></reading>
<meaning>character</meaning>
<meaning m_lang="fr">caractère</meaning>
<meaning>  letter
   of the   alphabet </meaning>
<meaning m_lang="es">letra</meaning>
<meaning>a|b \ c &amp; d</meaning>
<meaning>word</meaning>
<meaning>the fifth, not kept</meaning>
</rmgroup><nanori>な</nanori></reading_meaning>
</character>
<character><literal>丂</literal><misc><stroke_count>2</stroke_count></misc></character>
<character><literal>乙</literal></character>
<character><literal>丁</literal><misc><grade>two</grade><stroke_count>2</stroke_count></misc></character>
<character><literal>字</literal><misc><grade>3</grade><stroke_count>6</stroke_count></misc></character>
<character><literal>A</literal><misc><stroke_count>3</stroke_count></misc></character>
<character><literal>﨑</literal><misc><stroke_count>12</stroke_count></misc></character>
<character/>
</kanjidic2>
)";

TEST_F(KanjiTableMaker, KeepsWhatTheGameShowsOfEachShiftJisKanji) {
  ASSERT_EQ(Make(kFixture), 0) << Err();
  const std::string table = Slurp(out_);
  const std::string header = std::string(kKanjiTableHeader) + "\n";
  ASSERT_EQ(table.substr(0, header.size()), header);
  // header.size() includes the header's newline, so this finds the end of the second line; the
  // rows start at credit + 1.
  const size_t credit = table.find('\n', header.size());
  const std::string creditLine = table.substr(header.size(), credit - header.size());
  EXPECT_NE(creditLine.find("KANJIDIC2, database version 2099-07 of 2099-12-31"),
            std::string::npos);
  EXPECT_NE(creditLine.find("CC BY-SA 4.0"), std::string::npos);
  // By character; 丂 and A are beyond Shift-JIS, the second 字 is dropped,
  // grades that are not numbers are none.
  EXPECT_EQ(
      table.substr(credit + 1),
      "丁\t\t\t\t\t2\t\n"
      "乙\t\t\t\t\t\t\n"
      "字\tジ\tあざ|あざ.な\tcharacter|letter of the alphabet|a\\|b \\\\ c & d|word\t1\t6\t451\n"
      "﨑\t\t\t\t\t12\t\n");

  std::string warning;
  const KanjiTable read = LoadKanjiTable(out_, warning);
  EXPECT_EQ(warning, "");
  const auto ji = read.Find("字");
  ASSERT_TRUE(ji);
  EXPECT_EQ(ji->meanings[2], "a|b \\ c & d");
}

TEST_F(KanjiTableMaker, FailsOnFilesItCannotRead) {
  // substr counts bytes, not characters, so edits to the fixture's start move the cut.
  const std::string broken[] = {
      std::string(kFixture).substr(0, 900),  // cut short
      "<kanjidic2><character><literal>字</literal></kanjidic2>",
      "not XML at all",
      std::string(kFixture).substr(0, 0),
  };
  for (const std::string& xml : broken) {
    // Without this, a table left by an earlier run would fail the check that none was written.
    fs::remove(out_);
    EXPECT_EQ(Make(xml), 1) << xml;
    EXPECT_NE(Err().find("tilkana-kanji-table: " + in_), std::string::npos) << Err();
    EXPECT_FALSE(fs::exists(out_)) << xml;
  }
  // A file without one kanji the game could use.
  EXPECT_EQ(Make("<kanjidic2><character><literal>丂</literal></character></kanjidic2>"), 1);
  EXPECT_NE(Err().find("no kanji"), std::string::npos) << Err();
  EXPECT_FALSE(fs::exists(out_));

  EXPECT_EQ(Run("'" + dir_.str() + "none.xml' '" + out_ + "'"), 1);
  EXPECT_NE(Err().find("none.xml"), std::string::npos) << Err();
  // One argument instead of two gives 2, distinct from the 1 for unusable input.
  EXPECT_EQ(Run("only-one"), 2);
}

}  // namespace
}  // namespace tilkana
