// SPDX-License-Identifier: MIT
// A compiled message catalogue (gettext's .mo format), read whole through
// the bounded reader and checked before any of it is used. glibc's own
// reader trusts the file: it opens a pipe and waits, and an offset that
// points outside the file sends it reading wild memory. This one takes the
// bytes once, checks every table and string lies inside them, and keeps the
// texts in memory, so nothing is read twice and nothing can change under it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tilkana {

// Far above the game's catalogue (a few kilobytes), far below what would hurt.
constexpr size_t kCatalogueFileLimit = 1u << 20;

class MessageCatalogue {
 public:
  MessageCatalogue() = default;

  // The catalogue in `bytes`; an empty one, and in `fault` why, when it is
  // damaged anywhere: a bad magic number or revision, a table or a string
  // outside the file, a string without its closing NUL, a hash entry naming
  // no string, a text that is not UTF-8, or a header naming another charset.
  static MessageCatalogue Parse(std::string_view bytes, std::string& fault);

  // The translation of `original`; nullptr when the catalogue has none.
  const std::string* Find(std::string_view original) const;
  size_t size() const { return texts_.size(); }
  bool empty() const { return texts_.empty(); }

 private:
  // Looked up by a view, without a string made per call.
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> texts_;
};

// The catalogue at `path`; an empty one and `fault` set when it cannot be
// read (missing, not a regular file, too large) or is damaged. `missing` is
// set when there is simply no file, which is no fault of the file's.
MessageCatalogue LoadCatalogue(const std::string& path, std::string& fault, bool& missing);

}  // namespace tilkana
