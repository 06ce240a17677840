// The scaled present against the nearest-pixel formula, on both widths, whole and in parts.
#include "platform/present_scale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

struct ScaleCase {
  int fromWidth, fromHeight, toWidth, toHeight;
  int x0, y0, x1, y1;  // the part written; x1 < 0 for the whole target
};

TEST(PresentScale, EveryWrittenPixelIsTheNearestSourcePixelAndNoOtherIsTouched) {
  const ScaleCase cases[] = {
      {1024, 768, 1440, 1080, 0, 0, -1, 0},   // full screen on 1920x1080
      {1024, 768, 1024, 768, 0, 0, -1, 0},    // windowed
      {1024, 768, 2560, 1440, 0, 0, -1, 0},   // more than twice as large
      {1024, 768, 800, 600, 0, 0, -1, 0},     // smaller
      {1024, 768, 1000, 700, 0, 0, -1, 0},    // a little smaller: some blocks fit one load, some not
      {37, 29, 100, 71, 0, 0, -1, 0},         // odd sizes
      {5, 3, 17, 11, 0, 0, -1, 0},            // narrower than a block
      {1, 1, 9, 4, 0, 0, -1, 0},
      {64, 48, 64, 100, 0, 0, -1, 0},         // same width, rows repeated
      {1024, 768, 1440, 1080, 5, 3, 1437, 1077},
      {1024, 768, 1440, 1080, 13, 100, 21, 102},  // across one block boundary, no whole block
      {1024, 768, 1440, 1080, 8, 0, 16, 1},       // exactly one block
      {1024, 768, 1440, 1080, 3, 5, 6, 9},        // inside one block
      {1024, 768, 1440, 1080, 1431, 1070, 1440, 1080},  // the last columns and rows
      {1024, 768, 1440, 1080, 700, 501, 1117, 502},     // one row that repeats the one above
      {1024, 768, 1024, 768, 100, 50, 333, 61},
      {1024, 768, 800, 600, 9, 7, 795, 300},
      {37, 29, 100, 71, 3, 2, 97, 70},
      {1024, 768, 1440, 1080, -20, -5, 30, 4},          // clipped to the target
      {1024, 768, 1440, 1080, 1400, 1000, 1500, 1200},
  };
  std::mt19937 random(11);
  const uint32_t untouched = 0x5A5A5A5Au;
  for (bool eight : {true, false}) {
    UseEightWideScaling(eight);
    for (const ScaleCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.fromWidth << "x" << c.fromHeight << " -> " << c.toWidth << "x"
                                      << c.toHeight << " part " << c.x0 << "," << c.y0 << " " << c.x1 << ","
                                      << c.y1 << (eight ? " eight" : " four"));
      // Rows wider than the pictures, so a pitch taken for a width shows.
      const int fromPitch = c.fromWidth + 3, toPitch = c.toWidth + 5;
      std::vector<uint32_t> from(size_t(fromPitch) * c.fromHeight);
      for (uint32_t& p : from) p = uint32_t(random());
      std::vector<uint32_t> to(size_t(toPitch) * c.toHeight, untouched);
      const int x1 = c.x1 < 0 ? c.toWidth : c.x1, y1 = c.x1 < 0 ? c.toHeight : c.y1;
      ScaleNearest(from.data(), fromPitch, c.fromWidth, c.fromHeight, to.data(), toPitch, c.toWidth, c.toHeight,
                   c.x0, c.y0, x1, y1);
      int wrong = 0;
      for (int y = 0; y < c.toHeight && wrong < 5; y++)
        for (int x = 0; x < toPitch && wrong < 5; x++) {
          const bool inside = x >= c.x0 && x < x1 && x < c.toWidth && y >= c.y0 && y < y1;
          const uint32_t expected =
              inside ? from[size_t(int64_t(y) * c.fromHeight / c.toHeight * fromPitch +
                                   int64_t(x) * c.fromWidth / c.toWidth)]
                     : untouched;
          const uint32_t got = to[size_t(y) * toPitch + x];
          if (got != expected) {
            ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got << " instead of " << expected;
            wrong++;
          }
        }
    }
  }
  UseEightWideScaling(true);
}

}  // namespace
