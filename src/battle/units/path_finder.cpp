#include "battle/units/path_finder.h"

#include <algorithm>

#include "battle/map/map.h"
#include "battle/map/tile.h"
#include "battle/units/unit.h"
#include "platform/mathdeg.h"

std::shared_ptr<TPathFinder> gPathFinder = std::make_shared<TPathFinder>();

void TNode::SetG(float base) { g = TruncInt(base + static_cast<float>(cost)); }

int TPathFinder::Heuristic(const TNode& a, const TNode& b) {
  return (AbsInt(a.x - b.x) + AbsInt(a.y - b.y)) * 10;
}

int TPathFinder::Build() {
  width = gMap ? std::max(0, std::min(gMap->columns, TMap::kCapacity)) : 0;
  height = gMap ? std::max(0, std::min(gMap->rows, TMap::kCapacity)) : 0;
  grid_.assign(static_cast<size_t>(width * height), TNode{});
  openOrder_.assign(grid_.size(), 0);
  start = goal = current = nullptr;
  return 0;
}

TNode* TPathFinder::GetNode(int i, int j) {
  if (i < 0 || j < 0 || i >= width || j >= height) return nullptr;
  return &grid_[static_cast<size_t>(i * height + j)];
}

int TPathFinder::InitNodes() {
  for (int i = 0; i < width; ++i) {
    for (int j = 0; j < height; ++j) {
      TNode& node = *GetNode(i, j);
      node.x = static_cast<uint16_t>(i);
      node.y = static_cast<uint16_t>(j);
      // A grid left over from another map, or a missing cell, is a wall.
      const TTile* tile = gMap ? gMap->TileAt(i, j) : nullptr;
      node.cost = tile ? tile->cost : gBlockedCost;
      node.neighbours[0] = GetNode(i - 1, j);
      node.neighbours[1] = GetNode(i + 1, j);
      node.neighbours[2] = GetNode(i, j + 1);
      node.neighbours[3] = GetNode(i, j - 1);
    }
  }
  return 0;
}

int TPathFinder::Reset() {
  for (TNode& node : grid_) {
    node.closed = node.open = 0;
    node.g = node.h = node.f = 0;
  }
  openList_ = {};
  added_ = 0;
  ResizeBuffer(traceBank, 0);
  return 0;
}

int32_t TPathFinder::OpenKey(const TNode& node) { return node.f <= gBlockedCost ? node.f : gBlockedCost + 1; }

void TPathFinder::Open(TNode& node) {
  node.open = 1;
  const uint32_t order = added_++;
  openOrder_[static_cast<size_t>(&node - grid_.data())] = order;
  openList_.push({OpenKey(node), order, &node});
}

int TPathFinder::FindPath(TUnit& unit) {
  unit.pathCount = 0;
  unit.pathStatus = 0;
  unit.pathIndex = 0;
  auto fail = [&unit] {
    unit.pathStatus = gPathFailed;
    return 0;
  };
  auto inside = [this](float i, float j) { return i >= 0.0f && i < width && j >= 0.0f && j < height; };
  if (!inside(unit.goalX, unit.goalY) || !inside(unit.pathFromX, unit.pathFromY)) return fail();
  start = GetNode(TruncInt(unit.pathFromX), TruncInt(unit.pathFromY));
  goal = GetNode(TruncInt(unit.goalX), TruncInt(unit.goalY));
  // Start and goal in one cell: nothing to search (the whole reachable area
  // would be).
  if (start == goal || goal->cost >= gBlockedCost) return fail();

  // Marks of an earlier search on this grid without a Reset would mislead this
  // one.
  if (added_ != 0) Reset();
  Open(*start);
  for (;;) {
    // Choose: the earliest added among the lowest f; a stale entry is one whose
    // node left the list or whose f has since dropped.
    current = nullptr;
    while (!openList_.empty()) {
      const TOpenEntry top = openList_.top();
      openList_.pop();
      const TNode& node = *top.node;
      if (node.open && top.key == OpenKey(node)) {
        current = top.node;
        lowestF = static_cast<uint16_t>(top.key <= gBlockedCost ? top.key : gBlockedCost);
        break;
      }
    }
    if (!current) return fail();
    current->closed = 1;
    current->open = 0;
    for (TNode* n : current->neighbours) {
      if (!n || n->cost >= gBlockedCost || n->closed) continue;
      if (!n->open) {
        n->parentX = current->x;
        n->parentY = current->y;
        n->SetG(static_cast<float>(current->g));
        n->h = Heuristic(*n, *goal);
        n->UpdateF();
        Open(*n);
      } else if (current->g + n->cost < n->g) {
        n->parentX = current->x;
        n->parentY = current->y;
        n->SetG(static_cast<float>(current->g));
        n->UpdateF();
        openList_.push({OpenKey(*n), openOrder_[static_cast<size_t>(n - grid_.data())], n});
      }
    }
    // The goal counts as reached once it is on the open list.
    if (goal->open) break;
  }

  // Walk back from the goal; a path never holds more cells than the grid.
  ResizeBuffer(traceBank, 0);
  int64_t bytes = 0;
  const int64_t limit = 4 * static_cast<int64_t>(grid_.size());
  for (const TNode* trace = goal; trace && trace != start && bytes < limit;
       trace = GetNode(trace->parentX, trace->parentY)) {
    bytes += 4;
    ResizeBuffer(traceBank, bytes);
    PokeU16(traceBank, bytes - 4, trace->x);
    PokeU16(traceBank, bytes - 2, trace->y);
  }
  if (!unit.path) unit.path = CreateByteBuffer(0);
  ResizeBuffer(unit.path, bytes);
  for (int64_t k = 0; k < bytes; k += 4) CopyBufferBytes(traceBank, bytes - 4 - k, unit.path, k, 4);
  unit.pathCount = static_cast<int>(bytes / 4);
  unit.pathStatus = gPathFound;
  return 0;
}
