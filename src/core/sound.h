#pragma once
// Music on the music library's one channel; effects as mixer voices, at most 16 at a time.
#include "platform/audio.h"
#include "platform/list.h"
#include "platform/text.h"

extern int gMusicSamples[10];
extern int gMusicChannel;
extern float gMusicVolume;
extern float gEffectsVolume;
extern float gEffectsDensity;
extern TList<TSoundVoice> gSoundVoices;
extern TList<TSoundVoice> gPausedVoices;
extern int gSoundResume;

// 1: the menu track, looping; anything else: a random game track, once.
int PlayMusic(int track);
int UpdateMusic();
// Plays the cached sound once at the effects volume plus the offset; none while 16 play.
TSoundVoicePtr PlaySfx(const Text& name, float volumeOffset);
// The same voice left paused for its owner (engines, the alarm, the helicopter).
TSoundVoicePtr CueSfx(const Text& name, float volumeOffset);
int PruneChannels();
int PauseAllSounds(int withMusic);
int ResumeAllSounds(int withMusic);
int StopAllSounds();
