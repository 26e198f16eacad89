// The text-input dispatcher: text and deletions reach only the attached
// delegate, the keyboard notices every registered one in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/CCTextInputDispatcher.h"
#include "tests/engine/input/text_input_recorder.h"

namespace {

using e2d::CCKeyboardFrameInfo;
using e2d::CCTextInputDispatcher;
using inputtest::TextInputRecorder;

// Every test works on the one shared dispatcher, so registrations would carry over from test to
// test unless TearDown undoes them.
class TextInputDispatchTest : public ::testing::Test {
 protected:
  // Removing also detaches, as the attaching test shows, so the next test finds nothing attached.
  void TearDown() override {
    d->removeDelegate(&first);
    d->removeDelegate(&second);
  }
  // Sends the four notices in show-then-hide order with a height of 162, which the
  // unattached-delegate test then finds in every stored record.
  void sendAllNotices() {
    CCKeyboardFrameInfo info;
    info.end.size.height = 162;
    d->sendKeyboardWillShow(info);
    d->sendKeyboardDidShow(info);
    d->sendKeyboardWillHide(info);
    d->sendKeyboardDidHide(info);
  }

  // The same instance on every call, as the no-delegate test checks; the fixture never frees it.
  CCTextInputDispatcher* d = CCTextInputDispatcher::shared();
  // Both recorders write to this one log, so its entries show which delegate was told and in what
  // order.
  std::vector<std::string> log;
  TextInputRecorder first{"first", &log};
  TextInputRecorder second{"second", &log};
};

TEST_F(TextInputDispatchTest, FrameInfoStartsWithZeroRectangles) {
  CCKeyboardFrameInfo info;
  EXPECT_TRUE(info.begin.equals(e2d::CCArea(0, 0, 0, 0)));
  EXPECT_TRUE(info.end.equals(e2d::CCArea(0, 0, 0, 0)));
  EXPECT_EQ(info.duration, 0.0f);
}

TEST_F(TextInputDispatchTest, WithNoDelegateEverythingIsAcceptedAndReachesNobody) {
  EXPECT_EQ(d, CCTextInputDispatcher::shared());
  EXPECT_EQ(d->attachedDelegate(), nullptr);
  d->sendInsertText("abc", 3);
  d->sendDeleteBackward();
  sendAllNotices();
  EXPECT_TRUE(log.empty());
}

// Only non-null text with a positive length is passed on, and only that many bytes: length 2 of
// "abcdef" logs "first text ab".
TEST_F(TextInputDispatchTest, TextReachesTheAttachedDelegateExceptEmptyOrNull) {
  d->addDelegate(&first);
  ASSERT_TRUE(d->attachDelegate(&first));
  d->sendInsertText("abc", 0);
  d->sendInsertText("abc", -1);
  d->sendInsertText(nullptr, 3);
  d->sendInsertText("abcdef", 2);
  d->sendDeleteBackward();
  EXPECT_EQ(log, (std::vector<std::string>{"first text ab", "first delete"}));
}

TEST_F(TextInputDispatchTest, RegisteredButUnattachedDelegateGetsNoticesNeverText) {
  d->addDelegate(&first);
  d->sendInsertText("abc", 3);
  d->sendDeleteBackward();
  sendAllNotices();
  EXPECT_EQ(log, (std::vector<std::string>{"first will-show", "first did-show", "first will-hide",
                                           "first did-hide"}));
  ASSERT_EQ(first.notices.size(), 4u);
  // Each stored record keeps the height of 162 that sendAllNotices set.
  for (const CCKeyboardFrameInfo& info : first.notices) EXPECT_FLOAT_EQ(info.end.size.height, 162);
}

TEST_F(TextInputDispatchTest, NoticesGoToEveryDelegateInRegistrationOrder) {
  d->addDelegate(&second);
  d->addDelegate(&first);
  d->addDelegate(&second);  // listed once
  // A null delegate adds no entry to the notice list.
  d->addDelegate(nullptr);
  ASSERT_TRUE(d->attachDelegate(&first));
  CCKeyboardFrameInfo info;
  d->sendKeyboardWillShow(info);
  d->sendInsertText("x", 1);
  // second was registered first, so it is told first; the duplicate add neither repeats it nor
  // moves it behind first.
  EXPECT_EQ(log, (std::vector<std::string>{"second will-show", "first will-show", "first text x"}));
}

TEST_F(TextInputDispatchTest, AttachingNeedsARegisteredDelegateAndRemovingDetaches) {
  // Attaching a delegate that was never added fails and leaves nothing attached.
  EXPECT_FALSE(d->attachDelegate(&first));
  EXPECT_EQ(d->attachedDelegate(), nullptr);
  d->addDelegate(&first);
  ASSERT_TRUE(d->attachDelegate(&first));
  d->removeDelegate(&first);
  EXPECT_EQ(d->attachedDelegate(), nullptr);
  d->sendInsertText("x", 1);
  sendAllNotices();
  EXPECT_TRUE(log.empty());
}

// A delegate that leaves while it is told: the one it removed is not told.
TEST_F(TextInputDispatchTest, ADelegateRemovedDuringANoticeIsSkipped) {
  // Not a recorder, so it writes nothing to the log; any entry would have to come from second.
  struct Leaver : e2d::CCTextInputDelegate {
    e2d::CCTextInputDelegate* other = nullptr;
    void keyboardWillShow(CCKeyboardFrameInfo&) override {
      CCTextInputDispatcher::shared()->removeDelegate(other);
    }
  } leaver;
  leaver.other = &second;
  // leaver is registered before second, so its removal happens before second's turn.
  d->addDelegate(&leaver);
  d->addDelegate(&second);
  CCKeyboardFrameInfo info;
  d->sendKeyboardWillShow(info);
  // second stays removed for the next notice as well.
  d->sendKeyboardDidShow(info);
  // leaver lives on this stack frame and TearDown removes only the two recorders, so it has to
  // leave the shared dispatcher here.
  d->removeDelegate(&leaver);
  EXPECT_EQ(log, (std::vector<std::string>{}));
}

}  // namespace
