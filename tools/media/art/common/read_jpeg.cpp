/*
 * Loads a whole JPEG file into memory and has libjpeg decode it into an RGBA picture with alpha
 * 255 throughout. ReadJpeg owns the file bytes, the picture and the row buffer and lends them to
 * Decode, so a jump out of the decoder leaves their cleanup to ReadJpeg. A failed check or decode
 * ends in an empty image.
 */
#include "read_jpeg.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include <jpeglib.h>

namespace art {

namespace {

struct ErrorJump {
  // Must stay the first member: libjpeg passes back only a pointer to mgr, and JumpOnError casts
  // that to the whole ErrorJump to reach the jump buffer.
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

void JumpOnError(j_common_ptr info) { longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1); }

// Decodes into `out`; false on any decoder error. Kept free of objects with
// destructors between setjmp and the decoder calls.
bool Decode(const std::vector<unsigned char>& data, Image& out, std::vector<unsigned char>& row) {
  jpeg_decompress_struct info;
  ErrorJump err;
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JumpOnError;
  jpeg_create_decompress(&info);
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_mem_src(&info, data.data(), data.size());
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  out = Image(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
  row.resize(static_cast<size_t>(info.output_width) * 3);
  while (info.output_scanline < info.output_height) {
    int y = static_cast<int>(info.output_scanline);
    unsigned char* r = row.data();
    jpeg_read_scanlines(&info, &r, 1);
    for (int x = 0; x < out.w; ++x) {
      uint8_t* p = out.At(x, y);
      p[0] = row[x * 3];
      p[1] = row[x * 3 + 1];
      p[2] = row[x * 3 + 2];
      p[3] = 255;
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

Image ReadJpeg(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::vector<unsigned char> data{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  // A file that cannot be opened yields no bytes and stops here, as does data that lacks the JPEG
  // start marker FF D8.
  if (data.size() < 4 || data[0] != 0xFF || data[1] != 0xD8) return {};
  Image out;
  std::vector<unsigned char> row;
  if (!Decode(data, out, row)) return {};
  return out;
}

}  // namespace art
