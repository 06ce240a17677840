#pragma once
// Respawn points, the enemy stock still to come and the queue that brings it in.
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
extern int gLastSpawnTime;

int AddRespawnPoint(int cellX, int cellY);
// Every respawn point and both players' spawn cells.
int DrawRespawnPoints();
// The reinforcement queue: at most five enemies queued or on the field, each queued one placed
// no sooner than 3000 ms after queueing and 2000 ms after the last placement, on a free
// respawn point.
int UpdateReinforcements();
// Places one enemy tank on a free respawn point; the roll 1..7 picks its kind. Answers 1 when
// placed.
int SpawnEnemyTank(int roll);
