#pragma once
// The root of battle objects kept together in one list although their classes differ
// (falling drops, carriers); a pass picks its own class out of such a list.
class TGameObject {
 public:
  virtual ~TGameObject() = default;
};
