#pragma once
// Short-lived visual objects and the pass that steps and draws them after the units.
// Objects of these lists never take themselves out: their step sets a flag and the pass
// that owns the list removes them right after that step.
#include <cstdint>
#include <memory>

#include "platform/list.h"

// The kinds that have passes of their own; a tag is cheaper to test than the class.
enum class TEffectKind : uint8_t { Other, Smoke, BlastRing, ScreenFlash, Aircraft };

class TEffect {
 public:
  explicit TEffect(TEffectKind effectKind = TEffectKind::Other) : kind(effectKind) {}
  virtual ~TEffect() = default;
  // One frame's step; it also draws. The base does nothing.
  virtual int Update() { return 0; }
  // Drops what the effect owns before it leaves the list. The base does nothing.
  virtual int Release() { return 0; }

  int removed = 0;
  // 1: already stepped this frame by a pass of its own kind; the general pass skips it once.
  int updated = 0;
  const TEffectKind kind;
  // Its place in gEffects, so a pass removes it without searching the list.
  TListNode<TEffect>* listNode = nullptr;
};
using TEffectPtr = std::shared_ptr<TEffect>;

// The life shift of an effect that freezes: while time stands, start moves on so that the
// elapsed life stands still. Each stop adds to the shift of the stops before it, so a second
// stop within one life does not throw the life forward.
class TStopShift {
 public:
  // During a stop that began at stopStart: start := birth + earlier stops + (now - stopStart).
  void Apply(int birth, int& start, int now, int stopStart) {
    if (stopStart != seenStop_) {
      earlier_ = start - birth;
      seenStop_ = stopStart;
    }
    start = birth + earlier_ + (now - stopStart);
  }

 private:
  int earlier_ = 0;
  int seenStop_ = INT32_MIN;
};

extern TList<TEffect> gEffects;

// Appends to gEffects; every effect enters the list this way.
int AddEffect(TEffectPtr effect);
// Takes an effect of gEffects out of the list.
int RemoveEffect(TEffect& effect);

// The passes of other rooms that the effect pass runs at their place in its drawing order;
// the level frame hands them in. A pass left out is skipped.
struct TNestedEffectPasses {
  // After the smoke: the shells and rockets.
  int (*projectiles)() = nullptr;
  // After the aircraft: what falls and what carries it (blast rings on the infantry, bombs,
  // crates, bombers, helicopters).
  int (*underScreenFlash)() = nullptr;
  // Over the screen flash: air raids, speech bubbles, the time stop's timer.
  int (*overScreenFlash)() = nullptr;
};

// Smoke, the projectiles, every other effect, the aircraft, what falls and carries, the screen
// flash, then what goes over it; since every kind draws in its step, the order is the drawing
// order.
int UpdateEffects(const TNestedEffectPasses& nested);
