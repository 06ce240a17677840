#pragma once
// The enemy tanks' path finder over the map's cells.
#include <memory>

// TUnit::pathStatus values.
enum : int { gPathFound = 1, gPathFailed = 2 };

class TPathFinder {
 public:
  virtual ~TPathFinder() = default;
  // Sizes the node grid to the loaded map.
  virtual int Build();
};

extern std::shared_ptr<TPathFinder> gPathFinder;
