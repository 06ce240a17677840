#pragma once
// The inside of an image, shared by the loaders, the display and the test hooks.
#include <vector>

#include "platform/display_internal.h"
#include "platform/image.h"

class TImage {
 public:
  struct Frame {
    std::vector<uint8_t> rgba;  // width * height * 4 bytes: R, G, B, A
    TTextureSlot slot;
  };
  TImage(int w, int h, int frameCount, int imageFlags);
  ~TImage();
  TImage(const TImage&) = delete;
  TImage& operator=(const TImage&) = delete;

  int width;
  int height;
  int flags;
  float anchorX = 0;
  float anchorY = 0;
  std::vector<Frame> frames;

  TPixelSource FrameSource(int frame);
};

// Pixels of exactly RGB(0, 0, 0) become transparent.
void ApplyBlackMask(std::vector<uint8_t>& rgba);
