// Contact sheets: every picture of a group laid out with its name on a
// checkered backdrop, at 1x and 2x, for looking the art over.
#pragma once

#include <string>
#include <vector>

#include "image.h"

namespace art {

struct SheetItem {
  std::string label;
  Image image;
};

bool WriteContactSheet(const std::string& path, const std::string& title, const std::vector<SheetItem>& items,
                       int zoom = 1);

}  // namespace art
