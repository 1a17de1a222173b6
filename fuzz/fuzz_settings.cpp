// SPDX-License-Identifier: MIT
// libFuzzer entry: one input is the values to write and a settings file.
#include "fuzz_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tilkana::fuzz::FuzzSettings(tilkana::fuzz::Bytes(data, size));
  return 0;
}
