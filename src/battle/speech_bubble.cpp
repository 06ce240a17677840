#include "battle/speech_bubble.h"

TList<TSpeechBubble> gSpeechBubbles;
