// Tanks and neutral guns seen from above, pointing up at rotation 0, with
// their damage stages. Every picture is 48 x 48 and drawn centred.
#pragma once

#include "image.h"

namespace battle {

enum class TankKind {
  PlayerBasic,   // "Tank1"
  PlayerMedium,  // "medium": heavy shell
  PlayerBoss,    // "boss": two shells side by side
  PlayerRocket,  // "rockettank": shell and rocket pair
  EnemyTwin,     // kind 1 "Tank2": slow, two barrels
  EnemyLight,    // kind 2 "Tank3": fast and light
  EnemyHeavy,    // kind 3 "Tank4" in tile sets 1 and 2
  EnemyRocket,   // kind 3 "Tank4" in tile sets 3 and 4
};

// stage 0 is the intact tank; each higher stage adds scorch, dents and
// soot up to `stages` (the last damage stage of that tank).
// `set` picks the enemy colours (1 city, 2 jungle, 3 winter, 4 desert).
art::Image Tank(TankKind kind, int set, int stage, int stages);

// Neutral guns: the fixed body and the turning barrel, intact or damaged.
art::Image GunBody(bool rocket, bool damaged);
art::Image GunBarrel(bool rocket, bool damaged);

}  // namespace battle
