/*
 * Runs the alarm sign, its pulsing halo and its siren. Init must come first, since it loads the
 * pictures and cues the voice; after that Draw follows the active flag, sounding the siren while
 * it is 1 and otherwise pausing it and letting level fade the sign out.
 */
#include "core/alarm.h"

#include <algorithm>

#include "core/color_presets.h"
#include "core/game_clock.h"
#include "core/resource_cache.h"
#include "core/sound.h"
#include "platform/graphics.h"

std::shared_ptr<TAlarm> gAlarm = std::make_shared<TAlarm>();

int TAlarm::Init(int px, int py) {
  image = gResourceCache->GetImage(u"Ahtung");
  if (image) SetImageAnchor(image, 0, 0);
  frameMs = 48;
  frameCount = 20;
  glowImage = gResourceCache->GetImage(u"Shadow");
  if (glowImage) CenterImageAnchor(glowImage);
  x = px;
  y = py;
  lastFrameTime = GameMillisecs();
  voice = CueSfx(u"Alarm", 0);
  return 0;
}

float TAlarm::Pulse(int now) {
  // At most one frame is stepped a call, so a long pause slows the animation instead of skipping
  // frames.
  if (now > lastFrameTime + frameMs) {
    ++frame;
    if (frame >= frameCount) frame = 0;
    lastFrameTime = now;
  }
  // Up from 0.07 to 0.70 over frames 0 to 9, then from 0.93 down to 0.30.
  return frame <= 9 ? static_cast<float>(frame + 1) * 0.07f : 1.0f - static_cast<float>(frame - 9) * 0.07f;
}

void TAlarm::DrawSign(float signAlpha, float haloAlpha) {
  SetDrawScale(1, 1);
  SetBlendMode(BlendAlpha);
  SetDrawAlpha(signAlpha);
  SetDrawColor(255, 255, 255);
  DrawImageFrame(image, static_cast<float>(x), static_cast<float>(y), frame);
  SetDrawScale(0.7f, 0.7f);
  gColorAlarm->Apply();
  SetBlendMode(BlendAdditive);
  SetDrawAlpha(haloAlpha);
  DrawImageFrame(glowImage, static_cast<float>(x + 50), static_cast<float>(y + 50), 0);
  SetDrawAlpha(1);
  SetDrawScale(1, 1);
}

int TAlarm::Draw() {
  const int now = GameMillisecs();
  if (active == 1) {
    level = 1;
    ResumeVoice(voice);
    DrawSign(1, Pulse(now));
    return 0;
  }
  PauseVoice(voice);
  if (level <= 0) return 0;
  const float pulse = Pulse(now);
  // The sign drops to 0.4 at once and is gone after about 40 frames; the halo can still flicker at
  // its brightest pulses.
  DrawSign(std::max(0.0f, level - 0.6f), std::max(0.0f, level - (1 - pulse)));
  level -= 0.01f;
  return 0;
}
