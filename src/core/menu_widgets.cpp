/*
 * Draws the menu widgets and the pointer, and tests the mouse against each widget in the same
 * call. Each Init fetches its pictures with CachedImage, so their group must be loaded before it
 * runs. PanelShift feeds both the drawing and the hit tests, which keeps the sensitive box on the
 * picture while the panel slides. Colour, alpha and scale are drawing state shared by all the
 * widgets, so several methods put them back before returning.
 */
#include "core/menu_widgets.h"

#include <algorithm>

#include "core/color_presets.h"
#include "core/display.h"
#include "core/main_menu_state.h"
#include "core/resource_cache.h"
#include "platform/graphics.h"
#include "platform/input.h"

std::shared_ptr<TCursor> gCursor;

namespace {

float F(int v) { return static_cast<float>(v); }

// With left 100 and w 50, pixels 101 to 149 count as inside, 100 and 150 do not. A box of zero
// width or height holds no point.
bool StrictlyInside(int px, int py, float left, float top, float w, float h) {
  return left < F(px) && F(px) < left + w && top < F(py) && F(py) < top + h;
}

}  // namespace

// Panel-relative positions are given for a panel standing at 450: a panelX of 200 shifts them by
// -250. Without a main menu nothing shifts.
int PanelShift(int panelRelative) {
  if (panelRelative == 0 || !gMainMenu) return 0;
  return gMainMenu->panelX - 450;
}

bool PointerInside(int x, int y, int w, int h, int panelRelative) {
  return StrictlyInside(GetMouseX(), GetMouseY(), F(x + PanelShift(panelRelative)), F(y), F(w), F(h));
}

int TButton::Init(const Text& name, int x_, int y_, int offsetX_, int offsetY_, int useBacking_, int panelRelative_,
                  const Text& backingName) {
  face = CachedImage(name);
  x = x_;
  y = y_;
  w = GetImageWidth(face);
  h = GetImageHeight(face);
  backing = CachedImage(backingName);
  offsetX = offsetX_;
  offsetY = offsetY_;
  useBacking = useBacking_;
  if (useBacking == 1) {
    w = GetImageWidth(backing);
    h = GetImageHeight(backing);
    // An offset of 0 asks for centring: a face 120 wide on a backing 200 wide gets 100 - 60 = 40.
    // The box was widened to the backing just above, so the whole backing takes the click.
    if (offsetX == 0) offsetX = w / 2 - GetImageWidth(face) / 2;
    if (offsetY == 0) offsetY = h / 2 - GetImageHeight(face) / 2;
  }
  glow = 0.0f;
  panelRelative = panelRelative_;
  return 0;
}

int TButton::Update(int click) {
  const int dx = PanelShift(panelRelative);
  SetDrawColor(255, 255, 255);
  if (useBacking != 0) DrawImageFrame(backing, F(x + dx), F(y));
  // The steps below can leave glow outside its range, so it is brought back before Blend uses it.
  // Under the pointer it gains 2.0 - 0.2 = 1.8 a frame and is full after six frames; from there it
  // takes about fifty to fade.
  glow = std::clamp(glow, 0.0f, 10.0f);
  gColorButtonGlow->Blend(static_cast<int>(glow), 10);
  DrawImageFrame(face, F(x + offsetX + dx), F(y + offsetY));
  SetDrawColor(255, 255, 255);
  glow -= 0.2f;
  if (!PointerInside(x, y, w, h, panelRelative)) return 0;
  glow += 2.0f;
  return click != 0 ? 1 : 0;
}

int TChapterIcon::Init(const Text& name, int x_, int y_, int panelRelative_) {
  image = CachedImage(name);
  // Anchored at its centre, the picture grows evenly to all sides at scale 1.1; this is why Update
  // adds w / 2 and h / 2.
  CenterImageAnchor(image);
  x = x_;
  y = y_;
  w = GetImageWidth(image);
  h = GetImageHeight(image);
  panelRelative = panelRelative_;
  hovered = 0;
  lockImage = CachedImage(u"Zamok");
  return 0;
}

int TChapterIcon::Update(int click, int locked) {
  const int dx = PanelShift(panelRelative);
  const bool inside = PointerInside(x, y, w, h, panelRelative);
  const float scale = inside ? 1.1f : 1.0f;
  SetDrawScale(scale, scale);
  SetBlendMode(BlendAlpha);
  gColorShadow->Apply();
  SetDrawAlpha(0.35f);
  DrawImageFrame(image, F(x + dx + w / 2 + 3), F(y + h / 2 + 3));
  SetDrawColor(255, 255, 255);
  SetDrawAlpha(1.0f);
  DrawImageFrame(image, F(x + dx + w / 2), F(y + h / 2));
  if (locked != 0) DrawImageFrame(lockImage, F(x + dx + w / 2 - 5), F(y + h / 2 - 10));
  SetDrawColor(255, 255, 255);
  // The scale outlasts this call, so without the reset whatever is drawn next would be enlarged
  // too.
  SetDrawScale(1.0f, 1.0f);
  hovered = inside ? 1 : 0;
  return hovered == 1 && click == 1 && locked == 0 ? 1 : 0;
}

int TSlider::Init(int x_, int y_, float value_, int panelRelative_) {
  value = value_;
  lineImage = CachedImage(u"Line");
  markImage = CachedImage(u"Mark");
  // The same 85 is the knob's travel in OnKnob and Update; the three must change together.
  width = 85;
  height = 20;
  x = x_;
  y = y_;
  panelRelative = panelRelative_;
  return 0;
}

bool TSlider::OnLine(int px, int py) const {
  return StrictlyInside(px, py, F(x + PanelShift(panelRelative)), F(y), F(width), F(height));
}

bool TSlider::OnKnob(int px, int py) const {
  // At the right end the knob stands past the line's box.
  return StrictlyInside(px, py, F(x + PanelShift(panelRelative)) + 85.0f * value, F(y), F(GetImageWidth(markImage)),
                        F(GetImageHeight(markImage)));
}

// Draws with the value the last call left and moves it only afterwards, so a press is tested
// against the knob as it was shown.
int TSlider::Update() {
  const int dx = PanelShift(panelRelative);
  DrawImageFrame(lineImage, F(x + dx), F(y + 5));
  DrawImageFrame(markImage, F(x + dx) + 85.0f * value, F(y));
  const int frame = FramesShown() + 1;  // the one being drawn
  // A skipped frame or a changed shift starts the count anew: drawn in frames 10, 11 and 13, the
  // slider is steady from 13. A second call in the same frame changes nothing.
  if (frame != drawnFrame && (frame != drawnFrame + 1 || dx != drawnShift)) steadyFrom = frame;
  drawnFrame = frame;
  drawnShift = dx;
  // Only a press that went down on the slider, as the player saw it, takes it: one that went
  // down elsewhere moves no slider it crosses, nor does one that went down before the slider
  // stood where it is (a page opening under a held press, a panel sliding under it). The press
  // it follows moves it past either end too, where the knob stops: a quick drag past the end
  // reaches it.
  const TMousePress press = HeldMousePress(1);
  // A press taken once is not judged again. A refused one leaves heldPress at 0 and is retested at
  // its original point, not where the pointer has gone since. Press number 0 fails `seen` and so
  // lets the knob go.
  if (press.number != heldPress) {
    const bool seen = press.number != 0 && steadyFrom <= FramesShown() - press.framesShown;
    const bool onKnob = seen && OnKnob(press.x, press.y);
    heldPress = onKnob || (seen && OnLine(press.x, press.y)) ? press.number : 0;
    // The knob is held by the point pressed, so a click on it leaves it be; a press on the line
    // beside it puts the knob's left edge there.
    grabValue = onKnob ? value : 0.0f;
    grabX = onKnob ? press.x - (x + dx) : 0;
  }
  // With the line at 100 and value 0.4, a knob pressed at 140 has grabX 40; dragging to 157 gives
  // 0.4 + 17 / 85 = 0.6.
  if (heldPress != 0)
    value = std::clamp(grabValue + static_cast<float>(GetMouseX() - (x + dx) - grabX) / 85.0f, 0.0f, 1.0f);
  return 0;
}

int TCheckBox::Init(int x_, int y_, int checked_, int panelRelative_) {
  checkedImage = CachedImage(u"marker01");
  clearImage = CachedImage(u"marker02");
  checked = checked_;
  x = x_;
  y = y_;
  // Both states use the ticked picture's size, so the box does not change with a click.
  w = GetImageWidth(checkedImage);
  h = GetImageHeight(checkedImage);
  panelRelative = panelRelative_;
  return 0;
}

int TCheckBox::Update(int click) {
  const int dx = PanelShift(panelRelative);
  DrawImageFrame(checked == 0 ? clearImage : checkedImage, F(x + dx), F(y));
  return PointerInside(x, y, w, h, panelRelative) && click != 0 ? 1 : 0;
}

int TCursor::Init(const Text& cursorName, const Text& spotName, const Text& darknessName) {
  HideMouseCursor();
  cursorImage = CachedImage(cursorName);
  // The pixel 7 right and 7 down in the picture is the one that lands on the mouse position.
  SetImageAnchor(cursorImage, 7.0f, 7.0f);
  spotImage = CachedImage(spotName);
  CenterImageAnchor(spotImage);
  darknessImage = CachedImage(darknessName);
  CenterImageAnchor(darknessImage);
  return 0;
}

int TCursor::Draw() {
  DrawImageFrame(cursorImage, F(GetMouseX()), F(GetMouseY()));
  return 0;
}

int TCursor::DrawSpotlight() {
  const int mx = GetMouseX();
  const int my = GetMouseY();
  const float brightness = gMainMenu ? gMainMenu->brightnessSlider->value : 1.0f;
  SetBlendMode(BlendAlpha);
  // A slider at 0 gives full darkness, 0.4 gives alpha 0.4, and two thirds brings it to 0.
  SetDrawAlpha(1.0f - 1.5f * brightness);
  SetDrawColor(255, 255, 255);
  DrawImageFrame(spotImage, F(mx), F(my));
  // Darkness tiles lie 512 apart around the spot. For tiles 512 wide, 300 instead of the half
  // width 256 adds the next one 44 pixels early: at mx 724 the count becomes 2, while one tile
  // would reach the edge up to 768.
  const int left = (mx + 300) / 512;
  const int right = (gScreenWidth - mx + 300) / 512;
  const int up = (my + 300) / 512;
  const int down = (gScreenHeight - my + 300) / 512;
  auto tile = [&](int i, int j) { DrawImageFrame(darknessImage, F(mx + 512 * i), F(my + 512 * j)); };
  auto column = [&](int i, bool withCentre) {
    for (int j = -1; j >= -up; --j) tile(i, j);
    for (int j = 1; j <= down; ++j) tile(i, j);
    if (withCentre) tile(i, 0);
  };
  for (int i = 1; i <= right; ++i) column(i, true);
  for (int i = -1; i >= -left; --i) column(i, true);
  column(0, false);
  SetDrawAlpha(1.0f);
  return 0;
}

// The shift grows with the distance from the pointer: 400 pixels away at depth 0.005 moves the
// shadow 2 pixels further off.
int DrawMouseShadow(const TImagePtr& image, float x, float y, int frame, float depth) {
  gColorShadow->Apply();
  SetDrawAlpha(0.3f);
  DrawImageFrame(image, x + depth * (x - F(GetMouseX())), y + depth * (y - F(GetMouseY())), frame);
  gColorWhite->Apply();
  SetDrawAlpha(1.0f);
  return 0;
}

int DrawImageShadowed(const TImagePtr& image, int x, int y) {
  DrawMouseShadow(image, F(x + 5), F(y + 5), 0, 0.005f);
  SetDrawColor(255, 255, 255);
  SetDrawAlpha(1.0f);
  DrawImageFrame(image, F(x), F(y));
  return 0;
}

// The darkness goes first, so it dims neither the logo nor the pointer drawn over it.
int DrawMenuOverlay() {
  if (gCursor) gCursor->DrawSpotlight();
  DrawImageFrame(gLogoImage, 580.0f, 50.0f);
  if (gCursor) gCursor->Draw();
  return 0;
}
