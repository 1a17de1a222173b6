// SPDX-License-Identifier: MIT
// Finding the faces the pictures are lettered with, and holding them open.
#pragma once

#include <map>
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace tilkana::assets {

// The two faces every picture is lettered in: one for Latin text and the
// glyph strips, one for Japanese.
enum class Face {
  Latin,   // DejaVu Sans Mono Bold: one advance for every glyph, so strips and values line up
  Gothic,  // IPAGothic, the face the game draws its kanji in
};

// Opens faces on demand, one TTF_Font per face and pixel size (the em in
// pixels), all closed with it.
class FontBox {
 public:
  FontBox();
  ~FontBox();
  FontBox(const FontBox&) = delete;
  FontBox& operator=(const FontBox&) = delete;

  // Throws std::runtime_error naming the face when none is installed.
  TTF_Font* Get(Face face, int px, int outline = 0);

 private:
  struct Closer {
    void operator()(TTF_Font* f) const;
  };
  std::string PathOf(Face face);
  std::map<Face, std::string> paths_;
  std::map<std::tuple<Face, int, int>, std::unique_ptr<TTF_Font, Closer>> open_;
};

}  // namespace tilkana::assets
