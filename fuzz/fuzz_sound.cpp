// SPDX-License-Identifier: MIT
// libFuzzer entry: one input is one tune or effect file.
#include "fuzz_sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tilkana::fuzz::FuzzSound(tilkana::fuzz::Bytes(data, size));
  return 0;
}
