/*
 * Creates, resizes, copies and reads shared byte buffers with every offset checked against the
 * current size. Null buffers count as empty and negative sizes as 0, so callers need no checks of
 * their own.
 */
#include "platform/bank.h"

#include <algorithm>
#include <cstring>

TBankPtr CreateByteBuffer(int64_t size) {
  auto bank = std::make_shared<TBank>();
  bank->bytes.resize(static_cast<size_t>(std::max<int64_t>(0, size)));
  return bank;
}

int64_t BufferSize(const TBankPtr& bank) { return bank ? static_cast<int64_t>(bank->bytes.size()) : 0; }

void ResizeBuffer(const TBankPtr& bank, int64_t size) {
  if (bank) bank->bytes.resize(static_cast<size_t>(std::max<int64_t>(0, size)));
}

void CopyBufferBytes(const TBankPtr& src, int64_t srcOffset, const TBankPtr& dst, int64_t dstOffset,
                     int64_t count) {
  if (!src || !dst || count <= 0) return;
  // Cut the range to what lies inside both buffers.
  if (srcOffset < 0) {
    // Cutting the front moves the other side by as much, so bytes stay paired: offsets -3 and 0
    // with count 10 become 0 and 3 with count 7.
    count += srcOffset;
    dstOffset -= srcOffset;
    srcOffset = 0;
  }
  if (dstOffset < 0) {
    count += dstOffset;
    srcOffset -= dstOffset;
    dstOffset = 0;
  }
  count = std::min({count, BufferSize(src) - srcOffset, BufferSize(dst) - dstOffset});
  if (count <= 0) return;
  std::memmove(dst->bytes.data() + dstOffset, src->bytes.data() + srcOffset, static_cast<size_t>(count));
}

uint16_t PeekU16(const TBankPtr& bank, int64_t offset) {
  if (!bank || offset < 0 || offset + 2 > BufferSize(bank)) return 0;
  // Low byte first on any processor, matching PokeU16: bytes 0x34, 0x12 read as 0x1234.
  return static_cast<uint16_t>(bank->bytes[offset] | bank->bytes[offset + 1] << 8);
}

void PokeU16(const TBankPtr& bank, int64_t offset, uint16_t value) {
  if (!bank || offset < 0 || offset + 2 > BufferSize(bank)) return;
  bank->bytes[offset] = static_cast<uint8_t>(value);
  bank->bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}
