// SPDX-License-Identifier: MIT
// Reading KANJIDIC2 with libxml2's streaming reader: of each <character>
// only what the game's table keeps.
#pragma once

#include <string>
#include <vector>

namespace tilkana::dictionary {

struct KanjidicCharacter {
  std::string literal;
  std::vector<std::string> on;        // <reading r_type="ja_on">
  std::vector<std::string> kun;       // <reading r_type="ja_kun">
  std::vector<std::string> meanings;  // <meaning> without m_lang: English
  int grade = 0;                      // 0 when absent or not a number
  int strokes = 0;                    // the first <stroke_count>
  int freq = 0;
};

struct KanjidicFile {
  std::string databaseVersion;  // from <header>
  std::string dateOfCreation;
  std::vector<KanjidicCharacter> characters;
};

// The file, plain or gzip'd. Texts have their runs of white space made one
// space and trimmed; empty ones are dropped. Throws std::runtime_error with
// the parser's first error when the file cannot be read or is not
// well-formed XML.
KanjidicFile ReadKanjidic(const std::string& path);

}  // namespace tilkana::dictionary
