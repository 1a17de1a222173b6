// SPDX-License-Identifier: MIT
// The waiting convention of every timed step: pump messages until the step's
// length has passed since its start, sleeping 5 ms between polls.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace tilkana {

void WaitSince(Platform& p, uint32_t start, uint32_t length, bool sleep = true);

}  // namespace tilkana
