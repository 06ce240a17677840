#pragma once
// A drawing colour with optional alpha and a start and end colour for cross-fades.
#include <memory>

class TColorFade {
 public:
  virtual ~TColorFade() = default;

  // Clamps the stored colour to 0..254, sets the drawing colour and, with useAlpha, the alpha.
  virtual int Apply();
  virtual int SetFrom(int r, int g, int b, float a);
  virtual int SetTo(int r, int g, int b, float a);
  // The colour at `step` of `total` steps (extrapolates outside 0..total), then Apply.
  virtual int Blend(int step, int total);
  virtual int SetRGB(int r, int g, int b);
  static std::shared_ptr<TColorFade> Create(int r, int g, int b);

  int red = 0, green = 0, blue = 0;
  float alpha = 0.0f;
  int fromRed = 0, fromGreen = 0, fromBlue = 0;
  float fromAlpha = 0.0f;
  int toRed = 0, toBlue = 0, toGreen = 0;
  float toAlpha = 0.0f;
  int useAlpha = 0;
};
using TColorFadePtr = std::shared_ptr<TColorFade>;
