/*
 * Sets the stage for bonus tests by giving the game's globals known values and then letting static
 * helpers add to them. SetUp opens graphics, then sets the cache, menu, clock, lives and time stop
 * before it lays out the map. Player, Enemy and Gun append straight to gUnits, while Bonus goes
 * through SpawnBonus and picks its result out of gBonuses. Because the helpers change globals,
 * they need SetUp to have run first. TearDown cleans up the level run before the harness takes
 * down its own state.
 */
#pragma once
// Bonus tests: an open field of ground on the virtual game clock, a resource cache that
// remembers which sounds were asked for, and helpers that put tanks, guns and radars on it.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

#include "battle/bonus.h"
#include "battle/effect.h"
#include "battle/enemy_tank.h"
#include "battle/level_run.h"
#include "battle/map.h"
#include "battle/mine.h"
#include "battle/player_tank.h"
#include "battle/reinforcements.h"
#include "battle/tile.h"
#include "battle/time_stop.h"
#include "battle/turret.h"
#include "harness/harness.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "platform/test_hooks.h"
#include "shell/campaign.h"
#include "shell/color_presets.h"
#include "shell/game_clock.h"
#include "shell/main_menu.h"
#include "shell/resource_cache.h"
#include "shell/sound.h"

// Remembers every sound name the game asks for.
class TListeningCache : public TResourceCache {
 public:
  // The name is noted before the lookup, so a sound that the cache doesn't hold still counts as
  // asked for.
  TSoundClipPtr GetSound(const Text& name) override {
    heard.push_back(name);
    return TResourceCache::GetSound(name);
  }
  int Heard(const Text& name) const { return static_cast<int>(std::count(heard.begin(), heard.end(), name)); }
  std::vector<Text> heard;
};

// A cache entry that is loaded from the start.
class TReadyEntry : public TCacheEntry {};

class BonusTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    UseEmptyFolder();
    ASSERT_TRUE(OpenGraphics(1024, 768, 0, 75, 2));
    CreateColorPresets();
    cache = std::make_shared<TListeningCache>();
    // Both pointers share one object: the game fills heard through gResourceCache and a test reads
    // it through cache.
    gResourceCache = cache;
    gMainMenu = std::make_shared<TMainMenu>();
    gMainMenu->talkBox->checked = 0;
    gClockPaused = 0;
    gClockGameMs = 100000;
    // Follows the change of the game time, so that a wait from before this point isn't added to
    // the 100000.
    ResetGameClockReading();
    gEffectsDensity = 1.0f;
    gLives = 3;
    gTimeStopActive = 0;
    gTimeStopStart = 0;
    gTimeStop = std::make_shared<TTimeStop>();
    gBaseFortified = 0;
    gEnemiesActive = 0;
    // Seeded before the field is built, so that random draws from here on repeat from run to run.
    SeedRandom(7);
    OpenField();
  }
  void TearDown() override {
    TLevelRun::Cleanup();
    GameHarness::TearDown();
  }

  static int Now() { return GameMillisecs(); }
  static void Advance(int ms) {
    // The result is dropped on purpose: reading the clock first settles the time already passed,
    // so the jump that follows is a step of its own.
    GameMillisecs();
    TTestHooks::AdvanceTime(static_cast<uint32_t>(ms));
  }

  static void OpenField() {
    gTileSet = 2;
    gMap = std::make_shared<TMap>();
    // Cells run from 0 to 18 across and 0 to 15 down; at 48 pixels a cell the field is 912 by 768.
    gMap->columns = 19;
    gMap->rows = 16;
    for (int i = 0; i < 19; ++i)
      for (int j = 0; j < 16; ++j) gMap->tiles[i][j] = NewTileOfKind(gKindGround);
  }
  // Every cell of the kind.
  static void Fill(int kind) {
    for (int i = 0; i < gMap->columns; ++i)
      for (int j = 0; j < gMap->rows; ++j) gMap->PutTile(i, j, NewTileOfKind(kind));
  }
  // Each pair is a column and a row counted from 0, and must lie on the map.
  static void Put(int kind, std::initializer_list<std::array<int, 2>> cells) {
    for (const auto& c : cells) gMap->PutTile(c[0], c[1], NewTileOfKind(kind));
  }
  static int KindOf(int i, int j) { return gMap->TileAt(i, j)->kind; }

  // A player tank at the pixel position (a tank at rest on the 0-based cell (c, r) stands at
  // (48(c+1), 48(r+1))).
  static TPlayerTankPtr Player(TPlayerTankPtr& slot, float x, float y) {
    // The caller's slot and gUnits get the same tank, so changes through one show in the other.
    slot = std::make_shared<TPlayerTank>();
    slot->SetPosition(static_cast<int>(x), static_cast<int>(y));
    slot->hp = slot->maxHp = 20;
    slot->shield = 0;
    ListAppend(gUnits, slot);
    return slot;
  }
  static std::shared_ptr<TEnemyTank> Enemy(float x, float y, int hp = 100) {
    auto tank = std::make_shared<TEnemyTank>();
    tank->SetPosition(static_cast<int>(x), static_cast<int>(y));
    tank->hp = tank->maxHp = hp;
    ListAppend(gUnits, tank);
    // The tank goes onto gUnits by hand, so the count of active enemies has to be raised by hand
    // as well.
    ++gEnemiesActive;
    return tank;
  }
  static std::shared_ptr<TTurret> Gun(int column, int row) {
    auto gun = std::make_shared<TTurret>();
    gun->side = gSideGun;
    // Cell (2, 3) gives pixel (144, 192), the same shift by one cell as for tanks. A gun isn't
    // added to gEnemiesActive.
    gun->SetPosition(48 * (column + 1), 48 * (row + 1));
    gun->hp = gun->maxHp = 200;
    ListAppend(gUnits, gun);
    return gun;
  }
  static std::shared_ptr<TBonus> Bonus(const Text& kind, int column, int row) {
    // No shift by one cell here: cell (2, 3) is passed on as (96, 144), unlike for tanks and guns.
    SpawnBonus(kind, 48 * column, 48 * row);
    std::shared_ptr<TBonus> last;
    // The last bonus in the list is taken to be the new one; an empty list gives null.
    for (const auto& b : gBonuses) last = b;
    return last;
  }
  static bool Lies(const TBonus* bonus) { return ListFindNode(gBonuses, bonus) != nullptr; }

  // A white image of the size under the name.
  static void AddImage(const char16_t* name, int width, int height, int frames) {
    auto entry = std::make_shared<TReadyEntry>();
    entry->image = CreateBlankImage(width, height, frames, 0);
    for (int f = 0; f < frames; ++f) {
      TPixmapPtr pixels = LockImagePixels(entry->image, f, true, true);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          uint8_t* p = pixels->PixelAddress(x, y);
          // With all four bytes at 255 the pixel is opaque white whatever the order of the
          // channels.
          p[0] = p[1] = p[2] = p[3] = 255;
        }
      UnlockImagePixels(entry->image, f);
    }
    gResourceCache->Register(u"test", name, entry, u"Game");
  }

  std::shared_ptr<TListeningCache> cache;
};
