#pragma once
// Supply crates dropped by the helicopter, falling in gDrops: a parachuted crate that shrinks
// as it comes down, then lands as a bonus of its kind.
#include "battle/effects/effect.h"
#include "battle/events/game_object.h"
#include "core/color_fade.h"
#include "platform/image.h"

class TSupplyCrate : public TGameObject {
 public:
  // The fade is taken for the callers' sake; the crate's drawing does not use it.
  virtual int Init(int kind, int fall, const TColorFadePtr& fade);
  virtual int SetPosition(int x, int y);
  virtual int Update();

  TImagePtr image;
  int frames = 15, frame = 0, frameMs = 80, lastFrameTime = 0;
  float fall = 3000.0f;  // ms
  float startTime = 0.0f;
  int done = 0;  // 1: landed; the drop pass takes it out
  float scale = 1.2f;
  int x = 0, y = 0;  // top-left pixel of the landing cell
  int kind = 0;      // bonus kind 1..9
  TListNode<TGameObject>* listNode = nullptr;
};

// Steps every crate and takes out those that have landed.
int UpdateSupplyCrates();
// A crate of the bonus kind falling for `fall` ms onto the cell whose top-left pixel is (x, y).
int SpawnCrate(int x, int y, int kind, int fall, const TColorFadePtr& fade);
