/*
 * Flies a bomber across the screen and lets its bombs go along the way. Init picks an off-screen
 * entry and a course near the centre; Update, run once a frame by the gCarriers pass, arms it
 * after the delay, drops, moves, draws and trails smoke. A time stop freezes movement, drops and
 * smoke but not drawing. Setting done makes the pass take it out of the list.
 */
#include "battle/events/bonus_bomber.h"

#include "battle/battle_flags.h"
#include "battle/effects/smoke.h"
#include "battle/events/aircraft.h"
#include "battle/events/bomb.h"
#include "core/color_presets.h"
#include "core/display.h"
#include "core/game_clock.h"
#include "core/resource_cache.h"
#include "core/sound.h"
#include "platform/graphics.h"
#include "platform/mathdeg.h"
#include "platform/random.h"

int TBonusBomber::Init(int delayMs, int bombs, int nuclear) {
  PlaySfx(u"bomber_snd", 0);
  image = CenteredImage(u"BonusBomber");
  delay = delayMs;
  count = bombs;
  nuke = nuclear;
  dropInterval = 450;
  speed = 7;
  const TEntryPoint entry = OffScreenEntry(4);
  startX = entry.x;
  startY = entry.y;
  x = startX;
  y = startY;
  const double a = ATan2Deg(gScreenHeight / 2 - startY, gScreenWidth / 2 - startX);
  // Whole degrees within 10 of the line to the centre: an angle of 45 gives 35 to 55.
  heading = RandomInt(TruncInt(a - 10), TruncInt(a + 10));
  start = GameMillisecs();
  return 0;
}

int TBonusBomber::Update() {
  const int now = GameMillisecs();
  const bool stopped = gTimeStopActive != 0;
  const double cosH = CosDeg(heading), sinH = SinDeg(heading);
  if (stopped) {
    // A bomber still waiting waits its whole delay again after the stop.
    start = now;
  } else {
    if (done == 1) return 0;
    if (now > start + delay) active = 1;
    // lastDropTime is not moved by a time stop, so after one longer than dropInterval an armed
    // bomber with bombs left drops at once.
    if (active == 1 && now > lastDropTime + dropInterval && dropped < count) {
      SpawnBomb(x, y, 3000, 300, 5, gColorFire, heading, 3, nuke);
      // The first of every four live bombs is heard falling.
      if ((gLiveBombs + 3) % 4 == 0) PlaySfx(u"bomb_fall", -0.2f);
      ++dropped;
      lastDropTime = now;
    }
    constexpr int W = gScreenWidth, H = gScreenHeight;
    if (PointDistance(static_cast<float>(x), static_cast<float>(y), static_cast<float>(startX),
                      static_cast<float>(startY)) > W + H + 200)
      done = 1;
    x = TruncInt(x + cosH * 7);
    y = TruncInt(y + sinH * 7);
  }
  if (done == 1) return 0;
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  DrawCarrier(image, 0, fx, fy, heading, 7.0f, stopped, {0.4f, 50, 40, 0.8f, 0, 0});
  if (!stopped && now > lastSmokeTime + 50) {
    const float c = static_cast<float>(cosH), s = static_cast<float>(sinH);
    const float px = fx - 10 * c, py = fy - 10 * s;
    // The offset (s, -c) points across the heading. At heading 0 the puffs start 10 pixels behind
    // the centre, 70 and 20 above and below it, and drift backwards.
    for (const float across : {70.0f, -20.0f, 20.0f, -70.0f})
      AddSmoke(px + across * s, py - across * c, 1.3f, -0.005f, -2 * c, -2 * s, 2000, gColorAirGlow, 0, 1, 0);
    lastSmokeTime = now;
  }
  SetDrawRotation(0);
  return 0;
}

int UpdateBonusBombers() { return UpdateObjects<TBonusBomber>(gCarriers); }

int SpawnBonusBomber(int delay, int count, int nuke) { return SpawnCarrier<TBonusBomber>(delay, count, nuke); }
