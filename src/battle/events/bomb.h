#pragma once
// The bonus bomber's bombs, falling in gDrops: each drifts along the bomber's heading while it
// falls, lands, breaks the bricks around, and half a second later hurts every unshielded unit
// within its radius.
#include "battle/effects/effect.h"
#include "battle/events/game_object.h"
#include "core/color_fade.h"
#include "platform/image.h"

class TBomb : public TGameObject {
 public:
  TBomb();
  ~TBomb() override;
  virtual int Init(int fall, int radius, int damage, const TColorFadePtr& fade, int heading, int speed, int nuke);
  virtual int SetPosition(int x, int y);
  // 0-based cells of gMap; 0 outside the map.
  static int IsBrickAt(int i, int j);
  static int CanCraterAt(int i, int j);
  virtual int Update();

  TImagePtr image;
  int lastFrame = 10;
  int frame = 0;
  int frameMs = 100;
  int lastFrameTime = 0;
  int fallTime = 500;  // the fall plus the 500 ms between landing and damage
  int start = 0;       // the drop, moved on by time stops
  int birth = 0;       // the drop; never changes
  int radius = 0;
  int damage = 0;
  int done = 0;  // 1: finished; the drop pass takes it out
  float scale = 1.3f;
  float x = 0.0f, y = 0.0f;
  TColorFadePtr fade;  // the impact blast's colour
  int landed = 0;
  int heading = 0;  // degrees of the drift
  int speed = 0;    // drift in pixels a frame
  int nuke = 0;
  int serial = 0;  // gLiveBombs right after this bomb was counted in
  TStopShift shift;
  TListNode<TGameObject>* listNode = nullptr;

 private:
  void Land();
  void DamageUnits();
};

// The number of bombs in existence.
extern int gLiveBombs;

// Steps every bomb and takes out those that have finished.
int UpdateBombs();
int SpawnBomb(int x, int y, int fall, int radius, int damage, const TColorFadePtr& fade, int heading, int speed,
              int nuke);
