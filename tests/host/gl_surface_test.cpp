/*
 * Tests the GL surface in its off-screen form: the fixture gives a 40 by 30 surface whose
 * framebuffer stays bound, clears and scissored clears are read back pixel by pixel, and resize
 * swaps in new storage while refusing zero, negative or oversized sizes. Synthetic SDL mouse,
 * finger and window events go to handleEvent and the touch handler logs what comes out: the left
 * button is one touch, each finger a touch with its own id scaled to surface pixels, and losing
 * focus ends every open touch at once. A last test checks that creation with a zero width fails
 * with an error.
 */
#include "host/gl_surface.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/host/sdl_events.h"
#include "tests/support/headless_gl.h"

namespace {

using zarntest::Rgba;
using zarntest::fingerEvent;
using zarntest::mouseButtonEvent;
using zarntest::mouseMotionEvent;
using zarntest::windowEvent;

class HeadlessSurfaceTest : public zarntest::GLTest {
 protected:
  // The GLTest fixture creates its surface at these sizes.
  int surfaceWidth() const override { return 40; }
  int surfaceHeight() const override { return 30; }
};

TEST_F(HeadlessSurfaceTest, IsOffscreenWithAFramebufferOfTheAskedSize) {
  EXPECT_FALSE(surface()->isWindow());
  EXPECT_NE(surface()->framebuffer(), 0u);
  EXPECT_EQ(surface()->width(), 40);
  EXPECT_EQ(surface()->height(), 30);
  GLint bound = -1;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  EXPECT_EQ(GLuint(bound), surface()->framebuffer());
  EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
}

TEST_F(HeadlessSurfaceTest, ClearAndScissoredClearReadBackAsWritten) {
  // clear(0, 0, 1, 1) paints everything blue; the scissor limits red to columns 10 to 13 and rows
  // 5 to 7, so (14, 7) and (13, 8), just outside, stay blue.
  clear(0, 0, 1, 1);
  glEnable(GL_SCISSOR_TEST);
  glScissor(10, 5, 4, 3);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  EXPECT_EQ(pixel(10, 5), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(pixel(13, 7), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(pixel(14, 7), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(pixel(13, 8), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(pixel(0, 0), (Rgba{0, 0, 255, 255}));
  // Every pixel was written by one clear or the other, so all 1200 count as inked.
  EXPECT_EQ(zarntest::countInkedPixels(), 40 * 30);
}

TEST_F(HeadlessSurfaceTest, ResizeGivesNewStorageAndRefusesBadSizes) {
  ASSERT_TRUE(surface()->resize(17, 9));
  EXPECT_EQ(surface()->width(), 17);
  EXPECT_EQ(surface()->height(), 9);
  clear(0, 1, 0, 1);
  // 17 by 9 pixels at four bytes (RGBA) each.
  EXPECT_EQ(zarntest::readAllPixels().size(), 17u * 9u * 4u);
  EXPECT_EQ(pixel(16, 8), (Rgba{0, 255, 0, 255}));
  // Each refused size, the huge width included, leaves the surface at its earlier 17 by 9.
  EXPECT_FALSE(surface()->resize(0, 9));
  EXPECT_FALSE(surface()->resize(17, -1));
  EXPECT_FALSE(surface()->resize(1 << 20, 4));
  EXPECT_EQ(surface()->width(), 17);
}

// ---------------------------------------------------------------------------
// Touch translation, fed with synthetic SDL events (an off-screen surface
// converts at one pixel per window unit).

struct TouchLog {
  std::vector<host::TouchEvent> events;
};

class TouchTranslationTest : public HeadlessSurfaceTest {
 protected:
  void SetUp() override {
    HeadlessSurfaceTest::SetUp();
    // Every translated touch event of a test goes into that test's own log.
    surface()->setTouchHandler([this](const host::TouchEvent& e) { log.events.push_back(e); });
  }
  void TearDown() override {
    surface()->handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));  // the surface is shared: end every touch
    surface()->setTouchHandler(nullptr);
    HeadlessSurfaceTest::TearDown();
  }
  TouchLog log;
};

TEST_F(TouchTranslationTest, LeftMouseButtonIsOneTouchFromDownToUp) {
  surface()->handleEvent(mouseMotionEvent(1, 1));                                  // not pressed: nothing
  surface()->handleEvent(mouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 3, 3));  // not the left
  surface()->handleEvent(mouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6));
  surface()->handleEvent(mouseMotionEvent(7, 8));
  surface()->handleEvent(mouseMotionEvent(2, 2, SDL_TOUCH_MOUSEID));               // from a finger: ignored
  surface()->handleEvent(mouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 9, 10));
  surface()->handleEvent(mouseMotionEvent(11, 11));
  // Only the left press, the move while held and the left release yield events; the right press,
  // the finger-made motion and motion before or after are dropped.
  ASSERT_EQ(log.events.size(), 3u);
  const host::TouchPhase phases[] = {host::TouchPhase::Began, host::TouchPhase::Moved,
                                     host::TouchPhase::Ended};
  const float xs[] = {5, 7, 9}, ys[] = {6, 8, 10};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(log.events[i].phase, phases[i]);
    ASSERT_EQ(log.events[i].touches.size(), 1u);
    EXPECT_EQ(log.events[i].touches[0].id, host::kMouseTouchId);
    EXPECT_FLOAT_EQ(log.events[i].touches[0].x, xs[i]);
    EXPECT_FLOAT_EQ(log.events[i].touches[0].y, ys[i]);
  }
}

TEST_F(TouchTranslationTest, FingersAreConvertedToSurfacePixelsWithStableIds) {
  // Finger positions are fractions of the surface: 0.5, 0.5 on 40 by 30 gives 20, 15, and the
  // later 0.1, 0.2 gives 4, 6.
  surface()->handleEvent(fingerEvent(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  surface()->handleEvent(fingerEvent(SDL_FINGERDOWN, 8, 0.25f, 0.0f));
  surface()->handleEvent(fingerEvent(SDL_FINGERMOTION, 7, 1.0f, 1.0f));
  surface()->handleEvent(fingerEvent(SDL_FINGERMOTION, 99, 1.0f, 1.0f));  // unknown finger: nothing
  surface()->handleEvent(fingerEvent(SDL_FINGERUP, 7, 0.1f, 0.2f));
  // Two downs, one move of finger 7 and its up; finger 8 stays down until TearDown's focus loss
  // ends it.
  ASSERT_EQ(log.events.size(), 4u);
  EXPECT_EQ(log.events[0].touches[0].id, 7);
  EXPECT_FLOAT_EQ(log.events[0].touches[0].x, 20.0f);
  EXPECT_FLOAT_EQ(log.events[0].touches[0].y, 15.0f);
  EXPECT_EQ(log.events[1].touches[0].id, 8);
  EXPECT_FLOAT_EQ(log.events[1].touches[0].x, 10.0f);
  EXPECT_EQ(log.events[2].phase, host::TouchPhase::Moved);
  EXPECT_FLOAT_EQ(log.events[2].touches[0].x, 40.0f);
  EXPECT_FLOAT_EQ(log.events[2].touches[0].y, 30.0f);
  EXPECT_EQ(log.events[3].phase, host::TouchPhase::Ended);
  EXPECT_EQ(log.events[3].touches[0].id, 7);
  EXPECT_FLOAT_EQ(log.events[3].touches[0].x, 4.0f);
  EXPECT_FLOAT_EQ(log.events[3].touches[0].y, 6.0f);
}

TEST_F(TouchTranslationTest, CancelledTouchesEndAsTouchEnds) {
  surface()->handleEvent(mouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6));
  surface()->handleEvent(fingerEvent(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
  // Focus loss ends the held mouse touch and finger 3 together in one Ended event, mouse first.
  surface()->handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  ASSERT_EQ(log.events.size(), 3u);
  EXPECT_EQ(log.events[2].phase, host::TouchPhase::Ended);
  ASSERT_EQ(log.events[2].touches.size(), 2u);
  EXPECT_EQ(log.events[2].touches[0].id, host::kMouseTouchId);
  EXPECT_EQ(log.events[2].touches[1].id, 3);
  // Nothing is left to end, and the later button-up is no touch.
  surface()->handleEvent(windowEvent(SDL_WINDOWEVENT_HIDDEN));
  surface()->handleEvent(mouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 6));
  EXPECT_EQ(log.events.size(), 3u);
}

TEST(GLSurfaceKind, DisplayAvailabilityFollowsTheEnvironment) {
  // The test environment asks SDL for its off-screen driver.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // SDL's offscreen video driver has no display, so none may be reported; under other drivers the
  // answer is not checked.
  if (driver && std::string(driver) == "offscreen") {
    EXPECT_FALSE(host::GLSurface::displayAvailable());
  }
  host::GLSurfaceOptions options;
  options.kind = host::GLSurfaceOptions::Kind::Offscreen;
  // A zero width makes create return null and leave a reason in lastError.
  options.width = 0;
  EXPECT_EQ(host::GLSurface::create(options), nullptr);
  EXPECT_FALSE(host::GLSurface::lastError().empty());
}

}  // namespace
