// SPDX-License-Identifier: MIT
// libFuzzer entry: one input is one question file.
#include "fuzz_questions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const tilkana::fuzz::Bytes bytes(data, size);
  tilkana::fuzz::FuzzQuestions(bytes);
  return 0;
}
