/*
 * Keeps the respawn points and the counters of enemy stock, living tanks and attackers, and runs
 * passes over gUnits. AddRespawnPoint fills the list that DrawRespawnPoints paints, together with
 * both players' spawn cells. RecountUnits rebuilds the living counts from gUnits, so changes made
 * to them elsewhere last only until its next call.
 */
#include "battle/reinforcements.h"

#include "battle/map.h"
#include "battle/turret.h"
#include "battle/unit.h"
#include "platform/graphics.h"
#include "shell/color_presets.h"
#include "shell/resource_cache.h"

TList<TRespawnPoint> gRespawnPoints;
int gRespawnPointCount = 0;
TList<TPendingSpawn> gSpawnQueue;
int gStockTank2 = 0, gStockTank3 = 0, gStockTank4 = 0;
int gReinforcements = 0;
int gEnemiesActive = 0;
int gLastSpawnTime = 0;
int gAliveTank2 = 0, gAliveTank3 = 0, gAliveTank4 = 0;
int gAttackCapP1 = 0, gAttackCapP2 = 0, gAttackCapGuns = 0, gAttackCapRadar = 0;
int gAttackersP1 = 0, gAttackersP2 = 0, gAttackersRadar = 0, gAttackersGuns = 0;

namespace {

void DrawRespawnMark(const TImagePtr& image, int cellX, int cellY) {
  SetBlendMode(BlendAlpha);
  SetDrawScale(1.0f, 1.0f);
  SetDrawAlpha(0.7f);
  gColorAmbient->Apply();
  // Cells count from 1 and the picture is anchored at its centre: cell 1 gives pixel 24, the
  // middle of the first cell.
  DrawImageFrame(image, static_cast<float>(48 * cellX - 24), static_cast<float>(48 * cellY - 24), 0);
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
  // Incremented before use, so ids start at 1.
  point->id = ++gRespawnPointCount;
  point->image = RespawnImage();
  ListAppend(gRespawnPoints, point);
  return 0;
}

int DrawRespawnPoints() {
  for (const auto& point : gRespawnPoints) point->Draw();
  TImagePtr image = RespawnImage();
  DrawRespawnMark(image, gP1Spawn[0], gP1Spawn[1]);
  // Drawn whether or not a second player takes part.
  DrawRespawnMark(image, gP2Spawn[0], gP2Spawn[1]);
  return 0;
}

int RecountUnits() {
  gAliveTank2 = gAliveTank3 = gAliveTank4 = 0;
  for (const auto& unit : gUnits) {
    // Comes before the turret test because guns occupy cells too.
    unit->UpdateOccupancy();
    // A rocket turret has kind 1 and would otherwise count as a tank of the first sort.
    if (dynamic_cast<TTurret*>(unit.get())) continue;
    if (unit->kind == 1) ++gAliveTank2;
    if (unit->kind == 2) ++gAliveTank3;
    if (unit->kind == 3) ++gAliveTank4;
  }
  return 0;
}

// The unit pass. The tutorial counter, infantry, radar alarm and the reinforcement queue
// come with the enemy tanks.
int UpdateUnits() {
  for (const auto& unit : gUnits) unit->Update();
  return 0;
}

int DrawUnitOverlays() {
  for (const auto& unit : gUnits) unit->DrawOverlay();
  return 0;
}
