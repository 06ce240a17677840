#include "battle/path_finder.h"

std::shared_ptr<TPathFinder> gPathFinder = std::make_shared<TPathFinder>();

// The search comes with the enemy tanks.
int TPathFinder::Build() { return 0; }
