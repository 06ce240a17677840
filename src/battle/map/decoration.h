#pragma once
// Ground decorations placed by the level file, drawn under the water and the walls.
#include "platform/image.h"
#include "platform/list.h"
#include "platform/text.h"

class TDecoration {
 public:
  virtual ~TDecoration() = default;
  virtual int Init(const Text& name, int x, int y);
  virtual int Draw();

  TImagePtr image;
  int x = 0, y = 0;  // the centre, in pixels
  int rotation = 0;
};

extern TList<TDecoration> gDecorations;

int SpawnDecoration(const Text& name, int x, int y);
int DrawDecorations();
