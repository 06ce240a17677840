#pragma once
// Showing the back buffer at the window's size: each shown pixel takes the nearest pixel of the
// picture, so the present is a copy with repeats, never a filter.
#include <cstdint>

// Writes the target pixels (x, y) with x0 <= x < x1 and y0 <= y < y1 (clipped to the target) of
// a picture of fromWidth x fromHeight scaled to toWidth x toHeight: pixel (x, y) shows source
// pixel (x * fromWidth / toWidth, y * fromHeight / toHeight), all four bytes as they are. `to`
// points at target pixel (0, 0); pitches are in pixels. The tables it needs are kept for the
// next call of the same widths.
void ScaleNearest(const uint32_t* from, int fromPitch, int fromWidth, int fromHeight, uint32_t* to, int toPitch,
                  int toWidth, int toHeight, int x0, int y0, int x1, int y1);

// ScaleNearest moves eight pixels at a time where the processor has AVX2, else four. Off: four
// everywhere, so tests can hold the two paths against each other.
void UseEightWideScaling(bool on);
