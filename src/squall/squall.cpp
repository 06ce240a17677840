/*
 * Plays Ogg Vorbis tracks through SDL, mixing them into one 16-bit stereo output. A loaded sample
 * is just a path under a handle; playing it opens a channel with its own decoder and converter, so
 * one sample can sound several times at once. The output side, SDL's callback or a substitute
 * thread when no device opens, calls Mix, which pulls data through the channels. Both sides share
 * the single TSquall and take its lock. SQUALL_Init has to come before SQUALL_Sample_Play, which
 * otherwise answers -1.
 */
#include "squall/squall.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "squall/track_file.h"

namespace {

constexpr int kRate = 44100;
constexpr int kBlockFrames = 1024;

// SQUALL_Channel_Status hands these numbers to callers, so the values must stay as they are.
enum TChannelStatus : int { Stopped = 0, Playing = 1, Paused = 2 };

struct TChannel {
  OggVorbis_File file{};
  bool fileOpen = false;
  bool loop = false;
  bool drained = false;  // the decoder reached the end; what is converted still plays
  int status = Stopped;
  int volume = 100;
  SDL_AudioStream* convert = nullptr;

  // Can run repeatedly, since what is released is also marked as gone. Setting Stopped matters as
  // well: Mix skips such a channel and so does not touch the null converter.
  void Close() {
    if (fileOpen) ov_clear(&file);
    fileOpen = false;
    if (convert) SDL_FreeAudioStream(convert);
    convert = nullptr;
    status = Stopped;
  }
  ~TChannel() { Close(); }

  // Decodes until `bytes` of stereo output are ready or the track is over.
  void Refill(int bytes) {
    char buffer[8192];
    while (fileOpen && !drained && SDL_AudioStreamAvailable(convert) < bytes) {
      int section = 0;
      const long got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
      if (got > 0) {
        SDL_AudioStreamPut(convert, buffer, int(got));
      } else if (got == 0 && loop && ov_pcm_seek(&file, 0) == 0) {
        // A looping track starts over without a flush, so the converter sees one unbroken stream
        // across the seam.
        continue;
      } else if (got == OV_HOLE) {
        // OV_HOLE reports a gap in the data; decoding can go on behind it.
        continue;
      } else {
        drained = true;
        // Releases the last samples the converter still holds back, which would otherwise be lost.
        SDL_AudioStreamFlush(convert);
      }
    }
  }
};

// Everything the library holds, under one lock shared by the calls and the output.
struct TSquall {
  std::mutex lock;
  bool started = false;
  SDL_AudioDeviceID device = 0;
  std::thread quietOutput;
  // Atomic because QuietOutputLoop reads it without holding the lock.
  std::atomic<bool> quietStop{false};
  std::map<int, std::string> samples;
  std::map<int, std::unique_ptr<TChannel>> channels;
  // Handles count up from 1 and are not reset by SQUALL_Free, so an old handle does not come to
  // name a new sample or channel.
  int nextSample = 1;
  int nextChannel = 1;
  std::vector<int32_t> accumulator;
  std::vector<int16_t> block;

  // Adds every playing channel into `frames` stereo frames.
  void Mix(int16_t* out, int frames) {
    accumulator.assign(size_t(frames) * 2, 0);
    block.resize(size_t(frames) * 2);
    for (auto& [handle, channel] : channels) {
      if (channel->status != Playing) continue;
      // A stereo frame takes 2 x 2 bytes, so 1024 frames ask for 4096 bytes.
      channel->Refill(frames * 4);
      // The call answers bytes, or a negative number on failure, which counts as nothing. 4096
      // bytes make 2048 samples; a shorter answer leaves the rest of the block to the other
      // channels.
      const int got = std::max(0, SDL_AudioStreamGet(channel->convert, block.data(), frames * 4)) / 2;
      for (int i = 0; i < got; i++) accumulator[size_t(i)] += block[size_t(i)] * channel->volume / 100;
      // The decoder finishes before its converted data has been heard, so the channel closes only
      // when both have run out.
      if (channel->drained && SDL_AudioStreamAvailable(channel->convert) == 0) channel->Close();
    }
    // Sums are clamped only after all channels are added: 20000 + 20000 gives 32767 instead of
    // wrapping round.
    for (size_t i = 0; i < accumulator.size(); i++) out[i] = int16_t(std::clamp(accumulator[i], -32768, 32767));
  }
};

TSquall& State() {
  // Never destroyed: the output may still run while the process ends.
  static TSquall* state = new TSquall;
  return *state;
}

void DeviceCallback(void*, Uint8* stream, int len) {
  TSquall& s = State();
  // This runs on SDL's audio thread, so a call that holds the lock for long delays the sound.
  std::lock_guard<std::mutex> guard(s.lock);
  s.Mix(reinterpret_cast<int16_t*>(stream), len / 4);
}

// Without a device the tracks still advance in real time, so a track ends when it would have.
void QuietOutputLoop() {
  TSquall& s = State();
  std::vector<int16_t> discard(size_t(kBlockFrames) * 2);
  const auto period = std::chrono::microseconds(int64_t(kBlockFrames) * 1000000 / kRate);
  auto next = std::chrono::steady_clock::now();
  while (!s.quietStop) {
    {
      std::lock_guard<std::mutex> guard(s.lock);
      s.Mix(discard.data(), kBlockFrames);
    }
    // Counted from the previous deadline, not from the present time, so the time spent mixing does
    // not add up. A period is 1024 / 44100 s, about 23 ms.
    next += period;
    std::this_thread::sleep_until(next);
  }
}

// The caller must hold the lock, and for as long as it uses the pointer: SQUALL_Free destroys the
// channels.
TChannel* FindChannel(TSquall& s, int handle) {
  auto found = s.channels.find(handle);
  return found == s.channels.end() ? nullptr : found->second.get();
}

}  // namespace

int SQUALL_Init(void*) {
  TSquall& s = State();
  if (s.started) return 0;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kBlockFrames;
    want.callback = DeviceCallback;
    // The 0 before the end allows no changes to the format, so SDL converts for the device and the
    // callback gets what was asked for.
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  }
  // A missing device is no failure: the answer is still 0 and the substitute thread takes over.
  s.started = true;
  if (s.device) {
    SDL_PauseAudioDevice(s.device, 0);
  } else {
    s.quietStop = false;
    s.quietOutput = std::thread(QuietOutputLoop);
  }
  return 0;
}

void SQUALL_Free(void) {
  TSquall& s = State();
  if (!s.started) return;
  // The output is stopped before the lock is taken. It needs that lock to finish its last block,
  // so waiting for it with the lock held would deadlock.
  if (s.device) SDL_CloseAudioDevice(s.device);
  s.device = 0;
  if (s.quietOutput.joinable()) {
    s.quietStop = true;
    s.quietOutput.join();
  }
  std::lock_guard<std::mutex> guard(s.lock);
  s.channels.clear();
  s.samples.clear();
  s.started = false;
}

int SQUALL_Sample_LoadFile(const char* path, int, void*) {
  if (!path) return -1;
  OggVorbis_File probe;
  // Opened only to check that the track can be read; each play opens the file again by its path.
  if (OpenTrack(path, &probe) != 0) return -1;
  ov_clear(&probe);
  TSquall& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  const int handle = s.nextSample++;
  s.samples[handle] = path;
  return handle;
}

int SQUALL_Sample_UnloadAll(void) {
  TSquall& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  // Closed channels stay in the map, so their handles then report 0 and not -1.
  for (auto& [handle, channel] : s.channels) channel->Close();
  s.samples.clear();
  return 0;
}

int SQUALL_Sample_Play(int sample, int loop, int, int start) {
  TSquall& s = State();
  std::string path;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    auto found = s.samples.find(sample);
    if (!s.started || found == s.samples.end()) return -1;
    // Copied, because the entry may be removed once the lock is released.
    path = found->second;
  }
  // Opened without the lock: the output plays on meanwhile.
  auto channel = std::make_unique<TChannel>();
  if (OpenTrack(path.c_str(), &channel->file) != 0) return -1;
  // Set only after a successful open, so Close clears no decoder that was not opened. From here
  // on, an early return releases everything through the destructor.
  channel->fileOpen = true;
  const vorbis_info* info = ov_info(&channel->file, -1);
  if (!info || info->channels < 1 || info->channels > 8 || info->rate <= 0) return -1;
  channel->convert =
      SDL_NewAudioStream(AUDIO_S16SYS, Uint8(info->channels), int(info->rate), AUDIO_S16SYS, 2, kRate);
  if (!channel->convert) return -1;
  channel->loop = loop != 0;
  // With `start` 0 the channel waits until SQUALL_Channel_Pause is called with 0.
  channel->status = start ? Playing : Paused;
  std::lock_guard<std::mutex> guard(s.lock);
  // Tested again, since SQUALL_Free may have run while the file was being opened.
  if (!s.started) return -1;
  const int handle = s.nextChannel++;
  s.channels[handle] = std::move(channel);
  return handle;
}

int SQUALL_Channel_Status(int handle) {
  TSquall& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  TChannel* channel = FindChannel(s, handle);
  return channel ? channel->status : -1;
}

int SQUALL_Channel_Pause(int handle, int pause) {
  TSquall& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  TChannel* channel = FindChannel(s, handle);
  if (!channel) return -1;
  // A stopped channel has lost its decoder and converter, so it must not be set to playing again.
  if (channel->status != Stopped) channel->status = pause ? Paused : Playing;
  return 0;
}

int SQUALL_Channel_Stop(int handle) {
  TSquall& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  TChannel* channel = FindChannel(s, handle);
  if (!channel) return -1;
  channel->Close();
  return 0;
}

int SQUALL_Channel_SetVolume(int handle, int volume) {
  TSquall& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  TChannel* channel = FindChannel(s, handle);
  if (!channel) return -1;
  // Out-of-range values are pulled in, 150 to 100, and the next mixed block uses the result.
  channel->volume = std::clamp(volume, 0, 100);
  return 0;
}
