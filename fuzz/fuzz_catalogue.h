// SPDX-License-Identifier: MIT
// Message catalogues from any bytes: one is refused, with a reason, exactly
// when nothing of it is used, and what is used is never read from outside
// its bytes (the sanitizers watch every read).
#pragma once

#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/message_catalogue.h"

namespace tilkana::fuzz {

inline void FuzzCatalogue(Bytes data) {
  // A copy of exactly the input's size, so a read past it is caught.
  const std::string bytes(data.begin(), data.end());
  std::string fault;
  const MessageCatalogue catalogue = MessageCatalogue::Parse(bytes, fault);
  Require(fault.empty() || catalogue.empty(), "a refused catalogue gives nothing");
  Require(fault.find('\n') == std::string::npos, "the reason is one line");
  Require(catalogue.Find("") == nullptr, "the header is no message");
  for (const char* message : {"かけねぇッス", "ファイル %s は開けません"})
    if (const std::string* text = catalogue.Find(message))
      Require(!text->empty() && text->find('\0') == std::string::npos,
              "a translation is text of its own");
}

}  // namespace tilkana::fuzz
