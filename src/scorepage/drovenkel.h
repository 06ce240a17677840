#pragma once
// The score-page library: writes a local page with the best scores and opens it.
#ifdef __cplusplus
extern "C" {
#endif
__attribute__((visibility("default"))) int SetParamAndCode(const char* message, const char* names,
                                                           const char* scores, const char* key,
                                                           int keyLength);
#ifdef __cplusplus
}
#endif
