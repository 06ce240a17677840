#pragma once
// The level's scores, side panel, results page and name entry, around TLevelRun.
#include "platform/text.h"

// The name typed on the results page.
extern Text gEnteredName;
