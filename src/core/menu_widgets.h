#pragma once
// Immediate-mode menu widgets: each Update draws the widget once a frame and answers whether
// it was clicked in this frame. A panel-relative widget moves with the main menu's sliding
// panel. Hit tests are strict: the pointer must lie inside, not on the edge.
#include <memory>

#include "platform/image.h"
#include "platform/text.h"

// Horizontal shift of panel-relative widgets: the main menu's panel x less 450.
int PanelShift(int panelRelative);
// Strictly inside the box at (x + dx, y) of size w x h.
bool PointerInside(int x, int y, int w, int h, int panelRelative);

class TButton {
 public:
  virtual ~TButton() = default;
  virtual int Init(const Text& name, int x, int y, int offsetX, int offsetY, int useBacking, int panelRelative,
                   const Text& backingName);
  // 1 when the pointer is on the button and click is not 0.
  virtual int Update(int click);

  TImagePtr face;
  int x = 0, y = 0;
  int w = 0, h = 0;
  TImagePtr backing;
  int offsetX = 0, offsetY = 0;
  int useBacking = 0;
  float glow = 0.0f;  // hover glow 0..10
  int panelRelative = 0;
};

class TChapterIcon {
 public:
  virtual ~TChapterIcon() = default;
  virtual int Init(const Text& name, int x, int y, int panelRelative);
  // 1 when the pointer is on the icon, click is exactly 1 and the icon is not locked.
  virtual int Update(int click, int locked);

  TImagePtr image;
  int x = 0, y = 0;
  int w = 0, h = 0;
  int panelRelative = 0;
  int hovered = 0;
  TImagePtr lockImage;
};

class TSlider {
 public:
  virtual ~TSlider() = default;
  virtual int Init(int x, int y, float value, int panelRelative);
  // Draws the slider. A press of the left button that went down on its line or its knob moves
  // it until the button is let go, also past either end, where the knob stops: a knob keeps
  // the point it was pressed at under the pointer, a press on the line beside the knob puts
  // the knob's left edge at the pointer.
  virtual int Update();
  // Strictly inside the line's box, or the knob as drawn.
  bool OnLine(int px, int py) const;
  bool OnKnob(int px, int py) const;

  float value = 0.0f;  // 0..1
  int heldPress = 0;   // the number of the mouse press that moves it (TMousePress), 0 none
  // The frames it has been drawn in without a break where it stands now: from steadyFrom to
  // drawnFrame (FramesShown numbering; 0 before it was first drawn).
  int steadyFrom = 0;
  int drawnFrame = 0;
  int drawnShift = 0;
  // While held: the value with the pointer at grabX pixels right of the line's left end.
  float grabValue = 0.0f;
  int grabX = 0;
  TImagePtr lineImage;
  TImagePtr markImage;
  int width = 85;
  int height = 20;
  int x = 0, y = 0;
  int panelRelative = 0;
};

class TCheckBox {
 public:
  virtual ~TCheckBox() = default;
  virtual int Init(int x, int y, int checked, int panelRelative);
  // 1 when the pointer is on the box and click is not 0; the caller changes `checked`.
  virtual int Update(int click);

  TImagePtr checkedImage;
  TImagePtr clearImage;
  int checked = 0;
  int x = 0, y = 0;
  int w = 0, h = 0;
  int panelRelative = 0;
};

// The mouse pointer and the darkness around it that the brightness option sets.
class TCursor {
 public:
  virtual ~TCursor() = default;
  virtual int Init(const Text& cursorName, const Text& spotName, const Text& darknessName);
  virtual int DrawSpotlight();
  virtual int Draw();

  TImagePtr cursorImage;
  TImagePtr spotImage;
  TImagePtr darknessImage;
};

extern std::shared_ptr<TCursor> gCursor;

// The image's shadow, falling away from the pointer as if the light came from it.
int DrawMouseShadow(const TImagePtr& image, float x, float y, int frame, float depth);
int DrawImageShadowed(const TImagePtr& image, int x, int y);
// The spotlight, the logo and the pointer: how every menu frame ends.
int DrawMenuOverlay();
