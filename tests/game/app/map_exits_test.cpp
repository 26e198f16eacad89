// The demo's maps walked through their exits by touch: the first scene with
// its game layer running, a new game started from the title, the talk
// tapped through and the pad held towards each exit.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/objects/XObj.h"
#include "tests/game/app/demo_level_fixture.h"

namespace {

class MapExitsTest : public zarntest::DemoLevelTest {
 protected:
  // The pad held towards (dx, dy) from its centre, until released.
  void press(int dx, int dy) {
    release();
    held_[0] = canvas_->padCentre[0] + static_cast<float>(dx);
    held_[1] = canvas_->padCentre[1] + static_cast<float>(dy);
    touch(0, held_[0], held_[1]);
    holding_ = true;
  }
  void release() {
    if (holding_) touch(2, held_[0], held_[1]);
    holding_ = false;
  }
  // Walks on the pad to the tile, rows first. Answers true when the tile
  // is reached or the map changed on the way.
  bool walkTo(int col, int row) {
    const int map = game()->nMapId;
    int dx = 0, dy = 0;
    for (int i = 0; i < 3000; ++i) {
      if (game()->nMapId != map) break;
      int wantX = 0, wantY = 0;
      if (hero()->tileY() != row) {
        wantY = hero()->tileY() < row ? 60 : -60;
      } else if (hero()->tileX() != col) {
        wantX = hero()->tileX() < col ? 60 : -60;
      } else {
        break;
      }
      if (!holding_ || wantX != dx || wantY != dy) press(wantX, wantY);
      dx = wantX;
      dy = wantY;
      frame();
    }
    release();
    return game()->nMapId != map || (hero()->tileX() == col && hero()->tileY() == row);
  }

  float held_[2] = {};
  bool holding_ = false;
};

TEST_F(MapExitsTest, ANewGameWalksThroughEveryExitOfTheDemoMaps) {
  frame();
  frame();  // the title
  const auto start = partAt(canvas_->pUiGroup4, 0, 0, canvas_->nCanvasWidth / 2, canvas_->nCanvasHeight);
  tap(start.first, start.second);
  ASSERT_TRUE(toFreePlay()) << "the village's talk ends in free play";
  ASSERT_EQ(game()->nMapId, 0);

  struct Leg {
    const char* name;
    int via[2];      // a free tile to reach first
    int exit[2];     // the exit cell
    int arrival[3];  // map, column, row
  };
  const Leg legs[] = {
      {"village to field", {5, 9}, {35, 9}, {2, 3, 12}},
      {"field to town", {3, 9}, {35, 9}, {1, 3, 8}},
      {"town to field", {3, 9}, {1, 9}, {2, 33, 8}},
      {"field to village", {33, 12}, {1, 12}, {0, 33, 8}},
  };
  for (const Leg& leg : legs) {
    ASSERT_TRUE(walkTo(leg.via[0], leg.via[1])) << leg.name;
    ASSERT_TRUE(walkTo(leg.exit[0], leg.exit[1])) << leg.name;
    ASSERT_TRUE(toFreePlay()) << leg.name;
    ASSERT_EQ(game()->nMapId, leg.arrival[0]) << leg.name;
    EXPECT_EQ(hero()->tileX(), leg.arrival[1]) << leg.name;
    EXPECT_EQ(hero()->tileY(), leg.arrival[2]) << leg.name;
  }
}

// Walking into the elder, the hero stops where their figures meet, beside
// him rather than inside his picture: the units' boxes are as wide as their
// feet (the people are drawn 24 pixels wide), and the touch starts his talk.
TEST_F(MapExitsTest, TheHeroStopsBesideTheElderNotInsideHim) {
  frame();
  frame();
  const auto start = partAt(canvas_->pUiGroup4, 0, 0, canvas_->nCanvasWidth / 2, canvas_->nCanvasHeight);
  tap(start.first, start.second);
  ASSERT_TRUE(toFreePlay());
  XObj* elder = nullptr;
  for (int i = 0; i < game()->units.size(); ++i) {
    auto* unit = static_cast<XObj*>(game()->units.at(i));
    if (unit->ppAnimTable != nullptr && unit->cState[8] == 2) elder = unit;
  }
  ASSERT_NE(elder, nullptr);
  ASSERT_EQ(hero()->tileY(), elder->tileY()) << "the hero wakes on the elder's row";
  press(60, 0);
  int closest = 1000;
  for (int i = 0; i < 600 && levelState() == 4; ++i) {
    frame();
    closest = std::min(closest, elder->sAttr[0] - hero()->sAttr[0]);
  }
  release();
  EXPECT_EQ(levelState(), 19) << "the touch runs the elder's script";
  EXPECT_GE(closest, 20) << "the hero's figure stays out of the elder's";
  EXPECT_LE(closest, 26) << "but stops right beside him";
}

}  // namespace
