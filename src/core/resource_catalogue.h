#pragma once
// Every image, strip and sound of the game, registered by path, name and group, in order.
class TResourceCache;

void RegisterResourceCatalogue(TResourceCache& cache);
