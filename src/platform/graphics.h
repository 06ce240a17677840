#pragma once
// The display and the 2D drawing state machine over one window at 1024x768 logical size.
#include <memory>

#include "platform/image.h"
#include "platform/text.h"

enum TBlendMode : int {
  BlendMask = 1,      // alpha-tested
  BlendSolid = 2,     // no blending
  BlendAlpha = 3,
  BlendAdditive = 4,  // alpha scales what is added
  BlendMultiply = 5,
};

struct TRenderDriver;
using TRenderDriverPtr = std::shared_ptr<TRenderDriver>;

TRenderDriverPtr GetRenderDriver2D();  // none when no display can be had
void SelectRenderDriver(const TRenderDriverPtr& driver, int flags);
// depth 0: a window, else full screen (depth and refresh are accepted and ignored).
// Re-opening keeps every loaded image and font usable. False when no display can open.
bool OpenGraphics(int width, int height, int depth, int hertz, int flags);
void CloseGraphicsMode();
bool GraphicsOpen();
int ScreenWidth();
int ScreenHeight();
// Presents the back buffer: vertical sync where available, else a timed 75 Hz cadence.
void FlipBuffers();
// Whether the game window has the keyboard focus (true when the driver cannot tell).
bool GetFocus();

void ClearScreen();
void SetClearColor(int r, int g, int b);
void SetDrawColor(int r, int g, int b);
void GetDrawColor(int& r, int& g, int& b);
void SetDrawAlpha(float alpha);  // clamped to 0..1, NaN as 0
float GetDrawAlpha();
void SetBlendMode(int mode);
int GetBlendMode();
void SetDrawRotation(float degrees);  // clockwise
float GetDrawRotation();
void SetDrawScale(float sx, float sy);
void GetDrawScale(float& sx, float& sy);
void SetDrawOrigin(int x, int y);  // added to every position

// Drawing none, or a frame outside the strip, draws nothing.
void DrawImageFrame(const TImagePtr& image, float x, float y, int frame = 0);
// Covers the whole viewport; the tiling phase follows (x, y), the origin and the anchor.
void TileImageOverViewport(const TImagePtr& image, float x = 0, float y = 0, int frame = 0);
void FillRect(float x, float y, float width, float height);
void DrawLineSegment(float x1, float y1, float x2, float y2);
// In the current font, top-left at (x, y).
void DrawTextAt(const Text& text, float x, float y);
