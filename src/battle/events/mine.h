#pragma once
// Mines laid on the ground: a blinking charge on a cell that damages every enemy tank within
// 24 pixels of its centre in one frame and is then gone. Player tanks and guns pass over it.
#include <memory>

#include "platform/image.h"
#include "platform/list.h"

class TGlow;

class TMine {
 public:
  TMine();
  virtual ~TMine() = default;
  // The top-left pixel of its cell and the damage it deals.
  virtual int Init(int x, int y, int damage);
  // Blinks, draws, and hits the enemy tanks in reach.
  virtual int Update();

  TImagePtr image;
  int frame = 0;
  int frames = 7;
  int frameMs = 80;
  int lastFrameTime = 0;
  int damage = 0;
  std::shared_ptr<TGlow> glow;
  int x = 0, y = 0;
  // 1 once it has hit a tank; the ground pass then takes it out.
  int exploded = 0;
};

extern TList<TMine> gMines;

// A mine at the top-left pixel of a cell, appended to gMines.
int SpawnMine(int x, int y, int damage);
// Up to `count` mines of 40 damage on random open cells (ice, swamp, ground, web) free of
// guns; a cell drawn that already holds a mine loses that mine. One "d-fence" sound.
int LayMines(int count);
// Steps and draws every mine, taking out those that went off; part of the ground pass.
int UpdateMines();
