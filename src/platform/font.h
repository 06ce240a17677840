#pragma once
// TrueType fonts through FreeType, anti-aliased, with a glyph cache.
#include <cstdint>
#include <memory>

#include "platform/text.h"

class TDrawFont;
using TDrawFontPtr = std::shared_ptr<TDrawFont>;

// No font comes near this: the game's is under 1 MB, and one with every script of the world
// some 20 MB.
constexpr int64_t gFontFileCap = int64_t(32) << 20;

// None when the file is missing, not a font, or larger than gFontFileCap. `style` 4 asks for
// smoothed glyphs (always on).
TDrawFontPtr LoadDrawFont(const Text& path, int pixelSize, int style = 4);
void SetDrawFont(const TDrawFontPtr& font);
TDrawFontPtr CurrentDrawFont();
int MeasureTextWidth(const Text& text);  // in the current font
int FontLineHeight();                    // of the current font
