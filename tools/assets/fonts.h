// Finding the faces the pictures are lettered with, and holding them open.
#pragma once

#include <map>
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace tilkana::assets {

enum class Face {
  Latin,   // bold sans for captions and glyphs
  Narrow,  // condensed bold sans for captions that must squeeze
  Gothic,  // Japanese gothic
  Brush,   // Japanese mincho for the big decorative kanji, gothic if absent
};

// Opens faces on demand, one TTF_Font per face and size, all closed with it.
class FontBox {
 public:
  FontBox();
  ~FontBox();
  FontBox(const FontBox&) = delete;
  FontBox& operator=(const FontBox&) = delete;

  // Throws std::runtime_error naming the face when none is installed.
  TTF_Font* Get(Face face, int pt, int outline = 0);

 private:
  struct Closer {
    void operator()(TTF_Font* f) const;
  };
  std::string PathOf(Face face);
  std::map<Face, std::string> paths_;
  std::map<std::tuple<Face, int, int>, std::unique_ptr<TTF_Font, Closer>> open_;
};

}  // namespace tilkana::assets
