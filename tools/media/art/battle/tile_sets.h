// Registers every picture of the four tile-set groups.
#pragma once

#include "catalog.h"

namespace battle {

void AddTileSets(art::Catalog& catalog);

}  // namespace battle
