/*
 * Moves one animated particle along a straight line while its size swells and shrinks and its
 * colour follows its life. Step does the moving, drawing and ageing; TParticle skips it during a
 * time stop and draws a held picture with ghosts instead.
 */
#include "battle/effects/particle.h"

#include "battle/battle_flags.h"
#include "core/game_clock.h"
#include "platform/graphics.h"
#include "platform/mathdeg.h"
#include "platform/random.h"

int TParticle::Init(const TImagePtr& strip, int ms, float px, float py, float size, float direction, float pace,
                    float grow, float shrink, int lifeMs, const TColorFadePtr& colour, int last) {
  image = strip;
  frameMs = ms;
  x = px;
  y = py;
  scale = size;
  angle = direction;
  speed = pace;
  growth = grow;
  decay = shrink;
  life = lifeMs;
  fade = colour;
  lastFrame = last;
  // A random first frame keeps particles born together from animating in step. A pick beyond
  // lastFrame is wrapped to 0 by Step before it is drawn.
  frame = RandomInt(1, 10);
  start = birth = GameMillisecs();
  return 0;
}

void TParticle::Step(int now) {
  if (now > lastFrameTime + frameMs) {
    ++frame;
    lastFrameTime = now;
  }
  if (frame > lastFrame) frame = 0;
  SetBlendMode(BlendAlpha);
  x += speed * static_cast<float>(SinDeg(angle));
  y += speed * static_cast<float>(CosDeg(angle));
  // Growth drops by decay each call, so the scale rises, then falls: growth 0.03 with decay 0.01
  // adds 0.03, 0.02, 0.01, 0, then -0.01. These steps go by calls, not by milliseconds.
  scale += growth;
  growth -= decay;
  if (scale < 0) scale = 0;
  if (scale > 1.5f) scale = 1.5f;
  // A particle of no life draws nothing.
  if (life > 0 && fade) {
    fade->Blend(now - start, life);
    SetDrawScale(scale, scale);
    DrawImageFrame(image, x, y, frame);
  }
  if (start + life < now) removed = 1;
  SetDrawAlpha(1);
  SetDrawScale(1, 1);
}

int TParticle::Update() {
  const int now = GameMillisecs();
  if (gTimeStopActive == 0) {
    Step(now);
    return 0;
  }
  // Frozen: the frame holds, the life stands, two ghosts trail behind.
  lastFrameTime = now;
  // Done before the blend, so the colour stays where it was when time stopped.
  shift.Apply(birth, start, now, gTimeStopStart);
  SetBlendMode(BlendAlpha);
  if (life > 0 && fade) {
    fade->Blend(now - start, life);
    SetDrawScale(scale, scale);
    DrawImageFrame(image, x, y, frame);
    const double backX = SinDeg(angle) * speed * 1.3;
    const double backY = CosDeg(angle) * speed * 1.3;
    // Each ghost lies 1.3 steps behind the one before: at x 100, with speed 10 and angle 90, they
    // stand at 87 and 74.
    int gx = TruncInt(x - backX);
    int gy = TruncInt(y - backY);
    for (int ghost = 0; ghost < 2; ++ghost) {
      SetDrawAlpha(0.3f);
      DrawImageFrame(image, static_cast<float>(gx), static_cast<float>(gy), frame);
      gx = TruncInt(gx - backX);
      gy = TruncInt(gy - backY);
    }
  }
  SetDrawAlpha(1);
  SetDrawScale(1, 1);
  return 0;
}

// Never looks at the time stop, so motion, frames and life all run on through it.
int TFreeParticle::Update() {
  Step(GameMillisecs());
  return 0;
}
