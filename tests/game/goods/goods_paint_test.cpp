// What the goods screen draws, in order, read from the drawing port's
// record, and the dimmed panel under the action menu read back as pixels.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <string>
#include <vector>

#include "engine/render/QuadBatcher.h"
#include "engine/scene/CCNode.h"
#include "game/objects/TableCells.h"
#include "tests/game/goods/goods_fixture.h"
#include "tests/support/gl_draw.h"

namespace zarntest {
namespace {

class GoodsPaintTest : public GoodsTest {
 protected:
  void SetUp() override {
    GoodsTest::SetUp();
    if (HasFatalFailure()) return;
    openGoods();
  }
  // The frame draws of one group and frame in a fresh paint.
  std::vector<RVX::FrameDraw> draws(const Vector* group, int frame) {
    return framesOf(paintRecorded(), group, frame);
  }
};

TEST_F(GoodsPaintTest, TheMainPanelIsDrawnInItsOrder) {
  // Tags for the draws the order is checked on.
  std::vector<std::string> seen;
  for (const DrawRecorder::Call& c : paintRecorded()) {
    if (c.isText) continue;
    const RVX::FrameDraw& f = c.frame;
    std::string tag;
    if (f.group == canvas_->pUiGroup24 && f.part == -1) tag = "panel" + std::to_string(f.frame);
    if (f.group == nullptr && f.applyLook) tag = "hero";
    if (f.group == canvas_->pUiGroup3 && f.frame == 32) tag = "level";
    if (f.group == canvas_->pUiGroup3 && f.frame == 23) tag = "highlight";
    if (f.group == canvas_->pUiGroup11 && f.frame == 0) tag = "icon";
    if (f.group == canvas_->pUiGroup24 && f.frame == 17) tag = "arrow" + std::to_string(f.part);
    if (f.group == canvas_->pUiGroup3 && f.frame == 30) tag = "purse";
    if (!tag.empty() && (seen.empty() || seen.back() != tag)) seen.push_back(tag);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"panel1", "panel22", "hero", "level", "highlight", "icon", "arrow0",
                                            "purse"}));
  // The hero figure shows the level's tick / 4.
  game_->varBlock[0] = 41;
  for (const DrawRecorder::Call& c : paintRecorded()) {
    if (!c.isText && c.frame.group == nullptr && c.frame.applyLook) {
      EXPECT_EQ(c.frame.frame, 10);
      const auto at = anchor(canvas_->pUiGroup24, 1, 10);
      EXPECT_EQ(c.frame.x, at.first);
      EXPECT_EQ(c.frame.y, at.second);
    }
  }
}

TEST_F(GoodsPaintTest, TheRequirementBadgeMovesWithTheNumbersWidth) {
  auto* cap = static_cast<int16_t*>(hero()->pBag->at(0));
  tapTab(2);
  const auto cell = anchor(canvas_->pUiGroup24, 1, 33);
  struct Case {
    int level, offset;
  };
  for (const Case& c : {Case{5, 12}, Case{50, 6}, Case{150, 0}}) {
    cap[12] = static_cast<int16_t>(c.level);
    tapTab(1);
    tapTab(2);
    int badges = 0;
    for (const RVX::FrameDraw& f : draws(canvas_->pUiGroup3, 38)) {
      // The worn sword's tab has its own badge.
      if (f.part != 10 || f.y != cell.second || f.x < cell.first - 1) continue;
      ++badges;
      EXPECT_EQ(f.x, cell.first + c.offset - 1) << c.level;
    }
    EXPECT_EQ(badges, 1);
  }
}

TEST_F(GoodsPaintTest, AGlowKindBelowTheFirstMarkDrawsNoMark) {
  Vector* items = tables::itemTable(canvas_);
  worn(0)[4] = 1;
  setCell(items, 35, 3, 56);
  const auto tab = anchor(canvas_->pUiGroup24, 1, 23);
  std::vector<RVX::FrameDraw> marks = draws(canvas_->pUiGroup3, 38);
  ASSERT_FALSE(marks.empty());
  EXPECT_EQ(marks[0].part, 1);
  EXPECT_EQ(marks[0].x, tab.first);
  const RVX::FrameDraw glow = marks[0];
  setCell(items, 35, 3, 54);
  for (const RVX::FrameDraw& f : draws(canvas_->pUiGroup3, 38)) {
    EXPECT_GE(f.part, 0);
    EXPECT_FALSE(f.part == glow.part && f.x == glow.x && f.y == glow.y) << f;
  }
}

TEST_F(GoodsPaintTest, ADescriptionKeepsToItsFortyLines) {
  std::string text = "Cap/";
  for (int i = 0; i < 60; ++i) text += "line " + std::to_string(i) + "\n";
  GameCanvas::accessDataSetField(tables::equipTable(canvas_), 2, 0, 0, &text, true);
  tapTab(2);
  openCellMenu(0);
  tapPopup(3, 5);
  ASSERT_EQ(goods()->nPanel, 2);
  EXPECT_EQ(goods()->nDescLineCount, 40);
  int black = 0;
  for (const DrawRecorder::Call& c : paintRecorded()) {
    if (c.isText && c.text.colour == 0) ++black;
  }
  EXPECT_EQ(black, 40);
}

TEST_F(GoodsPaintTest, AnchorsTheLayoutLacksLeaveOutTheirDrawsAndZones) {
  // Frame 1 of the layout becomes a frame of one part: the tabs, the grid,
  // the close button and the text have no anchors.
  auto* ids = const_cast<int16_t*>(GameCanvas::groupFrameIds(canvas_->pUiGroup24));
  const int16_t saved = ids[1];
  ids[1] = ids[40];
  EXPECT_TRUE(draws(canvas_->pUiGroup11, 0).empty());
  const auto close = std::make_pair(canvas_->nCanvasWidth / 2 + 200, canvas_->nCanvasHeight / 2 - 95 + 18);
  tap(close.first, close.second);
  EXPECT_EQ(levelState(), kGoodsState);
  ids[1] = saved;
  tapLayout(1, 30);
  EXPECT_EQ(levelState(), 4);
}

// The goods panel under the action menu, read back from a surface of the
// screen's size.
class GoodsPixelTest : public GoodsTest {
 protected:
  int surfaceWidth() const override { return 568; }
  int surfaceHeight() const override { return 320; }
  void SetUp() override {
    GoodsTest::SetUp();
    if (HasFatalFailure()) return;
    usePixelProjection(568, 320);
    RVX::Graphics::destroyShared();
    target_ = e2d::CCNode::createNode();
    target_->retainRef();
    RVX::Graphics::shared()->setTargetNode(target_);
    openGoods();
  }
  void TearDown() override {
    RVX::Graphics::destroyShared();
    if (target_ != nullptr) target_->releaseRef();
    GoodsTest::TearDown();
  }
  // Paints into a cleared target and reads one pixel's brightness.
  int brightnessAfterPaint(int x, int y) {
    target_->clearChildrenWithCleanup(true);
    paint();
    clear(0, 0, 0, 1);
    target_->visitTree();
    e2d::QuadBatcher::shared()->flush();
    glFinish();
    const Rgba p = pixel(x, 320 - 1 - y);
    return p.r + p.g + p.b;
  }
  e2d::CCNode* target_ = nullptr;
};

TEST_F(GoodsPixelTest, TheActionMenuDimsTheGoodsPanel) {
  // A point of the panel away from the menu in the middle.
  const int x = 568 / 2 - 200;
  const int y = 320 / 2 + 100;
  const int open = brightnessAfterPaint(x, y);
  EXPECT_GT(open, 0);
  tapTab(0);
  ASSERT_EQ(goods()->nPanel, 1);
  const int dimmed = brightnessAfterPaint(x, y);
  EXPECT_LT(dimmed, open);
  EXPECT_GT(dimmed, 0);
}

}  // namespace
}  // namespace zarntest
