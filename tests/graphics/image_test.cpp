// Loading images: the three file formats from window streams, damaged files, strips and masks.
#include <png.h>
#include <cstdio>
#include <jpeglib.h>
#include <zlib.h>

#include <algorithm>
#include <functional>

#include "draw_fixture.h"
#include "harness/temp_folder.h"
#include "platform/stream.h"

namespace {

using TPaint = std::function<std::array<int, 4>(int, int)>;

// Collects the painted pixels row by row from the top as tightly packed RGBA, then lets libpng's
// simplified API write them to memory.
std::vector<uint8_t> EncodePng(int w, int h, const TPaint& paint) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++)
      for (int c : paint(x, y)) rgba.push_back(uint8_t(c));
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = w;
  image.height = h;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer libpng only reports the size needed; the second call does the writing and
  // sets size to the bytes used, to which the vector is then cut.
  png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
  std::vector<uint8_t> out(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr));
  out.resize(size);
  return out;
}

// Makes a picture of a single colour: one row is built and handed to libjpeg again for each
// scanline.
std::vector<uint8_t> EncodeJpeg(int w, int h, std::array<int, 3> colour) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  // Given a null buffer, libjpeg allocates and grows its own; mem and size are final only after
  // jpeg_finish_compress.
  jpeg_mem_dest(&cinfo, &mem, &size);
  cinfo.image_width = w;
  cinfo.image_height = h;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 95, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row;
  for (int x = 0; x < w; x++) row.insert(row.end(), {uint8_t(colour[0]), uint8_t(colour[1]), uint8_t(colour[2])});
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  // Copied out before the free below. Destroying the compressor does not release this buffer, so
  // it is freed by hand.
  std::vector<uint8_t> out(mem, mem + size);
  jpeg_destroy_compress(&cinfo);
  free(mem);
  return out;
}

// Writes v lowest byte first: 100000 (0x000186A0) becomes A0 86 01 00. The four bytes must already
// exist in b.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; i++) b[at + i] = uint8_t(v >> (8 * i));
}

// 24-bit bottom-up or 32-bit top-down, with the pixels of `paint`.
std::vector<uint8_t> EncodeBmp(int w, int h, int bits, const TPaint& paint) {
  // BMP rows are padded to a multiple of 4 bytes: 2 pixels of 24 bits take 6 bytes, and (6 + 3) &
  // ~3 gives 8.
  const size_t stride = (size_t(w) * bits / 8 + 3) & ~size_t(3);
  // 54 is the 14-byte file header plus the 40-byte info header. Zero filling also sets the fields
  // not written below, among them compression, where 0 means uncompressed.
  std::vector<uint8_t> b(54 + stride * h, 0);
  b[0] = 'B', b[1] = 'M';
  Put32(b, 2, uint32_t(b.size()));
  Put32(b, 10, 54);
  Put32(b, 14, 40);
  Put32(b, 18, uint32_t(w));
  // A negative height marks the rows as stored top-down.
  Put32(b, 22, uint32_t(bits == 32 ? -h : h));
  b[26] = 1;
  b[28] = uint8_t(bits);
  for (int y = 0; y < h; y++) {
    // Bottom-up files hold the last row first: with h = 6, picture row 0 goes to file row 5.
    uint8_t* row = b.data() + 54 + stride * size_t(bits == 32 ? y : h - 1 - y);
    for (int x = 0; x < w; x++) {
      auto c = paint(x, y);
      uint8_t* p = row + size_t(x) * bits / 8;
      // BMP stores blue first, hence the swapped channels.
      p[0] = uint8_t(c[2]), p[1] = uint8_t(c[1]), p[2] = uint8_t(c[0]);
      if (bits == 32) p[3] = uint8_t(c[3]);
    }
  }
  return b;
}

// Reads one pixel as RGBA, copying its bytes while the frame is still locked. The image must exist
// and have that frame, as the locked pixmap is used unchecked.
std::array<int, 4> At(const TImagePtr& image, int frame, int x, int y) {
  TPixmapPtr p = LockImagePixels(image, frame, true, false);
  const uint8_t* px = p->PixelAddress(x, y);
  std::array<int, 4> c{px[0], px[1], px[2], px[3]};
  UnlockImagePixels(image, frame);
  return c;
}

// Loads the file as a pack entry is read: written between other bytes, through a window over it.
TImagePtr LoadPackEntry(const std::vector<uint8_t>& file) {
  // Both sides are padded with non-zero filler, so a decoder that seeks from the start of the pack
  // instead of the window, or reads past the window's end, meets wrong bytes.
  const size_t before = 37, after = 50;
  std::vector<uint8_t> pack(before + file.size() + after, 0xCD);
  std::fill_n(pack.begin(), before, uint8_t(0xAB));
  std::copy(file.begin(), file.end(), pack.begin() + std::ptrdiff_t(before));
  // Stays in scope until the load has returned, so the file is there while it is being read.
  const TTempFolder folder;
  const Text path = FromLatin1(folder.Write("entry.pak", pack));
  return LoadImageFile(OpenWindowStream(path, int64_t(before), int64_t(file.size())), 0);
}

TStreamPtr Memory(const std::vector<uint8_t>& bytes) { return OpenMemoryStream(bytes); }

// Each quarter of an 8 x 6 picture gets its own red and green, so flipped or mirrored rows show
// up. Alpha alternates between 128 and 255, and blue stays at 60, so no pixel is black and masking
// cannot touch it.
const TPaint kQuarters = [](int x, int y) {
  return std::array<int, 4>{x < 4 ? 255 : 0, y < 3 ? 255 : 0, 60, (x + y) % 2 ? 255 : 128};
};

TEST(ImageFiles, EachFormatDecodesFromAWindowOfALargerFile) {
  struct {
    const char* name;
    std::vector<uint8_t> file;
    bool ownAlpha;
    int tolerance;
  } cases[] = {
      {"png", EncodePng(8, 6, kQuarters), true, 0},
      {"bmp24", EncodeBmp(8, 6, 24, kQuarters), false, 0},
      {"bmp32", EncodeBmp(8, 6, 32, kQuarters), true, 0},
  };
  for (auto& c : cases) {
    TImagePtr image = LoadPackEntry(c.file);
    ASSERT_TRUE(image) << c.name;
    EXPECT_EQ(GetImageWidth(image), 8) << c.name;
    EXPECT_EQ(GetImageHeight(image), 6) << c.name;
    // One point in each quarter; (0, 0) is the one with alpha 128.
    for (auto [x, y] : {std::pair{0, 0}, {7, 0}, {0, 5}, {5, 4}}) {
      auto want = kQuarters(x, y);
      // 24-bit files carry no alpha, so their pixels must come out opaque.
      if (!c.ownAlpha) want[3] = 255;
      EXPECT_EQ(At(image, 0, x, y), want) << c.name << " at " << x << "," << y;
    }
  }
  // JPEG is lossy, so its colours are compared within 4 rather than exactly.
  TImagePtr jpeg = LoadPackEntry(EncodeJpeg(16, 8, {200, 100, 50}));
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(GetImageWidth(jpeg), 16);
  auto c = At(jpeg, 0, 9, 5);
  EXPECT_NEAR(c[0], 200, 4);
  EXPECT_NEAR(c[1], 100, 4);
  EXPECT_NEAR(c[2], 50, 4);
  EXPECT_EQ(c[3], 255);
}

TEST(ImageFiles, DamagedFilesGiveNone) {
  const std::vector<uint8_t> files[] = {EncodePng(8, 6, kQuarters), EncodeJpeg(16, 16, {1, 2, 3}),
                                        EncodeBmp(8, 6, 24, kQuarters)};
  for (const auto& file : files) {
    // The cuts fall in the signature, in the headers, halfway, and one byte short of the end. That
    // last byte matters in each format: in the BMP it is pixel data, because rows of 8 x 3 bytes
    // need no padding.
    for (size_t cut : {size_t(2), size_t(20), file.size() / 2, file.size() - 1}) {
      std::vector<uint8_t> truncated(file.begin(), file.begin() + cut);
      EXPECT_FALSE(LoadImageFile(Memory(truncated))) << "cut to " << cut << " of " << file.size();
    }
    std::vector<uint8_t> scrambled = file;
    // Begins at byte 12 to leave the leading signatures intact, so the damage has to be noticed
    // while decoding.
    for (size_t i = 12; i < scrambled.size(); i += 3) scrambled[i] ^= 0x5A;
    EXPECT_FALSE(LoadImageFile(Memory(scrambled)));
  }
  EXPECT_FALSE(LoadImageFile(nullptr));
  EXPECT_FALSE(LoadImageFile(Memory({})));
  EXPECT_FALSE(LoadImageFile(Memory({'G', 'I', 'F', '8', '9', 'a', 0, 0})));
  EXPECT_FALSE(LoadImageStrip(nullptr, 4, 4, 0, 2));
}

uint32_t Crc(const uint8_t* data, size_t n) { return uint32_t(crc32(0, data, uInt(n))); }

TEST(ImageFiles, AbsurdSizesAreRefusedBeforeAllocating) {
  // Headers that claim 100000 x 100000 pixels (40 GB) over a few bytes of data.
  std::vector<uint8_t> png = EncodePng(2, 2, kQuarters);
  // Put32 writes lowest byte first, so the value is given reversed to yield 00 01 86 A0. Offset 16
  // follows the 8-byte signature and the length and type of the IHDR chunk.
  Put32(png, 16, 0xA0860100);  // big-endian 100000
  Put32(png, 20, 0xA0860100);
  // The checksum covers the 4-byte chunk type and its 13 data bytes. Without a fresh one the file
  // would be refused for a bad checksum, not for its size.
  Put32(png, 29, __builtin_bswap32(Crc(png.data() + 12, 17)));
  std::vector<uint8_t> bmp = EncodeBmp(2, 2, 24, kQuarters);
  Put32(bmp, 18, 100000);
  Put32(bmp, 22, 100000);
  std::vector<uint8_t> jpeg = EncodeJpeg(8, 8, {1, 2, 3});
  // Looks for the baseline frame header, marker FF C0. After two length bytes and one precision
  // byte come height at +5 and width at +7, high byte first: C3 50 is 50000.
  for (size_t i = 0; i + 8 < jpeg.size(); i++)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = jpeg[i + 7] = 0xC3;  // height and width 50000
      jpeg[i + 6] = jpeg[i + 8] = 0x50;
      break;
    }
  for (const auto& file : {png, bmp, jpeg}) EXPECT_FALSE(LoadImageFile(Memory(file)));
  EXPECT_FALSE(CreateBlankImage(100000, 100000, 1, 0));
  // Each frame is small here; the frame count is what makes the total absurd, about 1.6 TB at 4
  // bytes a pixel.
  EXPECT_FALSE(CreateBlankImage(64, 64, 100000000, 0));
  EXPECT_FALSE(CreateBlankImage(0, 5, 1, 0));
}

TEST(ImageStrips, CellsAreCutRowByRow) {
  // A sheet of 3 x 2 cells of 2 x 2 pixels; cell k is coloured (40 k, 7, 9).
  auto sheet = EncodePng(6, 4, [](int x, int y) { return std::array<int, 4>{40 * (y / 2 * 3 + x / 2), 7, 9, 255}; });
  // Starts at cell 2 and takes three, so the strip runs from the end of the first row into the
  // second: cells 2, 3 and 4, with reds 80, 120 and 160.
  TImagePtr strip = LoadImageStrip(Memory(sheet), 2, 2, 2, 3, ImageFiltered);
  ASSERT_TRUE(strip);
  EXPECT_EQ(GetImageFrames(strip), 3);
  EXPECT_EQ(GetImageWidth(strip), 2);
  EXPECT_EQ(GetImageHeight(strip), 2);
  for (int frame = 0; frame < 3; frame++)
    for (auto [x, y] : {std::pair{0, 0}, {1, 1}})
      EXPECT_EQ(At(strip, frame, x, y)[0], 40 * (2 + frame)) << "frame " << frame;
  // Cells past the sheet stay transparent rather than reading outside it.
  TImagePtr past = LoadImageStrip(Memory(sheet), 2, 2, 5, 3, 0);
  ASSERT_TRUE(past);
  // Cell 5 is the last on the sheet, red 40 x 5 = 200; frame 2 would be cell 7, beyond it.
  EXPECT_EQ(At(past, 0, 1, 1)[0], 200);
  EXPECT_EQ(At(past, 2, 1, 1)[3], 0);
  EXPECT_FALSE(LoadImageStrip(Memory(sheet), 0, 2, 0, 1));
  EXPECT_FALSE(LoadImageStrip(Memory(sheet), 2, 2, 0, 0));
}

TEST_F(DrawTest, ScaledStripFramesDoNotBleedIntoTheirNeighbours) {
  // The middle cell is green and both neighbours magenta, so filtering across a cell edge would
  // add red and blue and lower the green.
  auto sheet = EncodePng(6, 2, [](int x, int) {
    return x / 2 == 1 ? std::array<int, 4>{0, 255, 0, 255} : std::array<int, 4>{255, 0, 255, 255};
  });
  TImagePtr strip = LoadImageStrip(Memory(sheet), 2, 2, 0, 3, ImageFiltered);
  SetDrawScale(16, 16);
  DrawImageFrame(strip, 100, 100, 1);
  // The 2 x 2 frame at scale 16 covers 100 to 131 both ways; its corners are where a neighbour
  // would show first.
  for (auto [x, y] : {std::pair{100, 100}, {131, 100}, {100, 131}, {131, 131}, {115, 115}})
    EXPECT_TRUE(Near(Pixel(x, y), {0, 255, 0}, 0)) << x << "," << y;
}

TEST(ImageMasks, ExactBlackBecomesTransparentAndOwnAlphaHolds) {
  auto file = EncodePng(4, 1, [](int x, int) {
    // Pure black, two colours a single step away from black, and a grey that is already
    // transparent. Masking may change only the first.
    std::array<int, 4> px[] = {{0, 0, 0, 255}, {1, 0, 0, 255}, {0, 0, 1, 255}, {90, 90, 90, 0}};
    return px[x];
  });
  struct {
    int flags;
    int alpha[4];
  } cases[] = {
      {ImageMasked, {0, 255, 255, 0}},
      {ImageDefaultFlags, {0, 255, 255, 0}},
      {ImageFiltered, {255, 255, 255, 0}},
  };
  for (auto c : cases) {
    TImagePtr image = LoadImageFile(Memory(file), c.flags);
    ASSERT_TRUE(image);
    for (int x = 0; x < 4; x++) EXPECT_EQ(At(image, 0, x, 0)[3], c.alpha[x]) << "flags " << c.flags << " x " << x;
  }
}

TEST_F(DrawTest, AutoCentringAppliesToImagesLoadedWhileOn) {
  auto file = EncodePng(6, 4, kQuarters);
  SetAutoCenterAnchor(true);
  TImagePtr centred = LoadImageFile(Memory(file));
  TImagePtr blank = CreateBlankImage(10, 10, 1, 0);
  // Switched off before anything is drawn, so the centring seen below has to come from the images
  // themselves.
  SetAutoCenterAnchor(false);
  TImagePtr plain = LoadImageFile(Memory(file));
  // The anchor shows where the image lands: draw each at (50, 50) and find its top-left.
  SetBlendMode(BlendSolid);
  // Centring moves the top-left by half the size: 6 x 4 drawn at (50, 50) starts at (47, 48), and
  // 10 x 10 at (45, 45).
  struct {
    TImagePtr image;
    int left, top;
  } cases[] = {{centred, 47, 48}, {blank, 45, 45}, {plain, 50, 50}};
  for (auto& c : cases) {
    // Blue 77 differs from the 60 in kQuarters, so a picture pixel cannot pass for background.
    SetClearColor(0, 0, 77);
    ClearScreen();
    DrawImageFrame(c.image, 50, 50);
    EXPECT_NE(Pixel(c.left, c.top), (TRgb{0, 0, 77}));
    EXPECT_EQ(Pixel(c.left - 1, c.top - 1), (TRgb{0, 0, 77}));
  }
}

TEST(Pixmaps, RowsConvertBetweenFormats) {
  const uint8_t rgba[] = {10, 20, 30, 40, 50, 60, 70, 80};
  struct {
    TPixelFormat format;
    std::vector<uint8_t> want;
  } cases[] = {
      {PixelBGR888, {30, 20, 10, 70, 60, 50}},
      {PixelRGB888, {10, 20, 30, 50, 60, 70}},
      {PixelBGRA8888, {30, 20, 10, 40, 70, 60, 50, 80}},
      {PixelA8, {40, 80}},
  };
  for (auto& c : cases) {
    std::vector<uint8_t> out(c.want.size());
    ConvertPixelRow(rgba, PixelRGBA8888, out.data(), c.format, 2);
    EXPECT_EQ(out, c.want) << c.format;
    std::vector<uint8_t> back(8);
    ConvertPixelRow(out.data(), c.format, back.data(), PixelRGBA8888, 2);
    // Only BGRA keeps all four channels; the others drop alpha or colour, so the way back cannot
    // restore the input.
    if (c.format == PixelBGRA8888) {
      EXPECT_EQ(back, std::vector<uint8_t>(rgba, rgba + 8));
    }
  }
  TImagePtr image = CreateBlankImage(3, 2, 1, ImageDynamic);
  TPixmapPtr p = LockImagePixels(image, 0, true, true);
  // Rows are stepped by pitch, not by width, since a row may be longer than its pixels; x = 2 adds
  // 2 x 4 bytes.
  EXPECT_EQ(p->PixelAddress(2, 1) - p->pixels, 1 * p->pitch + 2 * 4);
  // Frames count from 0, so a one-frame image has no frame 1 to lock.
  EXPECT_FALSE(LockImagePixels(image, 1, true, true));
  EXPECT_FALSE(LockImagePixels(nullptr, 0, true, true));
}

}  // namespace
