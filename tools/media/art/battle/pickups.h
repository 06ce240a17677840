// Animated battlefield objects drawn at a cell's top-left corner: the radar
// (the base to defend), the nine bonus pick-ups, the alarm sign of the side
// panel, and the laid mine.
#pragma once

#include <string>
#include <vector>

#include "image.h"

namespace battle {

std::vector<art::Image> Radar();                         // 20 x 48x48, one turn of the dish
std::vector<art::Image> Bonus(const std::string& kind);  // 30 x 48x48
std::vector<art::Image> AlarmSign();                     // 20 x 100x100
std::vector<art::Image> Mine();                          // 7 x 20x20

}  // namespace battle
