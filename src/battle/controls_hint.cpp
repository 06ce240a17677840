#include "battle/controls_hint.h"

int gTutorialFrames = 0;
int gHintStage = 0;
float gHintAlpha = 0.0f;

// The hint and the tutorial come later.
int DrawControlsHint() { return 0; }

int UpdateTutorial(TLevelRun&) { return 0; }
