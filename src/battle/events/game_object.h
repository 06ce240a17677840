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

// The pass of one class over such a list: every object of the class steps a frame; one that is
// done is taken out right after its step.
template <class T>
int UpdateObjects(TList<TGameObject>& list) {
  for (const auto& object : list) {
    auto* one = dynamic_cast<T*>(object.get());
    if (!one) continue;
    one->Update();
    if (one->done == 1) ListRemoveNode(one->listNode);
  }
  return 0;
}
