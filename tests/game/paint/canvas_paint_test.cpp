// What the canvas paints in each state, read through the port's draw
// recorder: the dialogue box on top, the level loading, the slot screen,
// the tips and the exit question.
#include <gtest/gtest.h>

#include <string>

#include "game/runtime/GameLanguage.h"
#include "game/runtime/TextTables.h"
#include "tests/game/paint/paint_fixture.h"
#include "tests/support/demo_maps.h"

namespace {

using zarntest::PaintTest;

// Uses the paint fixture as it is; each test sets a canvas state and reads the draw recorder.
class CanvasPaintTest : public PaintTest {};

TEST_F(CanvasPaintTest, TheDialogueBoxIsOnTopExceptInThePauseAndTheExitQuestion) {
  makeLevel(10, 8);
  DialogBox::shared(game_)->showText("box line", nullptr, 0);
  recorder_->clear();
  DialogBox::shared(game_)->paint(port_);
  // Counts the box's own draw calls, so a hidden level can be checked to paint exactly these.
  const size_t boxCalls = recorder_->calls().size();
  struct Case {
    int state;
    bool hideLevel;
    bool box;
  };
  // The box is drawn on top in every state of the table except 102 and 110. In state 101 with the
  // level hidden, nothing but the box is drawn.
  const Case cases[] = {{0, false, true},    {2, false, true},    {20, false, true},
                        {100, false, true},  {101, false, true},  {101, true, true},
                        {102, false, false}, {104, false, true},  {107, false, true},
                        {110, false, false}, {22, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.state) + (c.hideLevel ? " hiding the level" : ""));
    canvas_->nCanvasState = static_cast<int8_t>(c.state);
    canvas_->bHideLevel = c.hideLevel;
    paintCanvas();
    EXPECT_EQ(text("box line") != nullptr, c.box);
    if (c.hideLevel) {
      EXPECT_EQ(recorder_->calls().size(), boxCalls) << "only the box";
    }
  }
}

TEST_F(CanvasPaintTest, ALevelWithoutAHeroPaintsNothingOfItsOwn) {
  // In state 101, a level that was never made has no hero, and nothing is painted.
  canvas_->nCanvasState = 101;
  paintCanvas();
  EXPECT_TRUE(recorder_->calls().empty());
}

TEST_F(CanvasPaintTest, ASceneChangeDarkensUntilHalfwayThenShowsTheFilledBar) {
  canvas_->nCanvasState = 104;
  canvas_->nLoadKind = 3;
  // Below progress 50 the only draw is a dim whose alpha is 5 × progress, for example 245 at 49.
  for (int progress : {0, 10, 49}) {
    canvas_->nLoadProgress = progress;
    paintCanvas();
    ASSERT_EQ(recorder_->calls().size(), 1u) << "progress " << progress;
    ASSERT_EQ(dims().size(), 1u);
    EXPECT_EQ(dims()[0].alpha, 5 * progress);
  }
  // From progress 50 on, the dim stays at 150 and the bar is drawn clipped. The clip starts 161
  // pixels left of part 2 of frame 35, is 200 wide and spans 6 pixels above and below that part.
  canvas_->nLoadProgress = 50;
  paintCanvas();
  ASSERT_EQ(dims().size(), 1u);
  EXPECT_EQ(dims()[0].alpha, 150);
  const auto bar = framesOf(canvas_->pUiGroup3, 35, 2);
  ASSERT_EQ(bar.size(), 1u);
  ASSERT_TRUE(bar[0].clipped);
  const auto b = part(canvas_->pUiGroup3, 35, 2, W / 2, H / 2);
  EXPECT_EQ(bar[0].clip[0], b.first - 161);
  EXPECT_EQ(bar[0].clip[2] - bar[0].clip[0], 200);
  EXPECT_EQ(bar[0].clip[1], b.second - 6);
  EXPECT_EQ(bar[0].clip[3], b.second + 6);
}

TEST_F(CanvasPaintTest, ANewGameOrASlotLoadShowsThePanelWithAnEmptyBarAtOnce) {
  canvas_->nCanvasState = 104;
  canvas_->nLoadProgress = 0;
  // A new game (kind 1) or a slot load (kind 2) draws parts 0 and 1 of the panel and the bar at
  // once. At progress 0 the bar's clip has zero width.
  for (int kind : {1, 2}) {
    canvas_->nLoadKind = static_cast<int8_t>(kind);
    paintCanvas();
    EXPECT_EQ(framesOf(canvas_->pUiGroup3, 35, 0).size(), 1u);
    EXPECT_EQ(framesOf(canvas_->pUiGroup3, 35, 1).size(), 1u);
    const auto bar = framesOf(canvas_->pUiGroup3, 35, 2);
    ASSERT_EQ(bar.size(), 1u);
    const auto b = part(canvas_->pUiGroup3, 35, 1, W / 2, H / 2);
    EXPECT_EQ(bar[0].clip[0], b.first - 161) << "measured from part 1";
    EXPECT_EQ(bar[0].clip[2], bar[0].clip[0]) << "an empty bar";
  }
}

TEST_F(CanvasPaintTest, TheTipHeadingAndTipFollowTheLanguage) {
  canvas_->nCanvasState = 104;
  canvas_->nLoadKind = 1;
  canvas_->nTipIndex = 4;
  // The tip block is centred on part 0, measured from half the base width rather than the canvas
  // width.
  const auto t = part(canvas_->pUiGroup3, 35, 0, canvas_->nBaseWidth / 2, H / 2);
  struct Case {
    int language;
    const std::string& heading;
    const std::string& tip;
  };
  for (const Case& c : {Case{0, txtTipsTitleEn, tipLinesEn[4]}, Case{1, txtTipsTitleCn, tipLinesCn[4]}}) {
    gameLanguage = c.language;
    paintCanvas();
    const RVX::TextDraw* heading = text(c.heading);
    const RVX::TextDraw* tip = text(c.tip);
    ASSERT_NE(heading, nullptr);
    ASSERT_NE(tip, nullptr);
    // The heading sits 10 pixels above part 0 and the tip 10 pixels below it, in white.
    EXPECT_EQ(heading->x, t.first);
    EXPECT_EQ(heading->y, t.second - 10);
    EXPECT_EQ(tip->y, t.second + 10);
    EXPECT_EQ(tip->colour, 0xFFFFFF);
    EXPECT_EQ(tip->anchor, 1114112);
  }
  EXPECT_EQ(txtTipsTitleCn, "小贴士:");
}

TEST_F(CanvasPaintTest, TheSlotScreenMarksTheSelectedSlotAndLabelsOnlyAUsedSelectedOne) {
  // Slot 1 is given a label, level 7 and the village map; slots 0 and 2 stay empty.
  SaveManager::shared(game_)->resetSlotLabels();
  saveSlotLabels[1] = "slot two";
  game_->slotLevels[1] = 7;
  game_->slotMaps[1] = zarntest::kDemoVillageMap;
  canvas_->nCanvasState = 20;
  const int cx = W / 2, cy = H / 2;
  Vector* g4 = canvas_->pUiGroup4;

  canvas_->nSelectedSlot = 1;
  paintCanvas();
  EXPECT_EQ(framesOf(g4, 1, -1).size(), 1u);
  // The selection mark is frame 1 part 6 of group 3, placed at part 2 of group 4's frame 1.
  auto mark = framesOf(canvas_->pUiGroup3, 1, 6);
  ASSERT_EQ(mark.size(), 1u);
  const auto q = part(g4, 1, 2, cx, cy);
  EXPECT_EQ(mark[0].x, q.first);
  EXPECT_EQ(mark[0].y, q.second);
  // Each empty slot draws its own part of frame 2.
  EXPECT_EQ(framesOf(g4, 2, 0).size(), 1u) << "slot 0 empty";
  EXPECT_EQ(framesOf(g4, 2, 2).size(), 1u) << "slot 2 empty";
  EXPECT_EQ(framesOf(g4, 2, 7).size(), 1u);
  EXPECT_EQ(framesOf(g4, 2, 4).size(), 1u);
  auto number = framesOf(g4, 2, 10);
  ASSERT_EQ(number.size(), 1u);
  EXPECT_EQ(number[0].x, cx - 5);
  const auto r = part(g4, 1, 4, cx, cy);
  // The level text sits 50 pixels left and 15 up from part 4 of frame 1, and the map name 15 below
  // that point. The name is read from text table 7 at the map's line.
  const RVX::TextDraw* level = text(txtLevel[0] + "：7");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->x, r.first - 50);
  EXPECT_EQ(level->y, r.second - 15);
  EXPECT_EQ(level->anchor, 1048592);
  const std::string mapName = GameCanvas::getLine(canvas_->pTexts[7], zarntest::kDemoVillageMap);
  ASSERT_FALSE(mapName.empty());
  const RVX::TextDraw* map = text(mapName);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->y, r.second + 15);

  // A used slot has to be selected before its texts are drawn.
  canvas_->nSelectedSlot = 0;  // an empty slot: the mark, no texts
  paintCanvas();
  EXPECT_EQ(framesOf(canvas_->pUiGroup3, 1, 6).size(), 1u);
  EXPECT_TRUE(recorder_->texts().empty());

  // Slot 3 is not one of the slots, so no mark is drawn.
  canvas_->nSelectedSlot = 3;  // no slot: no mark
  paintCanvas();
  EXPECT_TRUE(framesOf(canvas_->pUiGroup3, 1, 6).empty());
}

TEST_F(CanvasPaintTest, TheTextPageShowsItsLinesFromTheTopLineAndTheReturnCaption) {
  canvas_->nCanvasState = 2;
  canvas_->pageLines[0] = "p0";
  canvas_->pageLines[1] = "p1";
  canvas_->pageLines[2] = "p2";
  canvas_->nPageLines = 3;
  // With nPageTop at 1, the page starts at its second line: p1 at (51, 101), then p2 one line
  // height plus 4 pixels lower.
  canvas_->nPageTop = 1;
  const int L = canvas_->nLineHeight;
  for (int language : {0, 1}) {
    gameLanguage = language;
    paintCanvas();
    const auto texts = recorder_->texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "p1");
    EXPECT_EQ(texts[0].x, 51);
    EXPECT_EQ(texts[0].y, 101);
    EXPECT_EQ(texts[0].fontSize, 25);
    EXPECT_EQ(texts[0].anchor, 17);
    EXPECT_EQ(texts[1].text, "p2");
    EXPECT_EQ(texts[1].y, 101 + L + 4);
    // Only the return caption follows the language. It is drawn at size 30 near the bottom-right
    // corner.
    EXPECT_EQ(texts[2].text, language == 0 ? "Return" : "返回");
    EXPECT_EQ(texts[2].x, W - 25);
    EXPECT_EQ(texts[2].y, H - 22);
    EXPECT_EQ(texts[2].fontSize, 30);
    // After the page is painted, the port's font size must be 16 again.
    EXPECT_EQ(port_->fontSize(), 16) << "the size is put back";
  }
}

TEST_F(CanvasPaintTest, TheExitQuestionIsChineseInBothLanguages) {
  canvas_->nCanvasState = 110;
  // The question is drawn 100 pixels left of and above part 1 of frame 1 in group 1, with the same
  // text in either language.
  const auto p = part(canvas_->pUiGroup1, 1, 1, W / 2, H / 2);
  for (int language : {0, 1}) {
    gameLanguage = language;
    paintCanvas();
    EXPECT_EQ(framesOf(canvas_->pUiGroup1, 1, -1).size(), 1u);
    const RVX::TextDraw* ask = text("是否退出游戏");
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->x, p.first - 100);
    EXPECT_EQ(ask->y, p.second - 100);
  }
}

TEST_F(CanvasPaintTest, TheTitleMenuAnimatesTheStartButtonAndShowsTheMusicSwitch) {
  canvas_->nCanvasState = 100;
  ASSERT_NE(canvas_->imgCover, nullptr);
  // With 27 frames counted, the start button from group 22 must be on frame 13 % 12, that is frame
  // 1, at part 0's x.
  canvas_->nFrameCount = 27;
  canvas_->bMusicOn = false;
  canvas_->bExtraButton = false;
  paintCanvas();
  auto start = framesOf(canvas_->pUiGroup22);
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0].frame, 13 % 12);
  const auto s = part(canvas_->pUiGroup4, 0, 0, W / 2, H);
  EXPECT_EQ(start[0].x, s.first);
  // With music off, part 4 is drawn and parts 1 and 3 are not.
  EXPECT_EQ(framesOf(canvas_->pUiGroup4, 0, 4).size(), 1u) << "music off";
  EXPECT_TRUE(framesOf(canvas_->pUiGroup4, 0, 1).empty());
  EXPECT_TRUE(framesOf(canvas_->pUiGroup4, 0, 3).empty());
  // With music on and the extra button shown, parts 1 and 3 appear, and part 7 is drawn at the
  // right edge, x = W.
  canvas_->bMusicOn = true;
  canvas_->bExtraButton = true;
  paintCanvas();
  EXPECT_EQ(framesOf(canvas_->pUiGroup4, 0, 1).size(), 1u);
  EXPECT_EQ(framesOf(canvas_->pUiGroup4, 0, 3).size(), 1u);
  auto corner = framesOf(canvas_->pUiGroup4, 0, 7);
  ASSERT_EQ(corner.size(), 1u);
  EXPECT_EQ(corner[0].x, W);
}

}  // namespace
