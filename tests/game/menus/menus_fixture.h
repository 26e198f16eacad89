#pragma once
// The status, skill and system screens over the demo level of the screen
// fixture, with their openers.
#include <string>
#include <vector>

#include "game/screens/UI_Skill.h"
#include "game/screens/UI_Status.h"
#include "game/screens/UI_System.h"
#include "game/world/DialogBox.h"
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
    retarget(skill());
    retarget(system());
  }

  UI_Status* status() const { return UI_Status::shared(game_); }
  UI_Skill* skill() const { return UI_Skill::shared(game_); }
  UI_System* system() const { return UI_System::shared(game_); }

  // The HUD's portrait command opens the status screen; its fade runs out.
  void openStatus() {
    hero()->runCommand(507);
    ASSERT_EQ(levelState(), kStatusState);
    endFade(status()->bFadeIn);
  }
  // The status screen, then its menu bar's skill tab; the fade runs out.
  void openSkill() {
    openStatus();
    tapLayout(21, 2);
    ASSERT_EQ(levelState(), kSkillState);
    endFade(skill()->bFadeIn);
  }
  // The status screen, then its menu bar's system tab; the fade runs out.
  void openSystem() {
    openStatus();
    tapLayout(21, 8);
    ASSERT_EQ(levelState(), kSystemState);
    endFade(system()->bFadeIn);
  }
  // The yes of the dialogue box's question, through the canvas loop.
  void answerYes() {
    const auto p = anchor(canvas_->pUiGroup1, 0, 2);
    for (int i = 0; i < 10 && dialogLines != nullptr; ++i) tap(p.first, p.second);
  }
};

}  // namespace zarntest
