#include <gtest/gtest.h>

#include <map>

#include "platform/random.h"

TEST(Random, LehmerSequenceFromSeedOne) {
  SeedRandom(1);
  RandomUnitFloat();
  EXPECT_EQ(RandomState(), 48271);
  RandomUnitFloat();
  EXPECT_EQ(RandomState(), 182605794);  // 48271^2 mod (2^31 - 1)
}

TEST(Random, LehmerSequenceFromSeed42) {
  // state(n+1) = state(n) * 48271 mod (2^31 - 1), worked out by hand from 42.
  SeedRandom(42);
  for (int32_t expected : {2027382, 1226992407, 551494037, 961371815, 1404753842}) {
    RandomReal(0, 1);
    EXPECT_EQ(RandomState(), expected);
  }
}

TEST(Random, SeedZeroActsAsOne) {
  for (int32_t seed : {0, 2147483647}) {
    SeedRandom(seed);
    RandomUnitFloat();
    EXPECT_EQ(RandomState(), 48271) << seed;
  }
}

TEST(Random, RandomIntTruncatesTowardZero) {
  // From seed 42 the units are 2027382/M, 1226992407/M, ...; low + (high - low + 1) * unit, truncated.
  SeedRandom(42);
  EXPECT_EQ(RandomInt(-1000, 1000), -998);  // -998.11
  EXPECT_EQ(RandomInt(-10, -1), -4);        // -4.29
  EXPECT_EQ(RandomInt(0, 359), 92);         // 92.45
  EXPECT_EQ(RandomInt(-1, 1), 0);           // 0.34
}

TEST(Random, RandomIntStaysWithinBothBounds) {
  struct Range {
    int32_t low, high;
  };
  for (Range r : {Range{-1, 1}, Range{-256, 0}, Range{-5, -3}, Range{-3, 4}, Range{7, 7}, Range{0, 359},
                  Range{INT32_MIN, INT32_MAX}}) {
    SeedRandom(7);
    std::map<int32_t, int> seen;
    for (int i = 0; i < 3000; ++i) {
      const int32_t v = RandomInt(r.low, r.high);
      ASSERT_GE(v, r.low) << r.low << ".." << r.high;
      ASSERT_LE(v, r.high) << r.low << ".." << r.high;
      ++seen[v];
    }
    if (int64_t{r.high} - r.low < 10) {
      EXPECT_TRUE(seen.count(r.high)) << "the upper bound is drawn: " << r.high;
    }
  }
}

TEST(Random, RangeAcrossZeroFavoursZero) {
  // Truncation folds (-1, 1) onto 0: two draws in three give 0, the rest 1, and -1 needs a unit of exactly 0.
  SeedRandom(1);
  std::map<int32_t, int> seen;
  for (int i = 0; i < 30000; ++i) ++seen[RandomInt(-1, 1)];
  EXPECT_EQ(seen[-1], 0);
  EXPECT_NEAR(seen[0], 20000, 300);
  EXPECT_NEAR(seen[1], 10000, 300);
}

TEST(Random, UnitValuesStayBelowOne) {
  // 247665088 * 48271 = 2^31 - 2 (mod 2^31 - 1): the largest state, whose unit rounds to 1.0f.
  SeedRandom(247665088);
  const float top = RandomUnitFloat();
  EXPECT_EQ(RandomState(), 2147483646);
  EXPECT_LT(top, 1.0f);
  SeedRandom(247665088);
  EXPECT_LT(RandomReal(-2.0, 5.0), 5.0);
  SeedRandom(247665088);
  EXPECT_EQ(RandomInt(0, 9), 9);
}
