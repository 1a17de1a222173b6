// SPDX-License-Identifier: MIT
// A name being entered: the table and row it goes into, and the letter under
// the cursor.
#pragma once

namespace tilkana {

struct NameEntryState {
  int EntryLevel = 0;
  int EntryRank = 0;
  int EntryChar = 0;
};

}  // namespace tilkana
