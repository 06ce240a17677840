#pragma once
// The battle test programs' one fixture: a headless display with the colour presets and an
// empty resource cache, the virtual game clock, an open field of ground as the map and helpers
// that put cells, images and units on it. Each room's tests take the set-up below that their
// subject needs; the harness's TearDown puts the battle and the campaign back as the program
// starts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "battle/effects/decal.h"
#include "battle/effects/effect.h"
#include "battle/events/aircraft.h"
#include "battle/events/bonus.h"
#include "battle/events/mine.h"
#include "battle/events/time_stop.h"
#include "battle/level/controls_hint.h"
#include "battle/level/level_frame.h"
#include "battle/level/level_run.h"
#include "battle/level/reinforcements.h"
#include "battle/map/map.h"
#include "battle/map/tile.h"
#include "battle/units/bullet.h"
#include "battle/units/enemy_tank.h"
#include "battle/units/path_finder.h"
#include "battle/units/player_tank.h"
#include "battle/units/rocket.h"
#include "battle/units/speech_bubble.h"
#include "battle/units/turret.h"
#include "battle/units/unit.h"
#include "battle/units/unit_passes.h"
#include "core/campaign.h"
#include "core/color_presets.h"
#include "core/display.h"
#include "core/game_clock.h"
#include "core/joystick_keys.h"
#include "core/main_menu_state.h"
#include "core/menu_widgets.h"
#include "core/resource_cache.h"
#include "core/sound.h"
#include "harness/harness.h"
#include "platform/bank.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "platform/test_hooks.h"

using TRgb = std::array<int, 3>;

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
    auto i32 = [&out](int32_t v) {
      for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
    };
    auto count = [](int32_t given, size_t real) { return given == -1 ? static_cast<int32_t>(real) : given; };
    out.push_back(static_cast<uint8_t>(tileSet));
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
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  }
};

// A cache entry that is loaded from the start.
class TReadyEntry : public TCacheEntry {};

// Remembers every sound name the game asks for.
class TListeningCache : public TResourceCache {
 public:
  TSoundClipPtr GetSound(const Text& name) override {
    heard.push_back(name);
    return TResourceCache::GetSound(name);
  }
  int Heard(const Text& name) const { return static_cast<int>(std::count(heard.begin(), heard.end(), name)); }
  std::vector<Text> heard;
};

// An enemy tank that counts its shots instead of firing.
class TCountingEnemy : public TEnemyTank {
 public:
  int Fire() override { return ++shots, 0; }
  int shots = 0;
};

class BattleFixture : public GameHarness {
 protected:
  // The headless battle every fixture starts from; `emptyFolder` runs it in an empty
  // temporary folder rather than the game folder.
  void StartBattle(bool emptyFolder) {
    GameHarness::SetUp();
    if (emptyFolder) UseEmptyFolder();
    ASSERT_TRUE(OpenGraphics(1024, 768, 0, 75, 2));
    CreateColorPresets();
    gResourceCache = std::make_shared<TResourceCache>();
  }

 public:
  // The game clock running from `ms`, as well into a level.
  static void RunClockFrom(int ms) {
    gClockPaused = 0;
    gClockGameMs = ms;
    ResetGameClockReading();
  }

  static int Now() { return GameMillisecs(); }
  // The virtual clock moves on by ms.
  static void Advance(int ms) { TTestHooks::AdvanceTime(static_cast<uint32_t>(ms)); }
  // The game clock moves on by ms from a fresh reading.
  static void Wait(int ms) {
    GameMillisecs();
    TTestHooks::AdvanceTime(static_cast<uint32_t>(ms));
  }
  // The pixel coordinate of a unit at rest on the 0-based cell (its position is the lower-right
  // corner of the cell).
  static constexpr int RestingAt(int cell) { return 48 * (cell + 1); }
  // A player tank as the level start makes it, standing at the pixel position (x, y), in gUnits,
  // with its shield down so that shells and bombs find it.
  static TPlayerTankPtr Player(TPlayerTankPtr& slot, int x, int y) {
    slot = std::make_shared<TPlayerTank>();  // stored first: the glow's colour depends on it
    slot->Init(u"Tank1", 2, 4.0f, 15, 550, 20, gColorPlayerTank, 10, 0);
    slot->SetPosition(x, y);
    slot->shield = 0;
    ListAppend(gUnits, slot);
    return slot;
  }
  // gMap as an open field of ground 19 x 16; the tile set stays as it is.
  static TMap& OpenGround() {
    gMap = std::make_shared<TMap>();
    gMap->columns = 19;
    gMap->rows = 16;
    for (int i = 0; i < 19; ++i)
      for (int j = 0; j < 16; ++j) gMap->tiles[i][j] = NewTileOfKind(gKindGround);
    return *gMap;
  }
  // The same field, as if a level of the tile set were loaded.
  static TMap& OpenField(int tileSet = 2) {
    gTileSet = tileSet;
    return OpenGround();
  }
  // Puts cells of the kind at each 0-based cell.
  static void Put(int kind, std::initializer_list<std::array<int, 2>> cells) {
    for (const auto& c : cells) gMap->PutTile(c[0], c[1], NewTileOfKind(kind));
  }
  // Every cell of the kind.
  static void Fill(int kind) {
    for (int i = 0; i < gMap->columns; ++i)
      for (int j = 0; j < gMap->rows; ++j) gMap->PutTile(i, j, NewTileOfKind(kind));
  }
  static int KindOf(int i, int j) { return gMap->TileAt(i, j)->kind; }
  // A brick's strength left; 0 where the cell holds no brick.
  static int Strength(int i, int j) {
    auto* brick = dynamic_cast<TBrick*>(gMap->TileAt(i, j));
    return brick ? brick->strength : 0;
  }
  // A white image (every frame) of the size under the name.
  static TImagePtr AddImage(const char16_t* name, int width, int height, int frames = 1) {
    auto entry = std::make_shared<TReadyEntry>();
    entry->image = CreateBlankImage(width, height, frames, 0);
    for (int f = 0; f < frames; ++f) {
      TPixmapPtr pixels = LockImagePixels(entry->image, f, true, true);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          uint8_t* p = pixels->PixelAddress(x, y);
          p[0] = p[1] = p[2] = p[3] = 255;
        }
      UnlockImagePixels(entry->image, f);
    }
    TImagePtr image = entry->image;
    gResourceCache->Register(u"test", name, entry, u"Game");
    return image;
  }

  // The objects of one class in a list; without a list, the effects of gEffects.
  template <class T, class L>
  static std::vector<std::shared_ptr<T>> All(L& list) {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& object : list)
      if (auto typed = std::dynamic_pointer_cast<T>(object)) found.push_back(typed);
    return found;
  }
  template <class T>
  static std::vector<std::shared_ptr<T>> All() {
    return All<T>(gEffects);
  }
};

// Tests of what the effect passes move, well into a level: the game clock goes on a frame
// at a time.
class EffectPassTest : public BattleFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartBattle(true));
    gEffectsDensity = 1.0f;
    SeedRandom(7);
    Wait(10000);
  }

 public:
  // One battle frame of the effects: 25 ms, then the effect passes.
  static void Frame() {
    Wait(25);
    UpdateEffects(gLevelEffectPasses);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  static TMap& OpenField() { return OpenGround(); }
};

// Map, structure, level file and level run tests: a hand-made level file in an empty folder.
class LevelTest : public BattleFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartBattle(true));
    gMainMenu = std::make_shared<TMainMenuState>();
    gLevel = 3;
  }
};

// Units firing without a level run, in the game folder.
class UnitsTest : public BattleFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartBattle(false));
    RunClockFrom(10000);
    gLevel = 2;
    gEffectsDensity = 1.0f;
  }

 public:
  // One battle frame of the passes that matter here: occupancy, then shells and effects.
  static void BattleFrame() {
    Advance(25);
    for (int i = 0; i < gMap->columns; ++i)
      for (int j = 0; j < gMap->rows; ++j) gMap->tiles[i][j]->occupant = nullptr;
    for (const auto& unit : gUnits) unit->UpdateOccupancy();
    UpdateEffects(gLevelEffectPasses);
  }

  static TMap& OpenField() { return OpenGround(); }
};

// Effect tests: small images of known pixels under the game's names; no air raid crosses
// their frames unless one is sent.
class EffectsTest : public EffectPassTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EffectPassTest::SetUp());
    gLastAirRaidTime = 1 << 30;
    ResetDrawing();
  }

 public:
  static void ResetDrawing() {
    SetDrawOrigin(0, 0);
    SetDrawScale(1, 1);
    SetDrawRotation(0);
    SetDrawAlpha(1);
    SetDrawColor(255, 255, 255);
    SetBlendMode(BlendAlpha);
    SetClearColor(0, 0, 0);
    ClearScreen();
  }

  // Shows what was drawn and reads a pixel of it.
  static TRgb Shown(int x, int y) {
    FlipBuffers();
    return Pixel(x, y);
  }
  static TRgb Pixel(int x, int y) {
    TRgb c{-1, -1, -1};
    EXPECT_TRUE(TTestHooks::ReadPixel(x, y, c[0], c[1], c[2]));
    return c;
  }
};

// Aircraft tests: stand-in images under the aircraft's names.
class AircraftTest : public EffectPassTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EffectPassTest::SetUp());
    for (const char16_t* name : {u"Heli", u"Para", u"Fighter", u"Bomber", u"Rocket", u"Rocket_Fire", u"BonusBomber",
                                 u"Bomb", u"Voronka", u"Voronka2", u"nukeexp"})
      AddImage(name, 16, 16, 15);
  }

 public:
  static void StartStop() {
    gTimeStopActive = 1;
    gTimeStopStart = GameMillisecs();
  }
  static void EndStop() { gTimeStopActive = 0; }
};

// Bonus tests: a cache that remembers which sounds were asked for, and enemies, guns and
// bonuses put on the field.
class BonusTest : public BattleFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartBattle(true));
    cache = std::make_shared<TListeningCache>();
    gResourceCache = cache;
    gMainMenu = std::make_shared<TMainMenuState>();
    gMainMenu->talkBox->checked = 0;
    RunClockFrom(100000);
    gEffectsDensity = 1.0f;
    SeedRandom(7);
    OpenField();
  }

 public:
  static void Advance(int ms) { Wait(ms); }

  static std::shared_ptr<TEnemyTank> Enemy(float x, float y, int hp = 100) {
    auto tank = std::make_shared<TEnemyTank>();
    tank->SetPosition(static_cast<int>(x), static_cast<int>(y));
    tank->hp = tank->maxHp = hp;
    ListAppend(gUnits, tank);
    ++gEnemiesActive;
    return tank;
  }
  static std::shared_ptr<TTurret> Gun(int column, int row) {
    auto gun = std::make_shared<TTurret>();
    gun->side = gSideGun;
    gun->SetPosition(48 * (column + 1), 48 * (row + 1));
    gun->hp = gun->maxHp = 200;
    ListAppend(gUnits, gun);
    return gun;
  }
  static std::shared_ptr<TBonus> Bonus(const Text& kind, int column, int row) {
    SpawnBonus(kind, 48 * column, 48 * row);
    std::shared_ptr<TBonus> last;
    for (const auto& b : gBonuses) last = b;
    return last;
  }
  static bool Lies(const TBonus* bonus) { return ListFindNode(gBonuses, bonus) != nullptr; }

  std::shared_ptr<TListeningCache> cache;
};

// Enemy tests: a field sized for the path finder, enemies that take their goal every frame,
// and enemies, guns and radar cells put on the field by 0-based cell.
class EnemyTest : public BattleFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartBattle(true));
    gMainMenu = std::make_shared<TMainMenuState>();
    gMainMenu->talkBox->checked = 0;
    RunClockFrom(100000);
    gLevel = 3;
    gDifficulty = 4;  // the dice never roll 0: a tank takes its goal every frame
    gAttackCapP1 = gAttackCapP2 = gAttackCapGuns = gAttackCapRadar = 1;
    SeedRandom(7);
    OpenField();
  }

 public:
  // gMap as a field of ground 19 x 16, sized for the path finder, in tile set 2.
  static void OpenField() {
    BattleFixture::OpenField(2);
    gPathFinder->Build();
  }
  // Cells of the kind at each 0-based cell; radar cells also join the radar list.
  static void Put(int kind, std::initializer_list<std::array<int, 2>> cells) {
    for (const auto& c : cells) {
      gMap->PutTile(c[0], c[1], NewTileOfKind(kind));
      if (kind != gKindRadar) continue;
      const int64_t at = BufferSize(gMap->radarCells);
      ResizeBuffer(gMap->radarCells, at + 4);
      PokeU16(gMap->radarCells, at, static_cast<uint16_t>(c[0]));
      PokeU16(gMap->radarCells, at + 2, static_cast<uint16_t>(c[1]));
    }
  }

  // An enemy of the kind at rest on the 0-based cell, facing down, already in play.
  template <class T = TCountingEnemy>
  static std::shared_ptr<T> Enemy(int kind, int column, int row) {
    auto tank = std::make_shared<T>();
    tank->SetPosition(48 * (column + 1), 48 * (row + 1));
    tank->kind = kind;
    tank->hp = tank->maxHp = 30;
    tank->speed = 4;
    tank->turnStep = 15;
    tank->facing = 180.0f;
    tank->wantedFacing = 180;
    tank->lastX = static_cast<int>(tank->x);
    tank->lastY = static_cast<int>(tank->y);
    ListAppend(gUnits, tank);
    ++gEnemiesActive;
    return tank;
  }
  // A neutral gun of the kind (0 paralysing, 1 rockets) on the 0-based cell.
  static std::shared_ptr<TTurret> Gun(int kind, int column, int row) {
    auto gun = std::make_shared<TTurret>();
    gun->side = gSideGun;
    gun->kind = kind;
    gun->SetPosition(48 * (column + 1), 48 * (row + 1));
    ListAppend(gUnits, gun);
    return gun;
  }

  // The unit passes of one level frame, 25 ms after the last.
  static void Frame() {
    Advance(25);
    gMap->DrawGround(gLevelGroundPasses);
    RecountUnits();
    UpdateUnits();
  }
  // The 0-based cell a unit stands on.
  static std::array<int, 2> CellOf(const TUnit& unit) {
    return {static_cast<int>(unit.x) / 48 - 1, static_cast<int>(unit.y) / 48 - 1};
  }
  static std::array<int, 2> GoalOf(const TUnit& unit) {
    return {static_cast<int>(unit.goalX), static_cast<int>(unit.goalY)};
  }
};

// Tests of the level's extras: the frame timer, an armed joystick on the first port, and enemies
// and guns put on the field by pixel (their position, the lower-right corner of the cell).
class ExtrasTest : public BattleFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartBattle(true));
    gMainMenu = std::make_shared<TMainMenuState>();
    RunClockFrom(100000);
    gLevel = 3;
    gFrameTimer = CreateTickTimer(40.0);
    // A joystick on the first port, at rest and armed; tests move it with SetJoystick.
    gJoy1Present = 1;
    gJoyArmed[0] = 1;
    SeedRandom(7);
    OpenField();
  }

 public:
  static std::shared_ptr<TEnemyTank> Enemy(int px, int py) {
    auto tank = std::make_shared<TEnemyTank>();
    tank->SetPosition(px, py);
    tank->kind = 1;
    tank->hp = tank->maxHp = 30;
    ListAppend(gUnits, tank);
    return tank;
  }
  static std::shared_ptr<TTurret> Gun(int px, int py) {
    auto gun = std::make_shared<TTurret>();
    gun->side = gSideGun;
    gun->SetPosition(px, py);
    ListAppend(gUnits, gun);
    return gun;
  }
};
