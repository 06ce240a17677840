#include "core/text_file.h"

#include <algorithm>
#include <vector>

#include "platform/system.h"

TStreamPtr OpenTextFile(const Text& path) {
  const TStreamPtr file = OpenFileRead(path);
  if (!file) return nullptr;
  const int64_t size = StreamSize(file);
  std::vector<uint8_t> bytes(static_cast<size_t>(std::min(size, gTextFileCap)));
  bytes.resize(static_cast<size_t>(ReadBytes(file, bytes.data(), static_cast<int64_t>(bytes.size()))));
  CloseDataStream(file);
  if (size > gTextFileCap)
    PrintLine(path + u" is larger than " + IntToText(gTextFileCap >> 20) + u" MB: only its first " +
              IntToText(gTextFileCap >> 20) + u" MB are read");
  return OpenMemoryStream(std::move(bytes));
}
