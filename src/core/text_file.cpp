#include "core/text_file.h"

#include "core/media_file.h"

TStreamPtr OpenTextFile(const Text& path) {
  if (!MediaFileUsable(path, gTextFileCap)) return nullptr;
  const TStreamPtr file = OpenFileRead(path);
  std::vector<uint8_t> bytes = ReadAllBytes(file, gTextFileCap);
  CloseDataStream(file);
  return OpenMemoryStream(std::move(bytes));
}
