#pragma once
// F12 saves the screen as "Snapshot/<n>.bmp" under the first free number, F11 the menu's
// stored backdrop as "Snapshot/scr.bmp"; 24-bit BMP.
#include "platform/image.h"
#include "platform/stream.h"
#include "platform/text.h"

int CheckSnapshotKeys();
// Removes the temporary files of the shots a crash or a kill cut short, those of a copy of the
// game still running left alone; nothing else in "Snapshot" is touched. Answers how many went.
int RemoveInterruptedShots();
// Both answer false when the file could not be written; a failed key press says so in one line.
bool SaveScreenshot(const Text& path);
bool SaveImageBmp(const TImagePtr& image, const Text& path);
int WriteBmp(const TStreamPtr& stream, const TPixmap& pixmap);
