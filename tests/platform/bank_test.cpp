#include <gtest/gtest.h>

#include "platform/bank.h"

namespace {
TBankPtr Counting(int n) {
  auto bank = CreateByteBuffer(n);
  for (int i = 0; i < n; ++i) bank->bytes[i] = static_cast<uint8_t>(i);
  return bank;
}
}  // namespace

TEST(Bank, CopiesInsideOneBufferMoveOverlappingRanges) {
  struct Case {
    int64_t from, to, count;
    std::vector<uint8_t> expected;
  };
  for (const Case& c : std::vector<Case>{
           {0, 2, 6, {0, 1, 0, 1, 2, 3, 4, 5}},    // forward over itself
           {2, 0, 6, {2, 3, 4, 5, 6, 7, 6, 7}},    // backward over itself
           {4, 6, 10, {0, 1, 2, 3, 4, 5, 4, 5}},   // cut at the end of the buffer
           {-2, 0, 4, {0, 1, 0, 1, 4, 5, 6, 7}},   // cut before the start: two bytes land at 2
           {0, 9, 4, {0, 1, 2, 3, 4, 5, 6, 7}},    // wholly outside
           {1, 1, 3, {0, 1, 2, 3, 4, 5, 6, 7}},    // onto itself
       }) {
    auto bank = Counting(8);
    CopyBufferBytes(bank, c.from, bank, c.to, c.count);
    EXPECT_EQ(bank->bytes, c.expected) << c.from << "->" << c.to << " x" << c.count;
  }
}

TEST(Bank, SixteenBitValuesAndResizing) {
  auto bank = CreateByteBuffer(4);
  PokeU16(bank, 0, 0x1234);
  PokeU16(bank, 2, 0xFFFF);
  PokeU16(bank, 3, 0x7777);  // would cross the end: ignored
  PokeU16(bank, -1, 0x7777);
  EXPECT_EQ(bank->bytes, (std::vector<uint8_t>{0x34, 0x12, 0xFF, 0xFF}));
  EXPECT_EQ(PeekU16(bank, 0), 0x1234);
  EXPECT_EQ(PeekU16(bank, 1), 0xFF12);
  EXPECT_EQ(PeekU16(bank, 3), 0);
  EXPECT_EQ(PeekU16(bank, -2), 0);
  ResizeBuffer(bank, 6);
  EXPECT_EQ(BufferSize(bank), 6);
  EXPECT_EQ(PeekU16(bank, 4), 0);  // new bytes are 0
  ResizeBuffer(bank, 1);
  EXPECT_EQ(PeekU16(bank, 0), 0);
  EXPECT_EQ(BufferSize(CreateByteBuffer(-5)), 0);
  EXPECT_EQ(PeekU16(nullptr, 0), 0);
  CopyBufferBytes(nullptr, 0, bank, 0, 1);  // none is fine
}

TEST(Bank, CopyBetweenBuffers) {
  auto src = Counting(4);
  auto dst = CreateByteBuffer(3);
  CopyBufferBytes(src, 1, dst, 1, 9);
  EXPECT_EQ(dst->bytes, (std::vector<uint8_t>{0, 1, 2}));
}
