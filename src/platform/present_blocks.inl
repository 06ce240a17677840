// Blocks b0..b1 of target columns onto one target row, or two when `Two`: each block of the lane
// type's width from one load where its columns fit in one (`first` >= 0), else pixel by pixel. A
// fixed count of rows keeps a loop over rows out of the loop over blocks, which made it an eighth
// slower. Included by present_scale.cpp once for each width, in code built for it.
template <class Lanes, bool Two>
void Blocks(const uint32_t* src, uint32_t* dst, ptrdiff_t pitch, int b0, int b1, const TBlocks<Lanes>& blocks,
            const int* columns) {
  constexpr int n = Lanes::kPixels;
  for (int b = b0; b < b1; b++) {
    const int first = blocks.first[size_t(b)];
    if (first < 0) {
      Gather(src, dst, pitch, Two ? 2 : 1, b * n, b * n + n, columns);
      continue;
    }
    const typename Lanes::V v = Lanes::Pick(Lanes::Load(src + first), blocks.picks[size_t(b)]);
    Lanes::Store(dst + b * n, v);
    if (Two) Lanes::Store(dst + pitch + b * n, v);
  }
}
