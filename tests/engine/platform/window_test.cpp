// The GL surface in a real X window: what the engine draws into the window's
// framebuffer matches what it draws off-screen. Without a display the test
// skips; CTest runs it once more under xvfb-run, where ZARN_REQUIRE_DISPLAY
// turns a missing display into a failure.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/CCMatrix.h"
#include "engine/platform/EAGLView.h"
#include "engine/render/CCDrawingPrimitives.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/render/CCShaderCache.h"
#include "tests/support/gl_draw.h"
#include "tests/support/headless_gl.h"

namespace {

constexpr int kSize = 64;

// Draws the same picture in whatever context is current: a clear, a filled
// sector and a line, through the engine's programs and primitives.
void drawScene() {
  glViewport(0, 0, kSize, kSize);
  glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  zarntest::usePixelProjection(kSize, kSize);
  e2d::glStateBlendFunc(GL_ONE, GL_ZERO);
  e2d::setPrimitiveColor(255, 0, 0, 255);
  e2d::drawFilledSector(e2d::CCPos2(24, 24), 24, 18, 0, 270, 1, 1);
  e2d::setPrimitiveColor(0, 255, 0, 255);
  e2d::drawLine(e2d::CCPos2(2, 55.5f), e2d::CCPos2(62, 55.5f));
}

std::vector<std::uint8_t> readBack(host::GLSurface* s) {
  std::vector<std::uint8_t> px(kSize * kSize * 4);
  s->readPixels(0, 0, kSize, kSize, px.data());
  return px;
}

TEST(WindowSurfaceTest, WindowShowsWhatTheOffscreenSurfaceShows) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    if (std::getenv("ZARN_REQUIRE_DISPLAY")) FAIL() << "no X display under xvfb-run";
    GTEST_SKIP() << "no DISPLAY: window test skipped";
  }
  // The test environment asks SDL for its off-screen driver; a window needs X.
  setenv("SDL_VIDEODRIVER", "x11", 1);
  e2d::EAGLView::setSurfaceKind(host::GLSurfaceOptions::Kind::Window);
  zarntest::forgetEngineGLObjects();
  e2d::EAGLView* view = e2d::EAGLView::viewWithFrame(e2d::CCArea(0, 0, kSize, kSize),
                                                    e2d::kEAGLColorFormatRGBA8, e2d::kGLDepthComponent16);
  e2d::EAGLView::setSurfaceKind(host::GLSurfaceOptions::Kind::Automatic);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ASSERT_NE(view, nullptr) << host::GLSurface::lastError();
  view->retainRef();
  ASSERT_TRUE(view->context()->isWindow());
  EXPECT_EQ(view->renderer()->defaultFrameBuffer(), 0u);
  EXPECT_EQ(view->getWidth(), kSize);
  EXPECT_EQ(view->getHeight(), kSize);
  int frames = 0;
  view->setFrameHandler([&] { ++frames; });
  view->layoutSubviews();
  EXPECT_EQ(frames, 1);
  EXPECT_FLOAT_EQ(view->surfaceSize().width, kSize);

  // Draw and present a few frames, as the main loop would; the last frame's
  // back buffer is read before it is presented.
  std::vector<std::uint8_t> windowPixels;
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_TRUE(view->pumpEvents());
    drawScene();
    windowPixels = readBack(view->context());
    view->swapBuffers();
  }
  zarntest::forgetEngineGLObjects();
  view->releaseRef();

  host::GLSurface* offscreen = zarntest::headlessSurface(kSize, kSize);
  ASSERT_NE(offscreen, nullptr) << host::GLSurface::lastError();
  e2d::glStateReset();
  drawScene();
  const std::vector<std::uint8_t> offscreenPixels = readBack(offscreen);

  // The picture has all three colours, and both surfaces agree pixel for pixel.
  auto at = [&](const std::vector<std::uint8_t>& px, int x, int y) {
    const std::uint8_t* p = &px[std::size_t(y * kSize + x) * 4];
    return zarntest::Rgba{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(at(offscreenPixels, 30, 30), (zarntest::Rgba{255, 0, 0, 255}));
  EXPECT_EQ(at(offscreenPixels, 30, 55), (zarntest::Rgba{0, 255, 0, 255}));
  EXPECT_TRUE(at(offscreenPixels, 60, 5).near(zarntest::Rgba{26, 51, 77, 255}, 1));
  int differing = 0;
  for (std::size_t i = 0; i < windowPixels.size(); ++i) differing += windowPixels[i] != offscreenPixels[i];
  EXPECT_EQ(differing, 0);
}

}  // namespace
