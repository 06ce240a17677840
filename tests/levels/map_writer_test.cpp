#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "level_validator.h"
#include "map_writer.h"

namespace {

std::int32_t IntAt(const std::vector<std::uint8_t>& bytes, size_t offset) {
  std::uint32_t u = 0;
  for (int k = 3; k >= 0; --k) u = (u << 8) | bytes.at(offset + k);
  return static_cast<std::int32_t>(u);
}

// Every kind of line once, with values whose place in the file was worked out by hand.
const char* kSmallLevel = R"(title Hand-checked
tileset 3
stock 4 5 6
caps 1 2 3 7
player1 2 16
player2 18 16
respawn 1 2
respawn 19 2
paralyser 3 4
rocket 17 5
structure struct02 5 6
decor env01 2 3 5 -7
bias 4 9 200
grid
#..................
...................
...................
...................
...................
...................
...................
.........R.........
...................
...................
...................
...................
...................
...................
...................
..................~
)";

TEST(MapWriter, LaysOutEveryFieldWhereTheGameReadsIt) {
  LevelSource level;
  ASSERT_TRUE(CheckLevel(kSmallLevel, 3, 1, &level).empty());
  std::vector<std::uint8_t> b = CompileMap(level);
  ASSERT_EQ(b.size(), 704u);

  EXPECT_EQ(b[0], 3);                  // tile set
  EXPECT_EQ(b[1 + 16 * 0 + 0], 1);     // brick at (1, 1)
  EXPECT_EQ(b[1 + 16 * 9 + 7], 3);     // radar at (10, 8): column-major
  EXPECT_EQ(b[1 + 16 * 18 + 15], 4);   // water in the last cell
  EXPECT_EQ(b[2], 0);
  EXPECT_EQ(b[305 + 16 * 3 + 8], 200); // cost bias of (4, 9)
  EXPECT_EQ(b[305], 0);

  EXPECT_EQ(IntAt(b, 609), 2);  // object records
  EXPECT_EQ(IntAt(b, 613), 77);   // decoration centred on pixel (48*2-24+5, 48*3-24-7)
  EXPECT_EQ(IntAt(b, 617), 113);
  EXPECT_EQ(IntAt(b, 621), 11);   // env01
  EXPECT_EQ(IntAt(b, 625), 5);    // structure, top-left 1-based
  EXPECT_EQ(IntAt(b, 629), 6);
  EXPECT_EQ(IntAt(b, 633), 17);   // struct02

  EXPECT_EQ(IntAt(b, 637), 1);  // paralysing guns, 0-based cells
  EXPECT_EQ(IntAt(b, 641), 2);
  EXPECT_EQ(IntAt(b, 645), 3);

  EXPECT_EQ(IntAt(b, 649), 2);  // respawn points, 1-based cells
  EXPECT_EQ(IntAt(b, 653), 1);
  EXPECT_EQ(IntAt(b, 657), 2);
  EXPECT_EQ(IntAt(b, 661), 19);
  EXPECT_EQ(IntAt(b, 665), 2);

  EXPECT_EQ(IntAt(b, 669), 2);  // player spawns, 1-based
  EXPECT_EQ(IntAt(b, 673), 16);
  EXPECT_EQ(IntAt(b, 677), 18);
  EXPECT_EQ(IntAt(b, 681), 16);

  const std::uint8_t stockAndCaps[7] = {4, 5, 6, 1, 2, 3, 7};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(b[685 + k], stockAndCaps[k]) << k;

  EXPECT_EQ(IntAt(b, 692), 1);  // rocket guns, 0-based
  EXPECT_EQ(IntAt(b, 696), 16);
  EXPECT_EQ(IntAt(b, 700), 4);
}

TEST(MapWriter, EmptyListsStillWriteTheirCounts) {
  LevelSource level;
  level.tileSet = 2;
  std::vector<std::uint8_t> b = CompileMap(level);
  ASSERT_EQ(b.size(), 648u);  // 609 + four zero counts + 16 bytes of spawns + seven bytes
  EXPECT_EQ(IntAt(b, 609), 0);
  EXPECT_EQ(IntAt(b, 613), 0);
  EXPECT_EQ(IntAt(b, 617), 0);
  EXPECT_EQ(IntAt(b, 644), 0);
}

}  // namespace
