/*
 * Turns WAV and Ogg Vorbis files into clips at the mixer's rate and forwards voice calls to the
 * one mixer. Loading reads the file into memory, picks a decoder by its first bytes, gets 16-bit
 * PCM at the file's own rate and channel count, and then resamples it through one shared routine.
 * The mixer and the output device are created together on first use, and SDL's audio callback
 * pulls the mixed sound from there. Voices carry a pointer to their mixer, so the calls on an
 * existing voice need no lookup.
 */
#include "platform/audio.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/audio_mixer.h"
#include "platform/stream.h"
#include "platform/system.h"

namespace {

// Longer clips are refused: a sound effect is seconds long, a damaged header could claim hours.
constexpr int64_t kMaxClipFrames = int64_t(kMixRate) * 600;

SDL_AudioDeviceID gDevice = 0;

// SDL counts in bytes while Mix counts in frames: two 16-bit samples make 4 bytes, so 4096 bytes
// are 1024 frames.
void AudioCallback(void* mixer, Uint8* stream, int len) {
  static_cast<TMixer*>(mixer)->Mix(reinterpret_cast<int16_t*>(stream), len / 4);
}

// Runs at exit. SDL's audio may have been shut down by then, which closes its devices, so the
// device is closed here only while the subsystem is still up.
void CloseDevice() {
  if (gDevice && SDL_WasInit(SDL_INIT_AUDIO)) SDL_CloseAudioDevice(gDevice);
  gDevice = 0;
}

// The one output device, opened at the first sound call; never destroyed, so the callback
// never outlives it.
TMixer& Mixer() {
  static TMixer* mixer = [] {
    auto* m = new TMixer;
    SDL_AudioSpec want{}, have{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = AudioCallback;
    want.userdata = m;
    // Passing 0 for the allowed changes makes SDL convert to the hardware's format itself, so the
    // callback can rely on 16-bit stereo at kMixRate whatever the device uses.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) gDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    // A device opens paused, so the mixer learns its lock before the first callback can run;
    // unpausing has to stay after this.
    m->Attach(gDevice, gDevice == 0);
    if (!gDevice) {
      PrintLine("No audio device: the game runs without sound.");
      return m;
    }
    std::atexit(CloseDevice);
    SDL_PauseAudioDevice(gDevice, 0);
    return m;
  }();
  return *mixer;
}

// Converts interleaved 16-bit PCM of any rate and channel count to the clip's format at the mix
// rate, linearly interpolated: mono stays mono, else the first two channels.
bool ConvertToMixFormat(const std::vector<int16_t>& pcm, int channels, int rate, TSoundClip& clip) {
  const int64_t frames = int64_t(pcm.size()) / channels;
  if (frames == 0) return false;
  clip.channels = channels == 1 ? 1 : 2;
  // Rounded up, so a short clip keeps its tail: 3 frames at 22050 Hz give 6, and 1 frame at 48000
  // Hz still gives 1.
  const int64_t outFrames = (frames * kMixRate + rate - 1) / rate;
  std::vector<int16_t>& out = clip.samples;
  out.resize(size_t(outFrames) * size_t(clip.channels));
  for (int64_t i = 0; i < outFrames; i++) {
    // Position in the source in 1/kMixRate steps: whole frame and remainder.
    const int64_t at = i * rate, frame = at / kMixRate, rest = at % kMixRate;
    // The last frame has no successor and is blended with itself. With 3 frames at 22050 Hz,
    // output 1 lies halfway between frames 0 and 1, while output 5 falls at 2.5 and repeats frame
    // 2.
    const int64_t next = std::min(frame + 1, frames - 1);
    for (int side = 0; side < clip.channels; side++) {
      const int a = pcm[size_t(frame * channels + side)], b = pcm[size_t(next * channels + side)];
      // The remainder is 64-bit, which makes the product 64-bit too: a full swing of 65535 times
      // 44099 would overflow an int.
      out[size_t(i) * size_t(clip.channels) + size_t(side)] = int16_t(a + (b - a) * rest / kMixRate);
    }
  }
  return true;
}

bool DecodeWav(std::vector<uint8_t>& file, TSoundClip& out) {
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 has SDL free the memory reader whether or not loading succeeds; the file's bytes stay
  // with the caller.
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(file.data(), int(file.size())), 1, &spec, &buffer, &length)) return false;
  bool ok = spec.channels >= 1 && spec.channels <= 8 && spec.freq > 0 && spec.freq <= 384000;
  std::vector<int16_t> pcm;
  if (ok) {
    // To 16 bits first, keeping channels and rate.
    SDL_AudioCVT cvt;
    ok = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq) >= 0;
    if (ok) {
      // SDL converts in place, so the buffer needs room for the largest intermediate size,
      // len_mult times the input, and not just for the result.
      std::vector<uint8_t> work(size_t(length) * std::max(1, cvt.len_mult));
      std::memcpy(work.data(), buffer, length);
      cvt.buf = work.data();
      cvt.len = int(length);
      ok = cvt.needed ? SDL_ConvertAudio(&cvt) == 0 : true;
      const size_t bytes = cvt.needed ? size_t(cvt.len_cvt) : length;
      pcm.assign(reinterpret_cast<int16_t*>(work.data()), reinterpret_cast<int16_t*>(work.data()) + bytes / 2);
    }
  }
  SDL_FreeWAV(buffer);
  // The length is checked before resampling allocates its output. A refused format has already
  // cleared ok, so the divisions are not reached with a zero channel count or rate.
  return ok && int64_t(pcm.size()) / spec.channels * kMixRate / spec.freq <= kMaxClipFrames &&
         ConvertToMixFormat(pcm, spec.channels, spec.freq, out);
}

struct TMemoryFile {
  const std::vector<uint8_t>* bytes;
  size_t pos;
};

// Follows fread: whole items only, and the count of them is returned. With 10 bytes left and items
// of 4, it copies 8 and returns 2. The subtraction cannot wrap, because pos never passes the end.
size_t MemRead(void* ptr, size_t size, size_t count, void* source) {
  auto* f = static_cast<TMemoryFile*>(source);
  if (size == 0) return 0;
  const size_t n = std::min(count, (f->bytes->size() - f->pos) / size);
  std::memcpy(ptr, f->bytes->data() + f->pos, n * size);
  f->pos += n * size;
  return n;
}
int MemSeek(void* source, ogg_int64_t offset, int whence) {
  auto* f = static_cast<TMemoryFile*>(source);
  const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? int64_t(f->pos) : int64_t(f->bytes->size());
  const int64_t to = base + offset;
  // Seeking exactly to the end is allowed, as vorbisfile does so to learn the length. A refused
  // seek leaves pos as it was.
  if (to < 0 || to > int64_t(f->bytes->size())) return -1;
  f->pos = size_t(to);
  return 0;
}
long MemTell(void* source) { return long(static_cast<TMemoryFile*>(source)->pos); }

bool DecodeOgg(const std::vector<uint8_t>& file, TSoundClip& out) {
  TMemoryFile source{&file, 0};
  OggVorbis_File vf;
  // There is no close callback because the bytes belong to the caller; source has to outlive vf,
  // which reads through it.
  if (ov_open_callbacks(&source, &vf, nullptr, 0, ov_callbacks{MemRead, MemSeek, nullptr, MemTell}) != 0)
    return false;
  const vorbis_info* info = ov_info(&vf, -1);
  bool ok = info && info->channels >= 1 && info->channels <= 8 && info->rate > 0 && info->rate <= 384000;
  std::vector<int16_t> pcm;
  const int channels = ok ? info->channels : 1;
  const int rate = ok ? int(info->rate) : 1;
  char buffer[16384];
  while (ok) {
    int section = 0;
    // The arguments ask for little-endian, 2-byte, signed samples. The result is a byte count,
    // hence the halving below.
    const long got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
    if (got == 0) break;
    // A damaged page gives OV_HOLE once; a file that only gives errors is refused.
    if (got < 0) {
      ok = got == OV_HOLE;
      continue;
    }
    // All sections are taken as the first one's format; ours have one section.
    const int16_t* samples = reinterpret_cast<const int16_t*>(buffer);
    pcm.insert(pcm.end(), samples, samples + got / 2);
    // Checked after each block, so a small file that unpacks to hours of sound stops soon after
    // the limit instead of filling memory.
    if (int64_t(pcm.size()) / channels * kMixRate / rate > kMaxClipFrames) ok = false;
  }
  ov_clear(&vf);
  return ok && ConvertToMixFormat(pcm, channels, rate, out);
}

}  // namespace

TSoundClipPtr LoadSoundClip(const Text& path, int flags) {
  Mixer();
  std::vector<uint8_t> file = ReadAllBytes(OpenFileRead(path), gSoundFileCap);
  // Twelve bytes are what the WAV signature test reads, so this also guards the comparisons below.
  if (file.size() < 12) return nullptr;
  auto clip = std::make_shared<TSoundClip>();
  clip->loop = (flags & SoundLoop) != 0;
  bool ok = false;
  if (!std::memcmp(file.data(), "RIFF", 4) && !std::memcmp(file.data() + 8, "WAVE", 4)) ok = DecodeWav(file, *clip);
  else if (!std::memcmp(file.data(), "OggS", 4)) ok = DecodeOgg(file, *clip);
  return ok ? clip : nullptr;
}

TSoundVoicePtr CueSoundClip(const TSoundClipPtr& clip) { return Mixer().Cue(clip); }

void ResumeVoice(const TSoundVoicePtr& voice) {
  if (voice) voice->mixer->Resume(voice);
}
void PauseVoice(const TSoundVoicePtr& voice) {
  if (voice) voice->mixer->Pause(voice);
}
void StopVoice(const TSoundVoicePtr& voice) {
  if (voice) voice->mixer->Stop(voice);
}
bool IsVoicePlaying(const TSoundVoicePtr& voice) { return voice && voice->mixer->IsPlaying(voice); }
bool IsVoiceFinished(const TSoundVoicePtr& voice) { return !voice || voice->mixer->IsFinished(voice); }
void SetVoiceVolume(const TSoundVoicePtr& voice, float volume) {
  if (voice) voice->mixer->SetVolume(voice, volume);
}
// gDevice is set only while the mixer is being created, so that has to happen before it is read.
bool AudioAvailable() {
  Mixer();
  return gDevice != 0;
}
