// SPDX-License-Identifier: MIT
// Where every piece sits in the picture files: the one place the sheets'
// layout is written down. The data generator draws into these regions, the
// game copies from them and the tests check them.
#pragma once

#include <cstdint>

namespace tilkana::layout {

// A w×h region of a sheet, its top-left corner at (x, y).
struct Box {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Box&) const = default;
};

// Parts sheet (lc/mo00.lc).
constexpr int kPartsW = 424, kPartsH = 584;
constexpr Box kPanel{0, 0, 360, 360};
constexpr Box Digit(int d) { return {16 * d, 360, 16, 32}; }
constexpr Box kScoreCaption{160, 360, 80, 32};
constexpr Box kCandidateBox{240, 360, 60, 60};
constexpr Box LevelCaption(int l) { return {360, 300 + 32 * l, 64, 32}; }
constexpr Box Glyph(int g) { return {(g % 15) * 16, 392 + (g / 15) * 32, 16, 32}; }
constexpr int kBlankGlyph = 28, kEndGlyph = 29;
constexpr Box kOptionsCaption{256, 424, 64, 32};
constexpr Box kExitCaption{320, 424, 64, 32};
constexpr Box Place(int r) { return {48 * r, 456, 48, 32}; }
constexpr Box kTimeCaption{256, 456, 64, 32};
constexpr Box kStageCaption{320, 456, 80, 32};
constexpr Box OptionItem(int i) { return {64 * i, 488, 64, 32}; }
constexpr Box ScreenValue(int f) { return {320, 488 + 32 * f, 96, 32}; }
constexpr Box MusicValue(int m) { return {32 * m, 520, 32, 32}; }
// Off and on lie 45 apart but are copied 48 wide: they share three columns.
constexpr Box SoundValue(int s) { return {96 + 45 * s, 520, 48, 32}; }
constexpr Box JoystickValue(int j) { return {192 + 45 * j, 520, 48, 32}; }
constexpr Box kNameCaption{0, 552, 64, 32};
// Below the regions above, the generated sheet carries what each screen's
// keys do and the name entry's prompt. A sheet of the first 584 rows only
// (a player's own) has none, and the screens show none.
constexpr Box kChooseKeys{0, 584, 424, 20};     // play and options: up, down, confirm
constexpr Box kNextKeys{0, 604, 424, 20};       // the ranking view: confirm only
constexpr Box kNameKeys{0, 624, 424, 20};       // name entry
constexpr Box kNamePrompt{0, 644, 424, 32};     // name entry's prompt
constexpr Box kOptionKeys{0, 676, 424, 20};     // options: the keys and what the tunes are
constexpr int kPartsWithKeysH = 696;
// The same lines for a game controller, its face buttons and D-pad drawn
// where the keyboard's letters and arrows stand; then the title's two, on
// the title picture's own ground, laid over its keys at TitleKeysX(side);
// then the buttons alone, for lines the game letters itself. A sheet that
// ends before them shows a controller's player no keys but the title's.
constexpr Box kChoosePadKeys{0, 696, 424, 20};
constexpr Box kNextPadKeys{0, 716, 424, 20};
constexpr Box kNamePadKeys{0, 736, 424, 20};
constexpr Box kOptionPadKeys{0, 756, 424, 20};
constexpr Box TitlePadKeys(int side) { return {200 * side, 776, 200, 21}; }
constexpr int TitleKeysX(int side) { return 40 + 360 * side; }
constexpr int kTitleKeysY = 459;
enum class PadButton { South, East, Pad, North };  // Pad: the D-pad, all four ways
constexpr Box PadButtonPicture(PadButton b) { return {14 * static_cast<int>(b), 797, 14, 14}; }
constexpr int kPartsWithPadKeysH = 811;
// The title's right-hand keys once more, with the way to the study screen
// added (laid over them while the review is on): for the keyboard, then for
// a controller, on the title picture's own ground.
constexpr Box TitleStudyKeys(bool pad) { return {pad ? 200 : 0, 811, 200, 21}; }
constexpr int kPartsWithStudyKeysH = 832;  // the sheet the game ships
// Where a screen shows its keys: the strip under the background's bottom
// rule, and the prompt between the ranking's last row and that strip.
constexpr int kKeysX = 108, kKeysY = 460;
constexpr int kPromptX = 108, kPromptY = 392;

// Sprite sheet (lc/mo01.lc), pure green where nothing is drawn.
constexpr int kSpriteW = 120, kSpriteH = 152;
constexpr uint32_t kKeyGreen = 0x00FF00;  // 0xRRGGBB
constexpr Box kAnswerFrame{0, 0, 60, 60};
constexpr Box kCursor{0, 60, 80, 32};
constexpr Box kRightMark{0, 92, 60, 60};
constexpr Box kWrongMark{60, 92, 60, 60};

// Panel sheet (lc/mo02.lc): row 0 opening, row 1 clear, row 2 game over.
constexpr int kPanelSheetW = 360, kPanelSheetH = 540;
constexpr Box PanelPiece(int row, int col) { return {180 * col, 180 * row, 180, 180}; }

// Full-screen pictures (lc/mo03.lc and lc/title.lc).
constexpr int kScreenW = 640, kScreenH = 480;
// The title's menu column: labels at (288, 260 + 32k), the cursor 8 wider.
constexpr Box kTitleMenu{280, 260, 80, 192};

// The logo carried in the program.
constexpr int kLogoW = 300, kLogoH = 50;

}  // namespace tilkana::layout
