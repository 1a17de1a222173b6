// SPDX-License-Identifier: MIT
#include "kanjidic_xml.h"

#include <libxml/xmlreader.h>

#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>

namespace tilkana::dictionary {

namespace {

// Walks the XML once, node by node, and copies the wanted fields into the character that is
// currently open. ReadKanjidic keeps that character in a pointer, null outside <character>, which
// decides how an element is understood. Text and Attribute fetch libxml2 strings, free them
// through the owning pointers and pass them through Clean. Parse errors are collected by OnError
// and checked only after the loop, so no partial result is returned.
struct ReaderFree {
  void operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }
};
using Reader = std::unique_ptr<xmlTextReader, ReaderFree>;

struct XmlFree {
  void operator()(xmlChar* text) const { xmlFree(text); }
};
using XmlText = std::unique_ptr<xmlChar, XmlFree>;

// A run of white space is only remembered, and written as one space when another character
// follows. Leading and trailing runs therefore vanish: "  to \n go " becomes "to go". Null gives
// an empty string.
std::string Clean(const xmlChar* raw) {
  std::string out;
  if (raw == nullptr) return out;
  bool space = false;
  for (const char* p = reinterpret_cast<const char*>(raw); *p != '\0'; ++p) {
    if (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') {
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += *p;
  }
  return out;
}

// The text inside the element the reader stands on.
std::string Text(xmlTextReader* reader) {
  const XmlText text(xmlTextReaderReadString(reader));
  return Clean(text.get());
}

// Keeps a missing attribute apart from an empty one; the test for m_lang depends on it.
std::optional<std::string> Attribute(xmlTextReader* reader, const char* name) {
  const XmlText value(xmlTextReaderGetAttribute(reader, reinterpret_cast<const xmlChar*>(name)));
  if (!value) return std::nullopt;
  return Clean(value.get());
}

// The whole text must be one positive number. "12a", "-3", an empty text and a value too large for
// int all give 0.
int Number(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value > 0 ? value : 0;
}

void Add(std::vector<std::string>& list, std::string text) {
  if (!text.empty()) list.push_back(std::move(text));
}

struct Errors {
  std::string first;
};

// Called from inside the C library, so it records the message instead of throwing. Warnings are
// passed over, and later errors do not replace the first.
void OnError(void* arg, const char* msg, xmlParserSeverities severity,
             xmlTextReaderLocatorPtr locator) {
  auto* errors = static_cast<Errors*>(arg);
  if (severity != XML_PARSER_SEVERITY_ERROR || !errors->first.empty()) return;
  errors->first = "line " + std::to_string(xmlTextReaderLocatorLineNumber(locator)) + ": " +
                  Clean(reinterpret_cast<const xmlChar*>(msg));
}

}  // namespace

KanjidicFile ReadKanjidic(const std::string& path) {
  // Declared before the reader, which holds a pointer to it, and so destroyed after it.
  Errors errors;
  // No network, and no entity of the file reaches outside it.
  const Reader reader(xmlReaderForFile(path.c_str(), nullptr, XML_PARSE_NONET));
  if (!reader) throw std::runtime_error("cannot open " + path);
  xmlTextReaderSetErrorHandler(reader.get(), OnError, &errors);

  KanjidicFile file;
  KanjidicCharacter* kanji = nullptr;
  bool counted = false;  // the first <stroke_count> of this character seen
  int result;
  while ((result = xmlTextReaderRead(reader.get())) == 1) {
    const int type = xmlTextReaderNodeType(reader.get());
    const char* name = reinterpret_cast<const char*>(xmlTextReaderConstLocalName(reader.get()));
    if (name == nullptr) continue;
    const auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };
    if (type == XML_READER_TYPE_END_ELEMENT && is("character")) kanji = nullptr;
    if (type != XML_READER_TYPE_ELEMENT) continue;

    if (is("character")) {
      // Growing the vector may move the earlier characters, but the pointer is set anew each time
      // and an older one is not used again.
      kanji = &file.characters.emplace_back();
      counted = false;
      // An empty <character/> has no end tag to clear the pointer, so it is cleared here.
      if (xmlTextReaderIsEmptyElement(reader.get()) == 1) kanji = nullptr;
    } else if (kanji == nullptr) {
      if (is("database_version")) file.databaseVersion = Text(reader.get());
      if (is("date_of_creation")) file.dateOfCreation = Text(reader.get());
    } else if (is("literal")) {
      kanji->literal = Text(reader.get());
    } else if (is("reading")) {
      const auto kind = Attribute(reader.get(), "r_type");
      if (kind == "ja_on") Add(kanji->on, Text(reader.get()));
      if (kind == "ja_kun") Add(kanji->kun, Text(reader.get()));
    } else if (is("meaning")) {
      if (!Attribute(reader.get(), "m_lang")) Add(kanji->meanings, Text(reader.get()));
    } else if (is("grade")) {
      kanji->grade = Number(Text(reader.get()));
    } else if (is("stroke_count")) {
      // Later counts are common miscounts.
      if (!counted) kanji->strokes = Number(Text(reader.get()));
      // Set even when the first count was unreadable; strokes then stays 0 and no later count
      // replaces it.
      counted = true;
    } else if (is("freq")) {
      kanji->freq = Number(Text(reader.get()));
    }
  }
  // The loop ends with 0 at the end of the file and a negative value on failure. A recorded error
  // counts as failure in either case.
  if (result < 0 || !errors.first.empty())
    throw std::runtime_error(path + ": " +
                             (errors.first.empty() ? "cannot be read" : errors.first));
  return file;
}

}  // namespace tilkana::dictionary
