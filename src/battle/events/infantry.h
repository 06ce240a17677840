#pragma once
// Men on foot scattered over the open cells of a map. They wander from cell to cell, flee
// any unit that comes near and die under one that reaches them.
#include "platform/image.h"
#include "platform/list.h"

class TUnit;

// A man on foot, drawn at (x + offsetX, y + offsetY), somewhere around the middle of his cell.
class TMan {
 public:
  virtual ~TMan() = default;

  virtual int Init(int x, int y);
  // Crush test, blood, walking and animation, drawing; a dead man leaves gInfantry here.
  virtual int Update();
  virtual int Draw();
  virtual int Remove();

  TImagePtr image;
  int x = 0, y = 0;  // his cell position in pixels: a cell's top-left corner while he stands
  int offsetX = 0, offsetY = 0;
  int stepX = 0, stepY = 0;  // -1, 0 or 1 pixel a frame toward the target
  int targetX = 0, targetY = 0;
  int rotation = 0;
  int dead = 0;
  int lastFrameTime = 0;
  int frameMs = 150;
  int frame = 0;
  int frames = 9;

 private:
  // Picks the next cell while he stands: away from a threat within 150 pixels, else at random.
  void ChooseTarget(const TUnit* nearest, float distance);
};
extern TList<TMan> gInfantry;
// Game time of the last scream; every new man sets it too, so a level starts quietly.
extern int gLastScreamTime;
constexpr int gScreamSpacing = 5000;

int AddMan(int x, int y);
// Forty men on random open cells without a gun.
int ScatterInfantry();
// Every man's update, in order; called before the units' updates.
int UpdateInfantry();
// Each blast ring of gEffects kills the man nearest to its point within 40 pixels, with blood
// outside a time stop; part of the effect pass, after the aircraft.
int BlastInfantry();
