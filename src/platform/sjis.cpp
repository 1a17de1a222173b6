// SPDX-License-Identifier: MIT
// Shift-JIS (CP932) <-> UTF-8 through glibc iconv, one cached handle per
// direction and thread: the renderer converts every candidate every frame.
#include "platform/sjis.h"

#include <iconv.h>

#include <cerrno>
#include <memory>
#include <stdexcept>

namespace tilkana {

namespace {

struct IconvCloser {
  void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

IconvHandle OpenIconv(const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1))
    throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  return IconvHandle(cd);
}

iconv_t Handle(IconvHandle& h) {
  iconv_t cd = static_cast<iconv_t>(h.get());
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state
  return cd;
}

iconv_t FromSjis() {
  thread_local IconvHandle handle = OpenIconv("UTF-8", "CP932");
  return Handle(handle);
}

iconv_t ToSjis() {
  thread_local IconvHandle handle = OpenIconv("CP932", "UTF-8");
  return Handle(handle);
}

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
  std::string out;
  if (sjis.empty()) return out;
  iconv_t cd = FromSjis();
  // One CP932 byte never grows beyond three UTF-8 bytes.
  out.resize(sjis.size() * 3 + 3);
  char* in = const_cast<char*>(sjis.data());
  size_t inLeft = sjis.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
    if (errno != EILSEQ && errno != EINVAL) break;  // E2BIG cannot happen with this room
    // A bad pair is skipped whole so its trail byte does not turn into ASCII.
    size_t skip = 1;
    if (errno == EILSEQ && inLeft >= 2 && IsSjisLeadByte(static_cast<unsigned char>(*in))) skip = 2;
    if (errno == EINVAL) skip = inLeft;
    in += skip;
    inLeft -= skip;
    for (char c : std::string_view(kReplacement, 3)) {
      *dst++ = c;
      --dstLeft;
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  out.resize(out.size() - dstLeft);
  return out;
}

std::optional<std::string> Utf8ToSjis(std::string_view utf8) {
  std::string out;
  if (utf8.empty()) return out;
  iconv_t cd = ToSjis();
  // A UTF-8 character of n bytes needs at most two CP932 bytes, n >= 1.
  out.resize(utf8.size() * 2);
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  if (iconv(cd, &in, &inLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) return std::nullopt;
  out.resize(out.size() - dstLeft);
  return out;
}

}  // namespace tilkana
