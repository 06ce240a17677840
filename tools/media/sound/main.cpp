// Synthesises every sound effect and music track listed in the manifest and encodes them
// to Ogg Vorbis under the game folder.   usage: gm_sound_synth <manifest> <game folder>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dsp.h"
#include "effects.h"
#include "manifest.h"
#include "music.h"
#include "vorbis_writer.h"

namespace {

using synth::Buffer;

// Music is stereo at a modest quality (the whole set must stay small); effects are mono.
constexpr float kMusicQuality = 0.4f;
constexpr float kEffectQuality = 0.5f;
constexpr float kCeiling = 0.89f;  // -1 dBFS, room for the codec's overshoot

std::string Stem(const std::string& path) {
  return std::filesystem::path(path).stem().string();
}

// A stem made only of digits marks a music track, and Make turns the same digits into the track
// number: "02" is track 2.
bool IsMusic(const std::string& path) {
  const std::string stem = Stem(path);
  return !stem.empty() && stem.find_first_not_of("0123456789") == std::string::npos;
}

// An FNV-1a hash with the top bit cleared. It depends on the path alone, so neither the thread
// order nor a rebuild changes a file's number.
uint32_t Serial(const std::string& path) {
  uint32_t h = 2166136261u;
  for (unsigned char c : path) h = (h ^ c) * 16777619u;
  return h & 0x7fffffffu;
}

// Returns an empty string on success, otherwise a message for main to print. Several workers run
// it at once, so its working data stays in locals.
std::string Make(const synth::ManifestEntry& e, const std::string& gameDir) {
  std::vector<Buffer> channels;
  const bool music = IsMusic(e.path);
  if (music) {
    channels = synth::RenderTrack(std::stoi(Stem(e.path)), e.loop);
  } else {
    Buffer mono = synth::RenderEffect(Stem(e.path), e.seconds, e.loop);
    if (!mono.empty()) channels.push_back(std::move(mono));
  }
  if (channels.empty() || channels[0].empty()) return e.path + ": no recipe";
  const double seconds = double(channels[0].size()) / synth::kRate;
  // Allows 1% either way, 0.1 s on a 10 s clip, as a loop is rounded to whole cycles. A mismatch
  // returns before anything is written.
  if (std::fabs(seconds - e.seconds) > 0.01 * e.seconds)
    return e.path + ": made " + std::to_string(seconds) + " s, manifest says " +
           std::to_string(e.seconds);
  // Length decides this, not IsMusic: an effect longer than 20 s is also levelled over its whole
  // file.
  const bool whole = e.seconds > synth::kWholeFileAbove;
  synth::Master(channels, e.levelDb, whole ? 0 : synth::Samples(synth::kLevelWindow), kCeiling);
  const std::string out = gameDir + "/" + e.path;
  std::error_code ec;
  // This form does not throw; a folder that could not be made surfaces as a failed write below.
  std::filesystem::create_directories(std::filesystem::path(out).parent_path(), ec);
  if (!synth::WriteVorbis(out, channels, music ? kMusicQuality : kEffectQuality, Serial(e.path)))
    return out + ": cannot write";
  return {};
}

}  // namespace

// Exits with 2 for wrong usage and 1 when the manifest yields no entries or a sound fails; one
// failed sound does not stop the others.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <manifest> <game folder>\n", argv[0]);
    return 2;
  }
  std::string error;
  const auto entries = synth::ReadManifest(argv[1], error);
  if (entries.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // Longest jobs first so the cores finish together.
  std::vector<size_t> order;
  for (size_t i = 0; i < entries.size(); ++i)
    if (IsMusic(entries[i].path)) order.push_back(i);
  for (size_t i = 0; i < entries.size(); ++i)
    if (!IsMusic(entries[i].path)) order.push_back(i);

  std::atomic<size_t> next{0};
  std::mutex lock;
  std::vector<std::string> failures;
  auto worker = [&] {
    // The atomic increment hands each index to exactly one worker, so the mutex is needed only for
    // `failures`.
    for (size_t k; (k = next++) < order.size();) {
      const std::string failure = Make(entries[order[k]], argv[2]);
      if (!failure.empty()) {
        std::lock_guard<std::mutex> guard(lock);
        failures.push_back(failure);
      }
    }
  };
  // hardware_concurrency may return 0 when unknown, which becomes 1 worker; 16 cores become 4.
  const unsigned cores = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < cores; ++i) threads.emplace_back(worker);
  // Once all workers have joined, `failures` can be read without the lock.
  for (auto& t : threads) t.join();
  for (const auto& f : failures) std::fprintf(stderr, "gm_sound_synth: %s\n", f.c_str());
  return failures.empty() ? 0 : 1;
}
