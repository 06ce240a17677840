/*
 * Reads one flag from the settings file and reduces it to 0 or 1.
 */
#include "shell/settings_files.h"

#include "platform/files.h"
#include "platform/stream.h"

int ReadWindowedFlag() {
  if (PathKind(u"config.cfg") == 0) return 0;
  TStreamPtr stream = OpenFileRead(u"config.cfg");
  if (!stream) return 0;
  // Seven fields of 4 bytes make 28.
  SetStreamPos(stream, 28);  // fields 1 to 7 come first
  const int windowed = ReadI32(stream);
  CloseDataStream(stream);
  return windowed != 0 ? 1 : 0;
}
