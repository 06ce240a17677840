// The pack directory and resource opening on any bytes as "media/media.pak", and the image
// decoders on what it serves, as start-up loads its images: every resource found opens inside
// the file, an image decoded from it has an accepted size, and a pack that serves none says
// what is wrong with it.
#include <sys/stat.h>

#include "core/pack_file.h"
#include "fuzz_folder.h"
#include "platform/image.h"
#include "platform/image_decode.h"

namespace {
// Names the game asks for: start-up images, a strip and a map.
const char16_t* const kNames[] = {u"Media/GFX/Pellory.jpg", u"Media/GFX/tabl.png", u"Media/GFX/Tanks/tank1.png",
                                  u"Maps/1_1.map", u"MEDIA\\GFX\\SPLASH.JPG"};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  MakeFuzzFolder("pack", argc, argv);
  const TInFuzzFolder inside;
  mkdir("media", 0777);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TInFuzzFolder inside;
  PutFile("media/media.pak", data, size);
  gPakLoaded = 0;
  std::vector<Text> failed;
  for (const char16_t* name : kNames) {
    const TStreamPtr stream = OpenResource(name);
    if (!stream) {
      failed.push_back(name);
      continue;
    }
    Require(StreamSize(stream) <= static_cast<int64_t>(size), "an entry lies inside the pack");
    const std::vector<uint8_t> bytes = ReadAllBytes(stream, gImageFileCap);
    TDecodedImage image;
    if (DecodeImage(bytes.data(), bytes.size(), image))
      Require(ImageSizeAcceptable(image.width, image.height) &&
                  image.rgba.size() == static_cast<size_t>(image.width) * image.height * 4,
              "an image from the pack has an accepted size and four bytes a pixel");
  }
  Require(gPakLoaded == 1, "the directory is read once");
  Require(ListCount(gPakDirectory) <= (size >= 4 ? (size - 4) / gPakEntrySize : 0), "whole entries only");
  if (!failed.empty()) Require(!DescribePakFault(failed).empty(), "a pack that fails says why");
  return 0;
}
