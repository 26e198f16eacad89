// The canvas's hot zones and the clearing of the touch.
#include <gtest/gtest.h>

#include <memory>

#include "game/runtime/GameCanvas.h"

namespace {

TEST(TouchZones, FirstUsedSlotHoldingThePointWins) {
  auto canvas = std::make_unique<GameCanvas>(GameCanvas::NoPacks{});
  canvas->setTouchZone(5, 10, 10, 10, 10, 7);
  // Slot 2 is searched before slot 5 even though it was set later. That is why (15,15) and
  // (20,20), which lie in both zones, give 9, and 0 means no zone was hit.
  canvas->setTouchZone(2, 15, 15, 15, 15, 9);
  struct Case {
    int x, y, id;
  };
  for (const Case& c : {Case{15, 15, 9}, Case{20, 20, 9}, Case{21, 21, 9}, Case{10, 10, 7},
                        Case{31, 31, 0}}) {
    EXPECT_EQ(canvas->hitTouchZone(c.x, c.y), c.id) << c.x << "," << c.y;
  }
  canvas->clearTouchZones();
  EXPECT_EQ(canvas->hitTouchZone(15, 15), 0);
}

TEST(TouchZones, EdgesCountAndSlotsOutsideTheTableAreIgnored) {
  auto canvas = std::make_unique<GameCanvas>(GameCanvas::NoPacks{});
  // The arguments run slot, x, y, width, height, id; edges are inclusive, as (40,5) on a
  // zero-width zone shows.
  canvas->setTouchZone(0, 40, 0, 0, 10, 3);
  EXPECT_EQ(canvas->hitTouchZone(40, 5), 3) << "a zone of width 0 holds its left edge";
  EXPECT_EQ(canvas->hitTouchZone(41, 5), 0);
  // Slots 100 and -1 lie outside the table, and neither call creates a zone.
  canvas->setTouchZone(100, 0, 0, 500, 500, 8);
  canvas->setTouchZone(-1, 0, 0, 500, 500, 8);
  EXPECT_EQ(canvas->hitTouchZone(200, 200), 0);
}

TEST(TouchZones, ClearingUsesUpTheTouch) {
  auto canvas = std::make_unique<GameCanvas>(GameCanvas::NoPacks{});
  canvas->nTouchX1 = 12;
  canvas->nTouchY1 = 30;
  // clearTouch resets both touch coordinates to -1, and clearInput resets them as well.
  canvas->clearTouch();
  EXPECT_EQ(canvas->nTouchX1, -1);
  EXPECT_EQ(canvas->nTouchY1, -1);
  canvas->nTouchX1 = 12;
  canvas->clearInput();
  EXPECT_EQ(canvas->nTouchX1, -1);
}

}  // namespace
