#include "platform/draw_list.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The changed part is worked out in cells of this many pixels square.
constexpr int kCell = 16;
// Past this share of cells changed the frame is drawn whole, which costs less than clipping.
constexpr int kWholePercent = 75;
// How far ahead the comparison looks for where two frames' draws agree again.
constexpr int kLookAhead = 16;
// A frame that is never flipped (drawn and read back) keeps no longer a record than this.
constexpr size_t kMaxRecorded = 1 << 16;
// Opaque copies this large (the side panel, the ground) trim the draws before them they cover a
// side of; smaller ones are too many to look through for each draw.
constexpr int kBigCopy = 128 * 128;

TBox Intersect(const TBox& a, const TBox& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

SDL_Rect RectOf(const TBox& b) { return {b.left, b.top, b.right - b.left, b.bottom - b.top}; }

// A coordinate of any size as a pixel index clamped to 0..limit.
int ClampedIndex(double v, int limit) { return int(std::clamp(v, 0.0, double(limit))); }

// Any bits of a field into the running hash.
template <typename T>
void Mix(uint64_t& hash, const T& field) {
  uint64_t bits = 0;
  std::memcpy(&bits, &field, std::min(sizeof bits, sizeof field));
  hash = (hash ^ bits) * 0x100000001B3u;
  hash ^= hash >> 29;
}

uint64_t HashOf(const TDrawCommand& c) {
  uint64_t h = 0xCBF29CE484222325u;
  for (uint64_t v : {uint64_t(c.kind), uint64_t(uintptr_t(c.rgba)), c.version,
                     uint64_t(uint32_t(c.left)) << 32 | uint32_t(c.top), uint64_t(uint32_t(c.w)) << 32 | uint32_t(c.h),
                     uint64_t(c.mirrorX) << 1 | uint64_t(c.mirrorY) | uint64_t(c.linear) << 2,
                     uint64_t(c.state.mode) << 32 | uint64_t(c.state.r) << 24 | uint64_t(c.state.g) << 16 |
                         uint64_t(c.state.b) << 8 | c.state.a,
                     uint64_t(c.r) << 24 | uint64_t(c.g) << 16 | uint64_t(c.b) << 8 | c.a, uint64_t(c.blendMode)})
    Mix(h, v);
  for (double v : {c.map.u0, c.map.v0, c.map.dudx, c.map.dudy, c.map.dvdx, c.map.dvdy}) Mix(h, v);
  for (float v : {c.x1, c.y1, c.x2, c.y2}) Mix(h, v);
  return h;
}

}  // namespace

void TDrawList::Attach(SDL_Surface* target, SDL_Renderer* shapes) {
  surface = target;
  renderer = shapes;
  width = target->w;
  height = target->h;
  cellsX = (width + kCell - 1) / kCell;
  cellsY = (height + kCell - 1) / kCell;
  changed.assign(size_t(cellsX) * size_t(cellsY), 0);
  cellStart.assign(changed.size(), 0);
  rowRegions.assign(size_t(cellsY), {});
  current.clear();
  previous.clear();
  currentHashes.clear();
  previousHashes.clear();
  done = 0;
  drawnWhole = false;
  previousKnown = false;
}

TBox TDrawList::BoxOf(const TDrawCommand& c) const {
  const TBox whole{0, 0, width, height};
  switch (c.kind) {
    case TDrawCommand::Clear: return whole;
    case TDrawCommand::Fill:
    case TDrawCommand::Pixels: return Intersect({c.left, c.top, c.left + c.w, c.top + c.h}, whole);
    case TDrawCommand::Line:
      // A pixel to spare around the end points, however the line is stepped.
      return {ClampedIndex(std::floor(std::min(c.x1, c.x2)) - 1, width),
              ClampedIndex(std::floor(std::min(c.y1, c.y2)) - 1, height),
              ClampedIndex(std::ceil(std::max(c.x1, c.x2)) + 2, width),
              ClampedIndex(std::ceil(std::max(c.y1, c.y2)) + 2, height)};
    case TDrawCommand::Mapped: {
      // Where the source's corners land, through the inverse of the mapping, a pixel to spare.
      const TBlitMapping& m = c.map;
      const double det = m.dudx * m.dvdy - m.dudy * m.dvdx;
      if (det == 0 || !std::isfinite(1 / det)) return whole;
      double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
      for (double cu : {0.0, double(c.width)})
        for (double cv : {0.0, double(c.height)}) {
          const double du = cu - m.u0, dv = cv - m.v0;
          const double x = (m.dvdy * du - m.dudy * dv) / det, y = (m.dudx * dv - m.dvdx * du) / det;
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
      if (!std::isfinite(left + right + top + bottom)) return whole;
      return {ClampedIndex(std::floor(left) - 1, width), ClampedIndex(std::floor(top) - 1, height),
              ClampedIndex(std::ceil(right) + 1, width), ClampedIndex(std::ceil(bottom) + 1, height)};
    }
  }
  return whole;
}

void TDrawList::Add(const TDrawCommand& command) {
  if (!surface) return;
  const TBox box = BoxOf(command);
  if (box.Empty()) return;
  if (current.size() >= kMaxRecorded) {
    // What was drawn stays drawn; only its record goes, so this frame is drawn whole.
    Flush();
    current.clear();
    currentHashes.clear();
    done = 0;
  }
  current.push_back({command, box});
  currentHashes.push_back(HashOf(command));
  // SDL steps a clipped slanted line from where it enters the clip, so it may take other pixels.
  if (command.kind == TDrawCommand::Line && command.x1 != command.x2 && command.y1 != command.y2) slanted = true;
}

void TDrawList::Run(const TEntry& entry, const TBox& clip) {
  const TDrawCommand& c = entry.command;
  const TBox box = Intersect(entry.box, clip);
  if (box.Empty()) return;
  if (c.kind == TDrawCommand::Line) {
    const SDL_Rect rect = RectOf(box);
    SDL_RenderSetClipRect(renderer, &rect);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BlendMode(c.blendMode));
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderDrawLineF(renderer, c.x1, c.y1, c.x2, c.y2);
    SDL_RenderFlush(renderer);
    SDL_RenderSetClipRect(renderer, nullptr);
    return;
  }
  const TBlitTarget target{static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, width, height,
                           box.left, box.top, box.right, box.bottom};
  if (c.kind == TDrawCommand::Clear) {
    BlitFill(target, 0, 0, width, height, c.state);
    return;
  }
  if (c.kind == TDrawCommand::Fill) {
    BlitFill(target, c.left, c.top, c.w, c.h, c.state);
    return;
  }
  if (c.kind == TDrawCommand::Pixels) {
    BlitPixels(target, c.rgba, c.width, c.height, c.left, c.top, c.w, c.h, c.mirrorX, c.mirrorY, c.state);
    return;
  }
  if (BlitQuarterTurn(target, c.rgba, c.width, c.height, c.map, c.linear, c.state)) return;
  if (c.linear && BlitUnturnedFiltered(target, c.rgba, c.width, c.height, c.map, c.state)) return;
  BlitMapped(target, c.rgba, c.width, c.height, c.map, c.linear, c.state);
}

void TDrawList::Flush() {
  if (done == current.size()) return;
  const TBox whole{0, 0, width, height};
  for (; done < current.size(); done++) Run(current[done], whole);
  drawnWhole = true;
}

void TDrawList::SettleDrawsOf(uint64_t version) {
  for (size_t i = done; i < current.size(); i++)
    if (current[i].command.rgba && current[i].command.version == version) {
      Flush();
      return;
    }
}

void TDrawList::MarkBox(const TBox& box) {
  for (int cy = box.top / kCell; cy <= (box.bottom - 1) / kCell; cy++)
    for (int cx = box.left / kCell; cx <= (box.right - 1) / kCell; cx++) {
      uint8_t& cell = changed[size_t(cy) * size_t(cellsX) + size_t(cx)];
      changedCells += cell == 0;
      cell = 1;
    }
}

// Pairs the two frames' draws in order, equal with equal; whatever is left unpaired (added,
// dropped or changed) marks the cells it covers in either frame. Outside those cells every pixel
// meets the same draws in the same order, after the same clear, so it keeps its colour. False
// when so much changed that the frame is better drawn whole.
bool TDrawList::MarkChanges() {
  std::fill(changed.begin(), changed.end(), 0);
  changedCells = 0;
  const int limit = cellsX * cellsY * kWholePercent / 100;
  const size_t n = previous.size(), m = current.size();
  bool indexed = false;  // a frame that repeats the last one never needs the index
  size_t i = 0, j = 0;
  while (i < n && j < m) {
    if (previousHashes[i] == currentHashes[j] && previous[i].command == current[j].command) {
      i++, j++;
      continue;
    }
    if (!indexed) IndexPrevious(), indexed = true;
    // The nearest pair ahead that agrees again (fewest draws passed over, then fewest of the
    // last frame's); failing that, one draw changed for another.
    size_t skipI = 1, skipJ = 1, best = SIZE_MAX;
    for (size_t b = 0; b <= size_t(kLookAhead) && j + b < m && b <= best; b++) {
      const size_t pi = NextInPrevious(j + b, i);
      if (pi != SIZE_MAX && pi - i + b <= best) skipI = pi - i, skipJ = b, best = pi - i + b;
    }
    for (size_t k = i; k < i + skipI; k++) MarkBox(previous[k].box);
    for (size_t k = j; k < j + skipJ; k++) MarkBox(current[k].box);
    if (changedCells > limit) return false;
    i += skipI, j += skipJ;
  }
  for (; i < n; i++) MarkBox(previous[i].box);
  for (; j < m; j++) MarkBox(current[j].box);
  return changedCells <= limit;
}

void TDrawList::IndexPrevious() {
  size_t size = 16;
  while (size < 2 * previous.size()) size *= 2;
  slotHashes.resize(size);
  slotFirst.assign(size, UINT32_MAX);
  nextSame.resize(previous.size());
  // From the last draw back, so each chain runs in draw order; a chain ends at the number of
  // draws, an empty slot holds UINT32_MAX.
  const auto end = uint32_t(previous.size());
  for (size_t k = previous.size(); k-- > 0;) {
    const uint64_t hash = previousHashes[k];
    const size_t slot = SlotOf(hash);
    slotHashes[slot] = hash;
    nextSame[k] = slotFirst[slot] == UINT32_MAX ? end : slotFirst[slot];
    slotFirst[slot] = uint32_t(k);
  }
}

// The index's slot for the hash: the one holding it, or the empty one where it would go.
size_t TDrawList::SlotOf(uint64_t hash) const {
  const size_t mask = slotHashes.size() - 1;
  size_t slot = hash & mask;
  while (slotFirst[slot] != UINT32_MAX && slotHashes[slot] != hash) slot = (slot + 1) & mask;
  return slot;
}

// The first of the last frame's draws from `from` to kLookAhead past it that equals this frame's
// draw cj, or SIZE_MAX. `from` never goes back within a frame's search, so draws passed are
// dropped from their chains for good.
size_t TDrawList::NextInPrevious(size_t cj, size_t from) {
  const size_t slot = SlotOf(currentHashes[cj]);
  if (slotFirst[slot] == UINT32_MAX) return SIZE_MAX;
  uint32_t& first = slotFirst[slot];
  while (first < from) first = nextSame[first];
  for (uint32_t k = first; k < previous.size() && k <= from + kLookAhead; k = nextSame[k])
    if (previous[k].command == current[cj].command) return k;
  return SIZE_MAX;
}

// Opaque copies replace every pixel they cover: each cell's drawing may start at the last copy
// wholly over it (the ground, drawn in a few pieces over the clear, walls over the ground).
void TDrawList::FindCovers() {
  std::fill(cellStart.begin(), cellStart.end(), 0);
  bigCopies.clear();
  for (size_t k = 0; k < current.size(); k++) {
    const TDrawCommand& c = current[k].command;
    if (c.kind != TDrawCommand::Pixels || c.state.mode != BlitCopy) continue;
    const TBox& box = current[k].box;
    if (int64_t(box.right - box.left) * (box.bottom - box.top) >= kBigCopy) bigCopies.push_back(k);
    for (int cy = (box.top + kCell - 1) / kCell; cy < cellsY && std::min((cy + 1) * kCell, height) <= box.bottom; cy++)
      for (int cx = (box.left + kCell - 1) / kCell; cx < cellsX && std::min((cx + 1) * kCell, width) <= box.right; cx++)
        cellStart[size_t(cy) * size_t(cellsX) + size_t(cx)] = k;
  }
}

// Whether later opaque copies draw over every pixel this draw may change.
bool TDrawList::Hidden(size_t k) const {
  const TBox& box = current[k].box;
  for (int cy = box.top / kCell; cy <= (box.bottom - 1) / kCell; cy++)
    for (int cx = box.left / kCell; cx <= (box.right - 1) / kCell; cx++)
      if (cellStart[size_t(cy) * size_t(cellsX) + size_t(cx)] <= k) return false;
  return true;
}

// The part of a draw's box that no later large opaque copy covers, as far as a copy over a whole
// side of it cuts that side off (a glow or ring under the side panel, the ground under it).
TBox TDrawList::Uncovered(size_t k) const {
  TBox box = current[k].box;
  // SDL steps a clipped line from where it enters the clip: lines keep their box.
  if (current[k].command.kind == TDrawCommand::Line) return box;
  for (auto copy = bigCopies.rbegin(); copy != bigCopies.rend() && *copy > k && !box.Empty(); ++copy) {
    const TBox& over = current[*copy].box;
    if (over.top <= box.top && over.bottom >= box.bottom) {
      if (over.left <= box.left && over.right > box.left) box.left = std::min(over.right, box.right);
      else if (over.right >= box.right && over.left < box.right) box.right = std::max(over.left, box.left);
    } else if (over.left <= box.left && over.right >= box.right) {
      if (over.top <= box.top && over.bottom > box.top) box.top = std::min(over.bottom, box.bottom);
      else if (over.bottom >= box.bottom && over.top < box.bottom) box.bottom = std::max(over.top, box.top);
    }
  }
  return box;
}

// The marked cells as rectangles: runs along each row of cells, a run that continues a rectangle
// ending just above with the same sides growing it down.
void TDrawList::MakeRegions() {
  regions.clear();
  for (int cy = 0; cy < cellsY; cy++) {
    const uint8_t* row = changed.data() + size_t(cy) * size_t(cellsX);
    for (int cx = 0; cx < cellsX;) {
      if (!row[cx]) {
        cx++;
        continue;
      }
      const int start = cx;
      while (cx < cellsX && row[cx]) cx++;
      const TBox run{start * kCell, cy * kCell, std::min(cx * kCell, width), std::min((cy + 1) * kCell, height)};
      auto above = std::find_if(regions.begin(), regions.end(), [&](const TBox& r) {
        return r.left == run.left && r.right == run.right && r.bottom == run.top;
      });
      if (above != regions.end()) above->bottom = run.bottom;
      else regions.push_back(run);
    }
  }
}

// The frame drawn whole into a surface aside, against the back buffer.
bool TDrawList::SameAsWhole() {
  SDL_Surface* aside = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, surface->format->format);
  SDL_Renderer* asideShapes = aside ? SDL_CreateSoftwareRenderer(aside) : nullptr;
  bool same = false;
  if (asideShapes) {
    std::swap(surface, aside);
    std::swap(renderer, asideShapes);
    for (const TEntry& entry : current) Run(entry, {0, 0, width, height});
    std::swap(surface, aside);
    std::swap(renderer, asideShapes);
    same = true;
    for (int y = 0; y < height && same; y++)
      same = std::memcmp(static_cast<const uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch),
                         static_cast<const uint8_t*>(aside->pixels) + size_t(y) * size_t(aside->pitch),
                         size_t(width) * 4) == 0;
  }
  if (asideShapes) SDL_DestroyRenderer(asideShapes);
  if (aside) SDL_FreeSurface(aside);
  return same;
}

const std::vector<TBox>& TDrawList::Finish(bool check) {
  const TBox whole{0, 0, width, height};
  const bool compare = redrawChanges && previousKnown && !drawnWhole && !slanted && !current.empty() &&
                       current[0].command.kind == TDrawCommand::Clear;
  if (done == 0) FindCovers();
  if (compare && MarkChanges()) {
    MakeRegions();
    regionStart.assign(regions.size(), 0);
    for (auto& row : rowRegions) row.clear();
    for (size_t r = 0; r < regions.size(); r++) {
      const TBox& region = regions[r];
      size_t start = SIZE_MAX;
      for (int cy = region.top / kCell; cy <= (region.bottom - 1) / kCell; cy++) {
        for (int cx = region.left / kCell; cx <= (region.right - 1) / kCell; cx++)
          start = std::min(start, cellStart[size_t(cy) * size_t(cellsX) + size_t(cx)]);
        rowRegions[size_t(cy)].push_back(r);
      }
      regionStart[r] = start;
    }
    // Draw by draw, into each region it meets (found through the rows of cells it spans, each
    // region met once, at the first row both share): every region still sees its draws in order.
    for (size_t k = 0; k < current.size(); k++) {
      if (Hidden(k)) continue;
      const TBox box = Uncovered(k);
      if (box.Empty()) continue;
      const int top = box.top / kCell, bottom = (box.bottom - 1) / kCell;
      for (int cy = top; cy <= bottom; cy++)
        for (size_t r : rowRegions[size_t(cy)])
          if (cy == std::max(top, regions[r].top / kCell) && k >= regionStart[r])
            Run(current[k], Intersect(box, regions[r]));
    }
    checkFailed = check && !SameAsWhole();
  } else {
    if (done == 0)
      for (; done < current.size(); done++)
        if (!Hidden(done)) Run(current[done], Uncovered(done));
    Flush();
    regions.assign(1, whole);
    checkFailed = false;
  }
  previous.swap(current);
  current.clear();
  previousHashes.swap(currentHashes);
  currentHashes.clear();
  done = 0;
  drawnWhole = false;
  slanted = false;
  previousKnown = surface != nullptr;
  return regions;
}
