#pragma once
// Short-lived visual objects and the pass that steps and draws them after the units.
#include "battle/game_object.h"
#include "platform/list.h"

class TEffect {
 public:
  virtual ~TEffect() = default;
  virtual int Update() { return 0; }
  virtual int Release() { return 0; }

  int removed = 0;
  int updated = 0;
};

extern TList<TEffect> gEffects;
// Bombs and supply crates.
extern TList<TGameObject> gDrops;
// Bonus bombers and helicopters.
extern TList<TGameObject> gCarriers;

// Shells, rockets, effects, drops, carriers, air raids, speech bubbles and the time stop.
int UpdateEffects();
