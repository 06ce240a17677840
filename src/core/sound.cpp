/*
 * Runs the music on one channel and the effects as a list of voices. StartSfx prunes finished
 * voices before it adds one, and the pause, resume and stop calls walk that same list. UpdateMusic
 * is the upkeep: it starts a new track when the channel has ended and takes volume and density
 * from the menu's sliders.
 */
#include "core/sound.h"

#include <algorithm>

#include "core/main_menu_state.h"
#include "core/resource_cache.h"
#include "platform/random.h"
#include "squall/squall.h"

int gMusicSamples[10] = {};
int gMusicChannel = 0;
float gMusicVolume = 0.5f;  // until "config.cfg" is read
float gEffectsVolume = 1.0f;
float gEffectsDensity = 0.0f;
TList<TSoundVoice> gSoundVoices;
TList<TSoundVoice> gPausedVoices;
int gSoundResume = 0;

namespace {

constexpr int kMaxVoices = 16;
// A track that fails at once would restart itself without end; after this many immediate
// restarts the upkeep waits for the next frame.
constexpr int kMaxImmediateRestarts = 2;
// PlayMusic and UpdateMusic call each other; this counts the nesting. If every track fails, an
// upkeep call at depth 0 starts one track, that one's upkeep at depth 1 starts a second, and depth
// 2 stops the chain.
int gMusicRestartDepth = 0;

// Until the menu exists, the caller's fallback stands in for the slider.
float SliderValue(const std::shared_ptr<TSlider> TMainMenuState::*slider, float fallback) {
  return gMainMenu ? ((*gMainMenu).*slider)->value : fallback;
}

TSoundVoicePtr StartSfx(const Text& name, float volumeOffset, bool play) {
  if (PruneChannels() == 0) return nullptr;
  gEffectsVolume = SliderValue(&TMainMenuState::effectsSlider, gEffectsVolume);
  TSoundVoicePtr voice = CueSoundClip(gResourceCache ? gResourceCache->GetSound(name) : nullptr);
  if (!voice) return nullptr;
  // The offset may push the sum out of range: 0.9 + 0.3 plays at 1.0, and 0.2 - 0.5 at 0.
  SetVoiceVolume(voice, std::clamp(gEffectsVolume + volumeOffset, 0.0f, 1.0f));
  if (play) ResumeVoice(voice);
  // Cued voices are listed too, so they count towards the limit before their owner starts them.
  ListAppend(gSoundVoices, voice);
  return voice;
}

}  // namespace

int PlayMusic(int track) {
  SQUALL_Channel_Stop(gMusicChannel);
  if (track == 1) {
    gMusicChannel = SQUALL_Sample_Play(gMusicSamples[1], 1, 0, 1);
  } else {
    const int n = RandomInt(2, 3);
    gMusicChannel = SQUALL_Sample_Play(gMusicSamples[n], 0, 0, 1);
  }
  ++gMusicRestartDepth;
  // Gives the new channel its volume at once instead of at the next upkeep.
  UpdateMusic();
  --gMusicRestartDepth;
  return 0;
}

int UpdateMusic() {
  if (SQUALL_Channel_Status(gMusicChannel) == 0 && gMusicRestartDepth < kMaxImmediateRestarts) PlayMusic(0);
  gEffectsDensity = SliderValue(&TMainMenuState::densitySlider, gEffectsDensity);
  const float music = SliderValue(&TMainMenuState::musicSlider, gMusicVolume);
  // The slider's fraction becomes a percentage, 0.5 giving 50.
  SQUALL_Channel_SetVolume(gMusicChannel, static_cast<int>(music * 100.0f));
  return 0;
}

TSoundVoicePtr PlaySfx(const Text& name, float volumeOffset) { return StartSfx(name, volumeOffset, true); }

TSoundVoicePtr CueSfx(const Text& name, float volumeOffset) { return StartSfx(name, volumeOffset, false); }

int PruneChannels() {
  for (const auto& voice : gSoundVoices)
    if (IsVoiceFinished(voice)) ListRemoveValue(gSoundVoices, voice.get());
  return ListCount(gSoundVoices) < kMaxVoices ? 1 : 0;
}

int PauseAllSounds(int withMusic) {
  ListClear(gPausedVoices);
  for (const auto& voice : gSoundVoices) {
    if (IsVoiceFinished(voice)) continue;
    ListAppend(gPausedVoices, voice);
    PauseVoice(voice);
  }
  if (withMusic == 1 && SQUALL_Channel_Status(gMusicChannel) > 0) SQUALL_Channel_Pause(gMusicChannel, 1);
  return 0;
}

int ResumeAllSounds(int withMusic) {
  // Goes through all listed voices, not just those in gPausedVoices, which is only emptied here.
  for (const auto& voice : gSoundVoices) ResumeVoice(voice);
  ListClear(gPausedVoices);
  if (withMusic == 1 && SQUALL_Channel_Status(gMusicChannel) > 0) SQUALL_Channel_Pause(gMusicChannel, 0);
  return 0;
}

int StopAllSounds() {
  for (const auto& voice : gSoundVoices) StopVoice(voice);
  ListClear(gSoundVoices);
  return 0;
}
