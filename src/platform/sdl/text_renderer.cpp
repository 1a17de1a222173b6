// SPDX-License-Identifier: MIT
// Every play frame draws four candidates, so each text is rasterised once
// into a coverage mask and later frames only blend the mask. Masks hold no
// colour: a blended glyph has one colour and varying alpha, so one mask
// serves every font colour.
#include "platform/sdl/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "platform/sdl/family_font.h"
#include "platform/sdl/font_lookup.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sjis.h"
#include "platform/translate.h"

namespace tilkana {

namespace {

// SDL_ttf counts its own TTF_Init calls, so each renderer holds one.
class TtfSession {
 public:
  TtfSession() {
    if (TTF_Init() != 0) throw GameError(std::string("SDL_ttf: ") + TTF_GetError());
  }
  ~TtfSession() { TTF_Quit(); }
  TtfSession(const TtfSession&) = delete;
  TtfSession& operator=(const TtfSession&) = delete;
};

// Drops every mask when the cache grows past this: the hidden characters
// are 120 KB each and drawn once per question.
constexpr size_t kCacheBudget = 16u << 20;
// A mask this large is kept on its own, outside the cache: one huge text
// must not flush every other text's mask on each frame that draws it.
constexpr size_t kLargeMask = kCacheBudget / 4;
// Measured sizes are a few bytes each: this many, then they start again.
constexpr size_t kSizesKept = 4096;

struct Mask {
  int cellWidth = 0, cellHeight = 0;
  int width = 0, height = 0;          // of the coverage rows
  int left = 0, top = 0, right = 0, bottom = 0;  // box of the non-zero coverage
  std::vector<uint8_t> coverage;
};

inline uint32_t Div255(uint32_t t) {
  t += 128;
  return (t + (t >> 8)) >> 8;
}

Mask Rasterise(TTF_Font* font, const std::string& utf8) {
  Mask m;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return m;
  m.cellWidth = w;
  m.cellHeight = TTF_FontHeight(font);
  SurfacePtr rendered(TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!rendered) return m;
  SurfacePtr surface(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!surface || SDL_LockSurface(surface.get()) != 0) return m;
  m.width = surface->w;
  m.height = surface->h;
  m.coverage.resize(static_cast<size_t>(m.width) * m.height);
  m.left = m.width, m.top = m.height;
  for (int y = 0; y < m.height; ++y) {
    // Rows are padded: step by the pitch.
    const auto* bytes = static_cast<const uint8_t*>(surface->pixels);
    const auto* row =
        reinterpret_cast<const uint32_t*>(bytes + static_cast<size_t>(y) * surface->pitch);
    uint8_t* out = m.coverage.data() + static_cast<size_t>(y) * m.width;
    for (int x = 0; x < m.width; ++x) {
      out[x] = static_cast<uint8_t>(row[x] >> 24);
      if (out[x] != 0) {
        m.left = std::min(m.left, x);
        m.right = std::max(m.right, x + 1);
        m.top = std::min(m.top, y);
        m.bottom = std::max(m.bottom, y + 1);
      }
    }
  }
  SDL_UnlockSurface(surface.get());
  if (m.right == 0) m.left = m.top = 0;  // nothing visible
  return m;
}

bool Provides(TTF_Font* font, const std::string& utf8) {
  for (const char32_t c : Utf8CodePoints(utf8))
    if (c > ' ' && !TTF_GlyphIsProvided32(font, c)) return false;
  return true;
}

void Blend(Bitmap& dst, int x, int y, const Mask& m, uint32_t color) {
  const int x0 = std::max(x + m.left, 0), x1 = std::min(x + m.right, dst.Width());
  const int y0 = std::max(y + m.top, 0), y1 = std::min(y + m.bottom, dst.Height());
  if (x0 >= x1 || y0 >= y1) return;
  const uint32_t opaque = 0xFF000000u | (color & 0xFFFFFFu);
  const uint32_t cr = color >> 16 & 0xFF, cg = color >> 8 & 0xFF, cb = color & 0xFF;
  for (int dy = y0; dy < y1; ++dy) {
    const uint8_t* cov = m.coverage.data() + static_cast<size_t>(dy - y) * m.width + (x0 - x);
    uint32_t* out = dst.Row(dy) + x0;
    for (int i = 0, n = x1 - x0; i < n; ++i) {
      const uint32_t a = cov[i];
      if (a == 0) continue;
      if (a == 255) {
        out[i] = opaque;
        continue;
      }
      const uint32_t d = out[i], inv = 255 - a;
      const uint32_t r = Div255(cr * a + (d >> 16 & 0xFF) * inv);
      const uint32_t g = Div255(cg * a + (d >> 8 & 0xFF) * inv);
      const uint32_t b = Div255(cb * a + (d & 0xFF) * inv);
      out[i] = 0xFF000000u | r << 16 | g << 8 | b;
    }
  }
}

}  // namespace

struct FontTextRenderer::Impl {
  TtfSession session;
  std::map<std::string, FontFile> files;                       // by face
  std::map<std::pair<std::string, int>, FontPtr> opened;       // by path and size
  std::map<std::pair<std::string, int>, TTF_Font*> fonts;      // by face and size
  std::unordered_map<std::string, Mask> masks;                 // by face, size and text
  size_t maskBytes = 0;
  Mask large;             // the last mask too large for the cache
  std::string largeKey;
  std::unordered_map<std::string, Size> sizes;  // measured, by the same keys
  std::string key;  // kept to spare an allocation per call

  // A family installed by its own name is that family; else `utf8`: the face
  // as fontconfig matches it (TextOutUtf8), or one that holds kanji.
  TTF_Font* FontFor(const Font& font, bool utf8 = false) {
    const std::string face = utf8 ? '\1' + font.face : font.face;
    auto it = fonts.find({face, font.size});
    if (it != fonts.end()) return it->second;
    auto file = files.find(face);
    if (file == files.end()) {
      std::optional<FontFile> found = FindFamilyFont(font.face, utf8 ? "" : "\u4E00\u672B\u9B31");
      if (!found) found = utf8 ? FindFont(font.face) : FindJapaneseFont(font.face);
      file = files.emplace(face, *found).first;
    }
    const FontFile& f = file->second;
    auto& slot = opened[{f.path + '#' + std::to_string(f.index), font.size}];
    if (!slot) {
      slot.reset(TTF_OpenFontIndexDPI(f.path.c_str(), font.size, f.index, 96, 96));
      if (!slot) {
        throw GameError(Tr("フォント %s を開けません", f.path), TTF_GetError());
      }
    }
    return fonts.emplace(std::make_pair(face, font.size), slot.get()).first->second;
  }

  void KeyFor(const Font& font, std::string_view text, bool utf8) {
    key.clear();
    if (utf8) key += '\1';  // apart from the Shift-JIS texts: other bytes, other face
    key += font.face;
    key += '\0';
    key += std::to_string(font.size);
    key += '\0';
    key.append(text);
  }

  const Mask& MaskFor(const Font& font, std::string_view text, bool utf8 = false) {
    KeyFor(font, text, utf8);
    auto it = masks.find(key);
    if (it != masks.end()) return it->second;
    if (!largeKey.empty() && key == largeKey) return large;
    TTF_Font* ttf = FontFor(font, utf8);
    std::string shown = utf8 ? std::string(text) : SjisToUtf8(text);
    // A kanji the chosen face lacks is drawn in the gothic, not as a box.
    if (!utf8 && !Provides(ttf, shown)) ttf = FontFor(Font{"IPAGothic", font.size, font.color});
    Mask m = Rasterise(ttf, shown);
    if (m.coverage.size() > kLargeMask) {
      large = std::move(m);
      largeKey = key;
      return large;
    }
    if (maskBytes + m.coverage.size() > kCacheBudget) {
      masks.clear();
      maskBytes = 0;
    }
    maskBytes += m.coverage.size();
    return masks.emplace(key, std::move(m)).first->second;
  }

  // Laid out, not drawn: a text measured to see whether it fits costs no mask.
  Size SizeFor(const Font& font, std::string_view utf8) {
    KeyFor(font, utf8, true);
    if (auto it = masks.find(key); it != masks.end())
      return {it->second.cellWidth, it->second.cellHeight};
    if (auto it = sizes.find(key); it != sizes.end()) return it->second;
    TTF_Font* ttf = FontFor(font, true);
    int w = 0, h = 0;
    Size size;
    if (TTF_SizeUTF8(ttf, std::string(utf8).c_str(), &w, &h) == 0) size = {w, TTF_FontHeight(ttf)};
    if (sizes.size() >= kSizesKept) sizes.clear();
    sizes.emplace(key, size);
    return size;
  }
};

FontTextRenderer::FontTextRenderer() : impl_(std::make_unique<Impl>()) {}

FontTextRenderer::~FontTextRenderer() = default;

void FontTextRenderer::TextOut(Bitmap& dst, int x, int y, std::string_view sjis) {
  if (sjis.empty()) return;
  const Mask& m = impl_->MaskFor(dst.canvas.font, sjis);
  if (dst.canvas.brush.style == BrushStyle::Solid) {
    FillRect(dst, Rect{x, y, x + m.cellWidth, y + m.cellHeight});
  }
  Blend(dst, x, y, m, dst.canvas.font.color);
}

void FontTextRenderer::TextOutUtf8(Bitmap& dst, int x, int y, std::string_view utf8) {
  if (utf8.empty()) return;
  const Mask& m = impl_->MaskFor(dst.canvas.font, utf8, true);
  if (dst.canvas.brush.style == BrushStyle::Solid) {
    FillRect(dst, Rect{x, y, x + m.cellWidth, y + m.cellHeight});
  }
  Blend(dst, x, y, m, dst.canvas.font.color);
}

Size FontTextRenderer::TextSizeUtf8(const Font& font, std::string_view utf8) {
  if (utf8.empty()) return {};
  return impl_->SizeFor(font, utf8);
}

size_t FontTextRenderer::CachedMaskBytes() const { return impl_->maskBytes; }

void FontTextRenderer::PrepareFont(const Font& font) { impl_->FontFor(font); }

bool FontTextRenderer::HasFace(const std::string& family, std::string_view utf8) {
  return FindFamilyFont(family, utf8).has_value();
}

Size FontTextRenderer::TextCell(const Font& font, std::string_view sjis) {
  if (sjis.empty()) return {};
  const Mask& m = impl_->MaskFor(font, sjis);
  return {m.cellWidth, m.cellHeight};
}

}  // namespace tilkana
