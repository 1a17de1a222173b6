// SPDX-License-Identifier: MIT
#include "base/typeface.h"

#include "base/typeface_exceptions.h"

namespace tilkana {

// Turns the player's face setting into the face a question is drawn in. FindFaces probes which
// faces are installed, QuestionFace picks one from the setting and that result, and
// FaceForQuestion and FaceForKanji check a face against the exceptions table. Whatever fails a
// step falls back to gothic, the one face taken as present without a probe. Setting names are
// matched exactly, and an unknown one gives nothing.
std::optional<FaceSetting> ParseFaceSetting(std::string_view text) {
  if (text == "gothic") return FaceSetting::Gothic;
  if (text == "mincho") return FaceSetting::Mincho;
  if (text == "hand") return FaceSetting::Hand;
  if (text == "mixed") return FaceSetting::Mixed;
  return std::nullopt;
}

const char* FaceSettingName(FaceSetting setting) {
  switch (setting) {
    case FaceSetting::Gothic:
      return "gothic";
    case FaceSetting::Mincho:
      return "mincho";
    case FaceSetting::Hand:
      return "hand";
    case FaceSetting::Mixed:
      return "mixed";
  }
  // Reached only by a value outside the enum.
  return "gothic";
}

const char* FamilyOf(Typeface face) {
  switch (face) {
    case Typeface::Gothic:
      // The game's own name for it, which fontconfig resolves as Japanese.
      return "ＭＳ ゴシック";
    case Typeface::Mincho:
      return "IPAMincho";
    case Typeface::Hand:
      return "SetoFont";
  }
  return "ＭＳ ゴシック";
}

const char* PackageOf(Typeface face) {
  switch (face) {
    case Typeface::Gothic:
      return "fonts-ipafont-gothic";
    case Typeface::Mincho:
      return "fonts-ipafont-mincho";
    case Typeface::Hand:
      return "fonts-seto";
  }
  return "";
}

int CandidatePoints(Typeface face) { return face == Typeface::Gothic ? 45 : 43; }

int HiddenPoints(Typeface face) { return face == Typeface::Gothic ? 263 : 251; }

Typeface QuestionFace(FaceSetting setting, const InstalledFaces& installed, Random& faceRand) {
  Typeface face = Typeface::Gothic;
  switch (setting) {
    case FaceSetting::Gothic:
      break;
    case FaceSetting::Mincho:
      face = Typeface::Mincho;
      break;
    case FaceSetting::Hand:
      face = Typeface::Hand;
      break;
    case FaceSetting::Mixed:
      // Next gives 0 to 32767, so the cast loses nothing and the remainder is a valid index. Only
      // this case draws, so a fixed face leaves faceRand where it was.
      face = kTypefaces[static_cast<size_t>(faceRand.Next()) % kTypefaces.size()];
      break;
  }
  // Under Mixed, a missing face's draws go to gothic rather than being drawn again.
  return installed.Has(face) ? face : Typeface::Gothic;
}

InstalledFaces FindFaces(FaceSetting setting,
                         const std::function<bool(const char* family, const char* utf8)>& installed,
                         std::vector<std::string>& warnings) {
  InstalledFaces found;
  for (const Typeface face : {Typeface::Mincho, Typeface::Hand}) {
    found.has[static_cast<size_t>(face)] = installed(FamilyOf(face), kFaceProbe);
    // The mixed setting can draw either face, so it warns of both; a fixed one warns only of its
    // own.
    const bool asked =
        setting == FaceSetting::Mixed ||
        (face == Typeface::Mincho ? setting == FaceSetting::Mincho : setting == FaceSetting::Hand);
    if (asked && !found.Has(face))
      warnings.push_back(
          std::string("tilkana: the ") +
          FaceSettingName(face == Typeface::Mincho ? FaceSetting::Mincho : FaceSetting::Hand) +
          " face (" + FamilyOf(face) + ") is not installed, so its questions are " +
          "drawn in gothic: install " + PackageOf(face));
  }
  return found;
}

Typeface FaceForQuestion(Typeface face, const std::array<std::string, 4>& candidates) {
  // One exception among the four moves the whole question to gothic, so its candidates share one
  // face.
  for (const std::string& c : candidates)
    if (FaceForKanji(face, c) != face) return Typeface::Gothic;
  return face;
}

Typeface FaceForKanji(Typeface face, std::string_view utf8) {
  for (const FaceException& e : kFaceExceptions)
    if (e.face == face && utf8 == e.kanji) return Typeface::Gothic;
  return face;
}

}  // namespace tilkana
