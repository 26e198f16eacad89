// Keyboard input end to end: SDL text, composition and Backspace events
// pushed on the off-screen surface's event queue reach the attached
// text-input delegate through the platform view and the GL view; the
// keyboard notices the surface posts reach every delegate in design units.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCSet.h"
#include "engine/director/CCEGLView.h"
#include "engine/input/CCTextInputDispatcher.h"
#include "engine/input/CCTouchDelegate.h"
#include "engine/input/CCTouchDispatcher.h"
#include "engine/platform/EAGLView.h"
#include "host/keyboard.h"
#include "host/notification_center.h"
#include "tests/engine/input/bound_platform_view.h"
#include "tests/engine/input/text_input_recorder.h"
#include "tests/host/sdl_events.h"
#include "tests/support/geometry_expect.h"

namespace {

using e2d::CCKeyboardFrameInfo;
using TextField = inputtest::TextInputRecorder;

// Keeps only the phase names, for tests that check whether touches reach the engine at all rather
// than where they land.
class TouchLog : public e2d::CCObject, public e2d::CCTouchDelegate {
 public:
  std::vector<std::string> phases;
  void touchSetBegan(e2d::CCSet*, e2d::CCEvent*) override { phases.push_back("began"); }
  void touchSetMoved(e2d::CCSet*, e2d::CCEvent*) override { phases.push_back("moved"); }
  void touchSetEnded(e2d::CCSet*, e2d::CCEvent*) override { phases.push_back("ended"); }
  void touchSetCancelled(e2d::CCSet*, e2d::CCEvent*) override { phases.push_back("cancelled"); }
};

// A host text field that holds the keyboard until it resigns.
class HostTextField : public host::TextField {
 public:
  // Starts out focused. Resigning counts the call and drops focus, so a second touch finds no
  // focused field to resign.
  bool focused = true;
  int resigned = 0;
  bool isFirstResponder() const override { return focused; }
  bool resignFirstResponder() override {
    ++resigned;
    focused = false;
    return true;
  }
};

class KeyboardInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The design equals the frame, giving a scale of 1, so pixel coordinates here are already
    // design units.
    ASSERT_TRUE(bound.bind(568, 320, 568, 320));
    platform = bound.platform;
    touches = bound.touches;
    touchLog = new TouchLog();
    touches->registerStandardDelegate(touchLog, 0);
    // The field is added to get keyboard notices and attached to get text. The dispatcher is
    // process-wide while the field dies with the fixture, so TearDown must remove it.
    dispatcher->addDelegate(&field);
    dispatcher->attachDelegate(&field);
  }
  void TearDown() override {
    dispatcher->removeDelegate(&field);
    if (platform) platform->resignFirstResponder();
    bound.unbind();
    if (touchLog) touchLog->releaseRef();
  }

  // Pushes an event on SDL's queue and lets the platform view pump it.
  void push(SDL_Event e) {
    // SDL_PushEvent returns 1 on success. pumpEvents then drains the queue through the platform
    // view before the next call.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    EXPECT_TRUE(platform->pumpEvents());
  }
  void typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed and the copy stops one byte short of the buffer, so the text stays
    // null-terminated even when it is cut short.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    push(e);
  }
  void composing(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    std::strncpy(e.edit.text, text, sizeof e.edit.text - 1);
    // The length is given in bytes, which is what strlen counts.
    e.edit.length = int(std::strlen(text));
    push(e);
  }
  void backspace() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_BACKSPACE;
    push(e);
  }
  void mouse(Uint32 type, int x, int y) {
    push(type == SDL_MOUSEMOTION ? zarntest::mouseMotionEvent(x, y)
                                 : zarntest::mouseButtonEvent(type, SDL_BUTTON_LEFT, x, y));
  }
  void showKeyboard() {
    // Clears the logs after showing the keyboard, so later checks see only what the test itself
    // causes and not the show notices.
    e2d::CCEGLView::shared().setKeyboardVisible(true);
    field.log.clear();
    field.notices.clear();
  }

  inputtest::BoundPlatformView bound;
  e2d::CCTextInputDispatcher* dispatcher = e2d::CCTextInputDispatcher::shared();
  e2d::EAGLView* platform = nullptr;
  e2d::CCTouchDispatcher* touches = nullptr;
  TouchLog* touchLog = nullptr;
  TextField field;
};

TEST_F(KeyboardInputTest, AfterStartUpTouchesReachTheEngineAndTextReachesNobody) {
  // Right after binding, text input is off and the view is not first responder, so typed text and
  // Backspace are dropped while touches still arrive.
  EXPECT_FALSE(platform->context()->isTextInputActive());
  EXPECT_FALSE(platform->isFirstResponder());
  EXPECT_FALSE(platform->isKeyboardShown());
  typed("abc");
  backspace();
  mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  mouse(SDL_MOUSEBUTTONUP, 10, 10);
  EXPECT_TRUE(field.log.empty());
  EXPECT_EQ(touchLog->phases, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(KeyboardInputTest, TypedTextArrivesAsTheSameUtf8Bytes) {
  showKeyboard();
  EXPECT_TRUE(platform->isFirstResponder());
  EXPECT_TRUE(platform->context()->isTextInputActive());
  // The six-byte UTF-8 string has to come out with the same byte count as it went in.
  typed("h\xC3\xA9llo");
  ASSERT_EQ(field.log.size(), 1u);
  EXPECT_EQ(field.log[0], "text h\xC3\xA9llo");
  EXPECT_EQ(field.log[0].size(), std::string("text ").size() + 6);
}

TEST_F(KeyboardInputTest, ComposedTextIsDeliveredOnceWhenCommitted) {
  showKeyboard();
  // Composition updates only the marked text. Nothing reaches the delegate until a commit.
  composing("n");
  composing("ni");
  EXPECT_TRUE(field.log.empty());
  ASSERT_TRUE(platform->markedText().has_value());
  EXPECT_EQ(*platform->markedText(), "ni");
  // The commit delivers the text once and clears the marked text, so the unmarkText that follows
  // has nothing left to deliver.
  typed("\xE4\xBD\xA0");  // the input method commits
  EXPECT_EQ(field.log, (std::vector<std::string>{"text \xE4\xBD\xA0"}));
  EXPECT_FALSE(platform->markedText().has_value());
  platform->unmarkText();
  EXPECT_EQ(field.log.size(), 1u);
}

TEST_F(KeyboardInputTest, UnmarkTextDeliversMarkedTextOnceAndNothingWithoutIt) {
  showKeyboard();
  // With nothing marked, unmarkText delivers nothing. Once "ab" is marked, the first unmark
  // delivers it and the second finds it already cleared.
  platform->unmarkText();
  EXPECT_TRUE(field.log.empty());
  composing("ab");
  platform->unmarkText();
  platform->unmarkText();
  EXPECT_EQ(field.log, (std::vector<std::string>{"text ab"}));
}

TEST_F(KeyboardInputTest, TypingAfterComposingDropsTheMarkedText) {
  showKeyboard();
  // A commit during composition replaces the marked "xy", so only "z" is ever delivered.
  composing("xy");
  typed("z");
  platform->unmarkText();
  EXPECT_EQ(field.log, (std::vector<std::string>{"text z"}));
}

TEST_F(KeyboardInputTest, BackspaceGivesOneDeleteBackward) {
  showKeyboard();
  composing("q");
  // Backspace during composition produces one delete and clears the marked text. The marked "q" is
  // never delivered as text.
  backspace();
  EXPECT_EQ(field.log, (std::vector<std::string>{"delete"}));
  EXPECT_FALSE(platform->markedText().has_value());
}

TEST_F(KeyboardInputTest, TextAfterTheKeyboardIsHiddenIsDropped) {
  showKeyboard();
  // Hiding the keyboard also resigns first responder. Because of that, the typed text and
  // Backspace that follow reach no delegate.
  e2d::CCEGLView::shared().setKeyboardVisible(false);
  EXPECT_FALSE(platform->isFirstResponder());
  field.log.clear();
  typed("late");
  backspace();
  EXPECT_TRUE(field.log.empty());
}

TEST_F(KeyboardInputTest, FixedAnswersOfTheTextProtocol) {
  // These are the fixed answers of the text protocol: no text, zeros, an empty string, a writing
  // direction of -1, an infinite origin for the first rect, and an empty caret rect while no
  // keyboard is shown.
  EXPECT_FALSE(platform->hasText());
  EXPECT_EQ(platform->autocapitalizationType(), 0);
  EXPECT_EQ(platform->textInRange(), "");
  EXPECT_EQ(platform->comparePosition(), 0);
  EXPECT_EQ(platform->offsetFromPosition(), 0);
  EXPECT_EQ(platform->baseWritingDirection(), -1);
  EXPECT_TRUE(std::isinf(platform->firstRectForRange().origin.x));
  zarntest::expectArea(platform->caretRectForPosition(), 0, 0, 0, 0);
}

TEST_F(KeyboardInputTest, ShowHideShowPostsEachNoticeOncePerChange) {
  e2d::CCEGLView& view = e2d::CCEGLView::shared();
  view.setKeyboardVisible(true);
  // Repeating a visibility that is already set posts nothing. That leaves exactly six notices for
  // the three real changes.
  view.setKeyboardVisible(true);
  EXPECT_TRUE(platform->isKeyboardShown());
  view.setKeyboardVisible(false);
  view.setKeyboardVisible(false);
  EXPECT_FALSE(platform->isKeyboardShown());
  view.setKeyboardVisible(true);
  EXPECT_EQ(field.log, (std::vector<std::string>{"will-show", "did-show", "will-hide", "did-hide",
                                                 "will-show", "did-show"}));
  // A desktop keyboard covers nothing: zero height at the bottom.
  for (const CCKeyboardFrameInfo& info : field.notices) {
    // A desktop keyboard is reported as full width with zero height at design y 0, and with no
    // animation time.
    zarntest::expectArea(info.end, 0, 0, 568, 0);
    EXPECT_EQ(info.duration, 0.0f);
  }
}

// The example: a 568 x 320 view at scale factor 2 under a design of
// 568 x 320 with scales 2, and a keyboard of 162 points at the bottom.
TEST_F(KeyboardInputTest, KeyboardRectanglesReachDelegatesInDesignUnits) {
  // Content scale 2 under a 568 x 320 design gives view scales of 2, which the ASSERTs check
  // before any notice is posted.
  platform->setContentScaleFactor(2);
  platform->layoutSubviews();
  e2d::CCEGLView& view = e2d::CCEGLView::shared();
  view.resizeFrame(float(platform->getWidth()), float(platform->getHeight()));
  view.applyDesignResolution(568, 320, e2d::kPolicyFit);
  ASSERT_FLOAT_EQ(view.getXScale(), 2);
  ASSERT_FLOAT_EQ(view.getYScale(), 2);
  host::KeyboardNotice notice;
  // The expected design rectangles come from flipping y against the 320-tall view. The end y is
  // 320 - 158 - 162 = 0 and the begin y is 320 - 320 - 162 = -162. Width and height stay as
  // posted.
  notice.begin = {0, 320, 568, 162};
  notice.end = {0, 158, 568, 162};
  notice.duration = 0.25;
  auto& center = host::NotificationCenter::defaultCenter();
  center.postNotification(host::kKeyboardWillShowNotification, &notice);
  center.postNotification(host::kKeyboardDidShowNotification, &notice);
  ASSERT_EQ(field.notices.size(), 2u);
  zarntest::expectArea(field.notices[1].end, 0, 0, 568, 162);
  zarntest::expectArea(field.notices[1].begin, 0, -162, 568, 162);
  EXPECT_FLOAT_EQ(field.notices[1].duration, 0.25f);
  // While the keyboard is shown, the caret rect is full width with zero height, and sits
  // kSmallSystemFontSize below the keyboard's top edge at 158.
  zarntest::expectArea(platform->caretRectForPosition(), 0, 158 - host::kSmallSystemFontSize, 568, 0);
  EXPECT_TRUE(platform->isKeyboardShown());
  ASSERT_NE(platform->keyboardShowNotification(), nullptr);
  EXPECT_FLOAT_EQ(platform->keyboardShowNotification()->end.y, 158);
  center.postNotification(host::kKeyboardWillHideNotification, &notice);
  // will-hide alone leaves the keyboard counted as shown. Only did-hide clears it and returns the
  // caret rect to all zeros.
  EXPECT_TRUE(platform->isKeyboardShown());
  center.postNotification(host::kKeyboardDidHideNotification, &notice);
  EXPECT_FALSE(platform->isKeyboardShown());
  zarntest::expectArea(platform->caretRectForPosition(), 0, 0, 0, 0);
}

TEST_F(KeyboardInputTest, ANoticeOfAnotherNameChangesNothing) {
  host::KeyboardNotice notice;
  notice.end = {0, 158, 568, 162};
  // Notices are matched by exact name, so these two names leave the log, the shown state, the kept
  // notice and the caret unchanged.
  platform->onUIKeyboardNotification("UIKeyboardWillChangeFrameNotification", &notice);
  platform->onUIKeyboardNotification("UIKeyboardDidShow", &notice);
  EXPECT_TRUE(field.log.empty());
  EXPECT_FALSE(platform->isKeyboardShown());
  EXPECT_EQ(platform->keyboardShowNotification(), nullptr);
  zarntest::expectArea(platform->caretRectForPosition(), 0, 0, 0, 0);
}

TEST_F(KeyboardInputTest, WhileShownATouchOnlyResignsTheFocusedTextField) {
  HostTextField idle, focused;
  idle.focused = false;
  platform->addSubview(&idle);
  platform->addSubview(&focused);
  showKeyboard();
  // While the keyboard is shown, a touch only resigns the focused field. No phase reaches the
  // engine, and the field that is not focused is left alone.
  mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  mouse(SDL_MOUSEMOTION, 20, 20);
  mouse(SDL_MOUSEBUTTONUP, 20, 20);
  EXPECT_TRUE(touchLog->phases.empty());
  EXPECT_EQ(idle.resigned, 0);
  EXPECT_EQ(focused.resigned, 1);
  // A cancellation while the keyboard is shown reaches no delegate either.
  platform->touchesCancelled({{5, 1, 1}});
  EXPECT_TRUE(touchLog->phases.empty());
  platform->removeSubview(&idle);
  platform->removeSubview(&focused);
  // Hidden again, touches reach the engine.
  e2d::CCEGLView::shared().setKeyboardVisible(false);
  // With the keyboard hidden and the subviews removed, the same press and release arrive at
  // TouchLog as began and ended.
  mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  mouse(SDL_MOUSEBUTTONUP, 10, 10);
  EXPECT_EQ(touchLog->phases, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(KeyboardInputTest, AViewMovedBetweenWindowsHandlesEachNoticeOnce) {
  // Moving to a window twice still leaves one observer per notice, so the single will-hide below
  // is logged once.
  platform->didMoveToWindow();
  platform->didMoveToWindow();
  showKeyboard();
  host::KeyboardNotice notice;
  host::NotificationCenter::defaultCenter().postNotification(host::kKeyboardWillHideNotification, &notice);
  EXPECT_EQ(field.log, (std::vector<std::string>{"will-hide"}));
  EXPECT_EQ(host::NotificationCenter::defaultCenter().observerCount(host::kKeyboardDidShowNotification), 1u);
}

TEST_F(KeyboardInputTest, AvoidanceMovesTheFrameFromTheOriginalOne) {
  platform->setContentScaleFactor(2);
  e2d::CCEGLView::shared().applyDesignResolution(284, 160, e2d::kPolicyFit);
  ASSERT_FLOAT_EQ(e2d::CCEGLView::shared().getYScale(), 2);
  const e2d::CCArea original = platform->frame();
  // A keyboard 81 high moves the frame's origin y down by 81 from the original frame. The call
  // with -5 then leaves the frame exactly at the original, not 5 above it.
  platform->doAnimationWhenKeyboardMoveWithDuration(0.3f, 81);
  zarntest::expectArea(platform->frame(), original.origin.x, original.origin.y - 81, original.size.width,
                       original.size.height);
  platform->doAnimationWhenKeyboardMoveWithDuration(0.3f, -5);
  zarntest::expectArea(platform->frame(), original.origin.x, original.origin.y, original.size.width,
                       original.size.height);
}

TEST_F(KeyboardInputTest, AnotherEditReplaysTheKeptWillShowNotice) {
  // Before any will-show has been kept, there is nothing to replay, so the log stays empty.
  platform->doAnimationWhenAnotherEditBeClicked();
  EXPECT_TRUE(field.log.empty());
  showKeyboard();
  TextField other;
  dispatcher->addDelegate(&other);
  // The kept will-show is replayed to every delegate, including one added after the keyboard was
  // shown.
  platform->doAnimationWhenAnotherEditBeClicked();
  dispatcher->removeDelegate(&other);
  EXPECT_EQ(field.log, (std::vector<std::string>{"will-show"}));
  EXPECT_EQ(other.log, (std::vector<std::string>{"will-show"}));
}

// A view that goes stops observing: later notices reach no dead view.
TEST_F(KeyboardInputTest, ADestroyedViewIsNoLongerNotified) {
  auto& center = host::NotificationCenter::defaultCenter();
  const size_t before = center.observerCount(host::kKeyboardWillShowNotification);
  // A second view adds one observer. Releasing it and draining the autorelease pool drops that
  // observer again.
  e2d::EAGLView* second = e2d::EAGLView::viewWithFrame(e2d::CCArea(0, 0, 64, 64));
  ASSERT_NE(second, nullptr);
  second->retainRef();
  EXPECT_EQ(center.observerCount(host::kKeyboardWillShowNotification), before + 1);
  second->releaseRef();
  e2d::CCAutoreleasePoolStack::shared()->pop();
  EXPECT_EQ(center.observerCount(host::kKeyboardWillShowNotification), before);
  host::KeyboardNotice notice;
  center.postNotification(host::kKeyboardWillShowNotification, &notice);
  // Only the bound view handles the posted notice, so the field logs a single will-show.
  EXPECT_EQ(field.log, (std::vector<std::string>{"will-show"}));
}

}  // namespace
