#pragma once
// Decoding PNG, JPEG and BMP files held in memory into RGBA pixels.
#include <cstddef>
#include <cstdint>
#include <vector>

// No game image comes near these; larger headers are refused before any pixel memory is taken.
constexpr int kMaxImageSide = 16384;
constexpr int64_t kMaxImagePixels = int64_t(1) << 25;
// Refuses sizes no game image has, before anything is allocated.
bool ImageSizeAcceptable(int64_t width, int64_t height);

struct TDecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // R, G, B, A per pixel, rows top to bottom
};

// By the file's signature; false for anything unknown, corrupt or truncated.
bool DecodeImage(const uint8_t* data, size_t size, TDecodedImage& out);
bool DecodePng(const uint8_t* data, size_t size, TDecodedImage& out);
bool DecodeJpeg(const uint8_t* data, size_t size, TDecodedImage& out);
bool DecodeBmp(const uint8_t* data, size_t size, TDecodedImage& out);
