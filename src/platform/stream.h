#pragma once
// Little-endian data streams over files, windows of files and memory.
// Reads past the end give 0 or the empty text. Paths use the resolution of files.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/text.h"

class TDataStream;
using TStreamPtr = std::shared_ptr<TDataStream>;

// None when the file is missing or unreadable.
TStreamPtr OpenFileRead(const Text& path);
TStreamPtr OpenStreamRead(const Text& path);
// A stream over `length` bytes of the file from `offset` (a pack entry reads as a file of its own).
// The window is cut to the file's real size.
TStreamPtr OpenWindowStream(const Text& path, int64_t offset, int64_t length);
TStreamPtr OpenMemoryStream(std::vector<uint8_t> bytes);
// Writing goes to a temporary file beside the target; CloseDataStream renames it into place,
// so a crash never leaves a half-written file. A write stream dropped unclosed leaves the old file.
TStreamPtr OpenFileWrite(const Text& path);
TStreamPtr OpenStreamWrite(const Text& path);
// Removes the temporary files that interrupted writes of this file left beside it; those whose
// writer still runs stay. Answers how many went.
int RemoveStaleTempFiles(const Text& path);
// The same in a folder, for every file whose name `ours` accepts.
int RemoveStaleTempFilesIn(const Text& folder, const std::function<bool(const Text& name)>& ours);
// How SetFileAside went: failed (what stood at the path stays there), set aside whole, or a
// copy cut at its cap.
enum class TSetAside { kFailed, kWhole, kFirstPart };
// Moves what stands at `path` out of the way to asidePath beside it, reading no more than it
// must:
// - a file is renamed;
// - behind a symbolic link, a file's first `copyCap` bytes are copied into a new file that only
//   its owner may read, made so from the start and never through a link, and the link goes:
//   the copy never leads outside the folder, never shows more than the file did, and costs
//   little disk whatever the file's size;
// - anything else (a folder, a named pipe, a device, a link to one or to nothing) is renamed as
//   it stands, never opened.
// asidePath may hold an older copy (a file); it gives way only to what replaces it whole, in one
// step, and olderReplaced says whether it did. A file that already stands there (a link to it,
// or a second name of it, in the path's place) is kept as it is. Anything else there is left
// alone, and the call fails.
TSetAside SetFileAside(const Text& path, const Text& asidePath, int64_t copyCap, bool& olderReplaced);
// Answers false when a write stream could not be completed.
bool CloseDataStream(const TStreamPtr& stream);
// All streams are little-endian; this is the stream itself.
const TStreamPtr& AsLittleEndian(const TStreamPtr& stream);

bool AtStreamEnd(const TStreamPtr& stream);
void SetStreamPos(const TStreamPtr& stream, int64_t pos);
int64_t StreamPos(const TStreamPtr& stream);
int64_t StreamSize(const TStreamPtr& stream);

uint8_t ReadU8(const TStreamPtr& stream);
uint16_t ReadU16(const TStreamPtr& stream);
int32_t ReadI32(const TStreamPtr& stream);
float ReadF32(const TStreamPtr& stream);
// Up to `count` bytes; answers how many were read.
int64_t ReadBytes(const TStreamPtr& stream, void* buffer, int64_t count);
// The bytes from the position to the end; none when more than `cap` are left. Whatever reads a
// file whole sets its cap well above what a real one needs, so a file far larger costs neither
// memory nor time.
std::vector<uint8_t> ReadAllBytes(const TStreamPtr& stream, int64_t cap);
// A line ends at LF, a zero byte or the end; CR is skipped; one byte is one Latin-1 character.
Text ReadTextLine(const TStreamPtr& stream);

void WriteU8(const TStreamPtr& stream, uint8_t value);
void WriteU16(const TStreamPtr& stream, uint16_t value);
void WriteI32(const TStreamPtr& stream, int32_t value);
void WriteF32(const TStreamPtr& stream, float value);
void WriteRawBytes(const TStreamPtr& stream, const void* bytes, int64_t count);
