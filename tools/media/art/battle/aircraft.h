// Aircraft and drops: the raid fighter and bomber (nose up), the bonus
// bomber and the supply helicopter (nose down, as the game turns them), the
// falling bomb, and the supply crate under its parachute.
#pragma once

#include <vector>

#include "image.h"

namespace battle {

art::Image Fighter();                  // "Fighter" 96x96
art::Image RaidBomber();               // "Bomber" 160x160
art::Image BonusBomber();              // "BonusBomber" 176x176
std::vector<art::Image> Helicopter();  // "Heli" 10 x 106x90
std::vector<art::Image> Bomb();        // "Bomb" 11 x 40x40
std::vector<art::Image> Parachute();   // "Para" 15 x 86x86

}  // namespace battle
