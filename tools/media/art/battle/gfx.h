// Registers the battlefield pictures of the "Tanks", "Game" and "Menu" groups.
#pragma once

#include "catalog.h"

namespace battle {

void AddGfx(art::Catalog& catalog);

}  // namespace battle
