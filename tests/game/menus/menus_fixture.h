#pragma once
// The status, skill and system screens over the demo level of the screen
// fixture, with their openers.
#include "game/screens/UI_Status.h"
#include "tests/support/level_screen_fixture.h"

namespace zarntest {

class MenusTest : public LevelScreenTest {
 protected:
  static constexpr int kStatusState = 6;
  static constexpr int kGoodsState = 7;
  static constexpr int kSkillState = 8;
  static constexpr int kSystemState = 14;

  void SetUp() override {
    LevelScreenTest::SetUp();
    if (HasFatalFailure()) return;
    retarget(status());
  }

  UI_Status* status() const { return UI_Status::shared(game_); }

  // The HUD's portrait command opens the status screen; its fade runs out.
  void openStatus() {
    hero()->runCommand(507);
    ASSERT_EQ(levelState(), kStatusState);
    endFade(status()->bFadeIn);
  }
};

}  // namespace zarntest
