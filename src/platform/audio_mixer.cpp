/*
 * Mixes the listed voices into one stereo stream and handles their start, pause and end. A voice
 * is cued unlisted, enters the list on Resume and leaves it on Pause or Stop. One that plays out
 * is only marked finished by Mix, and a later Cue or Resume sweeps it out. The game's calls take
 * the device lock around voice state and the list, because Mix runs on the audio thread.
 */
#include "platform/audio_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

void TMixer::Lock() {
  if (device_) SDL_LockAudioDevice(device_);
}
void TMixer::Unlock() {
  if (device_) SDL_UnlockAudioDevice(device_);
}

void TMixer::Unlist(TSoundVoice* voice) {
  if (!voice->listed) return;
  voice->listed = false;
  auto it = std::find_if(playing_.begin(), playing_.end(), [voice](auto& v) { return v.get() == voice; });
  if (it != playing_.end()) {
    // Order in the list does not matter, as mixing is a sum, so the last entry can fill the gap.
    std::swap(*it, playing_.back());
    // The caller still holds the voice, so dropping this reference frees nothing here.
    playing_.pop_back();
  }
}

void TMixer::Sweep(std::vector<TSoundVoicePtr>& released) {
  for (size_t i = 0; i < playing_.size();) {
    if (playing_[i]->finished) {
      playing_[i]->listed = false;
      released.push_back(std::move(playing_[i]));
      // The index stays put, since the voice moved in from the end has not been looked at yet.
      playing_[i] = std::move(playing_.back());
      playing_.pop_back();
    } else {
      i++;
    }
  }
}

TSoundVoicePtr TMixer::Cue(const TSoundClipPtr& clip) {
  if (!clip) return nullptr;
  auto voice = std::make_shared<TSoundVoice>();
  voice->clip = clip;
  voice->mixer = this;
  // An empty clip counts as finished from the start, so Resume never lists it; looping one would
  // keep Mix going round without advancing.
  voice->finished = clip->Frames() == 0;
  std::vector<TSoundVoicePtr> released;
  Lock();
  Sweep(released);
  Unlock();
  return voice;
}

void TMixer::Resume(const TSoundVoicePtr& voice) {
  // Declared before the lock is taken and destroyed on return, so clips are freed after Unlock and
  // never hold up the audio thread.
  std::vector<TSoundVoicePtr> released;
  Lock();
  Sweep(released);
  if (!voice->finished) {
    if (silent_ && !voice->clip->loop) {
      voice->finished = true;
    } else {
      voice->paused = false;
      if (!voice->listed) {
        voice->listed = true;
        playing_.push_back(voice);
      }
    }
  }
  Unlock();
}

void TMixer::Pause(const TSoundVoicePtr& voice) {
  Lock();
  voice->paused = true;
  Unlist(voice.get());
  Unlock();
}

// Final, unlike Pause: nothing clears finished, so a later Resume does nothing.
void TMixer::Stop(const TSoundVoicePtr& voice) {
  Lock();
  voice->finished = true;
  voice->paused = true;
  Unlist(voice.get());
  Unlock();
}

void TMixer::SetVolume(const TSoundVoicePtr& voice, float volume) {
  // NaN passes through clamp unchanged and has no defined rounding, so it becomes silence. A
  // volume of 0.5 gives a gain of 32768.
  const float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  Lock();
  voice->gain = int32_t(std::lround(v * 65536.0f));
  Unlock();
}

bool TMixer::IsPlaying(const TSoundVoicePtr& voice) {
  Lock();
  const bool playing = !voice->paused && !voice->finished;
  Unlock();
  return playing;
}

bool TMixer::IsFinished(const TSoundVoicePtr& voice) {
  Lock();
  const bool finished = voice->finished;
  Unlock();
  return finished;
}

void TMixer::Mix(int16_t* out, int frames) {
  if (frames <= 0) return;
  const size_t count = size_t(frames) * 2;
  if (accumulator_.size() < count) accumulator_.resize(count);
  std::fill_n(accumulator_.begin(), count, 0);
  for (const TSoundVoicePtr& voice : playing_) {
    if (voice->paused || voice->finished) continue;
    const int16_t* samples = voice->clip->samples.data();
    const bool mono = voice->clip->channels == 1;
    const int64_t length = voice->clip->Frames();
    const int64_t gain = voice->gain;
    int done = 0;
    while (done < frames) {
      // Mixes up to the end of the output or of the clip, whichever is nearer. A looping clip of
      // 1500 frames at position 1000 fills 1024 frames with a run of 500, then one of 524 from its
      // start.
      const int64_t run = std::min<int64_t>(frames - done, length - voice->position);
      int32_t* dst = accumulator_.data() + size_t(done) * 2;
      if (mono) {
        const int16_t* src = samples + voice->position;
        for (int64_t i = 0; i < run; i++) {
          const int32_t v = int32_t((src[i] * gain) >> 16);
          dst[2 * i] += v;
          dst[2 * i + 1] += v;
        }
      } else {
        const int16_t* src = samples + voice->position * 2;
        for (int64_t i = 0; i < run * 2; i++) dst[i] += int32_t((src[i] * gain) >> 16);
      }
      done += int(run);
      voice->position += run;
      if (voice->position >= length) {
        // A looping clip goes on with its first sample right after its last one.
        voice->position = 0;
        if (!voice->clip->loop) {
          voice->finished = true;
          break;
        }
      }
    }
  }
  // Clipped only after all voices are summed, so 30000, 30000 and -30000 give 30000, where
  // clipping at each step would give 2767.
  for (size_t i = 0; i < count; i++) out[i] = int16_t(std::clamp(accumulator_[i], -32768, 32767));
}
