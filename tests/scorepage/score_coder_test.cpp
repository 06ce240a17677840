/*
 * Checks the score coder on its own, apart from any page. KeyUnitsFromText turns key text into
 * 16-bit units, MakeCode mixes them into the text, and the result can be read as raw bytes through
 * GetCoded or as Base64 through GetCodeText. Expected values are written out by hand, so a change
 * to byte order, filling or key cycling shows up here. Refused input must answer false and print
 * its message on stderr.
 */
#include "scorepage/score_coder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using drovenkel::ScoreCoder;

std::string Hex(const uint8_t* bytes, size_t n) {
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

// Worked out by hand with the filler byte 0x2E: each text pair (p, q) with key unit K becomes
// (q ^ high(K), p ^ low(K)), then Base64 over floor(n / 3) + 1 groups without "=".
struct CodeCase {
  // Example with "Tank" and unit 0x794B: the pair (T, a) is (0x54, 0x61) and gives 0x61 ^ 0x79 =
  // 0x18, then 0x54 ^ 0x4B = 0x1F.
  const char* what;
  std::string text;
  std::vector<uint16_t> key;
  std::string coded;  // hex of the filled-up length
  std::string code;
};

TEST(ScoreCoder, CodesHandWorkedVectors) {
  const CodeCase cases[] = {
      {"single-unit key, whole block", "Tank", {0x794B}, "181f1225", "GB8SJQAA"},
      {"length 5 filled up to 8", "Tanks", {0x794B}, "181f122557385765", "GB8SJVc4"},
      {"length a multiple of 3 gets an extra group", "abc", {0x794B}, "1b2a5728", "GypXKAAA"},
      {"zero unit in the middle clears the rest, then the key cycles", "ABCDEFGH",
       {0x0102, 0x0000, 0x0304}, "4343444346454945", "Q0NEQ0ZFSUUA"},
      {"empty text", "", {0x794B}, "", "AAAA"},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScoreCoder coder;
    ASSERT_TRUE(coder.MakeCode(c.text.data(), static_cast<int>(c.text.size()), c.key.data(),
                               static_cast<int>(c.key.size())));
    EXPECT_EQ(Hex(coder.GetCoded(), c.coded.size() / 2), c.coded);
    // The bytes behind the coded text must be zero, because Base64 reads into them: "Tank" has 4
    // bytes but fills 4 / 3 + 1 = 2 groups, so two zero bytes become the final "AA".
    EXPECT_EQ(Hex(coder.GetCoded() + c.coded.size() / 2, 8), "0000000000000000");
    EXPECT_STREQ(coder.GetCodeText(), c.code.c_str());
  }
}

// The first text uses the units in the order 1, 2, 1. If the position carried over, "Tank" would
// start with the second unit.
TEST(ScoreCoder, EachCodeStartsTheKeyAfresh) {
  ScoreCoder coder;
  const uint16_t key[] = {0x0102, 0x0304};
  ASSERT_TRUE(coder.MakeCode("ABCDEF", 6, key, 2));
  ASSERT_TRUE(coder.MakeCode("Tank", 4, key, 2));
  // (T,a) with 0x0102, (n,k) with 0x0304.
  EXPECT_EQ(Hex(coder.GetCoded(), 4), "6056686a");
}

// The first unit decides: a zero there refuses the key even when a usable unit follows.
TEST(ScoreCoder, ZeroKeyIsRefusedWithItsMessage) {
  const uint16_t zero[] = {0x0000, 0x4142};
  const uint16_t good[] = {0x4142};
  struct Case {
    const char* what;
    const uint16_t* key;
    int keyLength;
  } cases[] = {{"first unit 0", zero, 2}, {"no units", good, 0}, {"no key", nullptr, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScoreCoder coder;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(coder.MakeCode("Tank", 4, c.key, c.keyLength));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Load: Key==0\n");
    EXPECT_EQ(coder.GetCodeText(), nullptr);
    EXPECT_EQ(coder.GetCoded(), nullptr);
  }
}

TEST(ScoreCoder, LongestTextFitsAndLongerIsRefused) {
  const uint16_t key[] = {0x4142};
  ScoreCoder coder;
  const std::string longest(drovenkel::kMaxCodedLength, 'x');
  ASSERT_TRUE(coder.MakeCode(longest.data(), static_cast<int>(longest.size()), key, 1));
  // The group count uses the length before filling up, and each group gives four characters.
  EXPECT_EQ(std::string(coder.GetCodeText()).size(), 4u * (longest.size() / 3 + 1));

  const std::string tooLong(drovenkel::kMaxCodedLength + 1, 'x');
  testing::internal::CaptureStderr();
  EXPECT_FALSE(coder.MakeCode(tooLong.data(), static_cast<int>(tooLong.size()), key, 1));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Too big blok\n");
}

// The first character of a pair goes into the low byte: "Ky" is 0x4B, 0x79 and gives 0x794B. The
// list never exceeds keyLength units. If the text ends sooner, a single zero unit closes it, and
// an odd last character gets a zero high byte.
TEST(KeyUnitsFromText, PairsCharactersAndStopsAtTheTextsEnd) {
  struct Case {
    const char* text;
    int keyLength;
    std::vector<uint16_t> units;
  } cases[] = {
      {"Ky", 1, {0x794B}},
      {"abcd", 1, {0x6261}},
      {"abc", 3, {0x6261, 0x0063, 0x0000}},
      {"ab", 3, {0x6261, 0x0000}},
      {"", 2, {0x0000}},
      {"ab", 0, {}},
      // The game's 30-character key with length 30: 15 pairs, then the key ends.
      {"abcdefghijklmnopqrstuvwxyz0123", 30,
       {0x6261, 0x6463, 0x6665, 0x6867, 0x6a69, 0x6c6b, 0x6e6d, 0x706f, 0x7271, 0x7473, 0x7675,
        0x7877, 0x7a79, 0x3130, 0x3332, 0x0000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(drovenkel::KeyUnitsFromText(c.text, c.keyLength), c.units);
  }
}

}  // namespace
