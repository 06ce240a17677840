#pragma once
// The first level's controls hint (the key layouts over a darkened battlefield until any
// input) and the counter of the very first level's tutorial, which the level run shows. The
// hint's alpha, which the units heed, is one of the battle's flags.
#include "battle/battle_flags.h"

// 0 at level start; counts up from the first enemy placement and runs the tutorial at 40;
// 501 once it ran, so it never runs twice in a level.
extern int gTutorialFrames;
// 1 while the hint waits for input, 0 once input came.
extern int gHintStage;

// Draws the hint over the frame and advances its fade; nothing once it has faded.
int DrawControlsHint();
