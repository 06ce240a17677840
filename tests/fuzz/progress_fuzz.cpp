// "save.dat" on any bytes: a sound file holds a level 1 to 10 and a chapter 1 to 4.
#include <vector>

#include "core/progress_file.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TProgress progress;
  const Text fault = ReadProgressStream(OpenMemoryStream(std::vector<uint8_t>(data, data + size)), progress);
  if (fault.empty())
    Require(size >= 8 && progress.level >= 1 && progress.level <= 10 && progress.chapter >= 1 && progress.chapter <= 4,
            "a sound save holds a level and a chapter in range");
  return 0;
}
