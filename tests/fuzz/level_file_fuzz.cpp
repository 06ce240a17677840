// The level file reader on any bytes, for one player and for two: it refuses or gives a level
// whose every position lies inside the map (player 2's spawn only when two play).
#include <vector>

#include "battle/map/level_file.h"
#include "fuzz_folder.h"

namespace {

void ReadAs(const uint8_t* data, size_t size, bool twoPlayers) {
  TLevelFile level;
  Text fault;
  if (!ReadLevelFile(OpenMemoryStream(std::vector<uint8_t>(data, data + size)), level, fault, twoPlayers)) {
    Require(!fault.empty(), "a refused level says why");
    return;
  }
  Require(level.tileSet >= 1 && level.tileSet <= 4, "tile set 1 to 4");
  auto inside = [](const TLevelCell& c, int base) {
    return c.column >= base && c.column < gMapColumns + base && c.row >= base && c.row < gMapRows + base;
  };
  for (const auto& gun : level.paralysingGuns) Require(inside(gun, 0), "paralysing gun inside");
  for (const auto& gun : level.rocketGuns) Require(inside(gun, 0), "rocket gun inside");
  for (const auto& point : level.respawnPoints) Require(inside(point, 1), "respawn point inside");
  Require(inside(level.player1Spawn, 1), "player 1's spawn cell inside");
  if (twoPlayers) Require(inside(level.player2Spawn, 1), "player 2's spawn cell inside");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadAs(data, size, false);
  ReadAs(data, size, true);
  return 0;
}
