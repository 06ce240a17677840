#pragma once
// A phrase shown over the tank that says it for a few seconds, fading in and out.
#include <memory>
#include <vector>

#include "platform/list.h"
#include "platform/text.h"

class TUnit;

// The dark box drawn behind a line: 5 pixels around its text.
struct TBubbleBox {
  int x = 0, y = 0, w = 0, h = 0;
};

class TSpeechBubble {
 public:
  virtual ~TSpeechBubble() = default;
  virtual int Init(const Text& phrase, const std::shared_ptr<TUnit>& speaker, int lifeMs, int fadeMs);
  // Draws the bubble over its unit, clear of the lines in `drawn` (those drawn before it in this
  // pass), and adds its own box to them; sets `expired` once its life is over (drawn that time still).
  virtual int Draw(std::vector<TBubbleBox>& drawn);

  Text text;
  // Kept after the unit has left the battle, so the bubble stays where it was last.
  std::shared_ptr<TUnit> unit;
  int startTime = 0;
  int life = 0;
  int fade = 0;
  int expired = 0;
  // Whether it stands elsewhere than it would alone, moved clear of other lines; there its box's
  // corner is movedX, movedY from its unit's position.
  bool moved = false;
  int movedX = 0, movedY = 0;
};
using TSpeechBubblePtr = std::shared_ptr<TSpeechBubble>;

extern TList<TSpeechBubble> gSpeechBubbles;

// The bubble pass, after the effects: draws every bubble and drops those whose life is over.
int UpdateSpeechBubbles();
// A bubble of five seconds with a second of fade each way; the first level stays silent.
int SpawnSpeechBubble(const Text& phrase, const std::shared_ptr<TUnit>& speaker);
