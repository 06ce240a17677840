#pragma once
// The supply helicopter, flying in gCarriers: it enters beyond a corner of the screen, flies
// straight over the drop cell, lets the crate go on the way and flies on until far away.
#include <array>

#include "battle/effects/effect.h"
#include "battle/events/game_object.h"
#include "platform/audio.h"
#include "platform/image.h"

class THelicopter : public TGameObject {
 public:
  virtual int Init(int targetX, int targetY, int kind);
  virtual int Update();

  TImagePtr image;
  float x = 0.0f, y = 0.0f;
  int heading = 0;
  int done = 0;  // 1: left; the carrier pass takes it out
  int startX = 0, startY = 0;
  int targetX = 0, targetY = 0;  // top-left pixel of the drop cell
  int speed = 5;
  int kind = 0;  // bonus kind 1..9
  int arrived = 0;
  int dropped = 0;
  int startTime = 0;  // the flight time counts from here
  int createTime = 0;
  int flightMs = 0;
  int frames = 10, frame = 0, lastFrameTime = 0, frameMs = 20;
  TSoundVoicePtr voice;  // the looping rotor sound, stopped when it leaves
  TStopShift shift;
  TListNode<TGameObject>* listNode = nullptr;
};

// 0-based cell of the last supply drop.
extern std::array<int, 2> gLastBonusCell;

// Steps every helicopter and takes out those that have left.
int UpdateHelicopters();
// Sends a helicopter to drop a crate of the bonus kind (1..9) at the pixel position.
int SpawnHelicopter(int x, int y, int kind);
// The supply drop a destroyed enemy tank may call: a helicopter with a crate of a kind still
// under its cap, sent to a cell where the crate may land.
int CallSupplyDrop();
