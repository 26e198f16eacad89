// The hero's HUD: what is drawn in which order and where, read from the
// drawing port's record; the cool-down sectors read back as pixels.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <string>
#include <vector>

#include "engine/render/CCGLStateCache.h"
#include "game/screens/Toast.h"
#include "game/world/DialogBox.h"
#include "tests/game/objects/hero_fixture.h"
#include "tests/support/draw_recorder.h"

namespace zarntest {
namespace {

// paint records every frame that paintHud draws through the port, and hudFrames keeps only the
// draws of one frame of HUD group 3.
class HeroHudTest : public HeroTest {
 protected:
  void TearDown() override {
    HeroTest::TearDown();
  }
  // Paints the HUD and answers the frames drawn.
  std::vector<RVX::FrameDraw> paint() {
    // The recorder is created before paintHud runs and read before it goes out of scope.
    DrawRecorder rec(port());
    hero()->paintHud(port());
    return rec.frames();
  }
  // The HUD group's draws of one frame.
  std::vector<RVX::FrameDraw> hudFrames(const std::vector<RVX::FrameDraw>& all, int frame) {
    std::vector<RVX::FrameDraw> out;
    for (const RVX::FrameDraw& f : all) {
      if (f.group == canvas->pUiGroup3 && f.frame == frame) out.push_back(f);
    }
    return out;
  }
};

// With a screen open, the draws are the centre effect from group 8 at (240, 60) and the banner
// from group 10. Drawing the effect clears its flag and tick.
TEST_F(HeroHudTest, WithAScreenOpenOnlyTheBannerAndTheCentreEffectAreDrawn) {
  game->bScreenOpen = true;
  canvas->bBannerOn = true;
  game->bCentreFx = true;
  game->nCentreFxTick = 35;
  game->varBlock[0] = 7;
  const std::vector<RVX::FrameDraw> frames = paint();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].group, canvas->pUiGroup8);
  EXPECT_EQ(frames[0].frame, 2);  // (7 / 3) mod 4
  EXPECT_EQ(frames[0].x, kW / 2);
  EXPECT_EQ(frames[0].y, kH / 2 - 100);
  EXPECT_EQ(frames[1].group, canvas->pUiGroup10);
  EXPECT_EQ(frames[1].frame, 11);
  EXPECT_FALSE(game->bCentreFx);
  EXPECT_EQ(game->nCentreFxTick, 0);
}

TEST_F(HeroHudTest, AHiddenHudOrAHeroWithoutFramesDrawsNoPanels) {
  hero()->bHudHidden = true;
  EXPECT_TRUE(paint().empty());
  hero()->bHudHidden = false;
  EXPECT_FALSE(paint().empty());
  int16_t** table = hero()->ppAnimTable;
  hero()->ppAnimTable = nullptr;
  canvas->bBannerOn = true;
  // With no animation table nothing is drawn, even with the banner on.
  EXPECT_TRUE(paint().empty());
  hero()->ppAnimTable = table;
}

TEST_F(HeroHudTest, TheHitPointBarIsClippedToItsShare) {
  // At 37 of 100 hit points, the bar's clip is 22 pixels wide from x 30. The experience maximum of
  // 0 gives a clip of zero width.
  hero()->nHp[0] = 37;
  hero()->nHp[1] = 100;
  hero()->nExp[1] = 0;
  const std::vector<RVX::FrameDraw> bars = hudFrames(paint(), 1);
  bool seenHp = false, seenExp = false;
  for (const RVX::FrameDraw& f : bars) {
    if (f.part == 0 && f.clipped) {
      seenHp = true;
      EXPECT_EQ(f.x, 60);
      EXPECT_EQ(f.y, 50);
      EXPECT_EQ(f.clip[0], 30);
      EXPECT_EQ(f.clip[1], 47);
      EXPECT_EQ(f.clip[2], 30 + 22);
      EXPECT_EQ(f.clip[3], 53);
    }
    if (f.part == 2 && f.clipped) {
      seenExp = true;
      EXPECT_EQ(f.clip[2], f.clip[0]);  // no maximum: an empty bar
    }
  }
  EXPECT_TRUE(seenHp);
  EXPECT_TRUE(seenExp);
}

TEST_F(HeroHudTest, PotionCountsMoveLeftAsTheyGrow) {
  // The four hit-point potion stacks are summed for the count. Each stack holds count / 4 and the
  // first also takes the remainder; for 42 that is 12 + 10 + 10 + 10.
  makeStacks(8, 0, 0);
  const int hpX = kW - 230;
  struct Case {
    int count, dx;
  };
  for (const Case& c : {Case{7, 12}, Case{42, 6}, Case{350, 2}, Case{1200, 2}}) {
    for (int r = 0; r < 4; ++r) stack(r)[2] = static_cast<int16_t>(c.count / 4 + (r == 0 ? c.count % 4 : 0));
    const std::vector<RVX::FrameDraw> digits = hudFrames(paint(), 6);
    ASSERT_FALSE(digits.empty());
    // The first digit moves left as the count grows: +12 for one digit, +6 for two, +2 for three
    // or more. The point comes from layout part 8 at (-230, -120) from the bottom right.
    EXPECT_EQ(digits[0].x, hpX + c.dx) << c.count;
    EXPECT_EQ(digits[0].y, kH - 120) << c.count;
    EXPECT_EQ(digits[0].part, std::to_string(c.count)[0] - '0') << c.count;
  }
}

TEST_F(HeroHudTest, ASkillTheManaCannotPayIsDarkened) {
  const int x = kW - 240, y = kH - 40;
  auto darkened = [&] {
    for (const RVX::FrameDraw& f : hudFrames(paint(), 8)) {
      // Module 34 is drawn one pixel below skill 0's point, which is layout part 4 at (-240, -40).
      if (f.part == 34 && f.x == x && f.y == y + 1) return true;
    }
    return false;
  };
  EXPECT_FALSE(darkened());
  // One mana short of skill 0's cost of 5 from the fixture's skill row.
  hero()->sAttr[4] = 4;  // skill 0 costs 5
  EXPECT_TRUE(darkened());
  const std::vector<RVX::FrameDraw> icons = hudFrames(paint(), 8);
  ASSERT_GE(icons.size(), 2u);
  EXPECT_EQ(icons[0].part, 0);  // the icon first, the dark module over it
}

TEST_F(HeroHudTest, TheLevelClockShowsMinutesAndSeconds) {
  game->bScriptTimerShown = true;
  struct Case {
    int ticks;
    std::vector<int> minutes, seconds;
  };
  // The cases fit 25 ticks a second: 1499 ticks is 59 s and gives digits 5, 9. 16500 ticks is 660
  // s, or 11:00, so the minutes are 1, 1 and the third draw is part 11.
  for (const Case& c : {Case{1499, {0, 0, 11}, {5, 9}}, Case{16500, {1, 1, 11}, {0, 0}}}) {
    game->nScriptTimer = c.ticks;
    const std::vector<RVX::FrameDraw> digits = hudFrames(paint(), 7);
    ASSERT_EQ(digits.size(), 5u) << c.ticks;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(digits[i].part, c.minutes[i]) << c.ticks;
      EXPECT_EQ(digits[i].x, kW / 2 - 80 + 32 * i);
      EXPECT_EQ(digits[i].y, 40 + 50);
    }
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(digits[3 + i].part, c.seconds[i]) << c.ticks;
      EXPECT_EQ(digits[3 + i].x, kW / 2 + 30 + 32 * i);
    }
  }
}

TEST_F(HeroHudTest, TheCountdownShowsItsDigitsAsModules) {
  // Minute 2, part 10, then seconds 0 and 3, with the ones digit of the seconds set 30 pixels
  // further right.
  canvas->nCountdown = 3700;  // 2 minutes 3 seconds
  std::vector<RVX::FrameDraw> digits = hudFrames(paint(), 13);
  ASSERT_EQ(digits.size(), 4u);
  const int x = kW / 2 + 60;
  const int expected[4][2] = {{x + 30, 2}, {x + 50, 10}, {x + 70, 0}, {x + 100, 3}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(digits[i].x, expected[i][0]);
    EXPECT_EQ(digits[i].part, expected[i][1]);
  }
  // In level state 6 the countdown is not drawn.
  setLevelState(6);
  EXPECT_TRUE(hudFrames(paint(), 13).empty());
}

TEST_F(HeroHudTest, APickupTextBecomesAToastWhereItPasses) {
  // No toast yet at the text's starting place. Once moved to kH - 32, the open dialogue still
  // holds it back. After the box closes, the text becomes a toast only when the next pickup is
  // pushed.
  hero()->pushPickupText("Gain Ore X2");
  paint();
  EXPECT_NE(lastToastText, "Gain Ore X2");
  static_cast<PickupText*>(hero()->vPickupTexts->at(0))->y = kH - 32;
  DialogBox::shared(game)->showText("talk", nullptr, 0);
  paint();
  EXPECT_NE(lastToastText, "Gain Ore X2");
  DialogBox::shared(game)->close();
  // The box holds the toasts back until the next pickup is queued.
  paint();
  EXPECT_NE(lastToastText, "Gain Ore X2");
  hero()->pushPickupText("Gain Bark X1");
  paint();
  EXPECT_EQ(lastToastText, "Gain Ore X2");
}

TEST_F(HeroHudTest, SmallDigitsUseTheirOwnFrameAndAdvance) {
  DrawRecorder rec(port());
  // Digits come from frame 4, each 20 pixels to the right of the last: x 10, then 30.
  hero()->drawSmallDigits(port(), 10, 20, "36");
  const std::vector<RVX::FrameDraw> digits = hudFrames(rec.frames(), 4);
  ASSERT_EQ(digits.size(), 2u);
  EXPECT_EQ(digits[0].part, 3);
  EXPECT_EQ(digits[1].part, 6);
  EXPECT_EQ(digits[1].x, 30);
}

TEST_F(HeroHudTest, TheFlyButtonShowsWhetherTheHeroFlies) {
  auto flyModule = [&] {
    const std::vector<RVX::FrameDraw> fly = hudFrames(paint(), 20);
    return fly.empty() ? -1 : fly[0].part;
  };
  // Part 0 while the hero is on the ground, part 1 in state 12.
  EXPECT_EQ(flyModule(), 0);
  hero()->setState(0, 0, 12, false);
  EXPECT_EQ(flyModule(), 1);
}

// The cool-down sectors are drawn at once into the surface: a 64 x 64
// screen whose buttons lie inside it.
class HeroHudSectorTest : public HeroHudTest {
 protected:
  // Set in the constructor because SetUp reads screenW and screenH.
  HeroHudSectorTest() {
    screenW = 64;
    screenH = 64;
  }
  void SetUp() override {
    HeroHudTest::SetUp();
    // Offsets from the bottom-right corner of the 64 x 64 screen: 64 - 44 = 20 and 64 - 32 = 32.
    setLayoutPart(8, -44, -32);  // HP potion at (20, 32)
    setLayoutPart(4, -20, -32);  // skill 0 at (44, 32)
    buildHudFrames();
    makeStacks(8, 0, 0);
    // With blending as ONE, ZERO, drawn pixels replace the white clear, so dark can compare exact
    // RGBA values.
    e2d::glStateBlendFunc(GL_ONE, GL_ZERO);
    clear(1, 1, 1, 1);
  }
  bool dark(int x, int y) { return pixel(x, y) == (Rgba{0, 0, 0, 180}); }
};

TEST_F(HeroHudSectorTest, APotionDelayDarkensItsShareOfTheButton) {
  hero()->nHpPotionDelay = 50;  // half the circle, from the top round the left
  hero()->paintHud(port());
  // Waits for drawing to finish before pixels are read.
  glFinish();
  // Half a circle from the top, going round the left: a pixel left of the button centre is dark
  // and one to the right is not.
  EXPECT_TRUE(dark(12, 32));
  EXPECT_FALSE(dark(28, 32));
  EXPECT_FALSE(dark(44, 32));  // the skill is ready
}

TEST_F(HeroHudSectorTest, ACoolingSkillButtonIsCoveredAndADialogueHidesIt) {
  // The cooling skill is covered only once the dialogue closes. Afterwards, pixels on both sides
  // of the skill button at 44 are dark and the potion button at 12 is not.
  hero()->pShortcut[0][4] = 0;
  hero()->nSkillTimer[0] = 100;  // the whole cool-down of 4 x 25 ticks
  DialogBox::shared(game)->showText("talk", nullptr, 0);
  hero()->paintHud(port());
  glFinish();
  EXPECT_FALSE(dark(36, 32));
  DialogBox::shared(game)->close();
  hero()->paintHud(port());
  glFinish();
  EXPECT_TRUE(dark(36, 32));
  EXPECT_TRUE(dark(52, 32));
  EXPECT_FALSE(dark(12, 32));
}

}  // namespace
}  // namespace zarntest
