/*
 * Mixes a start and an end colour by a step ratio and passes the result to the drawing state.
 * SetFrom and SetTo only store the two ends; Blend works out the current colour from them and
 * finishes through Apply. SetRGB and Create change just the stored colour, so it has no effect on
 * drawing until Apply runs.
 */
#include "core/color_fade.h"

#include <algorithm>
#include <cstdint>

#include "platform/graphics.h"

namespace {
int Clamp254(int v) { return std::clamp(v, 0, 254); }

// from + (to - from) * step / total in 32-bit integers, truncating; 64-bit in between so
// a far extrapolation cannot overflow. A total of 0 holds the start colour.
int Mix(int from, int to, int step, int total) {
  if (total == 0) return from;
  // From 10 to 20 at step 1 of 3 this is 10 * 1 / 3 = 3, so Mix gives 13; from 20 to 10 it is -3,
  // giving 17.
  const int64_t delta = (static_cast<int64_t>(to) - from) * step / total;
  return static_cast<int>(std::clamp<int64_t>(from + delta, INT32_MIN, INT32_MAX));
}
}  // namespace

int TColorFade::Apply() {
  // The clamped value is written back, so a red of 300 reads as 254 afterwards.
  red = Clamp254(red);
  green = Clamp254(green);
  blue = Clamp254(blue);
  SetDrawColor(red, green, blue);
  if (useAlpha != 0) SetDrawAlpha(alpha);
  return 0;
}

int TColorFade::SetFrom(int r, int g, int b, float a) {
  fromRed = r;
  fromGreen = g;
  fromBlue = b;
  fromAlpha = a;
  return 0;
}

int TColorFade::SetTo(int r, int g, int b, float a) {
  toRed = r;
  toGreen = g;
  toBlue = b;
  toAlpha = a;
  return 0;
}

int TColorFade::Blend(int step, int total) {
  red = Mix(fromRed, toRed, step, total);
  green = Mix(fromGreen, toGreen, step, total);
  blue = Mix(fromBlue, toBlue, step, total);
  if (total != 0)
    alpha = fromAlpha + (toAlpha - fromAlpha) * static_cast<float>(step) / static_cast<float>(total);
  else
    alpha = fromAlpha;
  return Apply();
}

int TColorFade::SetRGB(int r, int g, int b) {
  red = r;
  green = g;
  blue = b;
  return 0;
}

std::shared_ptr<TColorFade> TColorFade::Create(int r, int g, int b) {
  auto fade = std::make_shared<TColorFade>();
  fade->red = r;
  fade->green = g;
  fade->blue = b;
  return fade;
}
