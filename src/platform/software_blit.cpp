// Where each draw lands: the target pixels it covers, clipped, and where in the source each finds
// its pixel, row by row. What those pixels become is left to the loops of blit_loops.h.
#include "platform/software_blit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/blit_loops.h"

namespace {

constexpr double kFixedOne = 4294967296.0;  // 32.32 fixed point

// The drawn part of the target: its clip rectangle within its size.
struct TClip {
  int left, top, right, bottom;
};
TClip ClipOf(const TBlitTarget& t) {
  return {std::max(t.clipLeft, 0), std::max(t.clipTop, 0), std::min(t.clipRight, t.width),
          std::min(t.clipBottom, t.height)};
}

uint32_t* TargetRow(const TBlitTarget& t, int y) { return t.pixels + size_t(y) * size_t(t.pitch); }

// Asks for a target row's pixels from..to ahead of drawing them: rows lie a long stride apart,
// too short a run each for the processor to foresee.
void PrefetchSpan(const uint32_t* row, int from, int to) {
  for (int x = from & ~15; x < to; x += 16) __builtin_prefetch(row + x, 0, 3);
  __builtin_prefetch(row + to - 1, 0, 3);
}

// Source index of each target pixel from `from` on, for a span of `size` target pixels over
// `source` pixels starting at target position `start`.
void MapSpan(std::vector<int>& out, int start, int from, int count, int size, int source, bool mirror) {
  out.resize(size_t(count));
  const int64_t step = (int64_t(source) << 16) / size;
  for (int i = 0; i < count; i++) {
    int at = int((int64_t(from + i - start) * step + step / 2) >> 16);
    at = std::clamp(at, 0, source - 1);
    out[size_t(i)] = mirror ? source - 1 - at : at;
  }
}

// Target rows y0.. (`lines` of them), columns x0.. (`count`), each showing source row rows[j]
// at the columns.
void BlitRows(const TBlitTarget& t, const uint32_t* src, int width, const int* columns, const int* rows, int x0,
              int y0, int count, int lines, const TBlitState& s) {
  // Unscaled and unmirrored rows read the source straight along.
  const bool straight = count < 2 || columns[count - 1] - columns[0] == count - 1;
  // Stretched to twice the height or more, a modulated draw takes each source row modulated
  // once, then draws it plain into every target row it covers (less stretched, that costs more
  // than it saves).
  if (!Unmodulated(s) && 2 * (std::abs(rows[lines - 1] - rows[0]) + 1) <= lines) {
    // Scratch kept between calls and never destroyed, as in BlitPixels.
    static auto& tinted = *new std::vector<uint32_t>;
    static auto& along = *new std::vector<int>;
    tinted.resize(size_t(count));
    if (along.size() < size_t(count)) {
      along.resize(size_t(count));
      for (size_t i = 0; i < along.size(); i++) along[i] = int(i);
    }
    const TBlitState shown{s.mode, 255, 255, 255, 255};
    const TTintRowLoop tint = TintRowLoop();
    const TBlendRowLoop blend = BlendRowLoop(shown);
    int made = -1;
    for (int j = 0; j < lines; j++) {
      uint32_t* dst = TargetRow(t, y0 + j) + x0;
      if (j + 1 < lines) PrefetchSpan(dst + t.pitch, 0, count);
      if (rows[j] != made) tint(tinted.data(), src + size_t(rows[j]) * size_t(width), columns, count, s);
      made = rows[j];
      blend(dst, tinted.data(), along.data(), true, count, shown);
    }
    return;
  }
  const TBlendRowLoop blend = BlendRowLoop(s);
  for (int j = 0; j < lines; j++) {
    uint32_t* dst = TargetRow(t, y0 + j) + x0;
    if (j + 1 < lines) PrefetchSpan(dst + t.pitch, 0, count);
    blend(dst, src + size_t(rows[j]) * size_t(width), columns, straight, count, s);
  }
}

}  // namespace

void BlitPixels(const TBlitTarget& target, const uint8_t* rgba, int width, int height, int left, int top, int w,
                int h, bool mirrorX, bool mirrorY, const TBlitState& state) {
  if (width <= 0 || height <= 0 || w <= 0 || h <= 0) return;
  const TClip clip = ClipOf(target);
  const int x0 = std::max(left, clip.left), x1 = std::min<int64_t>(int64_t(left) + w, clip.right);
  const int y0 = std::max(top, clip.top), y1 = std::min<int64_t>(int64_t(top) + h, clip.bottom);
  if (x0 >= x1 || y0 >= y1) return;
  // Kept between calls so a frame of draws allocates nothing, and never destroyed: draws still
  // pending are carried out when images go, which may be as the program exits. So for every
  // scratch buffer here.
  static auto& columns = *new std::vector<int>;
  static auto& rows = *new std::vector<int>;
  MapSpan(columns, left, x0, x1 - x0, w, width, mirrorX);
  MapSpan(rows, top, y0, y1 - y0, h, height, mirrorY);
  BlitRows(target, reinterpret_cast<const uint32_t*>(rgba), width, columns.data(), rows.data(), x0, y0, x1 - x0,
           y1 - y0, state);
}

namespace {

// Narrows from..to (target pixels, end excluded) to about those whose source coordinate a + x * d
// lies in 0..size; a pixel more at either end is left for the caller's exact test.
void NarrowSpan(double a, double d, int size, int& from, int& to) {
  if (d == 0) {
    if (!(a >= 0 && a < size)) to = from;
    return;
  }
  double lo = (0 - a) / d, hi = (size - a) / d;
  if (d < 0) std::swap(lo, hi);
  // Clamped first so the conversion to int stays in range.
  lo = std::clamp(std::floor(lo), double(from), double(to));
  hi = std::clamp(std::ceil(hi) + 1, double(from), double(to));
  from = int(lo);
  to = std::max(from, int(hi));
}

void BlitMappedRows(const TBlitTarget& t, const TMappedSource& src, const TBlitMapping& m, bool linear, int y0,
                    int y1, const TBlitState& st) {
  const TMappedRowLoop loop = MappedRowLoop(st, linear, src);
  const int64_t du = std::llround(m.dudx * kFixedOne), dv = std::llround(m.dvdx * kFixedOne);
  const TClip clip = ClipOf(t);
  for (int y = std::max(y0, clip.top); y < std::min(y1, clip.bottom); y++) {
    // Pixel centres: the row's source line at x + 0.5 is a + x * d.
    const double au = m.u0 + 0.5 * m.dudx + (y + 0.5) * m.dudy, av = m.v0 + 0.5 * m.dvdx + (y + 0.5) * m.dvdy;
    int from = 0, to = t.width;
    NarrowSpan(au, m.dudx, src.width, from, to);
    NarrowSpan(av, m.dvdx, src.height, from, to);
    // NarrowSpan leaves a pixel or so to spare at the ends; the exact test drops it.
    auto inside = [&](int x) {
      const double u = au + x * m.dudx, v = av + x * m.dvdx;
      return u >= 0 && u < src.width && v >= 0 && v < src.height;
    };
    while (from < to && !inside(from)) from++;
    while (from < to && !inside(to - 1)) to--;
    // Clipped, the walk still starts where the whole row's does, so every pixel samples alike.
    const int start = std::max(from, clip.left);
    to = std::min(to, clip.right);
    if (start >= to) continue;
    int64_t u = std::llround((au + from * m.dudx) * kFixedOne), v = std::llround((av + from * m.dvdx) * kFixedOne);
    u += du * (start - from), v += dv * (start - from);
    uint32_t* dst = TargetRow(t, y);
    if (y + 1 < y1) PrefetchSpan(dst + t.pitch, start, to);
    loop(dst + start, src, u, v, du, dv, to - start, st);
  }
}

}  // namespace

void BlitMapped(const TBlitTarget& target, const uint8_t* rgba, int width, int height, const TBlitMapping& map,
                bool linear, const TBlitState& state) {
  if (width <= 0 || height <= 0) return;
  for (double c : {map.u0, map.v0, map.dudx, map.dudy, map.dvdx, map.dvdy})
    if (!std::isfinite(c)) return;
  // Steps this long would overflow the fixed point; such an image covers a pixel at most.
  if (std::fabs(map.dudx) >= 1 << 30 || std::fabs(map.dvdx) >= 1 << 30) return;
  // The rows: those whose source line meets the source at all, found per row below; bound them
  // by where the source's corners land, through the inverse of the mapping.
  int y0 = 0, y1 = target.height;
  const double det = map.dudx * map.dvdy - map.dudy * map.dvdx;
  if (det != 0 && std::isfinite(1 / det)) {
    double top = HUGE_VAL, bottom = -HUGE_VAL;
    for (double cu : {0.0, double(width)})
      for (double cv : {0.0, double(height)}) {
        // Solve (cu, cv) = (u0, v0) + M (x, y) for y.
        const double y = (map.dudx * (cv - map.v0) - map.dvdx * (cu - map.u0)) / det;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    y0 = int(std::clamp(std::floor(top - 0.5), 0.0, double(target.height)));
    y1 = int(std::clamp(std::ceil(bottom + 0.5), 0.0, double(target.height)));
  }
  if (y0 >= y1) return;
  BlitMappedRows(target, {reinterpret_cast<const uint32_t*>(rgba), width, height}, map, linear, y0, y1, state);
}

namespace {

// The target pixels x, from..to (end excluded), whose source index base + x * step lies in
// 0..size-1; step is 1 or -1.
void QuarterSpan(int64_t base, int step, int size, int& from, int& to) {
  const int64_t lo = step > 0 ? -base : base - size + 1;
  from = int(std::max<int64_t>(from, lo));
  to = int(std::min<int64_t>(to, lo + size));
  to = std::max(from, to);
}

}  // namespace

bool BlitQuarterTurn(const TBlitTarget& target, const uint8_t* rgba, int width, int height, const TBlitMapping& m,
                     bool linear, const TBlitState& state) {
  if (width <= 0 || height <= 0) return false;
  const bool across = m.dudy == 0 && m.dvdx == 0 && std::fabs(m.dudx) == 1 && std::fabs(m.dvdy) == 1;
  const bool turned = m.dudx == 0 && m.dvdy == 0 && std::fabs(m.dudy) == 1 && std::fabs(m.dvdx) == 1;
  if (!across && !turned) return false;
  // Offsets within a million pixels, in whole 2^-31ths (any float position there), keep every
  // sum BlitMapped forms exact, so the two agree on which pixels are inside and what each shows.
  constexpr double kFine = 2147483648.0, kNear = 1 << 20;
  for (double c : {m.u0, m.v0})
    if (!(std::fabs(c) <= kNear) || c * kFine != std::floor(c * kFine)) return false;
  // Where target pixel (0, 0)'s centre falls; filtered, centres must meet centres closely enough
  // that the bilinear weights are all on one pixel.
  const double cu = m.u0 + 0.5 * (m.dudx + m.dudy), cv = m.v0 + 0.5 * (m.dvdx + m.dvdy);
  const double fu = cu - std::floor(cu), fv = cv - std::floor(cv);
  if (linear && !(fu >= 0.5 && fu < 0.5 + 1.0 / 256 && fv >= 0.5 && fv < 0.5 + 1.0 / 256)) return false;
  const int64_t bu = int64_t(std::floor(cu)), bv = int64_t(std::floor(cv));
  const int su = int(m.dudx + m.dudy), sv = int(m.dvdx + m.dvdy);  // steps along x (across) or y
  int x0 = 0, x1 = target.width, y0 = 0, y1 = target.height;
  if (across) {
    QuarterSpan(bu, su, width, x0, x1);
    QuarterSpan(bv, sv, height, y0, y1);
  } else {
    QuarterSpan(bv, sv, height, x0, x1);
    QuarterSpan(bu, su, width, y0, y1);
  }
  const TClip clip = ClipOf(target);
  x0 = std::max(x0, clip.left), x1 = std::min(x1, clip.right);
  y0 = std::max(y0, clip.top), y1 = std::min(y1, clip.bottom);
  if (x0 >= x1 || y0 >= y1) return true;
  // Source pixel offsets: one step right along the target row, one step down.
  const int64_t right = across ? su : int64_t(sv) * width, down = across ? int64_t(sv) * width : su;
  const int64_t first = (across ? bv + int64_t(y0) * sv : bv + int64_t(x0) * sv) * width +
                        (across ? bu + int64_t(x0) * su : bu + int64_t(y0) * su);
  static auto& columns = *new std::vector<int>;
  const int count = x1 - x0;
  columns.resize(size_t(count));
  for (int i = 0; i < count; i++) columns[size_t(i)] = int(i * right);
  const auto* src = reinterpret_cast<const uint32_t*>(rgba);
  const TBlendRowLoop blend = BlendRowLoop(state);
  for (int j = 0; j < y1 - y0; j++) {
    uint32_t* dst = TargetRow(target, y0 + j) + x0;
    if (y0 + j + 1 < y1) PrefetchSpan(dst + target.pitch, 0, count);
    blend(dst, src + first + j * down, columns.data(), right == 1, count, state);
  }
  return true;
}

namespace {

// Between the two source pixels at fixed-point coordinate p (pixel centres at half-integers),
// weighted by an 8-bit fraction; clamped at the edges, the second pixel the first where its
// weight is zero. As the mapped draw samples.
void FilterPair(int64_t p, int size, int& first, int& second, int& fraction) {
  const int64_t g = p - (int64_t(1) << 31);
  first = int(g >> 32);
  fraction = int(g >> 24) & 255;
  if (first < 0) first = 0, fraction = 0;
  if (first >= size - 1) first = size - 1, fraction = 0;
  second = first + (fraction != 0);
}

uint64_t FourLanes(int w) { return uint64_t(w) * 0x0001000100010001u; }

// Fills the near tables where every four columns the eight-wide draw takes together (any start
// up to count - 4) lie within four line entries: both columns of every pixel in reach of one load.
void FindNearColumns(TFilterColumns& c, int count) {
  c.near = EightWideBlits() && count >= 4;
  if (!c.near) return;
  c.base.resize(size_t(count));
  c.leftLanes.resize(size_t(count));
  c.rightLanes.resize(size_t(count));
  for (int j = 0; j + 4 <= count; j++) {
    const size_t k = size_t(j);
    const int low = std::min(c.left[k], c.left[k + 3]);
    if (std::max(c.right[k], c.right[k + 3]) - low > 3) {
      c.near = false;
      return;
    }
    c.base[k] = low;
    for (size_t n = 0; n < 4; n++) {
      const int l = c.left[k + n] - low, r = c.right[k + n] - low;
      c.leftLanes[k][2 * n] = 2 * l, c.leftLanes[k][2 * n + 1] = 2 * l + 1;
      c.rightLanes[k][2 * n] = 2 * r, c.rightLanes[k][2 * n + 1] = 2 * r + 1;
    }
  }
}

// Target columns from..to of every row, as the column tables say; each row from the source row
// pair its centre falls between, blended once into a line and shared with the rows beside it.
void BlitFilteredRows(const TBlitTarget& t, const uint32_t* src, int width, int height, const TBlitMapping& m,
                      const TFilterColumns& c, int first, int last, int from, int to, const TBlitState& st) {
  static auto& line = *new std::vector<uint64_t>;
  // Three entries more: a near load of four may start at the last.
  line.resize(size_t(last - first + 4));
  // The clipped part of the row, as indices into the column tables.
  const TClip clip = ClipOf(t);
  const int begin = std::max(from, clip.left) - from, end = std::min(to, clip.right) - from;
  if (begin >= end) return;
  const TFilterLineLoop filterLine = FilterLineLoop();
  const TFilteredRowLoop row = FilteredRowLoop(st, c);
  int lastY0 = -1, lastFy = -1;
  for (int y = clip.top; y < clip.bottom; y++) {
    const double av = m.v0 + 0.5 * m.dvdx + (y + 0.5) * m.dvdy;
    if (!(av >= 0 && av < height)) continue;
    int y0, y1, fy;
    FilterPair(std::llround((av + from * m.dvdx) * kFixedOne), height, y0, y1, fy);
    // Rows blown up share their source line with the rows around them.
    if (y0 != lastY0 || fy != lastFy)
      filterLine(line.data(), src + size_t(y0) * size_t(width), src + size_t(y1) * size_t(width), first, last, fy);
    lastY0 = y0, lastFy = fy;
    row(TargetRow(t, y) + from, line.data(), c, begin, end, st);
  }
}

}  // namespace

bool BlitUnturnedFiltered(const TBlitTarget& target, const uint8_t* rgba, int width, int height,
                          const TBlitMapping& m, const TBlitState& state) {
  if (width <= 0 || height <= 0 || m.dudy != 0 || m.dvdx != 0) return false;
  for (double c : {m.u0, m.v0, m.dudx, m.dvdy})
    if (!std::isfinite(c)) return false;
  if (std::fabs(m.dudx) >= 1 << 30) return false;
  // The target columns whose centres fall inside the source, found as the mapped draw finds them;
  // along an unturned row they are the same on every row.
  const double au = m.u0 + 0.5 * m.dudx;
  int from = 0, to = target.width;
  NarrowSpan(au, m.dudx, width, from, to);
  auto inside = [&](int x) {
    const double u = au + x * m.dudx;
    return u >= 0 && u < width;
  };
  while (from < to && !inside(from)) from++;
  while (from < to && !inside(to - 1)) to--;
  if (from >= to) return true;
  static auto& c = *new TFilterColumns;
  // Padded so the last four read from any start stay in the tables.
  const int count = to - from, padded = count + 4;
  c.left.assign(size_t(padded), 0);
  c.right.assign(size_t(padded), 0);
  c.weight.assign(size_t(padded), 0);
  const int64_t du = std::llround(m.dudx * kFixedOne);
  int64_t u = std::llround((au + from * m.dudx) * kFixedOne);
  int first = width, last = 0;
  for (int i = 0; i < count; i++, u += du) {
    int x0, x1, fx;
    FilterPair(u, width, x0, x1, fx);
    c.left[size_t(i)] = x0;
    c.right[size_t(i)] = x1;
    c.weight[size_t(i)] = FourLanes(fx);
    first = std::min(first, x0);
    last = std::max(last, x1);
  }
  for (int i = 0; i < count; i++) {
    c.left[size_t(i)] -= first;
    c.right[size_t(i)] -= first;
  }
  FindNearColumns(c, count);
  BlitFilteredRows(target, reinterpret_cast<const uint32_t*>(rgba), width, height, m, c, first, last, from, to, state);
  return true;
}

void BlitFill(const TBlitTarget& target, int left, int top, int w, int h, const TBlitState& state) {
  if (w <= 0 || h <= 0) return;
  const TClip clip = ClipOf(target);
  const int x0 = std::max(left, clip.left), x1 = int(std::min<int64_t>(int64_t(left) + w, clip.right));
  const int y0 = std::max(top, clip.top), y1 = int(std::min<int64_t>(int64_t(top) + h, clip.bottom));
  if (x0 >= x1 || y0 >= y1) return;
  const TBlitMode mode = state.mode;
  const bool premultiplied = mode == BlitBlend || mode == BlitAdd;
  auto channel = [&](uint8_t c) { return premultiplied ? uint32_t(c) * state.a / 255 : uint32_t(c); };
  // Modulating leaves alpha as it is: times 255 over 255. Blending adds the alpha itself.
  const uint32_t fillAlpha = mode == BlitAdd ? 0 : mode == BlitModulate ? 255 : state.a;
  const uint32_t colour = fillAlpha << 24 | channel(state.r) << 16 | channel(state.g) << 8 | channel(state.b);
  const TFillRowLoop fill = FillRowLoop(mode);
  for (int y = y0; y < y1; y++) {
    uint32_t* row = TargetRow(target, y) + x0;
    if (mode == BlitCopy) std::fill(row, row + (x1 - x0), colour);
    else fill(row, x1 - x0, colour, 255u - state.a);
  }
}
