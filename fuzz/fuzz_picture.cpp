// SPDX-License-Identifier: MIT
// libFuzzer entry: one input is one picture file.
#include "fuzz_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const tilkana::fuzz::Bytes bytes(data, size);
  tilkana::fuzz::FuzzPicture(bytes, TILKANA_FUZZ_DATA_DIR);
  return 0;
}
