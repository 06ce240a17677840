// Writing pictures to disk: PNG (with alpha), JPEG (opaque) and 24-bit BMP.
// Parent folders are created; each answers false and prints why on failure.
#pragma once

#include <string>

#include "image.h"

namespace art {

bool WritePng(const std::string& path, const Image& img);
// Alpha is dropped: pixels are composited over black first.
bool WriteJpeg(const std::string& path, const Image& img, int quality = 92);
bool WriteBmp(const std::string& path, const Image& img);
// Picks the format from the path's extension (.png, .jpg, .bmp).
bool WriteImage(const std::string& path, const Image& img);

// Reads a PNG back (tests and sheet tools); answers an empty image on failure.
Image ReadPng(const std::string& path);

}  // namespace art
