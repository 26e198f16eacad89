#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/world/Game.h"
#include "game/world/PathFinder.h"
#include "tests/game/world/world_fixture.h"

namespace {

using Route = std::vector<std::pair<int, int>>;

// A finder over a grid drawn as text: '#' a tile with all quarters
// blocked, ' ' no tile, '.' a free tile.
class PathFinderTest : public ::testing::Test {
 protected:
  void grid(const std::vector<std::string>& rows) {
    zarntest::CraftedMap m;
    m.header = zarntest::header(0, 16, 0, 16, 0, 16, 16);
    m.rows = static_cast<int>(rows.size());
    m.columns = static_cast<int>(rows[0].size());
    m.tileAttributes = {0, 0, 0, 15};  // tile 1 free, tile 2 solid
    for (const std::string& row : rows) {
      for (char c : row) m.cells.push_back(c == '.' ? 1 : c == '#' ? 2 : 0);
    }
    zarntest::installMap(game_, m);
    finder_ = std::make_unique<PathFinder>(&game_, 0, 0, 0, 0, game_.directions, m.columns, m.rows);
    finder_->buildGrid(game_.tileLayer);
    // The outer ring is never blocked by its tiles: walls drawn there are
    // blocked by hand, as callers block unit cells.
    if (blockRing_) {
      for (int r = 0; r < m.rows; ++r) {
        for (int c = 0; c < m.columns; ++c) {
          bool ring = r == 0 || c == 0 || r == m.rows - 1 || c == m.columns - 1;
          if (ring && rows[r][c] == '#') finder_->blockCell(c, r);
        }
      }
    }
  }
  Route search(int sx, int sy, int gx, int gy) {
    finder_->findPath(sx, sy, gx, gy, game_.directions);
    Route route;
    for (int i = 0; i < finder_->pathList.size(); ++i) {
      auto* p = static_cast<PathPoint*>(finder_->pathList.at(i));
      route.emplace_back(p->x, p->y);
    }
    return route;
  }
  Game game_{nullptr, 1};
  std::unique_ptr<PathFinder> finder_;
  bool blockRing_ = true;
};

TEST_F(PathFinderTest, TheGridBlocksTilesInsideTheOuterRing) {
  blockRing_ = false;
  grid({"# #..",
        "..#. ",
        ". ...",
        "#...#"});
  EXPECT_FALSE(finder_->isBlocked(0, 0));  // the ring is never blocked by tiles
  EXPECT_FALSE(finder_->isBlocked(1, 0));
  EXPECT_FALSE(finder_->isBlocked(4, 1));
  EXPECT_TRUE(finder_->isBlocked(2, 1));   // solid
  EXPECT_TRUE(finder_->isBlocked(1, 2));   // no tile
  EXPECT_FALSE(finder_->isBlocked(3, 1));
  // Cells outside the grid are ignored.
  finder_->blockCell(-1, 0);
  finder_->blockCell(5, 0);
  EXPECT_FALSE(finder_->isBlocked(5, 0));
}

TEST_F(PathFinderTest, ATileIdWithoutAttributesBlocks) {
  zarntest::CraftedMap m;
  m.header = zarntest::header(0, 16, 0, 16, 0, 16, 16);
  m.columns = 3;
  m.rows = 3;
  m.cells = {1, 1, 1, 1, 9, 1, 1, 1, 1};
  m.tileAttributes = {0, 0};
  zarntest::installMap(game_, m);
  PathFinder finder(&game_, 0, 0, 0, 0, game_.directions, 3, 3);
  finder.buildGrid(game_.tileLayer);
  EXPECT_TRUE(finder.isBlocked(1, 1));
}

TEST_F(PathFinderTest, StraightCorridor) {
  grid({"#######",
        "#.....#",
        "#######"});
  EXPECT_EQ(search(1, 1, 5, 1), (Route{{2, 1}, {3, 1}, {4, 1}, {5, 1}}));
}

TEST_F(PathFinderTest, TheFirstNeighbourGoesToTheFrontThenOnlyCheaperOrEqualOnes) {
  grid({"#####",
        "#...#",
        "#...#",
        "#...#",
        "#####"});
  // From (2, 2) toward (3, 3): (2, 3) f 2 beats the start's 32767 and goes
  // first; (3, 2) f 2 ties and goes first; (2, 1) and (1, 2) f 4 go last;
  // the diagonal (3, 3) f 1 goes first; the rest (f 3, 5, 3) go last. The
  // goal at the front is expanded next and ends the search.
  EXPECT_EQ(search(2, 2, 3, 3), (Route{{3, 3}}));
  Route open;
  for (int i = 0; i < finder_->openList.size(); ++i) {
    auto* n = static_cast<PathNode*>(finder_->openList.at(i));
    open.emplace_back(n->nX, n->nY);
  }
  EXPECT_EQ(open, (Route{{3, 3}, {3, 2}, {2, 3}, {2, 1}, {1, 2}, {3, 1}, {1, 1}, {1, 3}}));
}

TEST_F(PathFinderTest, OpenListDiscipline) {
  grid({"#####",
        "#...#",
        "#...#",
        "#...#",
        "#####"});
  // Drive the first expansion by hand through a goal that cannot be
  // reached: the blocked goal makes the search run through every cell.
  finder_->blockCell(3, 3);
  finder_->findPath(1, 1, 3, 3, game_.directions);
  EXPECT_EQ(finder_->pathList.size(), 0);
  // Every reachable cell ends closed, the start node as well.
  int closedCells = 0;
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) {
      PathNode* node = finder_->nodeAt(c, r);
      bool reachable = r >= 1 && r <= 3 && c >= 1 && c <= 3 && !(c == 3 && r == 3);
      EXPECT_EQ(node->nState == 2, reachable) << c << ", " << r;
      if (node->nState == 2) ++closedCells;
    }
  }
  EXPECT_EQ(closedCells, 8);
  EXPECT_EQ(finder_->closedList.size(), 9);  // the 8 cells and the start node
  EXPECT_EQ(finder_->openList.size(), 0);
}

TEST_F(PathFinderTest, NeverOpenedCells) {
  grid({"###",
        "#.#",
        "###"});
  // From the only free cell nothing can be opened: outside, zero step,
  // blocked. The goal next to it is blocked: no route.
  EXPECT_TRUE(search(1, 1, 2, 1).empty());
  EXPECT_EQ(finder_->nodeAt(2, 1)->nState, 0);
  EXPECT_EQ(finder_->nodeAt(1, 1)->nState, 0);  // the start node is not the grid node
}

TEST_F(PathFinderTest, DiagonalBetweenTwoBlockedCells) {
  grid({"#####",
        "#.#.#",
        "##..#",
        "#####"});
  EXPECT_EQ(search(1, 1, 2, 2), (Route{{2, 2}}));
}

TEST_F(PathFinderTest, OuterRingIsEnterable) {
  blockRing_ = false;
  grid({"     ",
        " ### ",
        "     "});
  Route route = search(0, 0, 4, 2);
  ASSERT_FALSE(route.empty());
  EXPECT_EQ(route.back(), std::make_pair(4, 2));
  for (const auto& p : route) EXPECT_FALSE(finder_->isBlocked(p.first, p.second));
}

TEST_F(PathFinderTest, StartEqualsGoalAndGoalOutside) {
  grid({"....",
        "....",
        "...."});
  EXPECT_TRUE(search(1, 1, 1, 1).empty());
  EXPECT_TRUE(search(1, 1, 9, 1).empty());
}

TEST_F(PathFinderTest, WideMapsPathPastColumn127) {
  std::string row(144, '.');
  grid({row, row, row});
  Route route = search(1, 1, 140, 1);
  ASSERT_EQ(route.size(), 139u);
  EXPECT_EQ(route.back(), std::make_pair(140, 1));
}

TEST_F(PathFinderTest, ResetLeavesThePointsToTheTaker) {
  grid({"....",
        "....",
        "...."});
  finder_->findPath(0, 0, 3, 0, game_.directions);
  ASSERT_EQ(finder_->pathList.size(), 3);
  std::vector<PathPoint*> taken;
  for (int i = 0; i < finder_->pathList.size(); ++i) {
    taken.push_back(static_cast<PathPoint*>(finder_->pathList.at(i)));
  }
  finder_->reset(false);
  EXPECT_EQ(finder_->pathList.size(), 0);
  for (PathPoint* p : taken) delete p;
  // A second search frees what nobody took.
  finder_->findPath(0, 0, 3, 0, game_.directions);
  finder_->findPath(0, 0, 2, 0, game_.directions);
  EXPECT_EQ(finder_->pathList.size(), 2);
}

}  // namespace
