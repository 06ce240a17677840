#pragma once
// TBank: a growable byte buffer read and written as 16-bit values (paths are kept in one).
#include <cstdint>
#include <memory>
#include <vector>

struct TBank {
  std::vector<uint8_t> bytes;
};
using TBankPtr = std::shared_ptr<TBank>;

TBankPtr CreateByteBuffer(int64_t size);
int64_t BufferSize(const TBankPtr& bank);
void ResizeBuffer(const TBankPtr& bank, int64_t size);  // new bytes are 0
// Overlapping ranges copy as a move. Ranges outside either buffer are cut.
void CopyBufferBytes(const TBankPtr& src, int64_t srcOffset, const TBankPtr& dst, int64_t dstOffset,
                     int64_t count);
uint16_t PeekU16(const TBankPtr& bank, int64_t offset);  // 0 outside the buffer
void PokeU16(const TBankPtr& bank, int64_t offset, uint16_t value);  // ignored outside
