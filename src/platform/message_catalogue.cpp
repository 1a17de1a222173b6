// SPDX-License-Identifier: MIT
// The .mo layout: a header of 32-bit words in the writer's byte order
// (magic, revision, string count N, offset of the originals' table, offset
// of the translations' table, hash table size, hash table offset), then two
// tables of N (length, offset) pairs, each string NUL-terminated where its
// offset and length point.
#include "platform/message_catalogue.h"

#include <cstdint>
#include <cstring>

#include "platform/file_read.h"
#include "util/utf8.h"

namespace tilkana {

namespace {

constexpr uint32_t kMagic = 0x950412DEu;
constexpr uint32_t kMagicSwapped = 0xDE120495u;
constexpr size_t kHeaderBytes = 28;

class Words {
 public:
  Words(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}
  // The word at `offset`; callers check it lies inside first.
  uint32_t At(uint64_t offset) const {
    uint32_t w;
    std::memcpy(&w, bytes_.data() + offset, 4);
    return swapped_ ? __builtin_bswap32(w) : w;
  }

 private:
  std::string_view bytes_;
  bool swapped_;
};

// Whether `count` entries of `entryBytes` from `offset` lie inside `size`;
// in 64 bits, so no product or sum wraps.
bool Inside(uint64_t offset, uint64_t count, uint64_t entryBytes, uint64_t size) {
  return offset <= size && count <= (size - offset) / entryBytes;
}

// The charset the header entry names, lower-cased; empty when it names none.
std::string HeaderCharset(std::string_view header) {
  const std::string_view key = "charset=";
  const size_t at = header.find(key);
  if (at == std::string_view::npos) return "";
  std::string name;
  for (size_t i = at + key.size(); i < header.size(); ++i) {
    const char c = header[i];
    if (c == '\n' || c == ' ' || c == ';') break;
    name += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return name;
}

}  // namespace

MessageCatalogue MessageCatalogue::Parse(std::string_view bytes, std::string& fault) {
  fault.clear();
  const auto damaged = [&fault](std::string why) {
    fault = std::move(why);
    return MessageCatalogue();
  };
  const uint64_t size = bytes.size();
  if (size < kHeaderBytes) return damaged("shorter than a catalogue's header");
  uint32_t magic;
  std::memcpy(&magic, bytes.data(), 4);
  if (magic != kMagic && magic != kMagicSwapped) return damaged("not a message catalogue");
  const Words words(bytes, magic == kMagicSwapped);
  // Revision 0 and 1 share the tables read here (1 adds strings for other
  // systems' formats, which the game has none of); a later major one may not.
  const uint32_t revision = words.At(4);
  if (revision >> 16 > 1 || (revision & 0xFFFF) > 1)
    return damaged("revision " + std::to_string(revision >> 16) + "." +
                   std::to_string(revision & 0xFFFF) + " is unknown");
  const uint64_t count = words.At(8), originals = words.At(12), translations = words.At(16);
  const uint64_t hashSize = words.At(20), hashTable = words.At(24);
  if (!Inside(originals, count, 8, size) || !Inside(translations, count, 8, size))
    return damaged("its string tables lie outside the file");
  if (hashSize != 0 && !Inside(hashTable, hashSize, 4, size))
    return damaged("its hash table lies outside the file");
  for (uint64_t i = 0; i < hashSize; ++i)
    if (words.At(hashTable + 4 * i) > count) return damaged("its hash table names no string");

  // Each string with its NUL inside the file; the NUL is what C readers stop at.
  const auto text = [&](uint64_t table, uint64_t i, std::string_view& out) {
    const uint64_t length = words.At(table + 8 * i), offset = words.At(table + 8 * i + 4);
    if (!Inside(offset, length + 1, 1, size) || bytes[offset + length] != '\0') return false;
    out = bytes.substr(offset, length);
    return true;
  };
  MessageCatalogue catalogue;
  for (uint64_t i = 0; i < count; ++i) {
    std::string_view original, translation;
    if (!text(originals, i, original) || !text(translations, i, translation))
      return damaged("string " + std::to_string(i + 1) + " lies outside the file");
    if (!IsUtf8(original) || !IsUtf8(translation))
      return damaged("string " + std::to_string(i + 1) + " is not UTF-8");
    if (original.empty()) {
      const std::string charset = HeaderCharset(translation);
      if (!charset.empty() && charset != "utf-8" && charset != "utf8")
        return damaged("its texts are in " + charset + ", not UTF-8");
      continue;
    }
    // A plural entry holds its forms apart by NULs: the game asks only the first.
    // (An original that is empty up to its first NUL is no message either.)
    original = original.substr(0, original.find('\0'));
    translation = translation.substr(0, translation.find('\0'));
    if (!original.empty() && !translation.empty()) catalogue.texts_.emplace(original, translation);
  }
  return catalogue;
}

const std::string* MessageCatalogue::Find(std::string_view original) const {
  const auto it = texts_.find(original);
  return it != texts_.end() ? &it->second : nullptr;
}

MessageCatalogue LoadCatalogue(const std::string& path, std::string& fault, bool& missing) {
  FileBytes file = ReadRegularFile(path, kCatalogueFileLimit);
  missing = file.fault == FileFault::Missing;
  if (!file.Ok()) {
    fault = file.why;
    return MessageCatalogue();
  }
  return MessageCatalogue::Parse(file.bytes, fault);
}

}  // namespace tilkana
