#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <csetjmp>

#include "platform/image_decode.h"

namespace {

struct TJpegErrors {
  jpeg_error_mgr base;
  jmp_buf jump;
};

void Fail(j_common_ptr cinfo) { longjmp(reinterpret_cast<TJpegErrors*>(cinfo->err)->jump, 1); }

// Warnings mean damaged data (a truncated file reads as a warning and grey rows): refuse it.
void Warn(j_common_ptr cinfo, int level) {
  if (level < 0) Fail(cinfo);
}

// Kept free of C++ objects with destructors: errors leave it by longjmp.
bool ReadJpeg(jpeg_decompress_struct* cinfo, TJpegErrors* errors, const uint8_t* data, size_t size,
              TDecodedImage* out) {
  if (setjmp(errors->jump)) return false;
  jpeg_create_decompress(cinfo);
  jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(cinfo, TRUE);
  if (!ImageSizeAcceptable(cinfo->image_width, cinfo->image_height)) return false;
  cinfo->out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(cinfo);
  if (cinfo->output_components != 4) return false;
  out->width = int(cinfo->output_width);
  out->height = int(cinfo->output_height);
  out->rgba.resize(size_t(out->width) * out->height * 4);
  while (cinfo->output_scanline < cinfo->output_height) {
    JSAMPROW row = out->rgba.data() + size_t(cinfo->output_scanline) * out->width * 4;
    jpeg_read_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_decompress(cinfo);
  return true;
}

}  // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, TDecodedImage& out) {
  jpeg_decompress_struct cinfo{};
  TJpegErrors errors{};
  cinfo.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = Fail;
  errors.base.emit_message = Warn;
  bool ok = ReadJpeg(&cinfo, &errors, data, size, &out);
  jpeg_destroy_decompress(&cinfo);
  if (!ok) out = TDecodedImage{};
  return ok;
}
