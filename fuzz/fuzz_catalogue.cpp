// SPDX-License-Identifier: MIT
// libFuzzer entry: one input is one message catalogue (.mo).
#include "fuzz_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tilkana::fuzz::FuzzCatalogue(tilkana::fuzz::Bytes(data, size));
  return 0;
}
