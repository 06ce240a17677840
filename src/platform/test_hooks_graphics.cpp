// The test hooks that read the picture: pixels and whole frames of the back buffer.
#include <SDL.h>
#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/display_internal.h"
#include "platform/test_hooks.h"

namespace {

bool ReadBackBuffer(SDL_Rect rect, std::vector<uint8_t>& rgba) {
  SDL_Renderer* renderer = DisplayRenderer();
  SDL_Texture* back = DisplayBackBuffer();
  if (!renderer || !back) return false;
  int w = 0, h = 0;
  SDL_QueryTexture(back, nullptr, nullptr, &w, &h);
  if (rect.w <= 0) rect = {0, 0, w, h};
  if (rect.x < 0 || rect.y < 0 || rect.x + rect.w > w || rect.y + rect.h > h) return false;
  rgba.resize(size_t(rect.w) * rect.h * 4);
  SDL_SetRenderTarget(renderer, back);
  return SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA32, rgba.data(), rect.w * 4) == 0;
}

}  // namespace

bool TTestHooks::ReadPixel(int x, int y, int& r, int& g, int& b) {
  std::vector<uint8_t> px;
  if (!ReadBackBuffer({x, y, 1, 1}, px)) return false;
  r = px[0];
  g = px[1];
  b = px[2];
  return true;
}

bool TTestHooks::SaveFramePng(const std::string& path) {
  std::vector<uint8_t> rgba;
  if (!ReadBackBuffer({0, 0, 0, 0}, rgba)) return false;
  int w = 0, h = 0;
  SDL_QueryTexture(DisplayBackBuffer(), nullptr, nullptr, &w, &h);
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
