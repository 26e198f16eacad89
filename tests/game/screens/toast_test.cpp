// The toast: its holder and message nodes in the running scene, the repeat
// rule, the numbers, the animation and its end.
#include <gmock/gmock.h>

#include <string>

#include "engine/actions/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCNode.h"
#include "game/screens/Toast.h"
#include "tests/game/screens/screen_fixture.h"
#include "tests/support/node_tree.h"

namespace zarntest {
namespace {

// One scheduler tick at 60 frames a second, about 0.0167 s; six ticks make 0.1 s and sixty make
// 1.0 s.
constexpr float kFrame = 1.0f / 60.0f;

class ToastTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // toastCounter and lastToastText are globals, reset here so every test starts at number 0 with
    // no remembered text.
    toastCounter = 0;
    lastToastText.clear();
    // The first tick only starts the scheduler's clock.
    step(1);
  }
  void TearDown() override {
    lastToastText.clear();
    ScreenTest::TearDown();
  }
  static e2d::CCNode* scene() { return e2d::CCDirector::shared()->getActiveScene(); }
  // Null until the first toast makes the holder, or after a test removes it.
  static e2d::CCNode* holder() { return scene()->findChildByTag(kToastHolderTag); }
  // Message nodes under the holder.
  static std::vector<NodeRecord> messages() {
    // An absent holder reads as no messages instead of failing, so the same check works before any
    // toast and after the holder is removed.
    return holder() != nullptr ? readChildren(holder()) : std::vector<NodeRecord>{};
  }
  // The label of the holder's message node with that tag.
  static NodeRecord label(int tag) {
    e2d::CCNode* message = holder()->findChildByTag(tag);
    // Message nodes are tagged by toast number; an unknown number gives an empty record.
    if (message == nullptr) return {};
    const auto labels = readChildren(message);
    return labels.empty() ? NodeRecord{} : labels[0];
  }
  static void step(int frames) {
    // Time passes only by whole scheduler ticks, never by the wall clock, so every timing below is
    // an exact count of kFrame.
    for (int i = 0; i < frames; ++i) e2d::CCDirector::shared()->getScheduler()->onUpdate(kFrame);
  }
};

TEST_F(ToastTest, TheFirstToastMakesTheHolderAndAWhiteOutlinedLabelAboveTheCentre) {
  showToast("Saved");
  ASSERT_NE(holder(), nullptr);
  EXPECT_EQ(holder()->getZOrder(), 20);
  EXPECT_EQ(toastCounter, 1);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].tag, 1);
  const NodeRecord text = label(1);
  EXPECT_EQ(text.kind, NodeKind::kLabel);
  EXPECT_EQ(text.text, "Saved");
  EXPECT_EQ(text.font, "Helvetica-Bold");
  EXPECT_EQ(text.fontSize, 30);
  EXPECT_EQ(text.z, 10);
  EXPECT_FLOAT_EQ(text.scaleX, 0.5f);
  EXPECT_FLOAT_EQ(text.position.x, kW / 2);
  // kH - (kH / 2 - 50) is kH / 2 + 50: the label sits 50 above the vertical centre.
  EXPECT_FLOAT_EQ(text.position.y, kH - (kH / 2 - 50));
  EXPECT_EQ(text.colour.r, 255);
  EXPECT_EQ(text.colour.b, 255);
  // A second toast with other text reuses the holder rather than adding one.
  showToast("Other");
  EXPECT_EQ(holder(), scene()->findChildByTag(kToastHolderTag)) << "one holder";
}

TEST_F(ToastTest, ATextTwiceInATickShowsOnceButCountsTwice) {
  showToast("Gain Ore X2");
  showToast("Gain Ore X2");
  // The repeated text adds no second message node while the first is showing, but the counter
  // still moves to 2.
  EXPECT_EQ(messages().size(), 1u);
  EXPECT_EQ(toastCounter, 2);
}

TEST_F(ToastTest, ABAShowsThreeToasts) {
  showToast("A");
  showToast("B");
  // Only the last shown text is compared; B replaced it, so the second A shows as number 3.
  showToast("A");
  const auto shown = messages();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(label(1).text, "A");
  EXPECT_EQ(label(2).text, "B");
  EXPECT_EQ(label(3).text, "A");
}

TEST_F(ToastTest, TheHundredAndSecondToastReusesNumberOne) {
  toastCounter = 100;
  showToast("hundred and first");
  EXPECT_EQ(toastCounter, 101);
  showToast("hundred and second");
  // Numbers wrap after 101: from 100 the next is 101, the one after is 1, and that toast's node
  // takes tag 1.
  EXPECT_EQ(toastCounter, 1);
  EXPECT_EQ(label(1).text, "hundred and second");
}

TEST_F(ToastTest, ItPopsRisesFadesAndEndsAfterOnePointZeroFiveSeconds) {
  showToast("Level up");
  const float startY = kH - (kH / 2 - 50);
  // The first tick after showToast only starts the action's clock, so the animation times below
  // count from here.
  step(1);  // the action's clock starts
  step(6);  // 0.1 s: largest
  EXPECT_NEAR(label(1).scaleX, 0.55f, 1e-3);
  step(15);  // 0.35 s: settled, waiting
  EXPECT_NEAR(label(1).scaleX, 0.5f, 1e-3);
  EXPECT_NEAR(label(1).position.y, startY, 1e-3);
  step(39);  // 1.0 s: rising and fading towards +100 and 0
  ASSERT_EQ(messages().size(), 1u);
  // At 1.0 s the expected values are 0.3 s into the last 0.35 s: y ≈ startY + 50 + 42.9 = startY +
  // 92.9 and opacity ≈ 255 × 0.143 ≈ 36.
  EXPECT_NEAR(label(1).position.y, startY + 50 + 50 * (0.3f / 0.35f), 0.05);
  EXPECT_NEAR(label(1).opacity, 255 * (1 - 0.3f / 0.35f), 1);
  step(2);  // 1.033 s
  EXPECT_NEAR(label(1).position.y, startY + 50 + 50 * (0.3333f / 0.35f), 0.05);
  EXPECT_EQ(lastToastText, "Level up");
  // Two more ticks pass 1.05 s; the end removes the message node and clears lastToastText, which
  // lets the same text show again.
  step(2);  // past 1.05 s
  EXPECT_TRUE(messages().empty()) << "the message node went with its label";
  EXPECT_EQ(lastToastText, "");
  showToast("Level up");
  EXPECT_EQ(messages().size(), 1u) << "the same text shows again once the first ended";
}

TEST_F(ToastTest, EndedToastsLeaveTheHolderEmptyAcrossNumberWraps) {
  // Each toast gets 70 ticks, about 1.17 s, so it has ended before the next. 110 toasts run
  // numbers 1 to 101 and then 1 to 9, leaving the counter at 9 and the next toast at 10.
  for (int i = 0; i < 110; ++i) {
    showToast(("toast " + std::to_string(i)).c_str());
    step(70);
  }
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(toastCounter, 9);
  showToast("after the wrap");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(label(10).text, "after the wrap");
}

TEST_F(ToastTest, AnEndingToastForgetsTheTextEvenWhenANewerOneShows) {
  showToast("first");
  // After 30 ticks the first toast is still running when the second arrives; 40 more put the first
  // at 70 ticks, past its end, and the second at 40, still running.
  step(30);
  showToast("second");
  step(40);  // the first has ended, the second runs
  EXPECT_EQ(messages().size(), 1u);
  // The first toast's end clears lastToastText although it now held "second", so "second" is shown
  // a second time.
  EXPECT_EQ(lastToastText, "");
  showToast("second");
  EXPECT_EQ(messages().size(), 2u);
}

TEST_F(ToastTest, AnEndWithoutItsHolderDoesNothing) {
  showToast("gone");
  scene()->removeChild(holder());
  int number = 1;
  // removeToast with null nodes and number 1, after its holder is gone, leaves lastToastText as it
  // was; stepping past the animation's end does not bring the holder back.
  removeToast(nullptr, nullptr, &number);
  EXPECT_EQ(lastToastText, "gone");
  step(70);
  EXPECT_EQ(holder(), nullptr);
}

}  // namespace
}  // namespace zarntest
