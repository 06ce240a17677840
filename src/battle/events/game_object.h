#pragma once
// The root of battle objects kept together in one list although their classes differ, and the
// two lists that hold them; a pass picks its own class out of such a list.
#include "platform/list.h"

class TGameObject {
 public:
  virtual ~TGameObject() = default;
};

// Bombs and supply crates.
inline TList<TGameObject> gDrops;
// Bonus bombers and helicopters.
inline TList<TGameObject> gCarriers;
