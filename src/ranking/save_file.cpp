#include "ranking/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "app/form.h"

namespace tilkana {

namespace {

// The five option bytes come first, then 40 bytes a level.
constexpr size_t kOptionBytes = 5;
constexpr size_t kRecordSize = 8;

size_t RecordOffset(int level, int row) { return kOptionBytes + 40 * level + kRecordSize * row; }

template <typename T>
void SetLowByte(T& field, uint8_t b) {
  if constexpr (sizeof(T) == 1) {
    field = b;
  } else {
    field = static_cast<T>((static_cast<uint32_t>(field) & ~0xFFu) | b);
  }
}

}  // namespace

void DecodeSave(TForm1& f, std::span<const uint8_t> bytes) {
  const auto at = [&](size_t i, auto& field) {
    if (i < bytes.size()) SetLowByte(field, bytes[i]);
  };
  at(0, f.FullScreen);
  at(1, f.UseJoystick);
  at(2, f.SoundOn);
  at(3, f.MusicMode);
  at(4, f.ExtraOpen);
  for (int l = 0; l < 4; ++l) {
    for (int r = 0; r < 5; ++r) {
      const size_t o = RecordOffset(l, r);
      if (o < bytes.size()) {
        uint32_t score = static_cast<uint32_t>(f.RankScore[l][r]);
        for (size_t k = 0; k < 4 && o + k < bytes.size(); ++k)
          score = (score & ~(0xFFu << (8 * k))) | (static_cast<uint32_t>(bytes[o + k]) << (8 * k));
        f.RankScore[l][r] = static_cast<int>(score);
      }
      for (int k = 0; k < 3; ++k) at(o + 4 + k, f.RankName[l][r][k]);
      at(o + 7, f.RankStage[l][r]);
    }
  }
}

std::array<uint8_t, kSaveFileSize> EncodeSave(const TForm1& f) {
  std::array<uint8_t, kSaveFileSize> b{};
  b[0] = f.FullScreen;
  b[1] = f.UseJoystick;
  b[2] = f.SoundOn;
  b[3] = static_cast<uint8_t>(f.MusicMode);
  b[4] = static_cast<uint8_t>(f.ExtraOpen);
  for (int l = 0; l < 4; ++l) {
    for (int r = 0; r < 5; ++r) {
      const size_t o = RecordOffset(l, r);
      const uint32_t score = static_cast<uint32_t>(f.RankScore[l][r]);
      for (int k = 0; k < 4; ++k) b[o + k] = static_cast<uint8_t>(score >> (8 * k));
      for (int k = 0; k < 3; ++k) b[o + 4 + k] = static_cast<uint8_t>(f.RankName[l][r][k]);
      b[o + 7] = static_cast<uint8_t>(f.RankStage[l][r]);
    }
  }
  return b;
}

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<size_t>(n);
    else
      ok = false;
  }
  ok = ok && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

}  // namespace tilkana
