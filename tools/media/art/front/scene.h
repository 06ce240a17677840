// The Gravelmoor landscape at dusk: a smoky sky over dark hills, a gravel
// moor with track ruts, a tank on the ridge and anti-tank obstacles in front.
// The menu backdrop and the title splash both show it.
#pragma once

#include "image.h"

namespace front {

// The opaque scene at w x h; `seed` varies clouds and gravel.
art::Image MoorScene(int w, int h, unsigned seed);

}  // namespace front
