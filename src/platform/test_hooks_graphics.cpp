// The test hooks that read the picture: pixels and whole frames of the back buffer.
#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/display_internal.h"
#include "platform/test_hooks.h"

bool TTestHooks::ReadPixel(int x, int y, int& r, int& g, int& b) {
  uint8_t px[4];
  if (!DisplayReadPixels(x, y, 1, 1, px, 4)) return false;
  r = px[0];
  g = px[1];
  b = px[2];
  return true;
}

bool TTestHooks::SaveFramePng(const std::string& path) {
  int w = 0, h = 0;
  if (!DisplaySize(w, h)) return false;
  std::vector<uint8_t> rgba(size_t(w) * h * 4);
  if (!DisplayReadPixels(0, 0, w, h, rgba.data(), w * 4)) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(w);
  image.height = png_uint_32(h);
  image.format = PNG_FORMAT_RGB;
  // The frame as shown: opaque, so the alpha bytes are dropped.
  std::vector<uint8_t> rgb(size_t(w) * h * 3);
  for (size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) {
    rgb[j] = rgba[i];
    rgb[j + 1] = rgba[i + 1];
    rgb[j + 2] = rgba[i + 2];
  }
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), w * 3, nullptr) != 0;
}
