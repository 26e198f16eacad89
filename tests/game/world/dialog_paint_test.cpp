// What the dialogue box draws in each layout, read through the port's draw
// recorder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/ArrayLength.h"
#include "game/runtime/Graphics.h"
#include "tests/game/world/dialog_fixture.h"
#include "tests/support/draw_recorder.h"

namespace {

using zarntest::DialogTest;

// This fixture records the draw calls of one box paint. paint() discards the calls recorded before
// it, so each check reads only the latest paint.
class DialogPaintTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    recorder_ = std::make_unique<zarntest::DrawRecorder>();
  }
  void TearDown() override {
    recorder_.reset();
    DialogTest::TearDown();
  }
  void paint() {
    recorder_->clear();
    box_->paint(RVX::Graphics::shared());
  }
  // The recorded frames of a group (null: bare frame lists).
  std::vector<RVX::FrameDraw> framesOf(const Vector* group) const {
    return zarntest::framesOf(recorder_->calls(), group);
  }
  // Returns the first text draw whose string matches exactly, or null. Later draws of the same
  // string are not seen.
  const RVX::TextDraw* text(const std::string& s) const {
    for (const zarntest::DrawRecorder::Call& c : recorder_->calls()) {
      if (c.isText && c.text.text == s) return &c.text;
    }
    return nullptr;
  }

  std::unique_ptr<zarntest::DrawRecorder> recorder_;
};

// Layout 0 draws frame 0 of UI group 1 whole (part -1) at the screen centre. Its first line starts
// at part 1 moved by (-79, -49). Lines are L + 4 apart, white, with anchor 17.
TEST_F(DialogPaintTest, AMessageBoxDrawsItsFrameLinesAndNextArrow) {
  box_->showText("first\nsecond", nullptr, 0);
  paint();
  auto frames = framesOf(canvas_->pUiGroup1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].frame, 0);
  EXPECT_EQ(frames[0].part, -1);
  EXPECT_EQ(frames[0].x, W / 2);
  EXPECT_EQ(frames[0].y, H / 2);
  auto anchor = part(0, 1, W / 2, H / 2);
  const RVX::TextDraw* first = text("first");
  const RVX::TextDraw* second = text("second");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->x, anchor.first - 80 + 1);
  EXPECT_EQ(first->y, anchor.second - 50 + 1);
  EXPECT_EQ(second->y - first->y, L + 4);
  EXPECT_EQ(first->colour, 0xFFFFFF);
  EXPECT_EQ(first->anchor, 17);
  auto marks = framesOf(canvas_->pUiGroup0);
  ASSERT_EQ(marks.size(), 1u) << "the next arrow";
  EXPECT_EQ(marks[0].frame, 10);
  EXPECT_EQ(marks[0].part, 0);
  // The arrow is drawn 42 pixels in from the right edge.
  EXPECT_EQ(marks[0].x, W - 2 - 40);
  // The arrow bobs with the tick counter: b steps through 1, 2, 3 and changes every second tick.
  // With varBlock[0] = 5, (5 / 2) % 3 + 1 = 3.
  const int b = ((game_->varBlock[0] / 2) % 3) + 1;
  EXPECT_EQ(marks[0].y, box_->nBoxTop + box_->nBoxHeight - 11 - box_->nBoxHeight / 2 + b);
}

// A question draws parts 2 and 3 of frame 0 from UI group 2 as its buttons, and it draws no next
// arrow.
TEST_F(DialogPaintTest, AQuestionDrawsTheYesAndNoButtons) {
  box_->showQuestion("Go?", 0);
  paint();
  auto buttons = framesOf(canvas_->pUiGroup2);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].frame, 0);
  EXPECT_EQ(buttons[0].part, 2);
  EXPECT_EQ(buttons[1].part, 3);
  EXPECT_TRUE(framesOf(canvas_->pUiGroup0).empty()) << "no next arrow";
}

TEST_F(DialogPaintTest, TheSelectedChoiceIsHighlightedInBlack) {
  const std::string choices[] = {"Red", "Blue"};
  box_->showChoices("Pick", choices, false, 2);
  // The selection is set directly, without a tap, so that only the paint is tested.
  box_->nSelected = 1;
  paint();
  auto frames = framesOf(canvas_->pUiGroup1);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].frame, 1) << "the choice box";
  EXPECT_EQ(frames[1].frame, 4) << "the highlight";
  // The highlight (frame 4) is placed at part 3 of choice frame 1, which is the row of choice 1.
  // That row's text turns black while the others stay white.
  auto row = part(1, 3, W / 2, H / 2);
  EXPECT_EQ(frames[1].x, row.first);
  EXPECT_EQ(frames[1].y, row.second);
  ASSERT_NE(text("Blue"), nullptr);
  EXPECT_EQ(text("Blue")->colour, 0x000000);
  ASSERT_NE(text("Red"), nullptr);
  EXPECT_EQ(text("Red")->colour, 0xFFFFFF);
}

TEST_F(DialogPaintTest, TheTalkPanelShowsNameButtonsAndAPageOfLines) {
  box_->strSpeakerName = "Elder";
  box_->nSpeakerSide = 1;
  box_->showText(lines(5).c_str(), nullptr, 1);
  box_->nFirstLine = 3;
  paint();
  auto panels = framesOf(canvas_->pUiGroup3);
  ASSERT_FALSE(panels.empty());
  EXPECT_EQ(panels.back().frame, 3) << "the left-hand panel";
  auto buttons = framesOf(canvas_->pUiGroup1);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].frame, 13);
  EXPECT_EQ(buttons[0].part, 1);
  EXPECT_EQ(buttons[1].part, 0);
  ASSERT_NE(text("Elder"), nullptr);
  EXPECT_EQ(text("Elder")->colour, 0x000000);
  EXPECT_EQ(text("line 2"), nullptr);
  ASSERT_NE(text("line 3"), nullptr);
  ASSERT_NE(text("line 4"), nullptr);
  EXPECT_EQ(text("line 4")->y - text("line 3")->y, L + 5);
}

TEST_F(DialogPaintTest, LayoutSixFadesInAndOut) {
  box_->showText("fade", nullptr, 6);
  struct Case {
    int tick, alpha;
  };
  // The cases follow alpha = min(255, 6 * min(tick, 100 - tick)). Tick 10 gives 60 and tick 43
  // gives 258, which is held at 255. Tick 58 gives 6 * 42 = 252, and tick 100 gives 0.
  for (Case c : {Case{10, 60}, Case{42, 252}, Case{43, 255}, Case{57, 255}, Case{58, 252}, Case{100, 0}}) {
    dialogTimer = c.tick;
    paint();
    ASSERT_NE(text("fade"), nullptr);
    EXPECT_EQ(text("fade")->opacity, c.alpha) << "tick " << c.tick;
  }
}

TEST_F(DialogPaintTest, TheScrollingStoryMovesAPointPerFrameUnderTheSkipMark) {
  box_->showText(lines(2).c_str(), nullptr, 4);
  box_->nScroll = 10;
  paint();
  EXPECT_EQ(box_->nScroll, 11);
  ASSERT_NE(text("line 1"), nullptr);
  EXPECT_EQ(text("line 1")->y, H - 10 + L);
  auto marks = framesOf(canvas_->pUiGroup0);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].frame, 4);
  EXPECT_EQ(marks[0].part, 10);
  EXPECT_EQ(marks[0].x, W);
  EXPECT_EQ(marks[0].y, H);
}

TEST_F(DialogPaintTest, StoryAnimationsOutOfRangeDrawNothing) {
  ASSERT_GT(e2d::arrayLength(canvas_->pAnimFrameLists), 0u);
  const uint32_t lists = e2d::arrayLength(canvas_->pAnimFrameLists[0]);
  ASSERT_GT(lists, 0u);
  // Row 1 is replaced by a single entry, so layout 5 has no second unit row to animate and must
  // draw no bare frame list.
  game_->placementRows[1] = new int16_t[1]{0};  // one unit row: entry 1 is missing

  box_->showText("story", nullptr, 5);
  paint();
  EXPECT_TRUE(framesOf(nullptr).empty()) << "layout 5 without a second unit row";
  box_->close();

  box_->showText("1$2", nullptr, 8);
  // textArgB picks the frame list of row 0. A value equal to the list count is past the end and
  // draws nothing. Value 0 draws list 0 at frame 10.
  game_->textArgB = static_cast<int>(lists);
  paint();
  EXPECT_TRUE(framesOf(nullptr).empty()) << "a frame list past the row's";
  game_->textArgB = 0;
  paint();
  auto frames = framesOf(nullptr);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].frameIds, canvas_->pAnimFrameLists[0][0]);
  EXPECT_EQ(frames[0].frame, 10);
}

}  // namespace
