#pragma once
// The software mixer behind the sound calls; not for game code.
#include <cstdint>
#include <vector>

#include "platform/audio.h"

constexpr int kMixRate = 44100;

class TSoundClip {
 public:
  // At kMixRate, `channels` samples a frame (interleaved): 1 for a mono clip, played on both
  // sides (most effects are mono, so they take half the memory), else 2.
  std::vector<int16_t> samples;
  int channels = 2;
  bool loop = false;
  int64_t Frames() const { return int64_t(samples.size() / size_t(channels)); }
};

class TMixer;

class TSoundVoice {
 public:
  TSoundClipPtr clip;
  TMixer* mixer = nullptr;
  int64_t position = 0;  // in frames
  int32_t gain = 65536;  // volume in 16.16 fixed point
  bool paused = true;
  bool finished = false;
  bool listed = false;  // in the mixer's list of voices to mix
};

// Voices are changed only while the mixer is locked, which for the output device is the
// device lock its callback runs under.
class TMixer {
 public:
  // Without a device nothing else mixes, so no lock is needed.
  TMixer() : accumulator_(8192) {}
  // Before the device starts calling back. `silent`: no output at all, so a voice that would
  // play once is over at once instead of playing forever.
  void Attach(uint32_t device, bool silent) {
    device_ = device;
    silent_ = silent;
  }

  TSoundVoicePtr Cue(const TSoundClipPtr& clip);
  void Resume(const TSoundVoicePtr& voice);
  void Pause(const TSoundVoicePtr& voice);
  void Stop(const TSoundVoicePtr& voice);
  void SetVolume(const TSoundVoicePtr& voice, float volume);
  bool IsPlaying(const TSoundVoicePtr& voice);
  bool IsFinished(const TSoundVoicePtr& voice);
  // Adds every playing voice into `frames` stereo frames of `out`, clipping to 16 bits.
  // The device callback calls it with the lock held.
  void Mix(int16_t* out, int frames);

 private:
  void Lock();
  void Unlock();
  void Unlist(TSoundVoice* voice);
  // Takes voices that played to their end out of the list; they are released by the caller
  // after unlocking, never on the audio thread.
  void Sweep(std::vector<TSoundVoicePtr>& released);

  uint32_t device_ = 0;
  bool silent_ = false;
  std::vector<TSoundVoicePtr> playing_;
  std::vector<int32_t> accumulator_;
};
