#pragma once
// Images (one frame or a strip of frames) and their pixels.
#include <cstdint>
#include <memory>

#include "platform/stream.h"

enum : int {
  ImageMasked = 1,     // pixels of exactly RGB(0,0,0) are transparent
  ImageFiltered = 2,   // linear scaling
  ImageMipmapped = 4,  // accepted, no effect here
  ImageDynamic = 8,    // pixels may be read back and changed
  ImageDefaultFlags = -1,  // ImageMasked + ImageFiltered
};

enum TPixelFormat : int {
  PixelA8 = 1,
  PixelRGB888 = 2,
  PixelBGR888 = 3,
  PixelRGBA8888 = 4,
  PixelBGRA8888 = 5,
};

struct TPixmap {
  int width = 0;
  int height = 0;
  int pitch = 0;  // bytes per row
  TPixelFormat format = PixelRGBA8888;
  uint8_t* pixels = nullptr;
  uint8_t* PixelAddress(int x, int y) const { return pixels + y * pitch + x * BytesPerPixel(format); }
  static int BytesPerPixel(TPixelFormat f) { return f == PixelA8 ? 1 : (f <= PixelBGR888 ? 3 : 4); }
};
using TPixmapPtr = std::shared_ptr<TPixmap>;

void ConvertPixelRow(const uint8_t* src, TPixelFormat srcFormat, uint8_t* dst, TPixelFormat dstFormat,
                     int count);

class TImage;
using TImagePtr = std::shared_ptr<TImage>;

// No image file the game reads comes near this: the largest it ships is under 1 MB.
constexpr int64_t gImageFileCap = int64_t(32) << 20;

// PNG, JPEG or uncompressed 24/32-bit BMP, read only from the given stream.
// None for a missing stream, corrupt data, or more than gImageFileCap bytes.
TImagePtr LoadImageFile(const TStreamPtr& stream, int flags = ImageDefaultFlags);
// `frames` cells of cellWidth x cellHeight cut row by row from the sheet, from cell `first`.
TImagePtr LoadImageStrip(const TStreamPtr& stream, int cellWidth, int cellHeight, int first, int frames,
                         int flags = ImageDefaultFlags);
TImagePtr CreateBlankImage(int width, int height, int frames, int flags);
// Copies the back buffer (before the flip) from (x, y) into a frame of the image.
void GrabScreenToImage(const TImagePtr& image, int x, int y, int frame = 0);
// RGBA pixels of a frame; changes are uploaded by UnlockImagePixels.
TPixmapPtr LockImagePixels(const TImagePtr& image, int frame, bool read, bool write);
void UnlockImagePixels(const TImagePtr& image, int frame);

// The anchor is the image's point placed at the drawing position; shared by every user.
void SetImageAnchor(const TImagePtr& image, float x, float y);
void CenterImageAnchor(const TImagePtr& image);
// While on, every image loaded gets a centred anchor; off: top-left.
void SetAutoCenterAnchor(bool on);
int GetImageWidth(const TImagePtr& image);
int GetImageHeight(const TImagePtr& image);
int GetImageFrames(const TImagePtr& image);
