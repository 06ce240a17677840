/*
 * Loads font faces through FreeType and draws lines of text as images. DrawTextAt asks the current
 * font for a line; on a miss LineOf composes it from cached glyphs into white pixels, which
 * DrawPixelsWithState then tints, scales and blends like other images. Each font owns its glyphs
 * and lines, while fonts loaded from the same path share the file's bytes. A line's pixels may
 * still be read by a pending draw, so its slot is released before they change or go.
 */
#include "platform/font.h"

#include <ft2build.h>
#include <freetype/freetype.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/display_internal.h"
#include "platform/graphics.h"
#include "platform/stream.h"

namespace {

// Started on first use and only once: a failure is kept as null, and LoadDrawFont then returns no
// font.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    return lib;
  }();
  return library;
}

TDrawFontPtr gCurrentFont;

// Lines of text made into textures, by text; most lines of a frame are those of the last one.
constexpr size_t kLineCacheSize = 256;

// Different texts may share a hash, so LineOf compares the text as well.
uint64_t HashText(const Text& text) {
  uint64_t h = 1469598103934665603ull;
  for (char16_t c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// A font file's bytes, read once for every size loaded from it while any of them lives.
std::shared_ptr<const std::vector<uint8_t>> FontFile(const Text& path) {
  // The weak pointers let the bytes go with the last font using them; the next load then finds an
  // expired entry and reads the file again.
  static auto* files = new std::map<Text, std::weak_ptr<const std::vector<uint8_t>>>;
  if (auto kept = (*files)[path].lock()) return kept;
  auto bytes = std::make_shared<const std::vector<uint8_t>>(ReadAllBytes(OpenFileRead(path), gFontFileCap));
  (*files)[path] = bytes;
  return bytes;
}

}  // namespace

class TDrawFont {
 public:
  struct Glyph {
    int left = 0, top = 0, width = 0, rows = 0;
    FT_Pos advance = 0;  // 26.6 fixed point
    std::vector<uint8_t> coverage;
  };
  struct Line {
    Text text;
    int width = 0;
    uint64_t lastUse = 0;
    std::vector<uint8_t> rgba;
    TTextureSlot slot;
  };

  // Runs before the members are destroyed, so pending draws are settled while the lines' pixels
  // exist, and the face is closed while its file bytes do.
  ~TDrawFont() {
    for (auto& [hash, line] : lines) ReleaseSlot(line.slot);
    if (face) FT_Done_Face(face);
  }

  // FreeType reads the face from here for as long as it lives.
  std::shared_ptr<const std::vector<uint8_t>> file;
  FT_Face face = nullptr;
  int ascent = 0;
  int lineHeight = 0;
  std::unordered_map<char16_t, Glyph> glyphs;
  std::unordered_map<uint64_t, Line> lines;
  uint64_t useCounter = 0;

  const Glyph& GlyphOf(char16_t c) {
    auto found = glyphs.find(c);
    if (found != glyphs.end()) return found->second;
    // Stored before loading, so a character that fails to load stays an empty glyph with no
    // advance and is not tried again.
    Glyph& g = glyphs[c];
    if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) == 0) {
      const FT_GlyphSlot slot = face->glyph;
      const FT_Bitmap& bm = slot->bitmap;
      g.advance = slot->advance.x;
      if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = int(bm.width);
        g.rows = int(bm.rows);
        g.coverage.resize(size_t(g.width) * g.rows);
        for (int y = 0; y < g.rows; y++)
          std::memcpy(g.coverage.data() + size_t(y) * g.width, bm.buffer + ptrdiff_t(y) * bm.pitch, size_t(g.width));
      }
    }
    return g;
  }

  int Measure(const Text& text) {
    FT_Pos width = 0;
    for (char16_t c : text) width += GlyphOf(c).advance;
    // Rounded once, over the sum: three advances of 474 make 1422, or 22 pixels, where rounding
    // each would give 21.
    return int((width + 32) >> 6);
  }

  // The line as white pixels whose alpha is the glyphs' coverage, kept for later frames.
  Line* LineOf(const Text& text) {
    const uint64_t hash = HashText(text);
    auto found = lines.find(hash);
    if (found != lines.end() && found->second.text == text) {
      found->second.lastUse = ++useCounter;
      return &found->second;
    }
    // Only a new hash makes the cache grow; a different text under a known hash takes over that
    // entry, so nothing needs evicting. The pointer returned holds only until a later call evicts
    // or rewrites the line.
    if (found == lines.end() && lines.size() >= kLineCacheSize) {
      auto oldest = std::min_element(lines.begin(), lines.end(),
                                     [](auto& a, auto& b) { return a.second.lastUse < b.second.lastUse; });
      ReleaseSlot(oldest->second.slot);
      lines.erase(oldest);
    }
    Line& line = lines[hash];
    ReleaseSlot(line.slot);
    line.text = text;
    line.lastUse = ++useCounter;
    // At least one pixel, since text without any advance would otherwise give an empty image.
    line.width = std::max(1, Measure(text));
    const int height = std::max(1, lineHeight);
    line.rgba.assign(size_t(line.width) * height * 4, 0);
    for (size_t i = 0; i < line.rgba.size(); i += 4) line.rgba[i] = line.rgba[i + 1] = line.rgba[i + 2] = 255;
    FT_Pos pen = 0;
    for (char16_t c : text) {
      const Glyph& g = GlyphOf(c);
      // The pen stays in 26.6 and is rounded per glyph, so errors do not add up. With an ascent of
      // 20, a glyph whose top is 15 starts at row 5.
      const int x0 = int((pen + 32) >> 6) + g.left, y0 = ascent - g.top;
      for (int y = 0; y < g.rows; y++) {
        if (y0 + y < 0 || y0 + y >= height) continue;
        for (int x = 0; x < g.width; x++) {
          // Parts of a glyph reaching outside the line's box are cut off, such as a first glyph
          // with a negative left offset.
          if (x0 + x < 0 || x0 + x >= line.width) continue;
          uint8_t& a = line.rgba[(size_t(y0 + y) * line.width + size_t(x0 + x)) * 4 + 3];
          // Where glyphs overlap the stronger coverage stays: 40 over 200 leaves 200.
          a = std::max(a, g.coverage[size_t(y) * g.width + size_t(x)]);
        }
      }
      pen += g.advance;
    }
    return &line;
  }
};

TDrawFontPtr LoadDrawFont(const Text& path, int pixelSize, int) {
  FT_Library library = Library();
  if (!library || pixelSize <= 0 || pixelSize > 1000) return nullptr;
  auto font = std::make_shared<TDrawFont>();
  font->file = FontFile(path);
  if (font->file->empty() ||
      FT_New_Memory_Face(library, font->file->data(), FT_Long(font->file->size()), 0, &font->face) != 0) {
    // Keeps the destructor from closing a face that was never opened. When setting the size fails
    // below, the face is open and the destructor closes it.
    font->face = nullptr;
    return nullptr;
  }
  if (FT_Set_Pixel_Sizes(font->face, 0, FT_UInt(pixelSize)) != 0) return nullptr;
  const FT_Size_Metrics& m = font->face->size->metrics;
  font->ascent = int((m.ascender + 32) >> 6);
  // The descender is negative below the baseline, so subtracting it adds: 1216 and -320 give 1536,
  // or 24 pixels.
  font->lineHeight = int((m.ascender - m.descender + 32) >> 6);
  return font;
}

void SetDrawFont(const TDrawFontPtr& font) { gCurrentFont = font; }
TDrawFontPtr CurrentDrawFont() { return gCurrentFont; }
int MeasureTextWidth(const Text& text) { return gCurrentFont ? gCurrentFont->Measure(text) : 0; }
int FontLineHeight() { return gCurrentFont ? gCurrentFont->lineHeight : 0; }

void DrawTextAt(const Text& text, float x, float y) {
  int w, h;
  // The size itself is not used; DisplaySize only tells whether there is anything to draw on.
  if (!gCurrentFont || text.empty() || !DisplaySize(w, h)) return;
  TDrawFont::Line* line = gCurrentFont->LineOf(text);
  const int height = std::max(1, gCurrentFont->lineHeight);
  // With the anchor at 0, 0, an unmirrored line has its top left corner at x, y, moved by the draw
  // origin.
  DrawPixelsWithState({line->rgba.data(), line->width, height, true, &line->slot}, x, y, 0, 0);
}
