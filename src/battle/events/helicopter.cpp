#include "battle/events/helicopter.h"

#include "battle/battle_flags.h"
#include "battle/events/aircraft.h"
#include "battle/events/supply_crate.h"
#include "core/color_presets.h"
#include "core/display.h"
#include "core/game_clock.h"
#include "core/resource_cache.h"
#include "core/sound.h"
#include "platform/graphics.h"
#include "platform/mathdeg.h"
#include "platform/random.h"

int THelicopter::Init(int tx, int ty, int bonusKind) {
  frames = 10;
  frameMs = 20;
  voice = CueSfx(u"heli_snd", 0);
  if (voice) ResumeVoice(voice);
  image = CenteredImage(u"Heli");
  targetX = tx;
  targetY = ty;
  kind = bonusKind;
  speed = 5;
  const TEntryPoint entry = OffScreenEntry(4);
  startX = entry.x;
  startY = entry.y;
  x = static_cast<float>(startX);
  y = static_cast<float>(startY);
  heading = TruncInt(ATan2Deg(targetY - startY, targetX - startX));
  startTime = createTime = GameMillisecs();
  flightMs = TruncInt(PointDistance(static_cast<float>(startX), static_cast<float>(startY), static_cast<float>(targetX),
                                    static_cast<float>(targetY)) /
                      static_cast<float>(speed) * 25);
  return 0;
}

int THelicopter::Update() {
  constexpr int W = gScreenWidth, H = gScreenHeight;
  if (PointDistance(x, y, static_cast<float>(startX), static_cast<float>(startY)) > W + H + 200) done = 1;
  if (done == 1) {
    if (voice) StopVoice(voice);
    voice = nullptr;
    return 0;
  }
  const int now = GameMillisecs();
  const bool stopped = gTimeStopActive != 0;
  // Time spent standing in any stop does not count toward the flight, the earlier stops included.
  if (stopped) shift.Apply(createTime, startTime, now, gTimeStopStart);
  if (!stopped && now >= startTime + flightMs) arrived = 1;
  if (arrived == 1 && dropped == 0) {
    SpawnCrate(targetX, targetY, kind, 3000, gColorFire);
    dropped = 1;
  }
  const float cosH = static_cast<float>(CosDeg(heading));
  const float sinH = static_cast<float>(SinDeg(heading));
  if (!stopped) {
    x += cosH * static_cast<float>(speed);
    y += sinH * static_cast<float>(speed);
    if (now > lastFrameTime + frameMs) {
      frame = (frame + 1) % frames;
      lastFrameTime = now;
    }
  }
  SetBlendMode(BlendAlpha);
  gColorShadow->Apply();
  SetDrawRotation(static_cast<float>(heading - 90));
  SetDrawScale(0.6f, 0.6f);
  SetDrawAlpha(0.35f);
  DrawImageFrame(image, x + 30, y + 60, frame);
  SetDrawScale(1.2f, 1.2f);
  gColorNormal->Apply();
  if (stopped) {
    const struct {
      float steps, alpha;
    } ghosts[] = {{1.5f, 0.4f}, {3.0f, 0.3f}, {4.0f, 0.2f}};
    for (const auto& g : ghosts) {
      SetDrawAlpha(g.alpha);
      DrawImageFrame(image, x - g.steps * 5 * cosH, y - g.steps * 5 * sinH, frame);
    }
  }
  SetDrawAlpha(1);
  DrawImageFrame(image, x + 5, y + 5, frame);
  SetDrawRotation(0);
  SetDrawScale(1, 1);
  return 0;
}

int UpdateHelicopters() { return UpdateCarriers<THelicopter>(); }

int SpawnHelicopter(int x, int y, int kind) { return SpawnCarrier<THelicopter>(x, y, kind); }
