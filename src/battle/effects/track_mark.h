#pragma once
// The prints a moving tank leaves on the ground, fading over their life.
#include "platform/image.h"
#include "platform/list.h"

class TBody;

class TTrackMark {
 public:
  virtual ~TTrackMark() = default;
  virtual int Init(TBody& unit, int life);
  virtual int Draw();

  TImagePtr image;
  float x = 0.0f, y = 0.0f;  // the centre of the tank's sprite
  int expired = 0;
  int start = 0;
  int life = 0;
  int rotation = 0;
  int bloody = 0;
  // Its place in gTrackMarks, so the pass removes it without searching the list.
  TListNode<TTrackMark>* listNode = nullptr;
};

extern TList<TTrackMark> gTrackMarks;

// A mark under the unit, living life x the effects density.
int SpawnTrackMark(TBody& unit, int life);
int UpdateTrackMarks();
