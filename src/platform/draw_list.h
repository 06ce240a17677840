#pragma once
// The software path's frame as a list of draws, carried out at the flip. Most frames repeat most
// of the one before (the menu when nobody touches it, the ground and walls of a level), so a
// frame that starts by clearing the whole back buffer is compared with the last one and drawn
// again only where their draws differ; only that part needs presenting.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/software_blit.h"

struct SDL_Surface;
struct SDL_Renderer;

// One draw into the back buffer, with everything its pixels depend on, so two equal commands
// draw equal pixels.
struct TDrawCommand {
  enum TKind : uint8_t { Clear, Fill, Line, Pixels, Mapped };
  TKind kind = Clear;
  // Images: the pixels, their size and which version of them (see TTextureSlot).
  const uint8_t* rgba = nullptr;
  int width = 0, height = 0;
  uint64_t version = 0;
  TBlitState state{};  // images, fills and the clear: how the blitter draws them
  // Pixels: the rectangle drawn over, mirrored or not. Fill: the rectangle.
  int left = 0, top = 0, w = 0, h = 0;
  bool mirrorX = false, mirrorY = false;
  // Mapped: turned or smoothed images.
  TBlitMapping map{};
  bool linear = false;
  // Lines, drawn by SDL's software renderer: colour, alpha, SDL blend mode and end points.
  uint8_t r = 0, g = 0, b = 0, a = 0;
  int blendMode = 0;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const TDrawCommand&) const = default;
};

// A rectangle of the back buffer, ends excluded.
struct TBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return left >= right || top >= bottom; }
};

class TDrawList {
 public:
  // The back buffer and SDL's software renderer over it (for rectangles and lines).
  void Attach(SDL_Surface* surface, SDL_Renderer* renderer);
  void Add(const TDrawCommand& command);
  // Carries out every draw still pending, over the whole back buffer: before the back buffer is
  // read, or pixels a pending draw reads change or go.
  void Flush();
  // Flush, when a pending draw reads the pixels of this version (see TTextureSlot): before they
  // change or go.
  void SettleDrawsOf(uint64_t version);
  // At the flip: draws what the frame still needs and returns the parts of the back buffer that
  // changed (none when the frame repeats the last one). `check`: a frame drawn only where it
  // changed is also drawn whole aside, and CheckFailed says whether the two differ (for tests).
  const std::vector<TBox>& Finish(bool check = false);
  bool CheckFailed() const { return checkFailed; }
  // Whether the back buffer holds the frame the last Finish drew, none of the next carried out yet.
  bool HoldsLastFrame() const { return previousKnown && !drawnWhole; }
  // Off: every frame is drawn whole, for tests holding the two ways against each other.
  void UseRedrawOfChanges(bool on) { redrawChanges = on; }

 private:
  struct TEntry {
    TDrawCommand command;
    TBox box;  // the pixels it may change
  };
  TBox BoxOf(const TDrawCommand& c) const;
  void Run(const TEntry& entry, const TBox& clip);
  bool MarkChanges();
  void IndexPrevious();
  size_t SlotOf(uint64_t hash) const;
  size_t NextInPrevious(size_t cj, size_t from);
  void MarkBox(const TBox& box);
  void MakeRegions();
  void FindCovers();
  bool Hidden(size_t k) const;
  TBox Uncovered(size_t k) const;
  bool SameAsWhole();

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  int width = 0, height = 0;
  std::vector<TEntry> current, previous;
  // Each draw's hash, apart from the draws so the pairing search reads a few cache lines: equal
  // draws, equal hashes, and most unequal ones told apart cheaply.
  std::vector<uint64_t> currentHashes, previousHashes;
  // The last frame's draws by hash, for the pairing search: an open-addressed table of hashes,
  // each slot the first draw with its hash, and per draw the next one with the same hash.
  std::vector<uint64_t> slotHashes;
  std::vector<uint32_t> slotFirst, nextSame;
  size_t done = 0;            // how many of the current frame's draws were carried out
  bool drawnWhole = false;    // carried out part way through the frame, over the whole back buffer
  bool slanted = false;       // the frame draws a slanted line, which only draws alike unclipped
  bool previousKnown = false; // the back buffer holds exactly what `previous` draws
  bool redrawChanges = true;
  bool checkFailed = false;
  // The changed part: cells of kCell x kCell pixels, then rectangles over them.
  int cellsX = 0, cellsY = 0, changedCells = 0;
  std::vector<uint8_t> changed;
  std::vector<TBox> regions;
  std::vector<size_t> cellStart;    // each cell's first draw: the last opaque copy over it, or 0
  std::vector<size_t> bigCopies;    // the opaque copies over kBigCopy pixels or more, in order
  std::vector<size_t> regionStart;  // each region's first draw
  std::vector<std::vector<size_t>> rowRegions;  // the regions over each row of cells
};
