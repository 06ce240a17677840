#pragma once
// Craters, rubble and blood on the ground, fading over a long life; the ground pass draws
// them under the units.
#include <memory>

#include "platform/image.h"
#include "platform/list.h"
#include "platform/text.h"

class TDecal {
 public:
  virtual ~TDecal() = default;
  virtual int InitNamed(int x, int y, const Text& name, int life, int rotation, float scale);
  // Draws and ages the decal; the ground pass has set alpha blending.
  virtual int Draw();

  int removed = 0;
  TImagePtr image;
  int x = 0, y = 0;
  int life = 0;
  int start = 0;
  int rotation = 0;
  float scale = 1.0f;
  TListNode<TDecal>* listNode = nullptr;
};

extern TList<TDecal> gDecals;

// Draws every decal and takes out those whose life is over; part of the ground pass.
int UpdateDecals();
