#include "core/screenshots.h"

#include <vector>

#include "core/main_menu_state.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"

namespace {
Text SnapshotPath(const Text& file) { return CurrentDirectory() + u"/Snapshot/" + file; }
}  // namespace

int CheckSnapshotKeys() {
  if (KeyPressCount(KeyF11) != 0) {
    MakeDirectory(u"Snapshot");
    SaveImageBmp(gMainMenu ? gMainMenu->backImage : nullptr, SnapshotPath(u"scr.bmp"));
  }
  if (KeyPressCount(KeyF12) != 0) {
    MakeDirectory(u"Snapshot");
    int n = 0;
    while (PathKind(SnapshotPath(IntToText(n) + u".bmp")) != 0) ++n;
    SaveScreenshot(SnapshotPath(IntToText(n) + u".bmp"));
  }
  return 0;
}

int SaveScreenshot(const Text& path) {
  TImagePtr image = CreateBlankImage(ScreenWidth(), ScreenHeight(), 1, ImageDynamic);
  GrabScreenToImage(image, 0, 0, 0);
  if (!path.empty()) SaveImageBmp(image, path);
  return 0;
}

int SaveImageBmp(const TImagePtr& image, const Text& path) {
  if (!image) return 0;
  TStreamPtr stream = OpenStreamWrite(path);
  if (!stream) return 0;
  TPixmapPtr pixmap = LockImagePixels(image, 0, true, true);
  if (pixmap) WriteBmp(stream, *pixmap);
  UnlockImagePixels(image, 0);
  CloseDataStream(stream);
  return 0;
}

int WriteBmp(const TStreamPtr& stream, const TPixmap& pixmap) {
  const TStreamPtr& out = AsLittleEndian(stream);
  const int w = pixmap.width;
  const int h = pixmap.height;
  const int stride = (3 * w + 3) / 4 * 4;
  const int32_t header[] = {54 + stride * h, 0, 54, 40, w, h};
  WriteU8(out, 0x42);
  WriteU8(out, 0x4D);
  for (int32_t field : header) WriteI32(out, field);
  WriteU16(out, 1);   // planes
  WriteU16(out, 24);  // bits per pixel
  for (int32_t field : {0, stride * h, 2834, 2834, 0, 0}) WriteI32(out, field);
  std::vector<uint8_t> row(static_cast<size_t>(stride), 0);
  for (int y = h - 1; y >= 0; --y) {
    ConvertPixelRow(pixmap.PixelAddress(0, y), pixmap.format, row.data(), PixelBGR888, w);
    WriteRawBytes(out, row.data(), stride);
  }
  return 0;
}
