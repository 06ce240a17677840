#include "platform/stream.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "platform/files.h"

// A stream reads and writes bytes at a position within [0, size]; reads past the end
// give fewer bytes, which the typed reads fill up with zeros.
class TDataStream {
 public:
  virtual ~TDataStream() = default;
  virtual int64_t Read(void* dst, int64_t count) = 0;
  virtual bool Write(const void* src, int64_t count) = 0;
  virtual bool Close() { return true; }
  int64_t pos = 0;
  int64_t size = 0;
};

namespace {

// A read-only window [base, base + size) of a file.
class TFileWindowStream : public TDataStream {
 public:
  TFileWindowStream(FILE* file, int64_t base, int64_t length) : file_(file), base_(base) { size = length; }
  ~TFileWindowStream() override { std::fclose(file_); }
  int64_t Read(void* dst, int64_t count) override {
    count = std::min(count, size - pos);
    if (count <= 0) return 0;
    if (filePos_ != base_ + pos) {
      if (fseeko(file_, static_cast<off_t>(base_ + pos), SEEK_SET) != 0) return 0;
      filePos_ = base_ + pos;
    }
    const int64_t got = static_cast<int64_t>(std::fread(dst, 1, static_cast<size_t>(count), file_));
    if (got < count) filePos_ = -1;  // the file shrank; seek again next time
    else filePos_ += got;
    pos += got;
    return got;
  }
  bool Write(const void*, int64_t) override { return false; }

 private:
  FILE* file_;
  int64_t base_;
  int64_t filePos_ = -1;
};

class TMemoryStream : public TDataStream {
 public:
  explicit TMemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
    size = static_cast<int64_t>(bytes_.size());
  }
  int64_t Read(void* dst, int64_t count) override {
    count = std::min(count, size - pos);
    if (count <= 0) return 0;
    std::memcpy(dst, bytes_.data() + pos, static_cast<size_t>(count));
    pos += count;
    return count;
  }
  bool Write(const void* src, int64_t count) override {
    if (count <= 0) return true;
    if (pos + count > size) {
      bytes_.resize(static_cast<size_t>(pos + count));
      size = pos + count;
    }
    std::memcpy(bytes_.data() + pos, src, static_cast<size_t>(count));
    pos += count;
    return true;
  }

 private:
  std::vector<uint8_t> bytes_;
};

// Writes into a temporary file beside the target; Close renames it into place.
class TSafeWriteStream : public TDataStream {
 public:
  TSafeWriteStream(int fd, std::string temp, std::string target)
      : fd_(fd), temp_(std::move(temp)), target_(std::move(target)) {}
  ~TSafeWriteStream() override {
    if (fd_ >= 0) {  // dropped unclosed: the old file stays as it was
      ::close(fd_);
      ::unlink(temp_.c_str());
    }
  }
  int64_t Read(void*, int64_t) override { return 0; }
  bool Write(const void* src, int64_t count) override {
    const char* p = static_cast<const char*>(src);
    int64_t done = 0;
    while (done < count && fd_ >= 0) {
      const ssize_t n = ::pwrite(fd_, p + done, static_cast<size_t>(count - done), static_cast<off_t>(pos + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failed_ = true;
        break;
      }
      done += n;
    }
    pos += done;
    size = std::max(size, pos);
    return done == count;
  }
  bool Close() override {
    if (fd_ < 0) return false;
    bool ok = !failed_ && ::fsync(fd_) == 0;
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    if (ok) ok = std::rename(temp_.c_str(), target_.c_str()) == 0;
    if (!ok) ::unlink(temp_.c_str());
    return ok;
  }

 private:
  int fd_;
  std::string temp_;
  std::string target_;
  bool failed_ = false;
};

// Temporary files of the safe writes: "." + name + ".tmp" + writer's process id + "-" + serial,
// beside the target.
struct TTempName {
  explicit TTempName(const std::string& target) {
    const size_t slash = target.rfind('/');
    folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    name = target.substr(folder.size());
  }
  std::string Next() const {
    static unsigned serial = 0;
    return folder + "." + name + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(serial++);
  }
  std::string folder;
  std::string name;
};

// The target's name and the writer's process id of a temporary file's name; false for any
// other name. The id and the serial hold no ".tmp", so the last one ends the target's name.
bool ParseTempName(const std::string& file, std::string& target, pid_t& writer) {
  const size_t tmp = file.rfind(".tmp");
  if (file.empty() || file[0] != '.' || tmp == std::string::npos || tmp < 2) return false;
  const std::string rest = file.substr(tmp + 4);
  const size_t dash = rest.find('-');
  auto digits = [](const std::string& t) {
    return !t.empty() && t.size() <= 10 && t.find_first_not_of("0123456789") == std::string::npos;
  };
  if (dash == std::string::npos || !digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) return false;
  const long long pid = std::stoll(rest.substr(0, dash));
  if (pid <= 0 || pid > INT32_MAX) return false;
  target = file.substr(1, tmp - 1);
  writer = static_cast<pid_t>(pid);
  return true;
}

// A new temporary file of the target, made so (never through a link) with `mode`; -1 when none
// can be made. `temp` gets its name.
int CreateTempFile(const TTempName& names, mode_t mode, std::string& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = names.Next();
    // O_EXCL refuses any name that exists, a link included.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

TStreamPtr OpenReadWindow(const Text& path, int64_t offset, int64_t length) {
  if (path.empty() || offset < 0 || length < 0) return nullptr;
  // Only a regular file is read, and nothing else is even opened: opening a named pipe would
  // wait for a writer that never comes, and opening a device may act on it. Should the name
  // change hands between the look and the open, the open does not block, and what it opened is
  // checked again.
  const std::string resolved = ResolvePath(path);
  struct stat st;
  if (::stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  const int fd = ::open(resolved.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  FILE* file = nullptr;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::fcntl(fd, F_SETFL, 0) == 0) file = ::fdopen(fd, "rb");
  if (!file) {
    ::close(fd);
    return nullptr;
  }
  const int64_t fileSize = static_cast<int64_t>(st.st_size);
  offset = std::min(offset, fileSize);
  length = std::min(length, fileSize - offset);
  return std::make_shared<TFileWindowStream>(file, offset, length);
}

// Little-endian values from bytes; missing bytes read as zero.
uint32_t ReadLE(const TStreamPtr& stream, int bytes) {
  uint8_t b[4] = {0, 0, 0, 0};
  if (stream) stream->Read(b, bytes);
  return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
         static_cast<uint32_t>(b[3]) << 24;
}

void WriteLE(const TStreamPtr& stream, uint32_t value, int bytes) {
  const uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                        static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  if (stream) stream->Write(b, bytes);
}

}  // namespace

TStreamPtr OpenFileRead(const Text& path) { return OpenReadWindow(path, 0, INT64_MAX); }
TStreamPtr OpenStreamRead(const Text& path) { return OpenFileRead(path); }
TStreamPtr OpenWindowStream(const Text& path, int64_t offset, int64_t length) {
  return OpenReadWindow(path, offset, length);
}
TStreamPtr OpenMemoryStream(std::vector<uint8_t> bytes) { return std::make_shared<TMemoryStream>(std::move(bytes)); }

TStreamPtr OpenFileWrite(const Text& path) {
  if (path.empty()) return nullptr;
  const std::string target = ResolvePath(path);
  const TTempName names(target);
  if (names.name.empty()) return nullptr;
  struct stat old;
  const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  std::string temp;
  const int fd = CreateTempFile(names, 0666, temp);
  if (fd < 0) return nullptr;
  // The rename puts the temporary file in the old one's place: it takes the old one's mode,
  // so a file the player made read-only stays so. Its owner may always read it: a file the
  // game could not read back would be taken for damage at every start.
  if (replacing) ::fchmod(fd, (old.st_mode & 07777) | S_IRUSR);
  return std::make_shared<TSafeWriteStream>(fd, temp, target);
}
TStreamPtr OpenStreamWrite(const Text& path) { return OpenFileWrite(path); }

namespace {

int RemoveStaleTempFilesIn(const std::string& folder, const std::function<bool(const std::string& name)>& ours) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    std::string target;
    pid_t writer = 0;
    if (!ParseTempName(entry->d_name, target, writer) || !ours(target)) continue;
    // A writer still running (this process, or another copy of the game) is left alone.
    if (writer == getpid() || ::kill(writer, 0) == 0 || errno != ESRCH) continue;
    if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

}  // namespace

int RemoveStaleTempFiles(const Text& path) {
  if (path.empty()) return 0;
  const TTempName names(ResolvePath(path));
  if (names.name.empty()) return 0;
  return RemoveStaleTempFilesIn(names.folder, [&](const std::string& name) { return name == names.name; });
}

int RemoveStaleTempFilesIn(const Text& folder, const std::function<bool(const Text& name)>& ours) {
  if (folder.empty()) return 0;
  return RemoveStaleTempFilesIn(ResolvePath(folder), [&](const std::string& name) { return ours(FromUtf8(name)); });
}

namespace {

// The first `cap` bytes of the file behind `link` into a new private file, which then takes
// `target`'s place whole: an older copy there gives way only to a copy that is complete. On a
// failure nothing changes and the unfinished copy goes.
TSetAside CopyBehindLink(const std::string& link, const std::string& target, int64_t cap) {
  const int in = ::open(link.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (in < 0) return TSetAside::kFailed;
  struct stat st;
  std::string temp;
  // Named as the link's own temporary files are, so the next start removes what a kill here leaves.
  const int out = ::fstat(in, &st) == 0 && S_ISREG(st.st_mode) ? CreateTempFile(TTempName(link), 0600, temp) : -1;
  bool ok = out >= 0;
  std::vector<char> chunk(64 * 1024);
  int64_t copied = 0;
  while (ok && copied < cap) {
    const ssize_t got = ::read(in, chunk.data(), static_cast<size_t>(std::min<int64_t>(cap - copied, chunk.size())));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    for (ssize_t done = 0; ok && done < got;) {
      const ssize_t n = ::write(out, chunk.data() + done, static_cast<size_t>(got - done));
      if (n < 0 && errno == EINTR) continue;
      ok = n > 0;
      done += n > 0 ? n : 0;
    }
    copied += got;
  }
  ::close(in);
  if (out >= 0) {
    ok = ::fsync(out) == 0 && ok;
    ok = ::close(out) == 0 && ok;
  }
  if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    if (out >= 0) ::unlink(temp.c_str());
    return TSetAside::kFailed;
  }
  // The copy is kept whatever becomes of the link: one that stays is set aside again next start.
  ::unlink(link.c_str());
  return copied < static_cast<int64_t>(st.st_size) ? TSetAside::kFirstPart : TSetAside::kWhole;
}

// A folder cannot be renamed over a file: the older copy steps aside under a temporary name of
// the folder's (which the next start removes, should a kill come between) and comes back should
// the folder not move.
TSetAside MoveFolderOverCopy(const std::string& folder, const std::string& target) {
  const std::string held = TTempName(folder).Next();
  if (std::rename(target.c_str(), held.c_str()) != 0) return TSetAside::kFailed;
  if (std::rename(folder.c_str(), target.c_str()) != 0) {
    std::rename(held.c_str(), target.c_str());
    return TSetAside::kFailed;
  }
  ::unlink(held.c_str());
  return TSetAside::kWhole;
}

}  // namespace

TSetAside SetFileAside(const Text& path, const Text& asidePath, int64_t copyCap, bool& olderReplaced) {
  olderReplaced = false;
  if (path.empty() || asidePath.empty()) return TSetAside::kFailed;
  const std::string source = ResolvePath(path);
  const std::string target = ResolvePath(asidePath);
  struct stat st, kept, behind;
  if (::lstat(source.c_str(), &st) != 0) return TSetAside::kFailed;
  const bool older = ::lstat(target.c_str(), &kept) == 0;
  // Only an older copy gives way: a folder, a link or anything else of that name is the player's.
  if (older && !S_ISREG(kept.st_mode)) return TSetAside::kFailed;
  const bool linkToFile = S_ISLNK(st.st_mode) && ::stat(source.c_str(), &behind) == 0 && S_ISREG(behind.st_mode);
  const struct stat& file = linkToFile ? behind : st;
  // The file already stands at the copy's name (a second name of it, or a link to it there):
  // it is kept as it is, and only the name in the file's place goes.
  if (older && (S_ISREG(st.st_mode) || linkToFile) && kept.st_dev == file.st_dev && kept.st_ino == file.st_ino)
    return ::unlink(source.c_str()) == 0 ? TSetAside::kWhole : TSetAside::kFailed;
  TSetAside done;
  if (linkToFile)
    done = CopyBehindLink(source, target, copyCap);
  else if (older && S_ISDIR(st.st_mode))
    done = MoveFolderOverCopy(source, target);
  else  // a rename puts it in an older copy's place in one step
    done = std::rename(source.c_str(), target.c_str()) == 0 ? TSetAside::kWhole : TSetAside::kFailed;
  olderReplaced = older && done != TSetAside::kFailed;
  return done;
}

bool CloseDataStream(const TStreamPtr& stream) { return stream && stream->Close(); }

const TStreamPtr& AsLittleEndian(const TStreamPtr& stream) { return stream; }

bool AtStreamEnd(const TStreamPtr& stream) { return !stream || stream->pos >= stream->size; }

void SetStreamPos(const TStreamPtr& stream, int64_t pos) {
  if (stream) stream->pos = std::clamp<int64_t>(pos, 0, stream->size);
}

int64_t StreamPos(const TStreamPtr& stream) { return stream ? stream->pos : 0; }
int64_t StreamSize(const TStreamPtr& stream) { return stream ? stream->size : 0; }

uint8_t ReadU8(const TStreamPtr& stream) { return static_cast<uint8_t>(ReadLE(stream, 1)); }
uint16_t ReadU16(const TStreamPtr& stream) { return static_cast<uint16_t>(ReadLE(stream, 2)); }
int32_t ReadI32(const TStreamPtr& stream) { return static_cast<int32_t>(ReadLE(stream, 4)); }
float ReadF32(const TStreamPtr& stream) {
  const uint32_t bits = ReadLE(stream, 4);
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

int64_t ReadBytes(const TStreamPtr& stream, void* buffer, int64_t count) {
  return stream && buffer && count > 0 ? stream->Read(buffer, count) : 0;
}

std::vector<uint8_t> ReadAllBytes(const TStreamPtr& stream, int64_t cap) {
  std::vector<uint8_t> bytes;
  if (!stream || stream->size - stream->pos > cap) return bytes;
  bytes.resize(static_cast<size_t>(std::max<int64_t>(0, stream->size - stream->pos)));
  bytes.resize(static_cast<size_t>(stream->Read(bytes.data(), static_cast<int64_t>(bytes.size()))));
  return bytes;
}

Text ReadTextLine(const TStreamPtr& stream) {
  Text line;
  uint8_t c;
  while (stream && stream->Read(&c, 1) == 1 && c != '\n' && c != 0)
    if (c != '\r') line.push_back(static_cast<char16_t>(c));
  return line;
}

void WriteU8(const TStreamPtr& stream, uint8_t value) { WriteLE(stream, value, 1); }
void WriteU16(const TStreamPtr& stream, uint16_t value) { WriteLE(stream, value, 2); }
void WriteI32(const TStreamPtr& stream, int32_t value) { WriteLE(stream, static_cast<uint32_t>(value), 4); }
void WriteF32(const TStreamPtr& stream, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  WriteLE(stream, bits, 4);
}
void WriteRawBytes(const TStreamPtr& stream, const void* bytes, int64_t count) {
  if (stream && bytes && count > 0) stream->Write(bytes, count);
}
