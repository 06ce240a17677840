#include <gtest/gtest.h>

#include "platform/random.h"

TEST(Random, LehmerSequenceFromSeedOne) {
  SeedRandom(1);
  RandomUnitFloat();
  EXPECT_EQ(RandomState(), 48271);
  RandomUnitFloat();
  EXPECT_EQ(RandomState(), 182605794);  // 48271^2 mod (2^31 - 1)
}
