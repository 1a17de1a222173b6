// SPDX-License-Identifier: MIT
// The typefaces a question's kanji can be drawn in. Printed and handwritten
// shapes differ (令, 言, 糸), and a learner should know a kanji in each.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/random.h"

namespace tilkana {

enum class Typeface { Gothic, Mincho, Hand };
inline constexpr std::array<Typeface, 3> kTypefaces = {Typeface::Gothic, Typeface::Mincho,
                                                       Typeface::Hand};

// The player's choice: one face for every question, or each question in a
// face drawn at random.
enum class FaceSetting { Gothic, Mincho, Hand, Mixed };

// "gothic", "mincho", "hand" or "mixed", as the settings file spells them.
std::optional<FaceSetting> ParseFaceSetting(std::string_view text);
const char* FaceSettingName(FaceSetting setting);

// The family fontconfig knows the face by, and the package that brings it.
const char* FamilyOf(Typeface face);
const char* PackageOf(Typeface face);
// The sizes the face is drawn at on the play screen, in points: a candidate
// in its 60×60 box, and the hidden kanji on its 360×360 canvas. The printed
// mincho's sweeps and the brush's tails reach further than the gothic's
// strokes, so those faces are drawn a little smaller to stay off the frame.
int CandidatePoints(Typeface face);
int HiddenPoints(Typeface face);

// Which faces are installed; the gothic always is (the game needs it to start).
struct InstalledFaces {
  std::array<bool, 3> has{true, true, true};
  bool Has(Typeface f) const { return has[static_cast<size_t>(f)]; }
};

// Asks `installed` (a family name, the characters it must map) about the
// mincho and the hand face. For each missing face the setting asks for, one
// line for the player in `warnings`: that face's questions go in the gothic.
InstalledFaces FindFaces(FaceSetting setting,
                         const std::function<bool(const char* family, const char* utf8)>& installed,
                         std::vector<std::string>& warnings);

// The face of the next question. Mixed draws from `faceRand`, a generator of
// its own, so that the rules' draws stay as they were; a face that is not
// installed gives the gothic.
Typeface QuestionFace(FaceSetting setting, const InstalledFaces& installed, Random& faceRand);

// The face a kanji is drawn in on the play screen: the question's own, or
// the gothic for the few kanji that face draws past their candidate box.
Typeface FaceForKanji(Typeface face, std::string_view utf8);
// The face of a question with these candidates (UTF-8): all four share one,
// so one that needs the gothic takes the question there.
Typeface FaceForQuestion(Typeface face, const std::array<std::string, 4>& candidates);

// Characters every face must map to be taken: 一, 末 and 鬱, the first, a
// middle and one of the densest of the kanji.
inline constexpr const char* kFaceProbe = "\u4E00\u672B\u9B31";

}  // namespace tilkana
