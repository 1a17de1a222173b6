// SPDX-License-Identifier: MIT
// tilkana-kanji-table KANJIDIC2 OUTPUT: writes the game's kanji table from
// KANJIDIC2 (plain or gzip'd XML). Run by the build.
#include <libxml/parser.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>

#include "kanjidic_xml.h"
#include "table_maker.h"

// Reads the source, picks the entries and makes the whole text in memory before it opens the
// output, so a bad source leaves an existing table untouched. Failures inside the try block end in
// one message and status 1, while wrong usage gives 2. The parser's global state is set up before
// the first read and released last.
int main(int argc, char** argv) {
  using namespace tilkana::dictionary;
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s KANJIDIC2.xml[.gz] OUTPUT\n", argv[0]);
    return 2;
  }
  xmlInitParser();
  int status = 0;
  try {
    const KanjidicFile source = ReadKanjidic(argv[1]);
    const auto entries = TableEntries(source.characters);
    if (entries.empty())
      throw std::runtime_error(std::string(argv[1]) + ": no kanji that Shift-JIS holds");
    const std::string text = TableText(source, entries);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closed before the check, because the last buffered bytes may fail only when they are
    // flushed.
    out.close();
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    std::printf("%s: %zu of %zu characters, %zu bytes\n", argv[2], entries.size(),
                source.characters.size(), text.size());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tilkana-kanji-table: %s\n", e.what());
    status = 1;
  }
  xmlCleanupParser();
  return status;
}
