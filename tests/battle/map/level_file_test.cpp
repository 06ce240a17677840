/*
 * Builds level files in memory with TLevelBytes, passes them to ReadLevelFile and checks either
 * the parsed TLevelFile or the refusal. An unchanged TLevelBytes is a level the reader accepts, so
 * each test alters what it is about and leaves the rest valid. Offsets in the tests follow the
 * file order: tile set, cells, cost biases, counted records, spawns, stock and caps, and rocket
 * guns at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <tuple>

#include "battle/fixture.h"
#include "battle/map/level_file.h"
#include "harness/temp_folder.h"

namespace {

// With twoPlayers left at true, player 2's spawn cell is checked as well; a test that wants the
// one-player rule has to pass false.
bool Read(const TLevelBytes& bytes, TLevelFile& level, Text& fault, bool twoPlayers = true) {
  return ReadLevelFile(OpenMemoryStream(bytes.Bytes()), level, fault, twoPlayers);
}

}  // namespace

// Uses a different value in nearly every field, so a swapped index or a shifted offset shows up as
// a wrong number.
TEST(LevelFile, ReadsEveryFieldInItsPlace) {
  TLevelBytes b;
  b.tileSet = 3;
  b.cells[2][5] = 1;   // byte 1 + 16*2 + 5: column by column
  b.cells[18][15] = 3;
  b.cells[0][1] = 200;
  b.bias[2][5] = 40;
  b.bias[18][0] = 255;
  // Kind 99 is no known object, yet the reader keeps it rather than refusing the file.
  b.objects = {{100, 200, 9}, {5, 4, 16}, {1, 1, 99}};
  // Guns count cells from 0, so these are two opposite corners of the 19 x 16 map; respawn points
  // and spawns count from 1, with (19, 16) as the last cell.
  b.guns = {{0, 0}, {18, 15}};
  b.respawns = {{1, 1}, {19, 16}, {10, 1}};
  b.spawns = {10, 16, 8, 15};
  b.stockAndCaps = {3, 2, 1, 4, 5, 6, 7};
  b.rocketGuns = {{7, 8}};
  auto bytes = b.Bytes();
  ASSERT_EQ(bytes[1 + 16 * 2 + 5], 1);
  // The biases follow the tile set byte and 19 * 16 = 304 cells, so they start at 305; column 18,
  // row 0 is byte 305 + 288 = 593.
  ASSERT_EQ(bytes[305 + 16 * 18], 255);

  TLevelFile level;
  Text fault;
  ASSERT_TRUE(Read(b, level, fault)) << ToUtf8(fault);
  EXPECT_EQ(level.tileSet, 3);
  EXPECT_EQ(level.cells[2][5], 1);
  EXPECT_EQ(level.cells[18][15], 3);
  EXPECT_EQ(level.cells[0][1], 200);
  // The mirrored cell stays 0, which would fail if column and row were exchanged.
  EXPECT_EQ(level.cells[5][2], 0);
  EXPECT_EQ(level.costBias[2][5], 40);
  EXPECT_EQ(level.costBias[18][0], 255);
  ASSERT_EQ(level.objects.size(), 3u);
  EXPECT_EQ(level.objects[0].a, 100);
  EXPECT_EQ(level.objects[0].b, 200);
  EXPECT_EQ(level.objects[1].kind, 16);
  EXPECT_EQ(level.objects[2].kind, 99);
  ASSERT_EQ(level.paralysingGuns.size(), 2u);
  EXPECT_EQ(level.paralysingGuns[1].column, 18);
  EXPECT_EQ(level.paralysingGuns[1].row, 15);
  ASSERT_EQ(level.respawnPoints.size(), 3u);
  EXPECT_EQ(level.respawnPoints[2].column, 10);
  EXPECT_EQ(level.player1Spawn.column, 10);
  EXPECT_EQ(level.player1Spawn.row, 16);
  EXPECT_EQ(level.player2Spawn.column, 8);
  EXPECT_EQ(level.player2Spawn.row, 15);
  EXPECT_EQ(level.stockAndCaps, (std::array<uint8_t, 7>{3, 2, 1, 4, 5, 6, 7}));
  ASSERT_EQ(level.rocketGuns.size(), 1u);
  EXPECT_EQ(level.rocketGuns[0].column, 7);
  EXPECT_EQ(level.rocketGuns[0].row, 8);
}

// A negative count means no records, just like zero. The spawn check at the end shows that the
// reader goes on at the right byte after the three empty lists.
TEST(LevelFile, CountsOfZeroOrLessReadNoRecords) {
  TLevelBytes b;
  b.objectCount = -7;
  b.gunCount = 0;
  b.respawnCount = INT32_MIN;
  TLevelFile level;
  Text fault;
  ASSERT_TRUE(Read(b, level, fault)) << ToUtf8(fault);
  EXPECT_TRUE(level.objects.empty());
  EXPECT_TRUE(level.paralysingGuns.empty());
  EXPECT_TRUE(level.respawnPoints.empty());
  EXPECT_EQ(level.player1Spawn.column, 10);
}

// Each case spoils one thing in a fresh valid level, so the refusal can be put down to that one
// change. The count cases set a count without adding the records it promises.
TEST(LevelFile, RefusesWhatTheMapCannotTake) {
  struct Case {
    const char* what;
    std::function<void(TLevelBytes&)> damage;
  };
  // The limits differ by record: guns take columns 0 to 18 and rows 0 to 15, respawn points and
  // spawns columns 1 to 19 and rows 1 to 16. A structure must fit with its whole footprint: 4 wide
  // from column 18 would reach column 21. At INT32_MAX, adding the width in plain int would
  // overflow, so the range check has to come out right there too.
  const Case cases[] = {
      {"tile set 0", [](TLevelBytes& b) { b.tileSet = 0; }},
      {"tile set 5", [](TLevelBytes& b) { b.tileSet = 5; }},
      {"objects counted past the end", [](TLevelBytes& b) { b.objectCount = 1000; }},
      {"a huge object count", [](TLevelBytes& b) { b.objectCount = INT32_MAX; }},
      {"guns counted past the end", [](TLevelBytes& b) { b.gunCount = 3; }},
      {"respawns counted past the end", [](TLevelBytes& b) { b.respawnCount = 2; }},
      {"rocket guns counted past the end", [](TLevelBytes& b) { b.rocketCount = 1; }},
      {"a gun in column 19", [](TLevelBytes& b) { b.guns = {{19, 0}}; }},
      {"a gun in row -1", [](TLevelBytes& b) { b.guns = {{0, -1}}; }},
      {"a rocket gun in row 16", [](TLevelBytes& b) { b.rocketGuns = {{3, 16}}; }},
      {"a respawn point in column 0", [](TLevelBytes& b) { b.respawns = {{0, 5}}; }},
      {"a respawn point in row 17", [](TLevelBytes& b) { b.respawns = {{5, 17}}; }},
      {"player 1 spawn at 0, 0", [](TLevelBytes& b) { b.spawns = {0, 0, 8, 16}; }},
      {"player 2 spawn in column 20", [](TLevelBytes& b) { b.spawns = {10, 16, 20, 16}; }},
      {"a structure past the right edge", [](TLevelBytes& b) { b.objects = {{18, 1, 17}}; }},  // 4 x 4 in set 2
      {"a structure past the bottom edge", [](TLevelBytes& b) { b.objects = {{1, 15, 16}}; }},  // 3 x 3, rows 15 to 17
      {"a structure at a huge cell", [](TLevelBytes& b) { b.objects = {{INT32_MAX, 1, 16}}; }},
      {"a structure at cell 0", [](TLevelBytes& b) { b.objects = {{0, 3, 17}}; }},
  };
  for (const Case& c : cases) {
    TLevelBytes b;
    c.damage(b);
    TLevelFile level;
    Text fault;
    EXPECT_FALSE(Read(b, level, fault)) << c.what;
    // A refusal must give a reason for the player to be told.
    EXPECT_FALSE(fault.empty()) << c.what;
  }
}

TEST(LevelFile, RefusesMissingAndShortFiles) {
  TLevelFile level;
  Text fault;
  // A null stream is what the reader must turn into a plain refusal.
  EXPECT_FALSE(ReadLevelFile(nullptr, level, fault, false));
  // The cuts fall at telling places: 304 bytes lack the last cell, 609 end right after the biases
  // (305 + 304), 612 stop one byte short of the 4-byte object count, and size - 5 lacks the last
  // byte before the rocket-gun count.
  const std::vector<uint8_t> whole = TLevelBytes().Bytes();
  // Every cut of the file before the rocket-gun count is refused, down to nothing at all.
  for (size_t size : {size_t{0}, size_t{1}, size_t{304}, size_t{609}, size_t{612}, whole.size() - 20,
                      whole.size() - 5}) {
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(size));
    EXPECT_FALSE(ReadLevelFile(OpenMemoryStream(cut), level, fault, false)) << size << " bytes";
  }
  EXPECT_TRUE(ReadLevelFile(OpenMemoryStream(whole), level, fault, false));
}

// A level file far larger than any (64 GB that take no disk) is refused at once, unread.
TEST(LevelFile, RefusesAFileFarLargerThanAnyLevelUnread) {
  const TTempFolder folder;
  const std::string path = folder.Write("huge.lev", TLevelBytes().Bytes());
  // The cast comes before the shift because 64 << 30 does not fit in a 32-bit int. Growing the
  // file keeps the valid level at its front, so only its size can be the reason for refusal.
  std::filesystem::resize_file(path, uint64_t(64) << 30);
  TLevelFile level;
  Text fault;
  // The clock starts after the file is made, so the limit covers only opening and refusing it.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(ReadLevelFile(OpenFileRead(FromUtf8(path)), level, fault, false));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(fault, u"it is larger than 1 MB");
}

// The rocket-gun section is optional as a whole but not in part: a file may stop just before its
// count, while one that stops inside the count or the records is refused.
TEST(LevelFile, AFileThatEndsBeforeTheRocketGunCountHasNoRocketGuns) {
  TLevelBytes b;
  b.rocketGuns = {{7, 8}, {3, 4}};
  const std::vector<uint8_t> whole = b.Bytes();
  // Steps back over two records of two 4-byte numbers and the 4-byte count, 20 bytes in all.
  const size_t countAt = whole.size() - 4 - 2 * 8;
  struct Case {
    const char* what;
    size_t size;
    bool taken;
    size_t rocketGuns;
  };
  const Case cases[] = {
      {"the whole file", whole.size(), true, 2},
      {"ends before the count", countAt, true, 0},
      {"ends inside the records", whole.size() - 8, false, 0},
      {"ends after the count's first byte", countAt + 1, false, 0},  // it reads 2: more than the file holds
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(c.size));
    TLevelFile level;
    // Put there beforehand, so a file without the section must also clear the old list to give 0.
    level.rocketGuns = {{1, 1}};
    Text fault;
    EXPECT_EQ(ReadLevelFile(OpenMemoryStream(cut), level, fault, true), c.taken) << c.what;
    // After a refusal the list's content is left open.
    if (c.taken) {
      EXPECT_EQ(level.rocketGuns.size(), c.rocketGuns) << c.what;
    }
  }
  // The cut level keeps everything before the count.
  std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(countAt));
  cut[countAt - 1] = 9;  // the radar's attack cap, the last byte before the count
  TLevelFile level;
  Text fault;
  ASSERT_TRUE(ReadLevelFile(OpenMemoryStream(cut), level, fault, true)) << ToUtf8(fault);
  EXPECT_EQ(level.stockAndCaps[6], 9);
  EXPECT_EQ(level.player1Spawn.column, 10);
}

// Reads the same bytes once for one player and once for two. Player 1's cell is checked both
// times; player 2's may hold anything, even the int extremes, when one plays.
TEST(LevelFile, PlayerTwosSpawnCellCountsOnlyWhenTwoPlay) {
  struct Case {
    std::array<int32_t, 4> spawns;
    bool onePlayer, twoPlayers;
  };
  const Case cases[] = {
      {{10, 16, 8, 16}, true, true},
      {{10, 16, 0, 0}, true, false},
      {{10, 16, 20, 16}, true, false},
      {{10, 16, INT32_MIN, INT32_MAX}, true, false},
      {{0, 0, 8, 16}, false, false},
  };
  for (const Case& c : cases) {
    TLevelBytes b;
    b.spawns = c.spawns;
    TLevelFile level;
    Text fault;
    EXPECT_EQ(Read(b, level, fault, false), c.onePlayer) << c.spawns[0] << " " << c.spawns[2];
    EXPECT_EQ(Read(b, level, fault, true), c.twoPlayers) << c.spawns[0] << " " << c.spawns[2];
  }
}

TEST(LevelFile, StructuresThatFitAreTaken) {
  TLevelBytes b;
  b.tileSet = 2;
  // Cells count from 1, so 16 + 4 - 1 = 19 and 13 + 4 - 1 = 16 just touch the last column and row,
  // as do 17 + 3 - 1 and 14 + 3 - 1. The two overlap, which the reader allows.
  b.objects = {{16, 13, 17}, {17, 14, 16}};  // a 4 x 4 and a 3 x 3 in the bottom-right corner
  TLevelFile level;
  Text fault;
  EXPECT_TRUE(Read(b, level, fault)) << ToUtf8(fault);
}
