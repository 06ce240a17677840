#pragma once
// The level file: a map's cells, cost bias, objects, guns, respawn points, spawn cells,
// enemy stock and attack caps, little-endian, read front to back. A file that the map
// cannot take is refused whole, before anything of it is used.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/stream.h"
#include "platform/text.h"

constexpr int gMapColumns = 19;
constexpr int gMapRows = 16;

struct TLevelObject {
  int32_t a = 0, b = 0, kind = 0;
};

struct TLevelCell {
  int32_t column = 0, row = 0;
};

struct TLevelFile {
  int tileSet = 0;
  // [column][row], 0-based.
  std::array<std::array<uint8_t, gMapRows>, gMapColumns> cells{};
  std::array<std::array<uint8_t, gMapRows>, gMapColumns> costBias{};
  std::vector<TLevelObject> objects;
  std::vector<TLevelCell> paralysingGuns;  // 0-based
  std::vector<TLevelCell> respawnPoints;   // 1-based
  TLevelCell player1Spawn, player2Spawn;   // 1-based
  // Stock of enemy kinds 1, 2, 3, then the attack caps for player 1, player 2, guns, radar.
  std::array<uint8_t, 7> stockAndCaps{};
  std::vector<TLevelCell> rocketGuns;  // 0-based
};

// Object kinds of the level file.
enum : int {
  gObjectEnv04 = 9,
  gObjectEnv05 = 10,
  gObjectEnv01 = 11,
  gObjectEnv02 = 12,
  gObjectEnv03 = 13,
  gObjectStruct01 = 16,
  gObjectStruct02 = 17,
};

// A level file is under 1 KB; one a thousand times larger is no level.
constexpr int64_t gLevelFileCap = int64_t(1) << 20;

// Reads the whole file from the stream. Answers false, with the reason in `fault`, for a
// missing, short or larger than gLevelFileCap file, a tile set outside 1..4, a count the file cannot hold, or a gun,
// respawn point, spawn cell or structure that does not lie inside the map; player 2's spawn
// cell only when two play. A file that ends before the rocket-gun count has none.
bool ReadLevelFile(const TStreamPtr& stream, TLevelFile& level, Text& fault, bool twoPlayers);
