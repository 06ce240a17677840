#include "squall/track_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// A track as the decoder sees it: the file up to where its Ogg pages end. The decoder's
// seekable open looks for the last page backwards from the end and reads the tail again at
// every step, so bytes after the pages would cost time growing with the square of their size;
// a view that ends with the pages makes them cost nothing, and keeps every read while playing
// within the track.
struct TTrackView {
  int fd = -1;
  int64_t end = 0;
  int64_t at = 0;
};

// What is asked for past the view's end is not there.
size_t ReadView(void* into, size_t size, size_t count, void* source) {
  auto* view = static_cast<TTrackView*>(source);
  if (size == 0 || view->at >= view->end) return 0;
  const size_t items = std::min(count, size_t(view->end - view->at) / size);
  const ssize_t got = items > 0 ? ::pread(view->fd, into, items * size, view->at) : 0;
  if (got <= 0) return 0;
  view->at += got;
  return size_t(got) / size;
}

int SeekView(void* source, ogg_int64_t offset, int whence) {
  auto* view = static_cast<TTrackView*>(source);
  const int64_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? view->at : view->end;
  if (offset < -from || offset > view->end - from) return -1;
  view->at = from + offset;
  return 0;
}

long TellView(void* source) { return long(static_cast<TTrackView*>(source)->at); }

int CloseView(void* source) {
  auto* view = static_cast<TTrackView*>(source);
  ::close(view->fd);
  delete view;
  return 0;
}

constexpr int kPageHeader = 27;  // "OggS", version, flags, position, serial, number, check, segments
constexpr size_t kLongestHeader = kPageHeader + 255;
constexpr size_t kLargestPage = kLongestHeader + 255 * 255;

// A file read forward in large blocks: walking a track's page headers one read each would cost
// a call per few kilobytes.
class TBlockReader {
 public:
  explicit TBlockReader(int fd) : fd_(fd) {}
  // The bytes from `at` on, `want` of them where the file holds that many; how many in `held`.
  const uint8_t* Bytes(int64_t at, size_t want, size_t* held) {
    if (at < start_ || at + int64_t(want) > start_ + int64_t(length_)) {
      block_.resize(std::max(want, size_t(1) << 18));
      const ssize_t got = ::pread(fd_, block_.data(), block_.size(), at);
      start_ = at;
      length_ = got > 0 ? size_t(got) : 0;
    }
    *held = std::min(want, size_t(start_ + int64_t(length_) - at));
    return block_.data() + (at - start_);
  }

 private:
  int fd_;
  std::vector<uint8_t> block_;
  int64_t start_ = 0;
  size_t length_ = 0;
};

// The length of the Ogg page whose header `head` starts, of which `held` bytes are there; 0 when
// no page starts there.
int64_t PageLength(const uint8_t* head, size_t held) {
  if (held < size_t(kPageHeader) || std::memcmp(head, "OggS", 4) != 0 || head[4] != 0) return 0;
  const int segments = head[26];
  if (held < size_t(kPageHeader + segments)) return 0;
  int64_t length = kPageHeader + segments;
  for (int i = 0; i < segments; ++i) length += head[kPageHeader + i];
  return length;
}

// Where the whole Ogg pages from the file's start end, walking their headers forward. Damage
// between pages is passed over, as the decoder does, when a whole page starts again within the
// largest page's reach; whatever follows the last page is left out.
int64_t PagesEnd(int fd, int64_t size) {
  TBlockReader file(fd);
  int64_t at = 0, end = 0;
  size_t held = 0;
  while (at < size) {
    const int64_t length = PageLength(file.Bytes(at, kLongestHeader, &held), held);
    if (length > 0 && at + length <= size) {
      at += length;
      end = at;
      continue;
    }
    const uint8_t* after = file.Bytes(at + 1, kLargestPage + kLongestHeader, &held);
    size_t next = 0;
    while (next < held) {
      const int64_t found = PageLength(after + next, held - next);
      if (found > 0 && at + 1 + int64_t(next) + found <= size) break;
      ++next;
    }
    if (next >= held) break;
    at += 1 + int64_t(next);
  }
  return end;
}

}  // namespace

int OpenTrack(const char* path, OggVorbis_File* file) {
  struct stat st;
  if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  int64_t end = 0;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) end = PagesEnd(fd, st.st_size);
  if (end == 0) {
    ::close(fd);
    return -1;
  }
  auto* view = new TTrackView{fd, end, 0};
  if (ov_open_callbacks(view, file, nullptr, 0, {ReadView, SeekView, CloseView, TellView}) == 0) return 0;
  CloseView(view);  // the decoder owns the view only once it opened
  return -1;
}
