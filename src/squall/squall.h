#pragma once
// The music library: streams Ogg Vorbis tracks from disk on its own output.
#ifdef __cplusplus
extern "C" {
#endif
#define SQUALL_API __attribute__((visibility("default")))
SQUALL_API int SQUALL_Init(void* config);
#ifdef __cplusplus
}
#endif
