// SPDX-License-Identifier: MIT
#include "base/key_names.h"

namespace tilkana {

// Cuts a key line from the front, one slot or run of text at a time, and joins neighbouring text,
// so only a picture ever splits it.
std::vector<KeyLinePiece> FillKeyLine(std::string_view line, KeyHands hands) {
  struct Name {
    std::string_view slot, key;
    layout::PadButton button;
  };
  static constexpr Name kNames[] = {{"{move}", "↑↓←→", layout::PadButton::Pad},
                                    {"{confirm}", "Z", layout::PadButton::South},
                                    {"{back}", "X", layout::PadButton::East},
                                    {"{stroke}", "S", layout::PadButton::North}};
  std::vector<KeyLinePiece> out;
  const auto text = [&](std::string_view s) {
    if (s.empty()) return;
    // A picture piece takes no text, so what follows one starts a fresh piece.
    if (out.empty() || out.back().picture.w > 0) out.push_back({});
    out.back().text += s;
  };
  while (!line.empty()) {
    const Name* found = nullptr;
    for (const Name& n : kNames)
      if (line.starts_with(n.slot)) found = &n;
    if (found == nullptr) {
      // The search starts at 1: a brace that opens no slot would otherwise be found at 0, remove
      // nothing and loop forever.
      const size_t next = line.find('{', 1);
      text(line.substr(0, next));
      line.remove_prefix(next == std::string_view::npos ? line.size() : next);
      continue;
    }
    if (hands == KeyHands::Keyboard)
      text(found->key);
    else
      out.push_back({"", layout::PadButtonPicture(found->button)});
    line.remove_prefix(found->slot.size());
  }
  return out;
}

}  // namespace tilkana
