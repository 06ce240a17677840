#include "battle/level/reinforcements.h"

#include <vector>

#include "battle/level/controls_hint.h"
#include "battle/map/map.h"
#include "battle/units/enemy_tank.h"
#include "battle/units/speech_bubble.h"
#include "battle/units/unit.h"
#include "battle/units/unit_passes.h"
#include "core/campaign.h"
#include "core/color_presets.h"
#include "core/game_clock.h"
#include "core/main_menu_state.h"
#include "core/menu_widgets.h"
#include "core/resource_cache.h"
#include "core/speech.h"
#include "platform/graphics.h"
#include "platform/random.h"

TList<TRespawnPoint> gRespawnPoints;
int gRespawnPointCount = 0;
TList<TPendingSpawn> gSpawnQueue;
int gStockTank2 = 0, gStockTank3 = 0, gStockTank4 = 0;
int gReinforcements = 0;
int gLastSpawnTime = 0;

namespace {

// Enemy tanks queued or on the field at once.
constexpr int kMostActive = 5;
// How long a queued reinforcement waits, and the least time between two placements.
constexpr int kQueueWaitMs = 3000;
constexpr int kPlacementGapMs = 2000;

// How each enemy kind is set up; kind 3 carries a rocket launcher on tile sets 3 and 4.
struct TEnemySetup {
  const char16_t* images;
  int stages;
  float speed;
  int turnStep, reloadMs, hp, shellDamage, weapon;
};
constexpr TEnemySetup kSetups[4] = {
    {u"Tank2", 3, 2.0f, 5, 500, 30, 5, 1},
    {u"Tank3", 2, 4.0f, 9, 1000, 20, 5, 0},
    {u"Tank4", 4, 1.0f, 3, 1200, 40, 20, 2},
    {u"Tank4", 4, 1.0f, 3, 400, 40, 5, 3},
};

int& Stock(int kind) { return kind == 1 ? gStockTank2 : kind == 2 ? gStockTank3 : gStockTank4; }

// A respawn point is free while nothing claims its cell this frame.
bool IsFree(const TRespawnPoint& point) {
  TTile* tile = gMap ? gMap->TileAt(point.cellX - 1, point.cellY - 1) : nullptr;
  return tile && tile->CanShootOver() == 1;
}

void DrawRespawnMark(const TImagePtr& image, int cellX, int cellY) {
  SetBlendMode(BlendAlpha);
  SetDrawScale(1.0f, 1.0f);
  SetDrawAlpha(0.7f);
  gColorAmbient->Apply();
  // In floats: player 2's cell may lie anywhere when one plays.
  DrawImageFrame(image, 48.0f * static_cast<float>(cellX) - 24, 48.0f * static_cast<float>(cellY) - 24, 0);
  SetDrawAlpha(1.0f);
}

TImagePtr RespawnImage() {
  TImagePtr image = gResourceCache->GetImage(u"respawn");
  if (image) CenterImageAnchor(image);
  return image;
}

}  // namespace

int TRespawnPoint::Draw() {
  DrawRespawnMark(image, cellX, cellY);
  return 0;
}

int AddRespawnPoint(int cellX, int cellY) {
  auto point = std::make_shared<TRespawnPoint>();
  point->cellX = cellX;
  point->cellY = cellY;
  point->id = ++gRespawnPointCount;
  point->image = RespawnImage();
  ListAppend(gRespawnPoints, point);
  return 0;
}

int DrawRespawnPoints() {
  for (const auto& point : gRespawnPoints) point->Draw();
  TImagePtr image = RespawnImage();
  DrawRespawnMark(image, gP1Spawn[0], gP1Spawn[1]);
  DrawRespawnMark(image, gP2Spawn[0], gP2Spawn[1]);
  return 0;
}

int UpdateReinforcements() {
  if (gEnemiesActive < kMostActive && gReinforcements > 0) {
    auto pending = std::make_shared<TPendingSpawn>();
    pending->queuedTime = GameMillisecs();
    ++gEnemiesActive;
    --gReinforcements;
    ListAppend(gSpawnQueue, pending);
  }
  for (const auto& pending : gSpawnQueue) {
    const int now = GameMillisecs();
    if (pending->queuedTime + kQueueWaitMs < now && gLastSpawnTime + kPlacementGapMs < now &&
        SpawnEnemyTank(RandomInt(1, 7)) == 1) {
      ListRemoveValue(gSpawnQueue, pending.get());
      gLastSpawnTime = GameMillisecs();
    }
  }
  return 0;
}

int SpawnEnemyTank(int roll) {
  if (gHintAlpha > 0.0f && gChapter == 1 && gLevel == 1) return 0;
  if (gTutorialFrames < 500) ++gTutorialFrames;
  if (gRespawnPointCount == 0) return 0;

  // A uniform pick among the free points: what drawing ids until a free one turns up gives,
  // without the endless draw when the ids and the list disagree.
  std::vector<std::shared_ptr<TRespawnPoint>> free;
  for (const auto& point : gRespawnPoints)
    if (IsFree(*point)) free.push_back(point);
  if (free.empty()) return 0;
  const TRespawnPoint& point = *free[static_cast<size_t>(RandomInt(1, static_cast<int>(free.size())) - 1)];

  int kind = roll <= 3 ? 1 : roll <= 6 ? 2 : 3;
  // Out of stock: 3 falls back to 2, 2 to 1, 1 to 3.
  for (int tries = 0; tries < 3 && Stock(kind) < 1; ++tries) kind = kind == 3 ? 2 : kind == 2 ? 1 : 3;
  if (Stock(kind) < 1) return 0;

  auto tank = std::make_shared<TEnemyTank>();
  tank->SetPosition(48 * point.cellX, 48 * point.cellY);
  const bool rockets = kind == 3 && (gTileSet == 3 || gTileSet == 4);
  const TEnemySetup& setup = kSetups[rockets ? 3 : kind - 1];
  tank->Init(setup.images, setup.stages, setup.speed, setup.turnStep, setup.reloadMs, setup.hp, gColorFire,
             setup.shellDamage, 1);
  tank->weapon = setup.weapon;
  tank->kind = kind;
  --Stock(kind);
  ++AliveTanks(kind);
  tank->facing = 180.0f;
  tank->wantedFacing = 180;
  ListAppend(gUnits, tank);
  tank->UpdateOccupancy();

  const int greet = RandomInt(1, 3);
  if (greet == 1 && gMainMenu && gMainMenu->talkBox && gMainMenu->talkBox->checked == 1) {
    SpawnSpeechBubble(RandomPhrase(3), tank);
    tank->lastTalkTime = GameMillisecs();
  }
  return 1;
}
