#pragma once
// TrueType fonts through FreeType, anti-aliased, with a glyph cache.
#include <memory>

#include "platform/text.h"

class TDrawFont;
using TDrawFontPtr = std::shared_ptr<TDrawFont>;

// None when the file is missing or not a font. `style` 4 asks for smoothed glyphs (always on).
TDrawFontPtr LoadDrawFont(const Text& path, int pixelSize, int style = 4);
void SetDrawFont(const TDrawFontPtr& font);
TDrawFontPtr CurrentDrawFont();
int MeasureTextWidth(const Text& text);  // in the current font
int FontLineHeight();                    // of the current font
