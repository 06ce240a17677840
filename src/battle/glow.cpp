#include "battle/glow.h"

int TGlow::Attach(TUnit* owner, const TColorFadePtr& colour, float size) {
  unit = owner;
  fade = colour;
  scale = size;
  return 0;
}

int TGlow::Place(int px, int py, const TColorFadePtr& colour, float size) {
  fixed = 1;
  x = px;
  y = py;
  fade = colour;
  scale = size;
  return 0;
}

// The halo's drawing comes with the effect system.
int TGlow::Draw(float) { return 0; }
