// The game's emblem: a riveted steel sign with "GRAVELMOOR" lettered in brass
// under a star medallion. Start-up, the loading screen, every menu and the
// title splash show it.
#pragma once

#include <cairo.h>

namespace front {

constexpr int kLogoW = 420, kLogoH = 250;

// Draws the emblem into the box (x, y, kLogoW * scale, kLogoH * scale).
void DrawLogo(cairo_t* cr, double x, double y, double scale);

}  // namespace front
