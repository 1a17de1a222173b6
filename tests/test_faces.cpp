// SPDX-License-Identifier: MIT
// The typefaces in play, with the real renderer: each setting draws the
// question in its face and asks the very questions the gothic does; a face
// that is not installed falls back to the gothic with one line; the review
// shows the answer in every face and, on S, in stroke order.
#include <array>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "base/typeface.h"
#include "bmp/bmp_writer.h"
#include "game_fixture.h"
#include "gfx/bitmaps.h"
#include "gfx/draw.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sjis.h"
#include "review/review_layout.h"
#include "review/stroke_view.h"

namespace tilkana::testing {
namespace {

using namespace review_layout;

int Count(const std::string& s, const std::string& part) {
  int n = 0;
  for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1)) ++n;
  return n;
}

// The pixels of a w×h block of b that are not `ground`.
int InkIn(const Bitmap& b, int x, int y, int w, int h, uint32_t ground) {
  int n = 0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) n += b.Pixel(i, j) != ground;
  return n;
}

std::vector<uint32_t> Block(const Bitmap& b, int x, int y, int w, int h) {
  std::vector<uint32_t> out;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) out.push_back(b.Pixel(i, j));
  return out;
}

std::vector<uint32_t> All(const Bitmap& b) { return Block(b, 0, 0, b.Width(), b.Height()); }

class Faces : public GameTest {
 protected:
  // A fresh game with this setting, booted to the title.
  void Restart(FaceSetting face) {
    if (form_ && !destroyed_) form_->FormDestroy();
    MakeGame();
    form_->Face = face;
  }
  void Keep(const std::string& name) const { KeepShown("TILKANA_REVIEW_SHOTS", name); }
  // Four misses at level 0: the review of a lost round.
  void ToTheReview() {
    form_->ReviewOn = true;
    Boot();
    StartLevel(0);
    for (int q = 0; q < 4; ++q) Answer(false);
    ASSERT_EQ(form_->Scene, SceneId::Review);
    Frame();
  }
  // The square shows the kanji in the stroke face, numbers and all, as the
  // renderer draws it there alone: not the gothic's large kanji.
  void ExpectStrokesOf(const std::string& kanji, const StrokeSquare& sq) {
    const Bitmap& shown = fake_->shown;
    EXPECT_GT(InkIn(shown, sq.x, sq.y, sq.size, sq.size, kCream), sq.size * 8);
    Bitmap alone(sq.size, sq.size);
    alone.canvas.brush.color = kCream;
    FillRect(alone, Rect{0, 0, sq.size, sq.size});
    alone.canvas.font = Font{kStrokeFace, StrokePoints(sq.size), kInk};
    alone.canvas.brush.style = BrushStyle::Clear;
    const Point at = StrokeTextAt(sq);
    fake_->Get().text.TextOutUtf8(alone, at.x - sq.x, at.y - sq.y, kanji);
    EXPECT_EQ(Block(shown, sq.x, sq.y, sq.size, sq.size), All(alone)) << kanji;
  }
  std::string AnswerShown() const {
    const AskedQuestion& a = form_->Log.asked[form_->ReviewPos];
    return SjisToUtf8(a.candidates[a.answer]);
  }
};

struct Asked {
  int question, answer;
  Typeface face;
  std::vector<uint32_t> hidden;  // the hidden kanji's canvas
};

TEST_F(Faces, EachSettingDrawsItsFaceAndAsksWhatTheGothicAsks) {
  FontTextRenderer text;
  std::vector<std::vector<Asked>> rounds;
  for (const FaceSetting setting :
       {FaceSetting::Gothic, FaceSetting::Mincho, FaceSetting::Hand, FaceSetting::Mixed}) {
    SCOPED_TRACE(FaceSettingName(setting));
    Restart(setting);
    Boot();
    StartLevel(0);
    std::vector<Asked> asked;
    for (int q = 0; q < 10; ++q) {
      const RoundState& r = form_->Round;
      const Typeface face = form_->QuestionTypeface;
      asked.push_back({r.ToiIndex, r.AnswerPos, face, All(MojiCanvas)});
      EXPECT_EQ(BackBuffer.canvas.font.face, FamilyOf(face));
      EXPECT_EQ(BackBuffer.canvas.font.size, CandidatePoints(face));
      // The hidden kanji is that face's glyph, as the renderer draws it.
      Bitmap expected(360, 360);
      BitBlt(expected, 0, 0, 360, 360, PartsSheet, 0, 0);
      expected.canvas.font = Font{FamilyOf(face), HiddenPoints(face), kBlack};
      expected.canvas.brush.style = BrushStyle::Clear;
      text.TextOut(expected, 0, 0, r.ToiTable[r.ToiIndex].Moji[r.AnswerPos]);
      EXPECT_EQ(All(MojiCanvas), All(expected)) << "question " << q;
      Answer(true);
    }
    EXPECT_TRUE(fake_->errors.empty());
    rounds.push_back(std::move(asked));
  }
  for (size_t s = 0; s < rounds.size(); ++s)
    for (size_t q = 0; q < rounds[s].size(); ++q) {
      const Asked& a = rounds[s][q];
      // The face draws nothing from the rules' generator: the same round.
      EXPECT_EQ(a.question, rounds[0][q].question) << s << "/" << q;
      EXPECT_EQ(a.answer, rounds[0][q].answer) << s << "/" << q;
      if (s < 3) {
        EXPECT_EQ(a.face, kTypefaces[s]) << q;
      }
      // The same kanji in another face is another picture.
      if (a.face != rounds[0][q].face) {
        EXPECT_NE(a.hidden, rounds[0][q].hidden) << s << "/" << q;
      }
    }
  int mixedFaces[3] = {};
  for (const Asked& a : rounds[3]) ++mixedFaces[static_cast<int>(a.face)];
  for (int n : mixedFaces) EXPECT_GT(n, 0) << "mixed draws every face in ten questions";
}

TEST_F(Faces, AMissingFaceIsToldOnceAndItsQuestionsAreDrawnInTheGothic) {
  struct Case {
    FaceSetting setting;
    const char* missing;
    int lines;  // on stderr
    const char* package;
  };
  for (const Case& c : {Case{FaceSetting::Mincho, "IPAMincho", 1, "fonts-ipafont-mincho"},
                        Case{FaceSetting::Hand, "SetoFont", 1, "fonts-seto"},
                        Case{FaceSetting::Mixed, "SetoFont", 1, "fonts-seto"},
                        Case{FaceSetting::Gothic, "SetoFont", 0, ""}}) {
    SCOPED_TRACE(std::string(FaceSettingName(c.setting)) + " without " + c.missing);
    Restart(c.setting);
    fake_->missingFaces = {c.missing};
    ::testing::internal::CaptureStderr();
    Boot();
    StartLevel(0);
    for (int q = 0; q < 10; ++q) {
      EXPECT_NE(form_->QuestionTypeface,
                c.setting == FaceSetting::Mincho ? Typeface::Mincho : Typeface::Hand);
      if (c.setting != FaceSetting::Mixed) {
        EXPECT_EQ(form_->QuestionTypeface, Typeface::Gothic);
      }
      Answer(true);
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(err, "\n"), c.lines) << err;
    if (c.lines > 0) {
      EXPECT_NE(err.find(std::string("(") + c.missing + ") is not installed"), std::string::npos)
          << err;
      EXPECT_NE(err.find(std::string("install ") + c.package), std::string::npos) << err;
    }
    EXPECT_TRUE(fake_->errors.empty()) << "no box for a face";
    EXPECT_EQ(form_->Scene, SceneId::Play);
  }
}

TEST_F(Faces, TheReviewShowsTheAnswerInEveryFaceAndSTogglesItsStrokeOrder) {
  ToTheReview();
  Keep("review_faces");
  const Bitmap details = fake_->shown;
  // Three faces side by side, each of them ink on cream, each its own shape.
  std::vector<std::vector<uint32_t>> cells;
  for (int i = 0; i < 3; ++i) {
    const int x = kDetailX + kFacePitch * i;
    EXPECT_EQ(details.Pixel(x + 1, kFacesY + 1), kCream) << i;
    EXPECT_GT(InkIn(details, x, kFacesY, kFaceBox, kFaceBox, kCream), 40) << i;
    cells.push_back(Block(details, x, kFacesY, kFaceBox, kFaceBox));
  }
  EXPECT_NE(cells[0], cells[1]);
  EXPECT_NE(cells[1], cells[2]);

  Press(VKey::S);
  EXPECT_TRUE(form_->StrokeView);
  Keep("review_strokes");
  const Bitmap strokes = fake_->shown;
  ExpectStrokesOf(AnswerShown(), kStrokeSquare);
  // The key line now names S as the way back.
  EXPECT_NE(Block(strokes, 0, kFooterY, 640, 480 - kFooterY),
            Block(details, 0, kFooterY, 640, 480 - kFooterY));

  Press(VKey::S);
  EXPECT_FALSE(form_->StrokeView);
  EXPECT_EQ(All(fake_->shown), All(details)) << "S again: the details as they were";

  Press(VKey::S);
  const int pos = form_->ReviewPos;
  Press(VKey::Right);
  EXPECT_NE(form_->ReviewPos, pos);
  EXPECT_FALSE(form_->StrokeView) << "moving on leaves the stroke order";
  EXPECT_EQ(fake_->shown.Pixel(kDetailX + 1, kFacesY + 1), kCream);
  // With a controller in use, its north button (button 3) is S.
  fake_->joystickPresent = true;
  form_->JoystickInit();
  form_->Options.UseJoystick = 1;
  const JoyInfo centre = fake_->joy;
  for (const bool on : {true, false}) {
    fake_->joy.wButtons = JOY_BUTTON3;
    Frame();
    fake_->joy = centre;
    Frame();
    EXPECT_EQ(form_->StrokeView, on);
  }
  form_->Options.UseJoystick = 0;
  Press(VKey::Z);
  EXPECT_EQ(form_->Scene, SceneId::TitleMenu);
}

// 20 strokes and more: the numbers crowd, so the kanji takes the picture.
TEST_F(Faces, ADenseKanjisStrokeOrderTakesTheWholePicture) {
  ToTheReview();
  AskedQuestion& a = form_->Log.asked[form_->ReviewPos];
  a.candidates[a.answer] = *Utf8ToSjis("鬱");
  Press(VKey::S);
  Keep("review_strokes_dense");
  ExpectStrokesOf("鬱", kDenseStrokeSquare);
  EXPECT_EQ(fake_->shown.Pixel(kGridX + 30, kGridY + 30), kBackground) << "the grid is under it";
  Press(VKey::S);
  EXPECT_NE(fake_->shown.Pixel(kGridX + 30, kGridY + 30), kBackground) << "and back again";
  struct Case {
    int strokes;
    bool whole;
  };
  for (const Case c : {Case{0, false}, Case{19, false}, Case{20, true}, Case{29, true}})
    EXPECT_EQ(StrokeSquareFor(c.strokes).whole, c.whole) << c.strokes;
  // The large square stays clear of the key line, with room for its caption.
  EXPECT_LE(kDenseStrokeSquare.y + kDenseStrokeSquare.size + 6 + 15, kFooterY);
  EXPECT_LE(kDenseStrokeSquare.x + kDenseStrokeSquare.size, 640);
}

TEST_F(Faces, WithoutTheStrokeFaceTheReviewSaysSoOnceOnStderrAndGoesOn) {
  fake_->missingFaces = {kStrokeFace, "SetoFont"};
  ToTheReview();
  ::testing::internal::CaptureStderr();
  Press(VKey::S);
  Keep("review_no_strokes");
  const Bitmap shown = fake_->shown;
  Press(VKey::S);
  Press(VKey::Right);
  Press(VKey::S);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(err, "\n"), 1) << err;
  EXPECT_NE(err.find(kStrokePackage), std::string::npos) << err;
  EXPECT_TRUE(fake_->errors.empty());
  EXPECT_EQ(form_->Scene, SceneId::Review);
  // The message in red under the square, where the caption goes.
  const StrokeSquare& sq = kStrokeSquare;
  int red = 0;
  for (int y = sq.y + sq.size + 4; y < sq.y + sq.size + 22; ++y)
    for (int x = kDetailX; x < kDetailRight; ++x) red += shown.Pixel(x, y) == kRedText;
  EXPECT_GT(red, 20);
  // Back on the details, the missing hand face's cell stays blank.
  Press(VKey::S);
  EXPECT_EQ(fake_->shown.Pixel(kDetailX + 1, kFacesY + 1), kCream);
  const int hand = kDetailX + 2 * kFacePitch;
  EXPECT_EQ(InkIn(fake_->shown, hand, kFacesY, kFaceBox, kFaceBox, kPanel), 0);
}

// A kanji a face draws past its candidate frame takes its whole question to
// the gothic: the four candidates share one face.
TEST(FaceForQuestion, AListedKanjiTakesItsQuestionToTheGothic) {
  struct Case {
    Typeface face;
    std::array<std::string, 4> candidates;
    Typeface drawn;
  };
  for (const Case& c : {Case{Typeface::Hand, {"此", "雌", "紫", "柴"}, Typeface::Gothic},
                        Case{Typeface::Mincho, {"此", "雌", "紫", "柴"}, Typeface::Mincho},
                        Case{Typeface::Hand, {"大", "犬", "太", "天"}, Typeface::Hand},
                        Case{Typeface::Gothic, {"大", "犬", "太", "天"}, Typeface::Gothic}})
    EXPECT_EQ(FaceForQuestion(c.face, c.candidates), c.drawn) << c.candidates[1];
}

}  // namespace
}  // namespace tilkana::testing
