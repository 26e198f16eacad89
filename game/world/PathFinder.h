#pragma once
// Best-first grid search over the current map's tiles, in the manner of A*
// with eight steps of cost 1 and a Manhattan estimate. Its open list is
// not kept sorted: a node goes to the front when its cost is at most the
// front's, else to the end, and the routes are the ones that discipline
// yields. One finder per loaded map; callers block and unblock unit cells
// around a search.
//
// Owns: its grid nodes and blocking words, the start node, and the path
// points of the last search until a caller takes them (reset).
#include <cstdint>
#include <vector>

#include "game/objects/ObjectRecords.h"
#include "game/runtime/Vector.h"

class Game;

struct PathNode {
  int nX = 0;            // column
  int nY = 0;            // row
  int8_t nState = 0;     // 0 not seen, 1 open, 2 closed
  int nF = 0;            // g + estimate
  int nG = 0;            // steps from the start
  PathNode* pParent = nullptr;
};

class PathFinder {
 public:
  using StepTable = const int16_t (*)[2];  // 8 (dx, dy) pairs

  PathFinder(Game* game, int startX, int startY, int goalX, int goalY, StepTable steps,
             int columns, int rows);
  ~PathFinder();
  PathFinder(const PathFinder&) = delete;
  PathFinder& operator=(const PathFinder&) = delete;

  // Blocks the cells whose tiles forbid entering, inside the outer ring.
  void buildGrid(int32_t** tileRows);
  // Cells outside the grid are ignored.
  void blockCell(int column, int row);
  void unblockCell(int column, int row);
  bool isBlocked(int column, int row) const;
  // One search; the route (first step .. goal) is left in pathList.
  void findPath(int startX, int startY, int goalX, int goalY, StepTable steps);
  // Empties the lists; with freePoints the path points are deleted, else
  // they belong to whoever took them.
  void reset(bool freePoints);

  int columns() const { return nColumns; }
  int rows() const { return nRows; }
  // The grid node of a cell; null outside the grid.
  PathNode* nodeAt(int column, int row);

  Vector openList;    // PathNode, the front expanded next
  Vector closedList;  // PathNode
  Vector pathList;    // PathPoint (column x, row y)
  PathNode* pCurrent = nullptr;
  StepTable pDirections = nullptr;
  Game* pGame = nullptr;
  int nStartX = 0, nStartY = 0, nGoalX = 0, nGoalY = 0;

 private:
  void pushOpen(PathNode* node);
  void expand();
  void estimateCost(PathNode* node);
  PathNode* firstOpen() const;
  void buildPath();
  bool inGrid(int column, int row) const;
  void freePath();

  int nColumns = 0, nRows = 0;
  std::vector<PathNode> nodes_;    // rows x columns
  std::vector<int32_t> blocked_;   // bit 0: the cell cannot be entered
  PathNode startNode_;
};
