// SPDX-License-Identifier: MIT
// libFuzzer entry: one input is one progress file, and a round to record.
#include "fuzz_progress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tilkana::fuzz::FuzzProgress(tilkana::fuzz::Bytes(data, size));
  return 0;
}
