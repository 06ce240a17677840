// Text lettered in the game's font with an outline, for labels and signs.
#pragma once

#include <cairo.h>

#include <string>

#include "image.h"

namespace art {

enum class Align { Left, Center, Right };

struct TextStyle {
  double size = 16;           // font size in output pixels
  Rgb fill{1, 1, 1};
  Rgb outline{0.08, 0.07, 0.06};
  double outlineWidth = 2;    // 0 for none
  Rgb fillBottom{-1, -1, -1}; // when set (r >= 0): vertical gradient from fill to this
  Align align = Align::Left;
};

// The font file every label uses (the one the game ships).
const std::string& FontPath();
void SetFontPath(const std::string& path);

// Letters `utf8` with its baseline at y; x is the left, centre or right edge
// as the style says. Answers the advance width.
double DrawText(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& style);
// Width of the text at `size`, without outline.
double TextWidth(cairo_t* cr, const std::string& utf8, double size);

}  // namespace art
