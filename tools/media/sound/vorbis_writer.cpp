/*
 * Encodes planar float channels with libvorbis in VBR mode and writes the resulting Ogg pages to
 * disk. Samples pass through the analysis state into blocks, blocks become packets, and packets
 * collect in the Ogg stream until it yields pages. Headers go first, then the audio in chunks,
 * then an end mark that releases what the encoder still holds. A write error is remembered in one
 * flag, and the result takes its final name only if that flag held throughout.
 */
#include "vorbis_writer.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <algorithm>
#include <memory>

namespace synth {

namespace {

struct Encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  // Guards the destructor: dsp, block and stream hold nothing to clear until their init calls have
  // run, as when the encoder setup is refused.
  bool dspReady = false;
  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~Encoder() {
    if (dspReady) {
      // Reverse order of setup, since the block refers to dsp and dsp to info.
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
};

bool WritePage(std::FILE* f, const ogg_page& page) {
  return std::fwrite(page.header, 1, size_t(page.header_len), f) == size_t(page.header_len) &&
         std::fwrite(page.body, 1, size_t(page.body_len), f) == size_t(page.body_len);
}

}  // namespace

bool WriteVorbis(const std::string& path, const std::vector<Buffer>& channels, float quality,
                 uint32_t serial) {
  if (channels.empty() || channels.size() > 2) return false;
  const size_t frames = channels[0].size();
  for (const auto& c : channels)
    if (c.size() != frames) return false;

  Encoder enc;
  if (vorbis_encode_init_vbr(&enc.info, long(channels.size()), kRate, quality) != 0) return false;
  vorbis_comment_add_tag(&enc.comment, "TITLE", "Gravelmoor");
  vorbis_analysis_init(&enc.dsp, &enc.info);
  vorbis_block_init(&enc.dsp, &enc.block);
  ogg_stream_init(&enc.stream, int(serial));
  enc.dspReady = true;

  const std::string temp = path + ".part";
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(temp.c_str(), "wb"), std::fclose);
  if (!file) return false;
  bool ok = true;

  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&enc.stream, &header);
  ogg_stream_packetin(&enc.stream, &commentHeader);
  ogg_stream_packetin(&enc.stream, &codeHeader);
  ogg_page page;
  while (ogg_stream_flush(&enc.stream, &page) != 0) ok = ok && WritePage(file.get(), page);

  auto drain = [&] {
    while (vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
      vorbis_analysis(&enc.block, nullptr);
      vorbis_bitrate_addblock(&enc.block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&enc.dsp, &packet) != 0) {
        ogg_stream_packetin(&enc.stream, &packet);
        while (ogg_stream_pageout(&enc.stream, &page) != 0) ok = ok && WritePage(file.get(), page);
      }
    }
  };
  const size_t chunk = 4096;
  for (size_t done = 0; done < frames; done += chunk) {
    // The last chunk may be short: 10000 frames go in as 4096, 4096 and 1808.
    const size_t n = std::min(chunk, frames - done);
    float** buffer = vorbis_analysis_buffer(&enc.dsp, int(n));
    for (size_t c = 0; c < channels.size(); ++c)
      for (size_t i = 0; i < n; ++i) buffer[c][i] = channels[c][done + i];
    vorbis_analysis_wrote(&enc.dsp, int(n));
    drain();
  }
  // Zero samples signal the end of the stream, so the drain after it gets the remaining blocks.
  vorbis_analysis_wrote(&enc.dsp, 0);
  drain();
  while (ogg_stream_flush(&enc.stream, &page) != 0) ok = ok && WritePage(file.get(), page);
  // Closed by hand because buffered data may fail to write only now, and the deleter would drop
  // that result.
  ok = std::fclose(file.release()) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace synth
