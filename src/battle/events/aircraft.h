#pragma once
// Air raids: a fighter, a bomber or a missile crossing the battlefield now and then. Scenery
// only: it does no damage; a missile shakes the screen as it leaves, as if it struck far away.
#include <memory>

#include "battle/effects/effect.h"
#include "battle/events/game_object.h"
#include "platform/image.h"

class TAircraft : public TEffect {
 public:
  TAircraft();
  int Update() override;
  // Kind 1 fighter, 2 bomber, 3 missile: speed, entry sound, entry point and heading.
  virtual int Init(int kind);
  virtual int Move();

  TImagePtr fighterImage, bomberImage, missileImage, flameImage;
  int kind = 0;
  float x = 0.0f, y = 0.0f;  // the plane's centre
  int heading = 0;           // degrees: 0 right, 90 down
  int startX = 0, startY = 0;
  float speed = 0.0f;  // pixels a frame
  int lastSmokeTime = 0;
};

// Air raids: kept for the whole run, never reset per level.
extern int gLastAirRaidTime;
extern int gLastAirRaidKind;
extern int gPrevAirRaidKind;
constexpr int gAirRaidInterval = 6000;

// A raid of kind 1 (fighter), 2 (bomber) or 3 (missile), appended to gEffects.
int SpawnAircraft(int kind);
// An air-raid kind 1 to 3 that neither of the last two raids flew.
int PickAirRaidKind();
// Outside a time stop, a new raid at one chance in five a frame once 6 seconds have passed
// since the last.
int CallAirRaid();

// The cached image of the name, anchored at its centre; none without a cache.
TImagePtr CenteredImage(const char16_t* name);

// Where an aircraft enters: beyond the left or right edge and beyond the top or bottom edge, at
// most 1/reach of the screen's width and height away (two draws for x, then two for y).
struct TEntryPoint {
  int x, y;
};
TEntryPoint OffScreenEntry(int reach);

// How a carrier is drawn: the scale and offset of its shadow, then of its body.
struct TCarrierLook {
  float shadowScale, shadowX, shadowY;
  float bodyScale, bodyX, bodyY;
};
// A carrier turned to its heading: its shadow; while time stands, three fading ghosts 1.5, 3
// and 4 strides back along the heading; then its body. Leaves scale 1 and the rotation set.
void DrawCarrier(const TImagePtr& image, int frame, float x, float y, int heading, float stride, bool stopped,
                 const TCarrierLook& look);

// A new carrier of the class, set off with the arguments of its Init and put on gCarriers.
template <class T, class... Args>
int SpawnCarrier(Args... args) {
  auto carrier = std::make_shared<T>();
  carrier->Init(args...);
  carrier->listNode = ListAppend(gCarriers, carrier);
  return 0;
}
