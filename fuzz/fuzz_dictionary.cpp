// SPDX-License-Identifier: MIT
// libFuzzer entry: one input is one kanji table.
#include "fuzz_dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tilkana::fuzz::FuzzDictionary(tilkana::fuzz::Bytes(data, size));
  return 0;
}
