#pragma once
// The score-page library: writes a local page with the best scores and opens it.
#ifdef __cplusplus
extern "C" {
#endif
// message: the two score entries joined by ","; the text before its first "|" names the game.
// names, scores: the two players' names and scores, each pair joined by ",".
// key: the key text; keyLength: its length in 16-bit units, read as character pairs (first
// character in the low byte) up to the text's end.
// Answers 1 once "sendscore.htm" is written and handed to the desktop's opener, 0 after a failure
// (reported as one line on standard error when it has a message).
__attribute__((visibility("default"))) int SetParamAndCode(const char* message, const char* names,
                                                           const char* scores, const char* key,
                                                           int keyLength);
#ifdef __cplusplus
}
#endif
