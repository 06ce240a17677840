/*
 * Converts between RGBA pictures in memory and PNG, JPEG and BMP files. WriteImage and ReadImage
 * choose a format by file name and pass the work on, while the writers share OpenOut for folders
 * and the open error message. PNG keeps alpha; the JPEG and BMP writers multiply colour by alpha,
 * which is the same as laying the picture over black, and their readers set alpha to 255. Pixels
 * are taken as four bytes, in the order red, green, blue, alpha, with each row contiguous.
 */
#include "write.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace art {

namespace {

FILE* OpenOut(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p(path);
  // The error code only keeps this from throwing; a folder that could not be made shows up as the
  // failed open below.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::fprintf(stderr, "art: cannot write %s\n", path.c_str());
  return f;
}

bool EndsWith(const std::string& s, const char* tail) {
  std::string t(tail);
  // The size test comes first because the unsigned subtraction would wrap around for a string
  // shorter than the tail.
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

bool WritePng(const std::string& path, const Image& img) {
  FILE* f = OpenOut(path);
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back here, so a failure in any later png call lands in this
  // cleanup. The null tests must come before setjmp, which needs a valid png.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    std::fprintf(stderr, "art: PNG write failed for %s\n", path.c_str());
    return false;
  }
  png_init_io(png, f);
  png_set_compression_level(png, 6);
  png_set_IHDR(png, info, img.w, img.h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < img.h; ++y) png_write_row(png, const_cast<png_bytep>(img.At(0, y)));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only on closing, so a full disk can first show itself here.
  return std::fclose(f) == 0;
}

bool WriteJpeg(const std::string& path, const Image& img, int quality) {
  FILE* f = OpenOut(path);
  if (!f) return false;
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = img.w;
  cinfo.image_height = img.h;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set before this call, and quality
  // and sampling are adjusted after it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  // Full-resolution colour keeps thin coloured details crisp.
  cinfo.comp_info[0].h_samp_factor = 1;
  cinfo.comp_info[0].v_samp_factor = 1;
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(img.w) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    const uint8_t* p = img.At(0, cinfo.next_scanline);
    // Colour is scaled by alpha with rounding: 200 at alpha 128 becomes (25600 + 127) / 255 = 100.
    for (int x = 0; x < img.w; ++x)
      for (int c = 0; c < 3; ++c) row[x * 3 + c] = static_cast<JSAMPLE>((p[x * 4 + c] * p[x * 4 + 3] + 127) / 255);
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return std::fclose(f) == 0;
}

bool WriteBmp(const std::string& path, const Image& img) {
  FILE* f = OpenOut(path);
  if (!f) return false;
  // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
  int rowBytes = (img.w * 3 + 3) & ~3;
  uint32_t dataSize = static_cast<uint32_t>(rowBytes) * img.h;
  uint8_t head[54] = {'B', 'M'};
  // Stores a value lowest byte first, as BMP requires, whatever the machine's own byte order: 300
  // becomes 2C 01 00 00.
  auto put32 = [&](int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) head[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put32(2, 54 + dataSize);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(img.w));
  put32(22, static_cast<uint32_t>(img.h));
  head[26] = 1;
  head[28] = 24;
  put32(34, dataSize);
  put32(38, 2835);
  put32(42, 2835);
  std::fwrite(head, 1, sizeof head, f);
  std::vector<uint8_t> row(rowBytes, 0);
  // A positive height in the header means the bottom row comes first, so rows are written from
  // last to first.
  for (int y = img.h - 1; y >= 0; --y) {
    for (int x = 0; x < img.w; ++x) {
      const uint8_t* p = img.At(x, y);
      // BMP stores blue, green, red, hence the reversed channel index. The padding bytes at the
      // end of the row are never touched and keep their initial zero.
      for (int c = 0; c < 3; ++c) row[x * 3 + c] = static_cast<uint8_t>((p[2 - c] * p[3] + 127) / 255);
    }
    std::fwrite(row.data(), 1, row.size(), f);
  }
  return std::fclose(f) == 0;
}

// The match is case-sensitive, and a name with any other ending, or none, is written as PNG.
// ReadImage follows the same rule, so a picture is read back in the format it was written in.
bool WriteImage(const std::string& path, const Image& img) {
  if (EndsWith(path, ".jpg")) return WriteJpeg(path, img);
  if (EndsWith(path, ".bmp")) return WriteBmp(path, img);
  return WritePng(path, img);
}

Image ReadPng(const std::string& path) {
  png_image pi{};
  pi.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&pi, path.c_str())) return {};
  // Asking for RGBA after the header is read makes libpng convert whatever the file holds, so
  // palette or grey pictures fill the same four-byte pixels.
  pi.format = PNG_FORMAT_RGBA;
  Image img(static_cast<int>(pi.width), static_cast<int>(pi.height));
  if (!png_image_finish_read(&pi, nullptr, img.px.data(), 0, nullptr)) {
    png_image_free(&pi);
    return {};
  }
  return img;
}

Image ReadJpeg(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return {};
  struct Failure {
    // Kept first so that the handler can cast libjpeg's pointer to mgr back to the enclosing
    // Failure.
    jpeg_error_mgr mgr;
    jmp_buf jump;
  } err;
  jpeg_decompress_struct cinfo;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = [](j_common_ptr c) { longjmp(reinterpret_cast<Failure*>(c->err)->jump, 1); };
  // Silences libjpeg's own messages; a bad file is reported to the caller only through the empty
  // image.
  err.mgr.output_message = [](j_common_ptr) {};
  Image img;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    return {};
  }
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  img = Image(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height));
  std::vector<JSAMPLE> row(static_cast<size_t>(img.w) * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    int y = static_cast<int>(cinfo.output_scanline);
    JSAMPROW r = row.data();
    jpeg_read_scanlines(&cinfo, &r, 1);
    for (int x = 0; x < img.w; ++x) {
      uint8_t* p = img.At(x, y);
      p[0] = row[x * 3];
      p[1] = row[x * 3 + 1];
      p[2] = row[x * 3 + 2];
      p[3] = 255;
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
  return img;
}

Image ReadBmp(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return {};
  uint8_t head[54];
  Image img;
  if (std::fread(head, 1, sizeof head, f) == sizeof head && head[0] == 'B' && head[1] == 'M') {
    auto get32 = [&](int at) {
      return static_cast<uint32_t>(head[at] | head[at + 1] << 8 | head[at + 2] << 16 | head[at + 3] << 24);
    };
    int w = static_cast<int>(get32(18)), h = static_cast<int>(get32(22)), bits = head[28] | head[29] << 8;
    // Accepts only 24-bit files stored bottom row first; a top-down file has a negative height and
    // is turned away. The size limit also keeps the row size arithmetic well inside int.
    if (w > 0 && h > 0 && w < 65536 && h < 65536 && bits == 24) {
      int rowBytes = (w * 3 + 3) & ~3;
      std::vector<uint8_t> row(rowBytes);
      img = Image(w, h);
      // Pixel data starts where the header says, which may lie beyond the 54 bytes already read.
      std::fseek(f, static_cast<long>(get32(10)), SEEK_SET);
      for (int y = h - 1; y >= 0; --y) {
        // A truncated file gives an empty image, not a partly filled one.
        if (std::fread(row.data(), 1, row.size(), f) != row.size()) {
          img = Image();
          break;
        }
        for (int x = 0; x < w; ++x) {
          uint8_t* p = img.At(x, y);
          p[0] = row[x * 3 + 2];
          p[1] = row[x * 3 + 1];
          p[2] = row[x * 3];
          p[3] = 255;
        }
      }
    }
  }
  std::fclose(f);
  return img;
}

Image ReadImage(const std::string& path) {
  if (EndsWith(path, ".jpg")) return ReadJpeg(path);
  if (EndsWith(path, ".bmp")) return ReadBmp(path);
  return ReadPng(path);
}

}  // namespace art
