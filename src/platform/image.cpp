/*
 * Builds images in memory as one RGBA buffer per frame, either blank or cut from a decoded stream,
 * and lets callers read, change and measure them. Both loaders decode into a temporary sheet and
 * share one cutting routine, which applies the black mask, copies the cells and places the anchor.
 * Each frame pairs its pixels with a slot, so code that alters pixels must afterwards call
 * PixelsChanged on that slot. Direct access therefore runs as lock, write, unlock. The auto-centre
 * switch is shared state, read when an image is created.
 */
#include "platform/image.h"

#include <algorithm>
#include <cstring>

#include "platform/image_decode.h"
#include "platform/image_internal.h"

namespace {

bool gAutoCenter = false;

// ImageDefaultFlags is -1, which has every bit set, so it must be replaced before any single flag
// is tested; otherwise ImageMipmapped and ImageDynamic would read as set too.
int EffectiveFlags(int flags) { return flags == ImageDefaultFlags ? ImageMasked | ImageFiltered : flags; }

// The division is done in float, so a 5-pixel width gives an anchor at 2.5.
void PlaceNewAnchor(TImage& image) {
  if (!gAutoCenter) return;
  image.anchorX = float(image.width) / 2;
  image.anchorY = float(image.height) / 2;
}

// Reads the stream from its position to its end and decodes it.
bool DecodeStream(const TStreamPtr& stream, TDecodedImage& out) {
  if (!stream) return false;
  std::vector<uint8_t> bytes = ReadAllBytes(stream, gImageFileCap);
  return DecodeImage(bytes.data(), bytes.size(), out);
}

}  // namespace

// Zero fill makes every pixel transparent black. Sizes are not checked here, so callers must
// validate them first.
TImage::TImage(int w, int h, int frameCount, int imageFlags) : width(w), height(h), flags(imageFlags) {
  frames.resize(size_t(frameCount));
  for (Frame& f : frames) f.rgba.assign(size_t(w) * size_t(h) * 4, 0);
}

TImage::~TImage() {
  for (Frame& f : frames) ReleaseSlot(f.slot);
}

// The result points into the frame itself and the index is not checked, so it must be in range and
// the image must outlive the use.
TPixelSource TImage::FrameSource(int frame) {
  Frame& f = frames[size_t(frame)];
  return {f.rgba.data(), width, height, (flags & ImageFiltered) != 0, &f.slot};
}

// Only alpha is cleared, and the i + 3 bound skips an incomplete last pixel.
void ApplyBlackMask(std::vector<uint8_t>& rgba) {
  for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    if (rgba[i] == 0 && rgba[i + 1] == 0 && rgba[i + 2] == 0) rgba[i + 3] = 0;
}

// Each pixel passes through r, g, b, a values that start at 255. A source without alpha thus comes
// out opaque, and PixelA8 expands to white with that alpha. Converting to PixelA8 keeps alpha
// alone.
void ConvertPixelRow(const uint8_t* src, TPixelFormat srcFormat, uint8_t* dst, TPixelFormat dstFormat, int count) {
  if (!src || !dst) return;
  const int srcBytes = TPixmap::BytesPerPixel(srcFormat), dstBytes = TPixmap::BytesPerPixel(dstFormat);
  for (int i = 0; i < count; i++, src += srcBytes, dst += dstBytes) {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    switch (srcFormat) {
      case PixelA8: a = src[0]; break;
      case PixelRGB888: r = src[0], g = src[1], b = src[2]; break;
      case PixelBGR888: b = src[0], g = src[1], r = src[2]; break;
      case PixelRGBA8888: r = src[0], g = src[1], b = src[2], a = src[3]; break;
      case PixelBGRA8888: b = src[0], g = src[1], r = src[2], a = src[3]; break;
    }
    switch (dstFormat) {
      case PixelA8: dst[0] = a; break;
      case PixelRGB888: dst[0] = r, dst[1] = g, dst[2] = b; break;
      case PixelBGR888: dst[0] = b, dst[1] = g, dst[2] = r; break;
      case PixelRGBA8888: dst[0] = r, dst[1] = g, dst[2] = b, dst[3] = a; break;
      case PixelBGRA8888: dst[0] = b, dst[1] = g, dst[2] = r, dst[3] = a; break;
    }
  }
}

namespace {

// Masking changes the caller's sheet in place, before cutting, so the copied cells already carry
// the right alpha.
TImagePtr CutStrip(TDecodedImage& sheet, int cellWidth, int cellHeight, int first, int frames, int flags) {
  if (first < 0 || frames <= 0 || !ImageSizeAcceptable(cellWidth, cellHeight) ||
      int64_t(cellWidth) * cellHeight * frames > kMaxImagePixels)
    return nullptr;
  flags = EffectiveFlags(flags);
  if (flags & ImageMasked) ApplyBlackMask(sheet.rgba);
  auto image = std::make_shared<TImage>(cellWidth, cellHeight, frames, flags);
  // Cells are cut row by row; a cell reaching past the sheet keeps its outside transparent.
  const int perRow = std::max(1, sheet.width / cellWidth);
  // Cells count left to right, then down. With a 100-pixel-wide sheet and 32x32 cells, perRow is
  // 3, so cell 4 starts at (32, 32) and the last 4 columns go unused.
  for (int k = 0; k < frames; k++) {
    const int64_t cell = int64_t(first) + k;
    const int64_t x0 = (cell % perRow) * cellWidth, y0 = (cell / perRow) * cellHeight;
    uint8_t* dst = image->frames[size_t(k)].rgba.data();
    for (int y = 0; y < cellHeight && y0 + y < sheet.height; y++) {
      if (x0 >= sheet.width) break;
      const int64_t n = std::min<int64_t>(cellWidth, sheet.width - x0);
      std::memcpy(dst + size_t(y) * cellWidth * 4, sheet.rgba.data() + ((y0 + y) * sheet.width + x0) * 4,
                  size_t(n) * 4);
    }
  }
  PlaceNewAnchor(*image);
  return image;
}

}  // namespace

TImagePtr LoadImageFile(const TStreamPtr& stream, int flags) {
  TDecodedImage sheet;
  if (!DecodeStream(stream, sheet)) return nullptr;
  return CutStrip(sheet, sheet.width, sheet.height, 0, 1, flags);
}

TImagePtr LoadImageStrip(const TStreamPtr& stream, int cellWidth, int cellHeight, int first, int frames,
                         int flags) {
  TDecodedImage sheet;
  if (!DecodeStream(stream, sheet)) return nullptr;
  return CutStrip(sheet, cellWidth, cellHeight, first, frames, flags);
}

TImagePtr CreateBlankImage(int width, int height, int frames, int flags) {
  if (!ImageSizeAcceptable(width, height) || frames <= 0 || int64_t(width) * height * frames > kMaxImagePixels)
    return nullptr;
  auto image = std::make_shared<TImage>(width, height, frames, EffectiveFlags(flags));
  PlaceNewAnchor(*image);
  return image;
}

// The rectangle is clipped in 64 bits so x + width cannot overflow. At x = -10 with a
// 64-pixel-wide image, left is 0 and right is at most 54, so writing starts at image column 10.
// Pixels outside the back buffer keep their old contents.
void GrabScreenToImage(const TImagePtr& image, int x, int y, int frame) {
  int bw = 0, bh = 0;
  if (!image || frame < 0 || frame >= int(image->frames.size()) || !DisplaySize(bw, bh)) return;
  // The part of the image's rectangle at (x, y) that lies on the back buffer.
  const int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
  const int64_t right = std::min<int64_t>(int64_t(x) + image->width, bw);
  const int64_t bottom = std::min<int64_t>(int64_t(y) + image->height, bh);
  if (left >= right || top >= bottom) return;
  TImage::Frame& f = image->frames[size_t(frame)];
  uint8_t* dst = f.rgba.data() + (size_t(top - y) * image->width + size_t(left - x)) * 4;
  if (!DisplayReadPixels(int(left), int(top), int(right - left), int(bottom - top), dst, image->width * 4)) return;
  for (int64_t row = 0; row < bottom - top; row++) {
    uint8_t* p = dst + size_t(row) * image->width * 4;
    for (int64_t i = 0; i < right - left; i++) {
      uint8_t* px = p + size_t(i) * 4;
      // The alpha that was read back is replaced: opaque, except black in a masked image.
      px[3] = (image->flags & ImageMasked) && !px[0] && !px[1] && !px[2] ? 0 : 255;
    }
  }
  f.slot.PixelsChanged();
}

// Gives direct access to the frame's memory, not a copy; the two bool arguments are ignored.
// Pending draws are settled before the caller can alter the pixels.
TPixmapPtr LockImagePixels(const TImagePtr& image, int frame, bool, bool) {
  if (!image || frame < 0 || frame >= int(image->frames.size())) return nullptr;
  SettlePendingDraws(image->frames[size_t(frame)].slot);
  // The pixmap keeps its image alive, so its pixel pointer stays valid.
  TPixmapPtr pixmap(new TPixmap, [keep = image](TPixmap* p) { delete p; });
  pixmap->width = image->width;
  pixmap->height = image->height;
  pixmap->pitch = image->width * 4;
  pixmap->format = PixelRGBA8888;
  pixmap->pixels = image->frames[size_t(frame)].rgba.data();
  return pixmap;
}

void UnlockImagePixels(const TImagePtr& image, int frame) {
  if (!image || frame < 0 || frame >= int(image->frames.size())) return;
  image->frames[size_t(frame)].slot.PixelsChanged();
}

void SetImageAnchor(const TImagePtr& image, float x, float y) {
  if (!image) return;
  image->anchorX = x;
  image->anchorY = y;
}

void CenterImageAnchor(const TImagePtr& image) {
  if (image) SetImageAnchor(image, float(image->width) / 2, float(image->height) / 2);
}

// Existing images keep their anchors; blank images created later are affected as well as loaded
// ones.
void SetAutoCenterAnchor(bool on) { gAutoCenter = on; }
int GetImageWidth(const TImagePtr& image) { return image ? image->width : 0; }
int GetImageHeight(const TImagePtr& image) { return image ? image->height : 0; }
int GetImageFrames(const TImagePtr& image) { return image ? int(image->frames.size()) : 0; }
