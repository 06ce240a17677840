/*
 * Copies a size-capped file into memory and closes it, so callers read from memory alone.
 */
#include "core/text_file.h"

#include "core/media_file.h"

TStreamPtr OpenTextFile(const Text& path) {
  const TStreamPtr file = OpenMediaFile(path, gTextFileCap);
  if (!file) return nullptr;
  std::vector<uint8_t> bytes = ReadAllBytes(file, gTextFileCap);
  CloseDataStream(file);
  return OpenMemoryStream(std::move(bytes));
}
