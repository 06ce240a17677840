// One image decoder on any bytes, chosen by GM_FUZZ_DECODER (DecodePng, DecodeJpeg or
// DecodeBmp): it refuses, or gives an image of an accepted size with every pixel's four bytes.
#include "fuzz_folder.h"
#include "platform/image_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TDecodedImage image;
  if (!GM_FUZZ_DECODER(data, size, image)) return 0;
  Require(ImageSizeAcceptable(image.width, image.height), "an accepted size");
  Require(image.rgba.size() == static_cast<size_t>(image.width) * image.height * 4, "four bytes a pixel");
  return 0;
}
