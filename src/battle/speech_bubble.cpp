#include "battle/speech_bubble.h"

TList<TSpeechBubble> gSpeechBubbles;

// Bubbles come with the phrases work; none is spawned yet.
int UpdateSpeechBubbles() { return 0; }
