/*
 * Pins down the edge cases of the text helpers: positions outside the text, counts that are
 * negative or too large, numbers that do not fit, and characters an encoding cannot hold.
 * Positions count from 1, and a search answers 0 when it finds nothing. Most results pass through
 * S, so they compare with plain literals.
 */
#include <gtest/gtest.h>

#include "platform/text.h"

namespace {
std::string S(const Text& t) { return ToUtf8(t); }
}  // namespace

TEST(Text, SubstringAtEdgePositions) {
  struct Case {
    int pos, count;
    const char* expected;
  };
  const Text abc = u"abcde";
  // Positions before 1 use up the count without giving characters: from -2, a count of 4 covers -2
  // to 1 and leaves only "a". A count of -1 takes everything to the end.
  for (Case c : {Case{1, 2, "ab"}, Case{5, 1, "e"}, Case{5, 9, "e"}, Case{6, 1, ""}, Case{99, 1, ""},
                 Case{0, 3, "ab"}, Case{-2, 4, "a"}, Case{-2, 2, ""}, Case{2, 0, ""}, Case{3, -1, "cde"},
                 Case{0, -1, "abcde"}}) {
    EXPECT_EQ(S(SubstringAt(abc, c.pos, c.count)), c.expected) << c.pos << "," << c.count;
  }
  EXPECT_EQ(S(SubstringAt(u"", 1, 1)), "");
}

TEST(Text, FindSubstringPositions) {
  struct Case {
    const char16_t* text;
    const char16_t* sub;
    int start, expected;
  };
  // The match may begin at the start position itself: from 2 the answer is 2, from 3 it is 4. A
  // start of 0 searches from the beginning.
  for (Case c : {Case{u"a;b;c", u";", 1, 2}, Case{u"a;b;c", u";", 2, 2}, Case{u"a;b;c", u";", 3, 4},
                 Case{u"a;b;c", u";", 5, 0}, Case{u"a;b;c", u";", 0, 2}, Case{u"a;b;c", u";", 99, 0},
                 Case{u"abc", u"c", 3, 3}, Case{u"abc", u"abcd", 1, 0}, Case{u"", u"x", 1, 0}}) {
    EXPECT_EQ(FindSubstring(c.text, c.sub, c.start), c.expected) << S(c.text) << " " << S(c.sub) << " " << c.start;
  }
}

TEST(Text, LeftRightAndFitAtEdges) {
  EXPECT_EQ(S(LeftChars(u"abc", 0)), "");
  EXPECT_EQ(S(LeftChars(u"abc", -1)), "");
  EXPECT_EQ(S(LeftChars(u"abc", 3)), "abc");
  EXPECT_EQ(S(LeftChars(u"abc", 4)), "abc");
  EXPECT_EQ(S(RightChars(u"abc", 1)), "c");
  EXPECT_EQ(S(RightChars(u"abc", 5)), "abc");
  EXPECT_EQ(S(RightChars(u"abc", -3)), "");
  EXPECT_EQ(S(FitToWidth(u"abc", 5)), "abc  ");
  EXPECT_EQ(S(FitToWidth(u"abcdef", 3)), "abc");
  EXPECT_EQ(S(FitToWidth(u"abc", 0)), "");
}

TEST(Text, ReplaceTrimAndCase) {
  EXPECT_EQ(S(ReplaceAll(u"a--b--", u"--", u"+")), "a+b+");
  EXPECT_EQ(S(ReplaceAll(u"aaa", u"a", u"aa")), "aaaaaa");  // replacements are not searched again
  EXPECT_EQ(S(ReplaceAll(u"abc", u"", u"x")), "abc");
  EXPECT_EQ(S(TrimSpace(u"\t\r\n x y \x01")), "x y");
  EXPECT_EQ(S(TrimSpace(u"   ")), "");
  EXPECT_EQ(S(ToLowerCase(u"MiX\u00C9\u00D7")), "mix\u00E9\u00D7");
  EXPECT_EQ(S(ToUpperCase(u"mix\u00E9\u00F7\u00FF")), "MIX\u00C9\u00F7\u00FF");
}

TEST(Text, TextToInt) {
  struct Case {
    const char16_t* text;
    int32_t expected;
  };
  // Reading stops at the first character that is no digit, a leading zero does not mean octal, and
  // values out of range stop at the nearest limit.
  for (Case c : {Case{u"019", 19}, Case{u"19 ", 19}, Case{u" 19", 19}, Case{u"\t-7x", -7}, Case{u"+12", 12},
                 Case{u"abc", 0}, Case{u"", 0}, Case{u"-", 0}, Case{u"1 2", 1}, Case{u"2147483647", 2147483647},
                 Case{u"-2147483648", INT32_MIN}, Case{u"99999999999999", INT32_MAX},
                 Case{u"-99999999999999", INT32_MIN}}) {
    EXPECT_EQ(TextToInt(c.text), c.expected) << S(c.text);
  }
}

TEST(Text, CompareTextByCodeUnits) {
  EXPECT_EQ(CompareText(u"abc", u"abc"), 0);
  EXPECT_LT(CompareText(u"ab", u"abc"), 0);
  EXPECT_GT(CompareText(u"b", u"abc"), 0);
  EXPECT_LT(CompareText(u"Z", u"a"), 0);         // no case folding
  EXPECT_GT(CompareText(u"\u00E9", u"z"), 0);    // code units, unsigned
}

TEST(Text, EightBitAndUtf8Conversions) {
  const Text latin = FromLatin1("\xE9t\xE9\xFF");
  EXPECT_EQ(latin, u"\u00E9t\u00E9\u00FF");
  EXPECT_EQ(ToLatin1(latin), "\xE9t\xE9\xFF");
  EXPECT_EQ(ToLatin1(u"a\u20ACb"), "a?b");
  EXPECT_EQ(ToUtf8(u"\u00E9\u20AC"), "\xC3\xA9\xE2\x82\xAC");
  EXPECT_EQ(FromUtf8("\xC3\xA9\xE2\x82\xAC"), u"\u00E9\u20AC");
  EXPECT_EQ(FromUtf8("caf\xE9"), u"caf\u00E9");  // not UTF-8: Latin-1
  EXPECT_EQ(S(IntToText(-42)), "-42");
}
