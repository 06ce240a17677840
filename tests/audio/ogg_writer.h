/*
 * Builds complete sound files in memory, either a sine tone encoded by libvorbis or given samples
 * behind a 44-byte WAV header. Both functions return the file as bytes and touch no disk, so the
 * caller decides where a loader will find them. The Ogg side is a pipeline in which samples become
 * blocks, blocks become packets and packets become pages, and each chunk's finished blocks are
 * drained before the next chunk goes in.
 */
#pragma once
// Writes short Ogg Vorbis and WAV files for the sound tests.
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// A sine of `seconds` at `rate` with `channels` channels, encoded to Ogg Vorbis.
inline std::vector<uint8_t> EncodeOgg(int channels, int rate, double seconds, double hz = 440) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  vorbis_encode_init_vbr(&vi, channels, rate, 0.3f);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);
  std::vector<uint8_t> out;
  ogg_page og;
  auto emit = [&](const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  ogg_packet header, comments, codes;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codes);
  // Vorbis needs its three header packets in this order before any sound. The flush after them
  // closes their last page early, so the sound starts on a page of its own.
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codes);
  while (ogg_stream_flush(&os, &og)) emit(og);
  const long frames = long(seconds * rate);
  // The test is <= so that one more pass runs with n at 0 and tells the encoder that the sound is
  // over. At 44100 Hz, 0.25 s is 11025 frames: ten chunks of 1024, one of 785, then the empty one.
  for (long done = 0; done <= frames;) {
    const long n = std::min(1024L, frames - done);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, int(n));
      for (long i = 0; i < n; i++)
        for (int c = 0; c < channels; c++) buffer[c][i] = float(0.5 * std::sin(2 * M_PI * hz * double(done + i) / rate));
      vorbis_analysis_wrote(&vd, int(n));
    } else {
      vorbis_analysis_wrote(&vd, 0);
    }
    // After the empty chunk, adding 1 takes done past frames and ends the loop.
    done += n > 0 ? n : 1;
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) emit(og);
      }
    }
  }
  while (ogg_stream_flush(&os, &og)) emit(og);
  // Cleared in the reverse order of setup, since the block refers to the analysis state and that
  // state to vi.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

// 16-bit PCM (or 8-bit when `bits` is 8) with the given samples, interleaved.
inline std::vector<uint8_t> EncodeWav(int channels, int rate, int bits, const std::vector<int>& samples) {
  std::vector<uint8_t> b;
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; i++) b.push_back(uint8_t(v >> (8 * i))); };
  auto u16 = [&](uint16_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); };
  auto tag = [&](const char* name) { for (int i = 0; i < 4; i++) b.push_back(uint8_t(name[i])); };
  const uint32_t data = uint32_t(samples.size() * bits / 8);
  tag("RIFF");
  // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36, plus the
  // samples.
  u32(36 + data);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(uint16_t(channels));
  u32(uint32_t(rate));
  u32(uint32_t(rate * channels * bits / 8));
  u16(uint16_t(channels * bits / 8));
  u16(uint16_t(bits));
  tag("data");
  u32(data);
  for (int s : samples) {
    // 8-bit WAV samples are unsigned with silence at 128, so 64 is stored as 192.
    if (bits == 8) b.push_back(uint8_t(s + 128));
    else u16(uint16_t(int16_t(s)));
  }
  return b;
}
