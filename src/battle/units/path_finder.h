#pragma once
// The enemy tanks' path finder: an A* search over the map's cells, moving only
// between cells that share a side. A cell whose cost is gBlockedCost or more is
// never entered. One finder serves every enemy tank in turn and keeps nothing
// of a search once it has written the result into the tank.
#include <cstdint>
#include <memory>
#include <queue>
#include <vector>

#include "platform/bank.h"

class TUnit;

// TUnit::pathStatus values.
enum : int { gPathFound = 1, gPathFailed = 2 };

// One cell of the search grid.
struct TNode {
  uint16_t x = 0, y = 0;              // 0-based column and row
  uint16_t parentX = 0, parentY = 0;  // where the current search reached it from
  TNode* neighbours[4] = {};          // left, right, down, up; null at the map's edge
  int32_t cost = 0;
  int32_t g = 0, h = 0, f = 0;
  uint8_t closed = 0, open = 0;

  void SetG(float base);
  void UpdateF() { f = g + h; }
};

class TPathFinder {
 public:
  virtual ~TPathFinder() = default;

  // Manhattan distance in cells, times 10.
  virtual int Heuristic(const TNode& a, const TNode& b);
  // Searches from the unit's pathFrom to its goal and writes path, pathCount,
  // pathIndex and pathStatus. A refused or hopeless search leaves pathCount 0
  // and gPathFailed.
  virtual int FindPath(TUnit& unit);
  // Clears the last search's marks; parents and costs stay.
  virtual int Reset();
  // The node of the 0-based cell, or null outside the grid.
  virtual TNode* GetNode(int i, int j);
  // Sizes the grid to gMap.
  virtual int Build();
  // Copies positions, this frame's cell costs and the neighbour links from
  // gMap.
  virtual int InitNodes();

  int width = 0, height = 0;
  uint16_t lowestF = 0;
  TNode* start = nullptr;
  TNode* goal = nullptr;
  TNode* current = nullptr;
  // The cells of the last path found, from the goal back toward the start.
  TBankPtr traceBank = CreateByteBuffer(0);

 private:
  // The open list in the order nodes were added. The next node is the earliest
  // added among the cheapest, or simply the earliest added once every f is
  // above gBlockedCost; a heap on (f capped just above gBlockedCost, order of
  // adding) gives the same choice without scanning. Entries go stale when a
  // node's f drops; a stale one is skipped when popped.
  struct TOpenEntry {
    int32_t key;
    uint32_t order;
    TNode* node;
    bool operator>(const TOpenEntry& o) const { return key != o.key ? key > o.key : order > o.order; }
  };
  static int32_t OpenKey(const TNode& node);
  void Open(TNode& node);

  std::vector<TNode> grid_;  // [column * height + row]
  std::vector<uint32_t> openOrder_;
  std::priority_queue<TOpenEntry, std::vector<TOpenEntry>, std::greater<TOpenEntry>> openList_;
  uint32_t added_ = 0;
};

extern std::shared_ptr<TPathFinder> gPathFinder;
