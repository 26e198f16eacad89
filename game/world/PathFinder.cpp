/*
 * Runs a grid search over the map. The constructor lays out one node per cell. buildGrid and
 * blockCell mark the cells that cannot be entered. findPath clears the last search, puts a
 * separate start node on the open list, and expands from the open list's front until the goal cell
 * closes or the list runs dry. buildPath then walks parent links back from the goal and leaves the
 * route as newly allocated points in pathList, which freePath deletes unless a caller took them
 * through reset(false).
 */
#include "game/world/PathFinder.h"

#include <cstdlib>

#include "engine/base/ArrayLength.h"
#include "game/world/Game.h"

namespace {

constexpr int kStepCount = 8;
// The start node's cost: any first neighbour goes to the front.
constexpr int kStartCost = 0x7FFF;
// The low four bits of a tile's attribute word: its blocked quarters.
constexpr int kQuarterBits = 15;

}  // namespace

// Column or row counts below one become zero, giving an empty grid where every cell is out of
// range. blocked_ can take nodes_.size() because nodes_ is declared before it, so it is built
// first.
PathFinder::PathFinder(Game* game, int startX, int startY, int goalX, int goalY,
                       StepTable steps, int columns, int rows)
    : pDirections(steps),
      pGame(game),
      nStartX(startX),
      nStartY(startY),
      nGoalX(goalX),
      nGoalY(goalY),
      nColumns(columns > 0 ? columns : 0),
      nRows(rows > 0 ? rows : 0),
      nodes_(static_cast<size_t>(nColumns) * nRows),
      blocked_(nodes_.size(), 0) {
  for (int r = 0; r < nRows; ++r) {
    for (int c = 0; c < nColumns; ++c) {
      // Cells are stored row by row: with 10 columns, cell (3, 2) is at 2 * 10 + 3 = 23.
      PathNode& node = nodes_[static_cast<size_t>(r) * nColumns + c];
      node.nX = c;
      node.nY = r;
    }
  }
}

PathFinder::~PathFinder() { freePath(); }

bool PathFinder::inGrid(int column, int row) const {
  return column >= 0 && column < nColumns && row >= 0 && row < nRows;
}

PathNode* PathFinder::nodeAt(int column, int row) {
  return inGrid(column, row) ? &nodes_[static_cast<size_t>(row) * nColumns + column] : nullptr;
}

// Only the interior is read: rows and columns 1 to size - 2, and no more rows than tileRows holds.
// Tiles never block the outer ring.
void PathFinder::buildGrid(int32_t** tileRows) {
  if (!pGame || !tileRows) return;
  uint32_t rowsGiven = e2d::arrayLength(tileRows);
  for (int r = 1; r < nRows - 1 && static_cast<uint32_t>(r) < rowsGiven; ++r) {
    const int32_t* cells = tileRows[r];
    uint32_t cellCount = e2d::arrayLength(cells);
    for (int c = 1; c < nColumns - 1; ++c) {
      // A cell the row does not hold, a cell without tile and a tile id
      // without attributes all block.
      int tile = static_cast<uint32_t>(c) < cellCount ? pGame->cellField(cells[c], Game::kCellTile)
                                                      : 0;
      int attribute = pGame->tileAttribute(tile);
      // A negative attribute, or any of the low four bits set, blocks the cell: 0x12 blocks, 0x10
      // does not.
      if (attribute < 0 || (attribute & kQuarterBits) != 0) blockCell(c, r);
    }
  }
}

void PathFinder::blockCell(int column, int row) {
  // Only bit 0 changes; other bits of the word are kept.
  if (inGrid(column, row)) blocked_[static_cast<size_t>(row) * nColumns + column] |= 1;
}

void PathFinder::unblockCell(int column, int row) {
  if (inGrid(column, row)) blocked_[static_cast<size_t>(row) * nColumns + column] &= ~1;
}

bool PathFinder::isBlocked(int column, int row) const {
  return inGrid(column, row) && (blocked_[static_cast<size_t>(row) * nColumns + column] & 1);
}

void PathFinder::freePath() {
  for (int i = 0; i < pathList.size(); ++i) delete static_cast<PathPoint*>(pathList.at(i));
  pathList.removeAll();
}

// With freePoints false the points leave the list without being deleted, so the caller that took
// them now owns them.
void PathFinder::reset(bool freePoints) {
  openList.removeAll();
  closedList.removeAll();
  if (freePoints) freePath();
  pathList.removeAll();
}

// When the goal equals the start, pathList stays empty. The separate start node closes, but
// buildPath looks at the grid node of that cell, which stays unseen.
void PathFinder::findPath(int startX, int startY, int goalX, int goalY, StepTable steps) {
  // Points a caller did not take are this finder's to free.
  freePath();
  openList.removeAll();
  closedList.removeAll();
  nStartX = startX;
  nStartY = startY;
  nGoalX = goalX;
  nGoalY = goalY;
  pDirections = steps;
  for (PathNode& node : nodes_) {
    node.pParent = nullptr;
    node.nState = 0;
  }
  startNode_ = PathNode{};
  startNode_.nX = startX;
  startNode_.nY = startY;
  // The start node's very high cost means any first neighbour, whose cost is at most that, goes in
  // front of it.
  startNode_.nF = kStartCost;
  pushOpen(&startNode_);
  pCurrent = &startNode_;
  // With no step table nothing is expanded, the goal never closes and pathList stays empty.
  if (pDirections) expand();
  buildPath();
}

void PathFinder::pushOpen(PathNode* node) {
  node->nState = 1;
  PathNode* front = firstOpen();
  // With a front cost of 5, a node of cost 5 goes to the front and one of 6 to the end, so the
  // list is not kept in order.
  if (!front || node->nF > front->nF) {
    openList.append(node);
  } else {
    openList.insertAt(node, 0);
  }
}

PathNode* PathFinder::firstOpen() const { return static_cast<PathNode*>(openList.first()); }

void PathFinder::estimateCost(PathNode* node) {
  // Example: node (2, 3) with goal (5, 1) gives h = 3 + 2 = 5. With a parent g of 4, g = 5 and f =
  // 10.
  int h = std::abs(node->nX - nGoalX) + std::abs(node->nY - nGoalY);
  node->nG = node->pParent ? node->pParent->nG + 1 : 0;
  node->nF = node->nG + h;
}

void PathFinder::expand() {
  while (pCurrent) {
    PathNode* current = pCurrent;
    // The goal node is closed here, and buildPath needs that closed state to trace the route.
    if (current->nX == nGoalX && current->nY == nGoalY) {
      if (current->nState != 2) {
        current->nState = 2;
        closedList.append(current);
      }
      return;
    }
    for (int d = 0; d < kStepCount; ++d) {
      int x = current->nX + pDirections[d][0];
      int y = current->nY + pDirections[d][1];
      // Cells outside the grid, a zero step and blocked cells are skipped.
      if (!inGrid(x, y) || (x == current->nX && y == current->nY) || isBlocked(x, y)) continue;
      PathNode* node = nodeAt(x, y);
      if (node->nState == 2) continue;
      if (node->nState == 0) {
        node->pParent = current;
        estimateCost(node);
        pushOpen(node);
      } else {
        // An open node tries the current node as its parent. If f rises, the old parent and cost
        // come back. Otherwise, even at equal f, the node is moved through pushOpen.
        PathNode* oldParent = node->pParent;
        int oldF = node->nF;
        node->pParent = current;
        estimateCost(node);
        if (node->nF > oldF) {
          node->pParent = oldParent;
          estimateCost(node);
        } else {
          openList.remove(node);
          pushOpen(node);
        }
      }
    }
    openList.remove(current);
    // Closed before the end test, so that a search that runs dry leaves
    // every cell it expanded closed.
    current->nState = 2;
    closedList.append(current);
    // An emptied open list ends the search with the goal unclosed, so buildPath leaves pathList
    // empty.
    if (openList.size() == 0) return;
    pCurrent = firstOpen();
  }
}

void PathFinder::buildPath() {
  // A goal outside the grid gives a null node, and no path.
  PathNode* node = nodeAt(nGoalX, nGoalY);
  if (!node || node->nState != 2) return;
  for (; node->pParent; node = node->pParent) {
    // Each point goes to the front, so the list reads from the first step to the goal. The start
    // node has no parent, so it is never added.
    pathList.insertAt(new PathPoint{static_cast<int16_t>(node->nX), static_cast<int16_t>(node->nY)},
                      0);
  }
}
