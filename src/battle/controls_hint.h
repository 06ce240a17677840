#pragma once
// The first level's controls hint and tutorial highlight.
class TLevelRun;

extern int gTutorialFrames;
extern int gHintStage;
extern float gHintAlpha;

int DrawControlsHint();
int UpdateTutorial(TLevelRun& run);
