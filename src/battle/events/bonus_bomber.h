#pragma once
// The bomber that bonuses call in, flying in gCarriers: it enters beyond a corner of the
// screen, flies toward the centre and drops its bombs 450 ms apart once its delay has passed.
#include "battle/effects/effect.h"
#include "battle/events/game_object.h"
#include "platform/image.h"

class TBonusBomber : public TGameObject {
 public:
  virtual int Init(int delay, int count, int nuke);
  virtual int Update();

  TImagePtr image;
  int delay = 0;  // ms before the first drop
  int start = 0;  // the delay counts from here
  int count = 0;  // bombs to drop
  int active = 0;
  int dropInterval = 450;
  int dropped = 0;
  int lastDropTime = 0;
  int x = 0, y = 0;  // whole pixels
  int heading = 0;   // degrees: 0 right, 90 down
  int done = 0;      // 1: left; the carrier pass takes it out
  int startX = 0, startY = 0;
  int speed = 7;
  int nuke = 0;
  int lastSmokeTime = 0;
  TListNode<TGameObject>* listNode = nullptr;
};

// Steps every bomber and takes out those that have left.
int UpdateBonusBombers();
// "strike" calls (500, 5, 0), "nuke" (1600, 1, 1).
int SpawnBonusBomber(int delay, int count, int nuke);
