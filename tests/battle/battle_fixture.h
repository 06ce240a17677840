/*
 * Gives battle tests two ways to a level: a map file assembled from plain fields, or a ground-only
 * map built straight into gMap. For a file, a test changes the fields of a TLevelBytes, Bytes lays
 * them out in file order, and Write stores the result under Maps, relative to the current folder.
 * For a field, OpenField creates the map and Put then replaces single cells, so OpenField has to
 * come first. BattleTest sets the global game state afresh before each test, since the game code
 * shares it through globals.
 */
#pragma once
// Battle tests: a hand-made level file, and a headless game with an empty resource cache
// in a temporary folder.
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "battle/level_run.h"
#include "battle/map.h"
#include "battle/tile.h"
#include "harness/harness.h"
#include "platform/graphics.h"
#include "shell/campaign.h"
#include "shell/color_presets.h"
#include "shell/main_menu.h"
#include "shell/resource_cache.h"

// A level file laid out field by field.
struct TLevelBytes {
  int tileSet = 2;
  uint8_t cells[19][16] = {};  // [column][row]
  uint8_t bias[19][16] = {};
  std::vector<std::array<int32_t, 3>> objects;  // a, b, kind
  std::vector<std::array<int32_t, 2>> guns;     // 0-based
  std::vector<std::array<int32_t, 2>> respawns;  // 1-based
  std::array<int32_t, 4> spawns{10, 16, 8, 16};
  std::array<uint8_t, 7> stockAndCaps{};
  std::vector<std::array<int32_t, 2>> rocketGuns;
  // Counts as written; -1 writes the real number.
  int32_t objectCount = -1, gunCount = -1, respawnCount = -1, rocketCount = -1;

  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> out;
    // Writes little-endian whatever the host. The cast to unsigned comes before the shift so that
    // negative values keep their two's complement bytes: -2 becomes FE FF FF FF.
    auto i32 = [&out](int32_t v) {
      for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
    };
    // Lets a test write a count that disagrees with its list. With objectCount at 5 and two
    // objects, the file says 5 and two records follow. A count of -1 itself cannot be written this
    // way.
    auto count = [](int32_t given, size_t real) { return given == -1 ? static_cast<int32_t>(real) : given; };
    out.push_back(static_cast<uint8_t>(tileSet));
    // Goes column by column, 16 rows each, so each grid takes 19 * 16 = 304 bytes.
    for (auto& column : cells) out.insert(out.end(), column, column + 16);
    for (auto& column : bias) out.insert(out.end(), column, column + 16);
    i32(count(objectCount, objects.size()));
    for (auto& o : objects) {
      i32(o[0]);
      i32(o[1]);
      i32(o[2]);
    }
    i32(count(gunCount, guns.size()));
    for (auto& g : guns) {
      i32(g[0]);
      i32(g[1]);
    }
    i32(count(respawnCount, respawns.size()));
    for (auto& r : respawns) {
      i32(r[0]);
      i32(r[1]);
    }
    for (int32_t s : spawns) i32(s);
    out.insert(out.end(), stockAndCaps.begin(), stockAndCaps.end());
    i32(count(rocketCount, rocketGuns.size()));
    for (auto& g : rocketGuns) {
      i32(g[0]);
      i32(g[1]);
    }
    return out;
  }

  void Write(int chapter, int level) const { WriteFile("Maps/" + Name(chapter, level), Bytes()); }

  static std::string Name(int chapter, int level) {
    return std::to_string(chapter) + "_" + std::to_string(level) + ".map";
  }
  static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The parent folder is created first because ofstream does not make folders. The stream is a
    // temporary that closes at the end of its statement, so the file is complete on return.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  }
};

class BattleTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    UseEmptyFolder();
    // A failed assertion leaves SetUp here, and the test body does not run without graphics.
    ASSERT_TRUE(OpenGraphics(1024, 768, 0, 75, 2));
    CreateColorPresets();
    gResourceCache = std::make_shared<TResourceCache>();
    gMainMenu = std::make_shared<TMainMenu>();
    gChapter = 1;
    gLevel = 3;
    gTileSet = 0;
    gTwoPlayers = 0;
    gLives = 3;
    gGameOver = 0;
    gInfantryOption = 0;
    gP1Stars = gP2Stars = 0;
  }
  void TearDown() override {
    // The level's state goes before the harness beneath it is taken down, the reverse of SetUp.
    TLevelRun::Cleanup();
    GameHarness::TearDown();
  }

  // gMap as an empty field of ground, as if a level of the tile set were loaded.
  static TMap& OpenField(int tileSet = 2) {
    gTileSet = tileSet;
    gMap = std::make_shared<TMap>();
    gMap->columns = 19;
    gMap->rows = 16;
    for (int i = 0; i < 19; ++i)
      for (int j = 0; j < 16; ++j) gMap->tiles[i][j] = NewTileOfKind(gKindGround);
    return *gMap;
  }
  // Puts cells of the kind at each 0-based cell.
  static void Put(int kind, std::initializer_list<std::array<int, 2>> cells) {
    // Needs a map in gMap and does not check the cells, which must lie within 19 by 16. Each cell
    // gets a tile object of its own.
    for (auto& c : cells) gMap->PutTile(c[0], c[1], NewTileOfKind(kind));
  }
};
