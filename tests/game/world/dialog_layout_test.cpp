// How texts become the dialogue box's lines and geometry in each layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/base/ArrayLength.h"
#include "tests/game/world/dialog_fixture.h"

namespace {

using zarntest::DialogTest;

// Layout 0 sits low on the screen. Its bottom edge is H - 4, so the top is H - 4 - (2L + 6); with
// L = 16 and H = 320 that is a 38-pixel box whose top is at 278.
TEST_F(DialogTest, ATwoLineMessageSitsFourPixelsAboveTheBottom) {
  ASSERT_GT(L, 0);
  box_->showText("first\nsecond", nullptr, 0);
  ASSERT_TRUE(open());
  EXPECT_EQ(dialogLineCount, 2);
  EXPECT_EQ(markupLineCount, 2);
  EXPECT_EQ(box_->nFlags, DialogBox::kMessage);
  EXPECT_EQ(box_->nBoxHeight, 2 * L + 6);
  EXPECT_EQ(box_->nBoxTop + box_->nBoxHeight, H - 4);
  EXPECT_EQ(canvas_->nPageMax, 0);
  EXPECT_TRUE(game_->bBoxShown);
  EXPECT_TRUE(game_->bBoxShownHud);
}

TEST_F(DialogTest, AQuestionReservesARowAndHalfALine) {
  for (int n : {1, 2, 3, 5}) {
    box_->showQuestion(lines(n).c_str(), 0);
    EXPECT_EQ(dialogLineCount, n);
    // The height is the larger of n bare lines and n + 1 rows of L + 3 (one row more than the
    // text), plus half a line. With L = 16 and n = 2 that is max(32, 57) + 8 = 65.
    EXPECT_EQ(box_->nBoxHeight, std::max(n * L, (n + 1) * (L + 3)) + L / 2) << n << " lines";
    // The box is closed between cases so each question opens from a closed box.
    box_->close();
  }
}

TEST_F(DialogTest, ATextTallerThanTheScreenIsCutWithItsOverflowCount) {
  const int n = 30;
  const int full = n * (L + 3);  // layout 0 message: n rows of L + 3
  // The precondition makes sure 30 rows really overflow the H - 24 cap; without it the cut would
  // not be exercised.
  ASSERT_GT(full, H - 24);
  box_->showText(lines(n).c_str(), nullptr, 0);
  EXPECT_EQ(box_->nBoxHeight, H - 24);
  // The overflow is counted in whole lines, rounded down. With L = 16 and H = 320, full is 570,
  // and (570 - 296) / 16 = 17.
  EXPECT_EQ(canvas_->nPageMax, (full - H + 24) / L);
  box_->close();

  box_->showQuestion(lines(n).c_str(), 0);
  // The question's uncut height is one more row plus half a line, as in the question test above.
  const int asked = (n + 1) * (L + 3) + L / 2;
  EXPECT_EQ(box_->nBoxHeight, H - 24);
  EXPECT_EQ(canvas_->nPageMax, (asked - H + 24) / L + 2) << "answered boxes count two more";
}

TEST_F(DialogTest, AChoiceBoxIsCentred) {
  const std::string choices[] = {"Red", "Blue"};
  EXPECT_EQ(box_->showChoices("Pick", choices, false, 2), -1);
  EXPECT_EQ(box_->nFlags, DialogBox::kChoiceList);
  EXPECT_EQ(box_->nChoiceCount, 2);
  // Each choice row is one line plus 20 pixels. The box is centred vertically on the screen, as
  // layout 2 is.
  EXPECT_EQ(box_->nChoiceRowHeight, L + 20);
  EXPECT_EQ(box_->nBoxTop, H / 2 - box_->nBoxHeight / 2);
  EXPECT_STREQ(box_->pChoiceTexts[1], "Blue");
}

TEST_F(DialogTest, LinesPerLayout) {
  struct Case {
    int layout;
    const char* text;
    std::vector<std::string> want;
  };
  // '$' splits lines in layouts 6, 8 and 0, and layout 0 also splits at '\n'. Layout 3 keeps its
  // one line. The '&1' and '|' marks never reach dialogLines.
  const Case cases[] = {
      {6, "a$b", {"a", "b"}},
      {8, "1$2", {"1", "2"}},
      {0, "one\ntwo$three", {"one", "two", "three"}},
      {3, "notice", {"notice"}},
      {0, "&1red| plain", {"red plain"}},  // colour marks are taken out before wrapping
  };
  for (const Case& c : cases) {
    box_->showText(c.text, nullptr, c.layout);
    ASSERT_TRUE(open()) << c.text;
    ASSERT_EQ(dialogLineCount, static_cast<int>(c.want.size())) << c.text;
    for (size_t i = 0; i < c.want.size(); ++i) EXPECT_EQ(line(static_cast<int>(i)), c.want[i]) << c.text;
    box_->close();
    // Each close must clear dialogLines, so that every case starts with no box open.
    EXPECT_FALSE(open());
  }
}

TEST_F(DialogTest, LayoutSevenOpensNothing) {
  box_->showText("nothing", nullptr, 7);
  EXPECT_FALSE(open());
}

// Layout 2 is 380 wide and centred, layout 3 is W - 16 wide with its top three quarters down, and
// layout 1 is a five-line panel 5 pixels above the bottom. Layout 1 also keeps the marked lines in
// markupLines.
TEST_F(DialogTest, LayoutGeometry) {
  box_->showText(lines(2).c_str(), nullptr, 2);
  EXPECT_EQ(box_->nTextWidth, 380);
  EXPECT_EQ(box_->nBoxHeight, 4 * L) << "at least four lines high";
  EXPECT_EQ(box_->nBoxTop, H / 2 - box_->nBoxHeight / 2);
  box_->close();

  box_->showText("notice", nullptr, 3);
  EXPECT_EQ(box_->nTextWidth, W - 16);
  EXPECT_EQ(box_->nBoxTop, H - H / 4);
  box_->close();

  box_->showText(lines(2).c_str(), nullptr, 1);
  EXPECT_EQ(box_->nPanelHeight, 5 * L);
  EXPECT_EQ(box_->nBoxTop, H - 5 * L - 5);
  ASSERT_NE(markupLines, nullptr);
  EXPECT_STREQ(markupLines[1], "line 1");
}

TEST_F(DialogTest, ALineEndingInsideAMarkCarriesItToTheNext) {
  // "||" leaves one bar: the unit after a removed mark is kept as it is.
  box_->showText("say &rhello\nworld|| end\nlast", nullptr, 1);
  // markupLines keep the marks line by line. The open '&r' is repeated at the start of the line
  // after the wrap, and the '|' in that line closes it, so the third line carries nothing.
  ASSERT_EQ(markupLineCount, 3);
  EXPECT_STREQ(markupLines[0], "say &rhello");
  EXPECT_STREQ(markupLines[1], "&rworld| end");
  EXPECT_STREQ(markupLines[2], "last") << "the mark was closed";
  box_->close();

  // A '&' that is the last unit of a line starts no mark, so nothing is carried to the next line.
  box_->showText("ab&\ncd", nullptr, 1);
  ASSERT_EQ(markupLineCount, 2);
  EXPECT_STREQ(markupLines[1], "cd") << "a bare '&' at the end has no colour to carry";
}

TEST_F(DialogTest, ATalkBoxKeepsTheSkipPermissionOtherLayoutsClearIt) {
  game_->bStorySkipAllowed = true;
  box_->showText("talk", nullptr, 1);
  EXPECT_TRUE(game_->bStorySkipAllowed);
  // Only layout 1 keeps bStorySkipAllowed, and showing any other layout resets it to false.
  box_->showText("message", nullptr, 0);
  EXPECT_FALSE(game_->bStorySkipAllowed);
}

// Texts come from maps: the limits are kept by the box itself.
TEST_F(DialogTest, ALongTextIsCutAtTheBuffer) {
  // The 3000 units are more than the wide buffer holds. The text is cut to kWideUnits - 1 units,
  // and the last unit is the terminator.
  const std::string text(3000, 'x');
  box_->showText(text.c_str(), nullptr, 6);
  ASSERT_TRUE(open());
  EXPECT_EQ(line(0).size(), static_cast<size_t>(DialogBox::kWideUnits - 1));
  EXPECT_EQ(box_->pWideText[DialogBox::kWideUnits - 1], u'\0');
}

TEST_F(DialogTest, AWrapOfMoreThanTwoHundredFiftyLinesIsCut) {
  std::string text;
  // The 400 separators would give 400 lines. They are cut to kMaxLines, and the line array is
  // allocated at that length, not at 400.
  for (int i = 0; i < 400; ++i) text += "a$";
  box_->showText(text.c_str(), nullptr, 8);
  EXPECT_EQ(dialogLineCount, DialogBox::kMaxLines);
  EXPECT_EQ(e2d::arrayLength(dialogLines), static_cast<uint32_t>(DialogBox::kMaxLines));
  box_->close();
  box_->showText(text.c_str(), nullptr, 0);
  EXPECT_EQ(dialogLineCount, DialogBox::kMaxLines);
}

TEST_F(DialogTest, PrepareKeepsTenParametersOfEachKind) {
  // There are twelve of each kind, two past the cap of ten. nParams[9] == 9 shows that the first
  // ten are kept in their order.
  int ints[12];
  std::string texts[12];
  void* objects[12];
  for (int i = 0; i < 12; ++i) {
    ints[i] = i;
    texts[i] = "t";
    objects[i] = &ints[i];
  }
  box_->prepare(game_, ints, 12, texts, 12, objects, 12, DialogBox::kModeScriptQuestion);
  EXPECT_EQ(box_->nParamCount, 10);
  EXPECT_EQ(box_->nTextCount, 10);
  EXPECT_EQ(box_->nObjectCount, 10);
  EXPECT_EQ(box_->nParams[9], 9);
  EXPECT_EQ(box_->nMode, DialogBox::kModeScriptQuestion);
  EXPECT_EQ(box_->pContextGame, game_);
}

TEST_F(DialogTest, ChoicesBeyondThreeRowsAreDropped) {
  const std::string choices[] = {"a", "b", "c", "d", "e"};
  // stdout is captured to check that the box logs how many choices it was given, even though only
  // three are kept.
  testing::internal::CaptureStdout();
  box_->showChoices("Pick", choices, true, 5);
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(box_->nChoiceCount, 3);
  EXPECT_EQ(e2d::arrayLength(box_->pChoiceTexts), 3u);
  EXPECT_NE(log.find("5 choices"), std::string::npos) << log;
}

}  // namespace
