#include "battle/effects/smoke.h"

#include "battle/battle_flags.h"
#include "core/game_clock.h"
#include "core/resource_cache.h"
#include "platform/graphics.h"
#include "platform/random.h"

int TSmoke::Init(float px, float py, float size, float grow, float dx, float dy, int ms,
                 const TColorFadePtr& colour, int keepGoing, int shake, int add) {
  image = gResourceCache->GetImage(u"Smoke");
  if (image) CenterImageAnchor(image);
  x = px;
  y = py;
  scale = size;
  growth = grow;
  vx = dx;
  vy = dy;
  life = ms;
  fade = colour;
  noFreeze = keepGoing;
  jitter = shake;
  additive = add;
  start = birth = GameMillisecs();
  return 0;
}

int TSmoke::Update() {
  const int now = GameMillisecs();
  if (noFreeze == 1 || gTimeStopActive == 0) {
    scale += growth;
    if (jitter) {
      // y's shake is drawn first.
      const float shakeY = static_cast<float>(RandomReal(-1, 1));
      y += vy + shakeY;
      const float shakeX = static_cast<float>(RandomReal(-1, 1));
      x += vx + shakeX;
    } else {
      y += vy;
      x += vx;
    }
    if (scale < 0) scale = 0;
  } else {
    shift.Apply(birth, start, now, gTimeStopStart);
  }
  SetBlendMode(additive == 1 ? BlendAdditive : BlendAlpha);
  // A puff of no life draws nothing.
  if (life > 0 && fade) {
    fade->Blend(now - start, life);
    SetDrawScale(scale, scale);
    DrawImageFrame(image, x, y, 0);
    SetDrawAlpha(1);
    SetDrawScale(1, 1);
  }
  if (start + life < now) removed = 1;
  return 0;
}

int AddSmoke(float x, float y, float scale, float growth, float vx, float vy, int life, const TColorFadePtr& fade,
             int noFreeze, int jitter, int additive) {
  auto smoke = std::make_shared<TSmoke>();
  smoke->Init(x, y, scale, growth, vx, vy, life, fade, noFreeze, jitter, additive);
  return AddEffect(smoke);
}
