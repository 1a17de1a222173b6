// SPDX-License-Identifier: MIT
// The one UTF-8 reading and the folder of a path, which every reader of
// outside text and every writer of a file goes through.
#include <gtest/gtest.h>

#include <string>

#include "util/path_folder.h"
#include "util/utf8.h"

namespace tilkana {
namespace {

// Runs fixed tables of byte strings and paths through two text helpers and one path helper. A row
// holds either exactly one UTF-8 sequence or bytes that begin badly, for which the expected length
// is 0. One test body puts each row through the length call at two offsets and through the check
// of a whole text, so the two must agree.
struct Utf8Case {
  const char* name;
  std::string bytes;
  size_t firstLength;  // of the sequence at 0
};

class Utf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, TakesWellFormedSequencesOnly) {
  const Utf8Case& c = GetParam();
  EXPECT_EQ(Utf8SequenceLength(c.bytes, 0), c.firstLength);
  // Holds only because a row with a good start has nothing after it: "AB" would give length 1 and
  // size 2, yet be well formed.
  EXPECT_EQ(IsUtf8(c.bytes), c.firstLength == c.bytes.size());
  // Behind an ASCII byte, the same answer.
  EXPECT_EQ(Utf8SequenceLength("a" + c.bytes, 1), c.firstLength);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8,
    ::testing::Values(Utf8Case{"Ascii", "A", 1}, Utf8Case{"TwoBytes", "\xC3\xA9", 2},
                      Utf8Case{"Kanji", "\xE6\x97\xA5", 3}, Utf8Case{"FourBytes", "\xF0\x9F\x80\x84", 4},
                      Utf8Case{"LastCodePoint", "\xF4\x8F\xBF\xBF", 4},
                      Utf8Case{"PastTheLast", "\xF4\x90\x80\x80", 0},
                      Utf8Case{"OverlongSlash", "\xC0\xAF", 0},
                      Utf8Case{"OverlongThree", "\xE0\x80\xAF", 0},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", 0},
                      Utf8Case{"StrayContinuation", "\x80", 0},
                      Utf8Case{"Truncated", "\xE6\x97", 0},
                      Utf8Case{"ContinuationMissing", "\xE6\x41\x41", 0},
                      Utf8Case{"FiveByteLead", "\xF8\x88\x80\x80\x80", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8Text, AWholeTextIsWellFormedOnlyToItsLastByte) {
  EXPECT_TRUE(IsUtf8(""));
  EXPECT_TRUE(IsUtf8("日本\tA\n"));
  EXPECT_FALSE(IsUtf8("日本\xE6"));
  // The byte 0xFF begins no UTF-8 sequence, so the good letters before it do not save the text.
  EXPECT_FALSE(IsUtf8(std::string("ok\xFF", 3)));
}

TEST(PathFolder, IsEverythingToTheLastSlash) {
  EXPECT_EQ(FolderOf("/home/p/.local/share/tilkana/data.ktn"), "/home/p/.local/share/tilkana/");
  EXPECT_EQ(FolderOf("/data.ktn"), "/");
  EXPECT_EQ(FolderOf("lc/title.lc"), "lc/");
  EXPECT_EQ(FolderOf("dir/"), "dir/");
  // Without a slash the answer is "./", never empty, so a file name can be appended to any result.
  EXPECT_EQ(FolderOf("data.ktn"), "./");
  EXPECT_EQ(FolderOf(""), "./");
}

}  // namespace
}  // namespace tilkana
