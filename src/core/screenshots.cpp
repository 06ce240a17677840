/*
 * Answers the two snapshot keys and writes 24-bit BMP files. Both keys end in SaveImageBmp, F12 by
 * way of SaveScreenshot, which first copies the screen into an image. SaveImageBmp locks the
 * pixels and WriteBmp converts them row by row.
 */
#include "core/screenshots.h"

#include <vector>

#include "core/main_menu_state.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"

namespace {
Text SnapshotPath(const Text& file) { return CurrentDirectory() + u"/Snapshot/" + file; }

// "scr.bmp", or a shot's number as F12 writes it (no leading zero) with ".bmp".
bool ShotName(const Text& name) {
  // Accepts "12.bmp" and "0.bmp" but not "007.bmp" or ".bmp". Ten digits are enough for the
  // largest 32-bit int.
  const Text lower = ToLowerCase(name);
  if (lower == u"scr.bmp") return true;
  const Text number = lower.size() > 4 && lower.ends_with(u".bmp") ? lower.substr(0, lower.size() - 4) : Text();
  return !number.empty() && number.size() <= 10 && (number == u"0" || number[0] != u'0') &&
         number.find_first_not_of(u"0123456789") == Text::npos;
}

// The folder is made on each press; a failure says so in one line and saves nothing.
bool MakeSnapshotFolder() {
  if (MakeDirectory(u"Snapshot")) return true;
  PrintLine(u"Could not make the folder " + SnapshotPath(Text()));
  return false;
}

void SayWhenNotWritten(bool written, const Text& path) {
  if (!written) PrintLine(u"Could not write " + path);
}
}  // namespace

int CheckSnapshotKeys() {
  if (KeyPressCount(KeyF11) != 0 && MakeSnapshotFolder()) {
    const Text path = SnapshotPath(u"scr.bmp");
    // Without a menu the image is null, which SaveImageBmp counts as success, so neither a file
    // nor a message results.
    SayWhenNotWritten(SaveImageBmp(gMainMenu ? gMainMenu->backImage : nullptr, path), path);
  }
  if (KeyPressCount(KeyF12) != 0 && MakeSnapshotFolder()) {
    // Counting starts at 0 on each press, so gaps are filled: with 0.bmp and 2.bmp present the
    // shot becomes 1.bmp.
    int n = 0;
    while (PathKind(SnapshotPath(IntToText(n) + u".bmp")) != 0) ++n;
    const Text path = SnapshotPath(IntToText(n) + u".bmp");
    SayWhenNotWritten(SaveScreenshot(path), path);
  }
  return 0;
}

int RemoveInterruptedShots() { return RemoveStaleTempFilesIn(u"Snapshot", ShotName); }

bool SaveScreenshot(const Text& path) {
  TImagePtr image = CreateBlankImage(ScreenWidth(), ScreenHeight(), 1, ImageDynamic);
  GrabScreenToImage(image, 0, 0, 0);
  // An empty path still grabs the screen but writes nothing and counts as success.
  return path.empty() || SaveImageBmp(image, path);
}

bool SaveImageBmp(const TImagePtr& image, const Text& path) {
  if (!image) return true;  // nothing to save
  TStreamPtr stream = OpenStreamWrite(path);
  if (!stream) return false;
  TPixmapPtr pixmap = LockImagePixels(image, 0, true, true);
  if (pixmap) WriteBmp(stream, *pixmap);
  UnlockImagePixels(image, 0);
  // A failed lock answers false, as does a failed close.
  return pixmap && CloseDataStream(stream);
}

int WriteBmp(const TStreamPtr& stream, const TPixmap& pixmap) {
  const TStreamPtr& out = AsLittleEndian(stream);
  const int w = pixmap.width;
  const int h = pixmap.height;
  // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, so the stride is 16.
  const int stride = (3 * w + 3) / 4 * 4;
  // The pixels start at byte 54, after a 14-byte file header and a 40-byte info header; 5 by 2
  // pixels make 54 + 32 = 86 bytes.
  const int32_t header[] = {54 + stride * h, 0, 54, 40, w, h};
  WriteU8(out, 0x42);
  WriteU8(out, 0x4D);
  for (int32_t field : header) WriteI32(out, field);
  WriteU16(out, 1);   // planes
  WriteU16(out, 24);  // bits per pixel
  for (int32_t field : {0, stride * h, 2834, 2834, 0, 0}) WriteI32(out, field);
  // Zero-filled once; the conversion covers only the pixels, so the padding stays zero.
  std::vector<uint8_t> row(static_cast<size_t>(stride), 0);
  // A positive height in the header means the bottom row comes first.
  for (int y = h - 1; y >= 0; --y) {
    ConvertPixelRow(pixmap.PixelAddress(0, y), pixmap.format, row.data(), PixelBGR888, w);
    WriteRawBytes(out, row.data(), stride);
  }
  return 0;
}
