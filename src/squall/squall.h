#pragma once
// The music library: streams Ogg Vorbis tracks from disk through its own audio output.
// Channel status: > 0 playing or paused, 0 stopped or finished, < 0 unknown or failed handle.
#ifdef __cplusplus
extern "C" {
#endif
#define SQUALL_API __attribute__((visibility("default")))

// 0 on success, negative when no output can be had at all.
SQUALL_API int SQUALL_Init(void* config);
SQUALL_API void SQUALL_Free(void);
// A sample handle (> 0) for a track on disk, negative when it cannot be opened.
// `memoryFlag` and `defaults` are accepted for compatibility; tracks always stream.
SQUALL_API int SQUALL_Sample_LoadFile(const char* path, int memoryFlag, void* defaults);
SQUALL_API int SQUALL_Sample_UnloadAll(void);
// A channel handle (> 0) playing the sample, looping or once; `start` 1 starts at once,
// 0 leaves the channel paused.
SQUALL_API int SQUALL_Sample_Play(int sample, int loop, int group, int start);
SQUALL_API int SQUALL_Channel_Status(int channel);
// pause 1 pauses, 0 resumes.
SQUALL_API int SQUALL_Channel_Pause(int channel, int pause);
SQUALL_API int SQUALL_Channel_Stop(int channel);
// 0..100
SQUALL_API int SQUALL_Channel_SetVolume(int channel, int volume);

#ifdef __cplusplus
}
#endif
