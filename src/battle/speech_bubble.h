#pragma once
// Phrases shown over the tanks that say them.
#include "platform/list.h"

class TSpeechBubble;
extern TList<TSpeechBubble> gSpeechBubbles;

// Draws every bubble and takes out those that have expired.
int UpdateSpeechBubbles();
