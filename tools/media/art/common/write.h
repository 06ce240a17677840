// Writing pictures to disk, PNG (with alpha), JPEG (opaque) and 24-bit BMP,
// and reading them back for checks. Writers create parent folders and answer
// false (printing why) on failure; readers answer an empty image.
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

Image ReadPng(const std::string& path);
Image ReadJpeg(const std::string& path);
Image ReadBmp(const std::string& path);
// Picks the reader from the path's extension.
Image ReadImage(const std::string& path);

}  // namespace art
