/*
 * Works in two stages: DecodeBmp first checks the header fields against the buffer, then one loop
 * converts pixels without further bounds checks. Colour positions in 32-bit pixels come from
 * masks, either the defaults or those in the file, and Channel extracts each value.
 */
#include <cstring>

#include "platform/image_decode.h"

namespace {

uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// A channel of a 32-bit pixel under a bit mask, scaled to 0..255.
uint8_t Channel(uint32_t pixel, uint32_t mask) {
  // An empty mask has no set bit to end the loop below.
  if (!mask) return 0;
  int shift = 0;
  while (!(mask >> shift & 1)) shift++;
  // With mask 0x7C00 the shift is 10 and max is 31, so a full field gives 31 * 255 / 31 = 255.
  uint32_t max = mask >> shift, v = (pixel & mask) >> shift;
  return uint8_t(v * 255 / max);
}

}  // namespace

// Uncompressed 24- and 32-bit files (32-bit also with bit fields), bottom-up or top-down.
bool DecodeBmp(const uint8_t* data, size_t size, TDecodedImage& out) {
  if (size < 54 || data[0] != 'B' || data[1] != 'M') return false;
  const uint32_t pixelOffset = U32(data + 10), headerSize = U32(data + 14);
  if (headerSize < 40 || headerSize > size - 14) return false;
  const int32_t width = int32_t(U32(data + 18)), rawHeight = int32_t(U32(data + 22));
  const int bits = U16(data + 28);
  const uint32_t compression = U32(data + 30);
  const bool topDown = rawHeight < 0;
  // Widened before negating, since the lowest int32 has no positive counterpart.
  const int64_t height = topDown ? -int64_t(rawHeight) : rawHeight;
  if (!ImageSizeAcceptable(width, height) || (bits != 24 && bits != 32)) return false;
  uint32_t masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};
  if (compression == 3 && bits == 32) {
    // Bit fields follow a 40-byte header, or sit inside a larger one.
    const size_t at = 14 + 40;
    if (size < at + 12) return false;
    for (int i = 0; i < 3; i++) masks[i] = U32(data + at + 4 * i);
    // Bytes 66 to 69 lie inside a 56-byte header, which the headerSize check keeps within the
    // buffer.
    if (headerSize >= 56) masks[3] = U32(data + at + 12);
  } else if (compression != 0) {
    return false;
  }
  // Rows are padded to 4 bytes: three 24-bit pixels take 9 bytes, so the stride is 12.
  const size_t stride = (size_t(width) * bits / 8 + 3) & ~size_t(3);
  // Testing pixelOffset first keeps the subtraction from wrapping.
  if (pixelOffset > size || stride * size_t(height) > size - pixelOffset) return false;
  out.width = width;
  out.height = int(height);
  out.rgba.assign(size_t(width) * height * 4, 0);
  bool anyAlpha = false;
  for (int64_t y = 0; y < height; y++) {
    // In a bottom-up file, output row 0 is the last stored row.
    const uint8_t* row = data + pixelOffset + stride * size_t(topDown ? y : height - 1 - y);
    uint8_t* dst = out.rgba.data() + size_t(y) * width * 4;
    for (int32_t x = 0; x < width; x++, dst += 4) {
      if (bits == 24) {
        const uint8_t* p = row + size_t(x) * 3;
        dst[0] = p[2], dst[1] = p[1], dst[2] = p[0], dst[3] = 255;
      } else {
        const uint32_t pixel = U32(row + size_t(x) * 4);
        dst[0] = Channel(pixel, masks[0]), dst[1] = Channel(pixel, masks[1]), dst[2] = Channel(pixel, masks[2]);
        dst[3] = masks[3] ? Channel(pixel, masks[3]) : uint8_t(pixel >> 24);
        anyAlpha |= dst[3] != 0;
      }
    }
  }
  // Most 32-bit files leave the fourth byte zero: then the picture is opaque.
  if (bits == 32 && !anyAlpha)
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return true;
}
