// SPDX-License-Identifier: MIT
// libFuzzer entry: one input is one save file.
#include "fuzz_save.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const tilkana::fuzz::Bytes bytes(data, size);
  tilkana::fuzz::FuzzSave(bytes, TILKANA_FUZZ_DATA_DIR);
  return 0;
}
