/*
 * Tests the GL view: which colour and depth renderbuffers it builds for each format, how
 * multisampling is set up and resolved on present, layout and frame drawing, the shared-view
 * pointer, and how SDL finger events reach a touch delegate in pixels. Views are made through
 * viewWithFrame on off-screen surfaces. The fixture retains each view it keeps and releases them
 * all in TearDown, then makes the shared headless context current again and resets the GL state
 * cache. Before querying a view's buffers, a test makes that view's context current and binds its
 * framebuffer, because GL queries read the current context's bindings.
 */
#include "engine/platform/EAGLView.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/CCDrawingPrimitives.h"
#include "engine/render/CCGLStateCache.h"
#include "tests/host/sdl_events.h"
#include "tests/support/gl_draw.h"
#include "tests/support/headless_gl.h"

namespace {

using zarntest::Rgba;
using zarntest::fingerEvent;

// One delegate call: its kind, plus the ids and coordinates copied out of the arrays it was given.
struct RecordedTouches {
  std::string kind;
  std::vector<int> ids;
  std::vector<float> xs, ys;
};

// Records every callback in order, so tests can check each call's kind, count and values.
class TouchRecorder : public e2d::EAGLTouchDelegate {
 public:
  std::vector<RecordedTouches> calls;
  void touchesDown(int n, int ids[], float xs[], float ys[]) override { add("down", n, ids, xs, ys); }
  void touchesDragged(int n, int ids[], float xs[], float ys[]) override { add("dragged", n, ids, xs, ys); }
  void touchesUp(int n, int ids[], float xs[], float ys[]) override { add("up", n, ids, xs, ys); }
  void touchesAborted(int n, int ids[], float xs[], float ys[]) override { add("aborted", n, ids, xs, ys); }

 private:
  // Copies the n entries of each array, so a record never points into the caller's arrays.
  void add(const char* kind, int n, int ids[], float xs[], float ys[]) {
    calls.push_back({kind, std::vector<int>(ids, ids + n), std::vector<float>(xs, xs + n),
                     std::vector<float>(ys, ys + n)});
  }
};

// Name of the object attached at attachment of the currently bound framebuffer; 0 means nothing is
// attached.
GLint attachmentName(GLenum attachment) {
  GLint name = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                        &name);
  return name;
}

// Leaves renderbuffer bound after reading the one parameter.
GLint renderbufferParameter(GLuint renderbuffer, GLenum what) {
  GLint v = 0;
  glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, what, &v);
  return v;
}

// Views made here have off-screen surfaces of their own (their own GL
// context); each test ends by making the shared test context current again.
class EAGLViewTest : public ::testing::Test {
 protected:
  // Off-screen surfaces, so no window is needed; TearDown restores Automatic.
  void SetUp() override { e2d::EAGLView::setSurfaceKind(host::GLSurfaceOptions::Kind::Offscreen); }
  void TearDown() override {
    e2d::EAGLView::setSurfaceKind(host::GLSurfaceOptions::Kind::Automatic);
    // Drops the reference keep() took on each view.
    for (e2d::EAGLView* v : views) v->releaseRef();
    // The shared 64x64 test context becomes current again, and glStateReset clears GL state cached
    // while a view's context was current.
    zarntest::headlessSurface(64, 64);
    e2d::glStateReset();
  }
  // Retains a non-null view and lists it for release in TearDown; null passes through, so a
  // refused view needs no cleanup.
  e2d::EAGLView* keep(e2d::EAGLView* v) {
    if (v) {
      v->retainRef();
      views.push_back(v);
    }
    return v;
  }
  std::vector<e2d::EAGLView*> views;
};

TEST_F(EAGLViewTest, ShortFormUsesRgb565WithoutDepthAndTheShellFormUsesRgba8AndDepth16) {
  e2d::EAGLView* plain = keep(e2d::EAGLView::viewWithFrame(e2d::CCArea(0, 0, 48, 32)));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->pixelFormat(), "EAGLColorFormat565");
  EXPECT_EQ(plain->renderer()->pixelFormat(), e2d::kGLFormatRGB565);
  EXPECT_EQ(plain->renderer()->depthBuffer(), 0u);
  // The view's own context and framebuffer must be current before its attachments can be queried.
  plain->context()->makeCurrent();
  glBindFramebuffer(GL_FRAMEBUFFER, plain->renderer()->defaultFrameBuffer());
  EXPECT_EQ(renderbufferParameter(plain->renderer()->colorRenderBuffer(), GL_RENDERBUFFER_INTERNAL_FORMAT),
            GL_RGB565);
  // Name 0: no depth buffer is attached.
  EXPECT_EQ(attachmentName(GL_DEPTH_ATTACHMENT), 0);

  // Multisampling off with 0 samples, as the later tests' argument order shows.
  e2d::EAGLView* shell = keep(e2d::EAGLView::viewWithFrame(e2d::CCArea(0, 0, 48, 32), e2d::kEAGLColorFormatRGBA8,
                                                           e2d::kGLDepthComponent16, false, false, 0));
  ASSERT_NE(shell, nullptr);
  // The view made last becomes the shared view.
  EXPECT_EQ(e2d::EAGLView::sharedEGLView(), shell);
  shell->context()->makeCurrent();
  glBindFramebuffer(GL_FRAMEBUFFER, shell->renderer()->defaultFrameBuffer());
  const GLuint depth = shell->renderer()->depthBuffer();
  ASSERT_NE(depth, 0u);
  // The attached depth object is the very renderbuffer the renderer reports.
  EXPECT_EQ(attachmentName(GL_DEPTH_ATTACHMENT), GLint(depth));
  // A depth-only format attaches no stencil.
  EXPECT_EQ(attachmentName(GL_STENCIL_ATTACHMENT), 0);
  EXPECT_EQ(renderbufferParameter(depth, GL_RENDERBUFFER_DEPTH_SIZE), 16);
  EXPECT_EQ(renderbufferParameter(shell->renderer()->colorRenderBuffer(), GL_RENDERBUFFER_INTERNAL_FORMAT),
            GL_RGBA8_OES);
}

TEST_F(EAGLViewTest, PackedDepthStencilIsAttachedAsDepthAndStencil) {
  e2d::EAGLView* v = keep(e2d::EAGLView::viewWithFrame(e2d::CCArea(0, 0, 16, 16), e2d::kEAGLColorFormatRGBA8,
                                                       e2d::kGLDepth24Stencil8));
  ASSERT_NE(v, nullptr);
  v->context()->makeCurrent();
  glBindFramebuffer(GL_FRAMEBUFFER, v->renderer()->defaultFrameBuffer());
  const GLint depth = attachmentName(GL_DEPTH_ATTACHMENT);
  EXPECT_NE(depth, 0);
  // The packed format uses one renderbuffer for both attachments, so the stencil name equals the
  // depth name.
  EXPECT_EQ(attachmentName(GL_STENCIL_ATTACHMENT), depth);
}

TEST_F(EAGLViewTest, TheDepthBufferHasTheFormatAskedForOrTheViewIsRefused) {
  struct Case {
    uint32_t format;
    int depthBits, stencilBits;  // 0, 0: refused
  } cases[] = {{e2d::kGLDepthComponent16, 16, 0},
               {e2d::kGLDepthComponent24, 24, 0},
               {e2d::kGLDepth24Stencil8, 24, 8},
               {0x1234, 0, 0}};
  for (const Case& c : cases) {
    for (bool multiSampling : {false, true}) {
      // The format is traced in hex, with a marker for the multisampled run.
      SCOPED_TRACE(testing::Message() << std::hex << c.format << (multiSampling ? " multisampled" : ""));
      e2d::EAGLView* v = keep(e2d::EAGLView::viewWithFrame(e2d::CCArea(0, 0, 16, 16), e2d::kEAGLColorFormatRGBA8,
                                                           c.format, false, multiSampling, 4));
      if (c.depthBits == 0) {
        EXPECT_EQ(v, nullptr);
        continue;
      }
      ASSERT_NE(v, nullptr);
      EXPECT_EQ(v->depthFormat(), c.format);
      v->layoutSubviews();
      // Drawing goes to the multisample framebuffer when there is one.
      const GLuint drawn = multiSampling ? v->renderer()->msaaFrameBuffer() : v->renderer()->defaultFrameBuffer();
      glBindFramebuffer(GL_FRAMEBUFFER, drawn);
      EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
      const GLint depth = attachmentName(GL_DEPTH_ATTACHMENT);
      ASSERT_NE(depth, 0);
      EXPECT_EQ(renderbufferParameter(GLuint(depth), GL_RENDERBUFFER_DEPTH_SIZE), c.depthBits);
      EXPECT_EQ(renderbufferParameter(GLuint(depth), GL_RENDERBUFFER_STENCIL_SIZE), c.stencilBits);
      // Single-sample storage reports 0 samples, so the count is positive exactly when
      // multisampled.
      EXPECT_EQ(renderbufferParameter(GLuint(depth), 0x8CAB /* GL_RENDERBUFFER_SAMPLES */) > 0, multiSampling);
      // The stencil attachment shares the depth renderbuffer for the packed format and is 0
      // otherwise.
      EXPECT_EQ(attachmentName(GL_STENCIL_ATTACHMENT), c.stencilBits ? depth : 0);
    }
  }
}

TEST_F(EAGLViewTest, RequestedSamplesAreClampedToTheDriverMaximum) {
  // Asks for 1000 samples; depth format 0 is accepted here, unlike the unknown format in the
  // previous test.
  e2d::EAGLView* v = keep(e2d::EAGLView::viewWithFrame(e2d::CCArea(0, 0, 16, 16), e2d::kEAGLColorFormatRGBA8,
                                                       0, false, true, 1000));
  ASSERT_NE(v, nullptr);
  GLint maxSamples = 0;
  // The driver limit that the request is expected to be clamped to.
  glGetIntegerv(0x8D57, &maxSamples);
  EXPECT_TRUE(v->multiSampling());
  EXPECT_EQ(v->renderer()->samplesToUse(), uint32_t(maxSamples));
  e2d::EAGLView* one = keep(e2d::EAGLView::viewWithFrame(e2d::CCArea(0, 0, 16, 16), e2d::kEAGLColorFormatRGBA8,
                                                         0, false, true, 1));
  // A request within range is kept as given.
  EXPECT_EQ(one->renderer()->samplesToUse(), 1u);
}

TEST_F(EAGLViewTest, MultisampledFramesAreResolvedIntoTheSurfaceWhenPresented) {
  // The engine's GL objects belong to the shared test context, current now;
  // the view's context makes its own.
  zarntest::forgetEngineGLObjects();
  e2d::EAGLView* v = keep(e2d::EAGLView::viewWithFrame(e2d::CCArea(0, 0, 32, 32), e2d::kEAGLColorFormatRGBA8,
                                                       e2d::kGLDepthComponent16, false, true, 4));
  ASSERT_NE(v, nullptr);
  ASSERT_NE(v->renderer()->msaaFrameBuffer(), 0u);
  // The handler clears to opaque black and draws a filled white disc at the centre, into whatever
  // framebuffer is bound.
  v->setFrameHandler([] {
    glViewport(0, 0, 32, 32);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    zarntest::usePixelProjection(32, 32);
    // ONE, ZERO writes the source colour outright, so any in-between edge values come only from
    // the multisample resolve.
    e2d::glStateBlendFunc(GL_ONE, GL_ZERO);
    e2d::setPrimitiveColor(255, 255, 255, 255);
    e2d::drawFilledSector(e2d::CCPos2(16, 16), 48, 11, 0, 360, 1, 1);
  });
  // Layout runs the frame handler and leaves the multisample framebuffer bound, as the next checks
  // show.
  v->layoutSubviews();
  ASSERT_NE(v->renderer()->msaaColorBuffer(), 0u);
  GLint bound = -1;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  EXPECT_EQ(GLuint(bound), v->renderer()->msaaFrameBuffer());
  EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
  std::vector<std::uint8_t> px(32 * 32 * 4);
  // Drawn into the multisample buffer: the surface has nothing yet.
  v->context()->readPixels(0, 0, 32, 32, px.data());
  int lit = 0;
  // Counts pixels whose red channel is not zero.
  for (std::size_t i = 0; i < px.size(); i += 4) lit += px[i] != 0;
  EXPECT_EQ(lit, 0);
  // swapBuffers must resolve into the surface and leave the multisample framebuffer bound, as it
  // was before the call.
  glBindFramebuffer(GL_FRAMEBUFFER, v->renderer()->msaaFrameBuffer());
  v->swapBuffers();
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  EXPECT_EQ(GLuint(bound), v->renderer()->msaaFrameBuffer());
  v->context()->readPixels(0, 0, 32, 32, px.data());
  int full = 0, partial = 0;
  for (std::size_t i = 0; i < px.size(); i += 4) {
    // Pixels inside the disc are 255; values in between appear only on the edge, where samples
    // were averaged.
    full += px[i] == 255;
    partial += px[i] > 0 && px[i] < 255;
  }
  // A disc of radius 11 (about 380 pixels) with smoothed edge pixels.
  EXPECT_GT(full, 300);
  EXPECT_GT(partial, 20);
  // Forgotten again, so engine objects made while the view's context was current are not used
  // after TearDown switches contexts.
  zarntest::forgetEngineGLObjects();
}

TEST_F(EAGLViewTest, LayoutResizesTakesTheSurfaceSizeAndDrawsAFrame) {
  e2d::EAGLView* v = keep(e2d::EAGLView::viewWithFrame(e2d::CCArea(0, 0, 48, 32), e2d::kEAGLColorFormatRGBA8));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->getWidth(), 48);
  EXPECT_EQ(v->getHeight(), 32);
  int frames = 0;
  v->setFrameHandler([&] {
    ++frames;
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  });
  // Captures stdout to find the surface-size line printed during layout.
  testing::internal::CaptureStdout();
  v->layoutSubviews();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("e2d: surface size: 48x32\n"), std::string::npos) << out;
  EXPECT_EQ(frames, 1);
  EXPECT_FLOAT_EQ(v->surfaceSize().width, 48);
  EXPECT_FLOAT_EQ(v->surfaceSize().height, 32);
  v->swapBuffers();
  Rgba c{};
  // Reads the top-right pixel (47, 31) of the 48x32 surface, so a red result shows the clear
  // reached the last row and column.
  v->context()->readPixels(47, 31, 1, 1, &c.r);
  EXPECT_EQ(c, (Rgba{255, 0, 0, 255}));
  // A view point maps onto the surface by the ratio of surface to bounds.
  const e2d::CCPos2 p = v->convertPointFromViewToSurface(e2d::CCPos2(24, 8));
  EXPECT_FLOAT_EQ(p.x, 24);
  EXPECT_FLOAT_EQ(p.y, 8);
  EXPECT_EQ(e2d::EAGLView::convertPixelFormat("EAGLColorFormat565"), e2d::kGLFormatRGB565);
  // Any name other than the 565 one maps to RGBA8.
  EXPECT_EQ(e2d::EAGLView::convertPixelFormat("anything else"), e2d::kGLFormatRGBA8);
  EXPECT_EQ(v->renderer()->description().find("<CCES2Renderer = "), 0u);
  EXPECT_NE(v->renderer()->description().find(" | size = 48x32>"), std::string::npos);
}

TEST_F(EAGLViewTest, SharedViewIsTheLastOneMadeAndGoesWithIt) {
  e2d::EAGLView* a = keep(e2d::EAGLView::viewWithFrame(e2d::CCArea(0, 0, 8, 8)));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(e2d::EAGLView::sharedEGLView(), a);
  // Made with new and not kept, so the test holds the only reference.
  auto* b = new e2d::EAGLView();
  ASSERT_TRUE(b->initWithFrame(e2d::CCArea(0, 0, 8, 8)));
  EXPECT_EQ(e2d::EAGLView::sharedEGLView(), b);
  testing::internal::CaptureStdout();
  // Releasing b's last reference deallocates it, prints the renderer's dealloc line and clears the
  // shared pointer, even though a still exists.
  b->releaseRef();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("e2d: deallocing <CCES2Renderer = "), std::string::npos) << out;
  EXPECT_EQ(e2d::EAGLView::sharedEGLView(), nullptr);
}

TEST_F(EAGLViewTest, TouchesReachTheDelegateInPixelsWithStableIds) {
  e2d::EAGLView* v = keep(e2d::EAGLView::viewWithFrame(e2d::CCArea(0, 0, 40, 20)));
  ASSERT_NE(v, nullptr);
  TouchRecorder rec;
  v->setTouchDelegate(&rec);
  // Finger coordinates are normalised 0..1 and scaled by the 40x20 view: (0.5, 0.5) becomes (20,
  // 10) and (0.25, 1.0) becomes (10, 20).
  v->context()->handleEvent(fingerEvent(SDL_FINGERDOWN, 41, 0.5f, 0.5f));
  v->context()->handleEvent(fingerEvent(SDL_FINGERMOTION, 41, 0.25f, 1.0f));
  v->context()->handleEvent(fingerEvent(SDL_FINGERUP, 41, 0.0f, 0.0f));
  // touchesCancelled takes points as {id, x, y} and reports them to the delegate as aborted.
  v->touchesCancelled({{9, 1, 2}});
  ASSERT_EQ(rec.calls.size(), 4u);
  const char* kinds[] = {"down", "dragged", "up", "aborted"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rec.calls[i].kind, kinds[i]);
  EXPECT_EQ(rec.calls[0].ids, (std::vector<int>{41}));
  EXPECT_EQ(rec.calls[0].xs, (std::vector<float>{20}));
  EXPECT_EQ(rec.calls[0].ys, (std::vector<float>{10}));
  EXPECT_EQ(rec.calls[1].ids, (std::vector<int>{41}));
  EXPECT_EQ(rec.calls[1].xs, (std::vector<float>{10}));
  EXPECT_EQ(rec.calls[1].ys, (std::vector<float>{20}));
  EXPECT_EQ(rec.calls[2].ids, (std::vector<int>{41}));
  EXPECT_EQ(rec.calls[3].ids, (std::vector<int>{9}));

  // More touches than the arrays hold: the first ten pass.
  std::vector<host::TouchPoint> many;
  // Twelve touches with ids 100 to 111; only 100 to 109 reach the delegate.
  for (int i = 0; i < 12; ++i) many.push_back({100 + i, float(i), float(i)});
  v->touchesBegan(many);
  ASSERT_EQ(rec.calls.size(), 5u);
  ASSERT_EQ(rec.calls[4].ids.size(), 10u);
  EXPECT_EQ(rec.calls[4].ids.back(), 109);

  // With no delegate, touches are dropped and nothing is recorded.
  v->setTouchDelegate(nullptr);
  v->touchesBegan(many);
  EXPECT_EQ(rec.calls.size(), 5u);
}

}  // namespace
