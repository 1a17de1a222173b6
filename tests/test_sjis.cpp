// SPDX-License-Identifier: MIT
// Shift-JIS conversion: valid CP932 text, and the bytes it must survive.
#include <gtest/gtest.h>

#include "platform/sjis.h"

namespace tilkana {
namespace {

const std::string kFffd = "\xEF\xBF\xBD";

TEST(Sjis, ConvertsValidText) {
  // 日本語, halfwidth ｱ, ASCII around them.
  EXPECT_EQ(SjisToUtf8("a\x93\xFA\x96\x7B\x8C\xEA\xB1z"), "a日本語ｱz");
  EXPECT_EQ(SjisToUtf8(""), "");
  EXPECT_EQ(Utf8ToSjis("a日本語ｱz"), std::optional<std::string>("a\x93\xFA\x96\x7B\x8C\xEA\xB1z"));
}

TEST(Sjis, KeepsBackslashAndTildeAscii) {
  // Plain Shift_JIS would give the yen sign and the overline here.
  EXPECT_EQ(SjisToUtf8("\x5C\x7E"), "\\~");
  EXPECT_EQ(Utf8ToSjis("\\~"), std::optional<std::string>("\x5C\x7E"));
  EXPECT_EQ(Utf8ToSjis("～"), std::optional<std::string>("\x81\x60"));
}

struct BadBytes {
  const char* name;
  std::string sjis;
  std::string utf8;
};

class SjisBadBytes : public testing::TestWithParam<BadBytes> {};

TEST_P(SjisBadBytes, BecomeReplacementCharacters) {
  EXPECT_EQ(SjisToUtf8(GetParam().sjis), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Sjis, SjisBadBytes,
    testing::Values(
        // The trail byte of a bad pair must not come out as an ASCII '@'.
        BadBytes{"InvalidPair", "\x85\x40", kFffd},
        BadBytes{"InvalidPairInText", "a\x85\x40\x93\xFA", "a" + kFffd + "日"},
        BadBytes{"LoneLeadAtEnd", "ab\x93", "ab" + kFffd}, BadBytes{"OnlyALeadByte", "\x93", kFffd},
        BadBytes{"NonLeadBadByte",
                 "\xFD"
                 "A",
                 kFffd + "A"},
        BadBytes{"SeveralInARow", "\x85\x40\xFF\x85\x40\x81", kFffd + kFffd + kFffd + kFffd}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Sjis, RefusesWhatCp932CannotHold) {
  EXPECT_EQ(Utf8ToSjis("日😀"), std::nullopt);
  EXPECT_EQ(Utf8ToSjis("\xFF"), std::nullopt);
  EXPECT_EQ(Utf8ToSjis("\xE6\x97"), std::nullopt) << "cut-off UTF-8";
  // The cached handle must not carry the failure into the next call.
  EXPECT_EQ(Utf8ToSjis("日"), std::optional<std::string>("\x93\xFA"));
  EXPECT_EQ(SjisToUtf8("\x93"), kFffd);
  EXPECT_EQ(SjisToUtf8("\xFA"), kFffd) << "a lone trail-range byte after a lone lead";
  EXPECT_EQ(SjisToUtf8("\x93\xFA"), "日");
}

TEST(Sjis, ConvertsLongText) {
  std::string sjis;
  std::string utf8;
  for (int i = 0; i < 5000; ++i) {
    sjis += "\x93\xFA\xB1\x85\x40";
    utf8 += "日ｱ" + kFffd;
  }
  EXPECT_EQ(SjisToUtf8(sjis), utf8);
}

}  // namespace
}  // namespace tilkana
