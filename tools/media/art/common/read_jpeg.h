// Reading a JPEG back into a picture, for programs that build on pictures
// another art program wrote (ground textures shown in illustrations) and for tests.
#pragma once

#include <string>

#include "image.h"

namespace art {

// The picture, opaque; an empty image when the file is missing or not a JPEG.
Image ReadJpeg(const std::string& path);

}  // namespace art
