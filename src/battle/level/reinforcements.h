#pragma once
// Respawn points, the enemy stock still to come, and the level frame's passes over the units.
#include <memory>

#include "platform/image.h"
#include "platform/list.h"

class TRespawnPoint {
 public:
  virtual ~TRespawnPoint() = default;
  virtual int Draw();

  int cellX = 0, cellY = 0;  // 1-based
  int id = 0;
  TImagePtr image;
};

class TPendingSpawn {
 public:
  virtual ~TPendingSpawn() = default;
  int queuedTime = 0;
};

extern TList<TRespawnPoint> gRespawnPoints;
extern int gRespawnPointCount;
extern TList<TPendingSpawn> gSpawnQueue;
// Enemy tanks of kinds 1, 2 and 3 still to be placed.
extern int gStockTank2, gStockTank3, gStockTank4;
extern int gReinforcements;
extern int gEnemiesActive;
extern int gLastSpawnTime;
extern int gAliveTank2, gAliveTank3, gAliveTank4;
// The most enemies that may go for each goal at once, and how many chose it this frame.
extern int gAttackCapP1, gAttackCapP2, gAttackCapGuns, gAttackCapRadar;
extern int gAttackersP1, gAttackersP2, gAttackersRadar, gAttackersGuns;

int AddRespawnPoint(int cellX, int cellY);
// Every respawn point and both players' spawn cells.
int DrawRespawnPoints();
// Every unit claims its cells; enemies are counted by kind.
int RecountUnits();
// Infantry, every unit's update, the radar alarm, the attacker counts and the reinforcement
// queue: at most five enemies queued or on the field, each queued one placed no sooner than
// 3000 ms after queueing and 2000 ms after the last placement, on a free respawn point.
int UpdateUnits();
int DrawUnitOverlays();
// Places one enemy tank on a free respawn point; the roll 1..7 picks its kind. Answers 1 when
// placed.
int SpawnEnemyTank(int roll);
// The least distance in cells from the point to a radar cell; 9999 without radar.
float DistanceToRadar(int cellX, int cellY);
