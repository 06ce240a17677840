/*
 * Feeds a PNG in memory through libpng, with transforms set so that rows arrive as 8-bit RGBA.
 * DecodePng owns the libpng structs and the row table, while ReadPng does the reading; an error
 * jumps back to its setjmp, and DecodePng then frees the structs and empties the output.
 */
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "platform/image_decode.h"

namespace {

struct TPngSource {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* src = static_cast<TPngSource*>(png_get_io_ptr(png));
  // pos never passes size, so the subtraction cannot wrap; png_error does not return.
  if (count > src->size - src->pos) png_error(png, "truncated");
  std::memcpy(out, src->data + src->pos, count);
  src->pos += count;
}

void Silent(png_structp, png_const_charp) {}
void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Kept free of C++ objects with destructors: libpng leaves it by longjmp.
bool ReadPng(png_structp png, png_infop info, TPngSource* src, TDecodedImage* out, png_bytep* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, src, ReadFromMemory);
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_read_info(png, info);
  png_uint_32 w = 0, h = 0;
  int depth = 0, colour = 0;
  png_get_IHDR(png, info, &w, &h, &depth, &colour, nullptr, nullptr, nullptr);
  if (!ImageSizeAcceptable(w, h)) return false;
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Puts the transforms into effect, so the row size checked next is the converted one.
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t(w) * 4) return false;
  out->width = int(w);
  out->height = int(h);
  out->rgba.resize(size_t(w) * h * 4);
  for (png_uint_32 y = 0; y < h; y++) rows[y] = out->rgba.data() + size_t(y) * w * 4;
  png_read_image(png, rows);
  // Reads on to the end chunk, so a file cut off after its pixels also fails.
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, TDecodedImage& out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Silent);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  TPngSource src{data, size, 0};
  // Lives here because a longjmp out of ReadPng would skip its destructor; sized for the tallest
  // accepted image.
  std::vector<png_bytep> rows(kMaxImageSide);
  bool ok = info && ReadPng(png, info, &src, &out, rows.data());
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  if (!ok) out = TDecodedImage{};
  return ok;
}
