/*
 * Checks how the shell's alert overlay lays out and routes taps for its buttons, over a running
 * scene. The test's own `tap` presses the middle of a button's area. An `AlertView` gives button 0
 * from `button` and buttons 1 and 2 from `otherButtons`. Its `delegate` receives the index of the
 * pressed button. The overlay takes the touch itself and closes after the press.
 */
#include <gtest/gtest.h>

#include "game/app/AlertOverlay.h"
#include "tests/game/shell/shell_scene.h"

namespace {

// An alert with three buttons on a running scene, as the rating prompt
// shows it.
class AlertButtonsTest : public zarntest::ShellSceneTest {
 protected:
  // Taps the centre of the area, so a tap lands inside a button however wide the layout makes it.
  void tap(const e2d::CCArea& a) { view_.tap(a.origin.x + a.size.width / 2, a.origin.y + a.size.height / 2); }
};

TEST_F(AlertButtonsTest, EachButtonAnswersWithItsIndex) {
  // A fresh overlay per case, because a press closes the overlay and the next case needs it
  // showing again.
  for (int wanted : {0, 1, 2}) {
    SCOPED_TRACE(wanted);
    AlertOverlay overlay;
    int pressed = -1;
    AlertView alert;
    alert.title = "t";
    alert.button = "No";
    alert.otherButtons = {"Yes", "Later"};
    alert.delegate = [&pressed](int index) { pressed = index; };
    overlay.show(alert);
    // Side by side, left to right, not overlapping.
    for (int i = 0; i < 3; ++i) EXPECT_GT(overlay.buttonArea(i).size.width, 0.0f);
    EXPECT_LT(overlay.buttonArea(0).origin.x + overlay.buttonArea(0).size.width,
              overlay.buttonArea(1).origin.x);
    EXPECT_LT(overlay.buttonArea(1).origin.x + overlay.buttonArea(1).size.width,
              overlay.buttonArea(2).origin.x);
    // An index past the last button gives an area of zero width, so it can never be hit.
    EXPECT_EQ(overlay.buttonArea(3).size.width, 0.0f);
    tap(overlay.buttonArea(wanted));
    EXPECT_EQ(pressed, wanted);
    // The scene's layer must see no touch: the overlay swallows the tap it answers.
    EXPECT_EQ(layer_->touches, 0) << "the tap is the alert's alone";
    EXPECT_FALSE(overlay.isShowing());
  }
}

TEST_F(AlertButtonsTest, AOneButtonAlertKeepsItsCentredButton) {
  AlertOverlay overlay;
  overlay.show(AlertView{"t", "m", "OK", nullptr});
  const e2d::CCArea& a = overlay.buttonArea();
  // With one button its middle sits at x 284, half of 568.
  EXPECT_FLOAT_EQ(a.origin.x + a.size.width / 2, 284.0f);
  EXPECT_EQ(overlay.buttonArea(1).size.width, 0.0f);
}

}  // namespace
