#pragma once
// Sound effects: clips decoded to 44100 Hz 16-bit (mono or stereo), mixed in software to stereo.
// With no audio device everything still works silently.
#include <cstdint>
#include <memory>

#include "platform/text.h"

class TSoundClip;
using TSoundClipPtr = std::shared_ptr<TSoundClip>;
class TSoundVoice;
using TSoundVoicePtr = std::shared_ptr<TSoundVoice>;

enum : int { SoundLoop = 1 };

// No sound effect comes near this: the game's are under 64 KB.
constexpr int64_t gSoundFileCap = int64_t(16) << 20;

// WAV or Ogg Vorbis from disk; none when missing, corrupt or larger than gSoundFileCap.
TSoundClipPtr LoadSoundClip(const Text& path, int flags);
// A paused voice ready to play; none for a none clip.
TSoundVoicePtr CueSoundClip(const TSoundClipPtr& clip);
// Every call accepts none.
void ResumeVoice(const TSoundVoicePtr& voice);
void PauseVoice(const TSoundVoicePtr& voice);
void StopVoice(const TSoundVoicePtr& voice);
bool IsVoicePlaying(const TSoundVoicePtr& voice);  // playing and not paused
// Stopped, or a clip played once that reached its end (a paused voice has not finished; none has).
bool IsVoiceFinished(const TSoundVoicePtr& voice);
void SetVoiceVolume(const TSoundVoicePtr& voice, float volume);  // 0..1
// Opens the output at its first call (so the platform start may call it); false without one.
bool AudioAvailable();
