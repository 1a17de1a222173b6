// SPDX-License-Identifier: MIT
// The 165 bytes of "data.ktn": five option bytes, then twenty rank records
// of a four-byte little-endian score, three glyph bytes and a stage byte.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace tilkana {

class TForm1;

constexpr size_t kSaveFileSize = 165;

// Reads what the bytes hold into the form. Fields wholly past the end keep
// their value; a score cut short takes the bytes there are as its low bytes.
// One-byte fields replace only the lowest byte of a wider field.
void DecodeSave(TForm1& form, std::span<const uint8_t> bytes);

std::array<uint8_t, kSaveFileSize> EncodeSave(const TForm1& form);

// Writes the bytes so that the file on disk is always whole, old or new: a
// temporary file in the same folder, flushed and synced, renamed over it.
// A link is written through to the file it names; the old file's mode
// stays, a new file's follows the umask. False, with the file untouched,
// when what is there is no regular file, cannot be read or is read-only.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// The file a chain of symbolic links ends at (the path itself if none).
std::string ResolveLinks(const std::string& path);

// Removes the temporary files a save killed half-way left beside the file,
// but none that a running game is still writing.
void RemoveStaleTemporaries(const std::string& path);

}  // namespace tilkana
