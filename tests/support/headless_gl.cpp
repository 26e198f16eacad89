#include "tests/support/headless_gl.h"

#include <GLES2/gl2.h>

#include <cstdlib>
#include <memory>

#include "engine/render/CCGLExtensions.h"
#include "engine/render/CCGLStateCache.h"

namespace zarntest {

// Example: (10, 20, 30, 255) is near (12, 20, 28, 255) with tolerance 2, but not with tolerance 1.
bool Rgba::near(const Rgba& o, int tolerance) const {
  return std::abs(int(r) - int(o.r)) <= tolerance && std::abs(int(g) - int(o.g)) <= tolerance &&
         std::abs(int(b) - int(o.b)) <= tolerance && std::abs(int(a) - int(o.a)) <= tolerance;
}

std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

namespace {
// Kept for the whole process on purpose: GL names held by process-wide caches
// must stay valid until exit. Reachable, so not reported as a leak.
host::GLSurface* gSurface = nullptr;
}  // namespace

// The surface is created once, at the first caller's size, and later calls resize it. If creation
// fails, gSurface stays null and the next call tries again.
host::GLSurface* headlessSurface(int width, int height) {
  if (!gSurface) {
    host::GLSurfaceOptions options;
    options.kind = host::GLSurfaceOptions::Kind::Offscreen;
    options.width = width;
    options.height = height;
    gSurface = host::GLSurface::create(options).release();
    if (!gSurface) return nullptr;
  }
  if (!gSurface->makeCurrent()) return nullptr;
  // Resizes only when the size differs, and returns null if that fails.
  if ((gSurface->width() != width || gSurface->height() != height) && !gSurface->resize(width, height))
    return nullptr;
  // The framebuffer and viewport are set again on every call, since a test may have changed either
  // one.
  glBindFramebuffer(GL_FRAMEBUFFER, gSurface->framebuffer());
  glViewport(0, 0, width, height);
  return gSurface;
}

Rgba readPixel(int x, int y) {
  Rgba c{0, 0, 0, 0};
  // With no surface the result stays transparent black.
  if (gSurface) gSurface->readPixels(x, y, 1, 1, &c.r);
  return c;
}

std::vector<std::uint8_t> readAllPixels() {
  std::vector<std::uint8_t> out;
  if (!gSurface) return out;
  // The sizes are multiplied as size_t, so large surfaces do not overflow int.
  out.resize(std::size_t(gSurface->width()) * std::size_t(gSurface->height()) * 4);
  gSurface->readPixels(0, 0, gSurface->width(), gSurface->height(), out.data());
  return out;
}

int countInkedPixels() {
  const std::vector<std::uint8_t> px = readAllPixels();
  int n = 0;
  // A pixel counts if any of its four bytes is non-zero. The i + 3 guard ignores a trailing
  // partial pixel.
  for (std::size_t i = 0; i + 3 < px.size(); i += 4)
    if (px[i] || px[i + 1] || px[i + 2] || px[i + 3]) ++n;
  return n;
}

// Puts the GL states that engine code caches back to GL's initial values, so
// that a test starts from a context that matches a reset state cache.
static void resetGLState() {
  glUseProgram(0);
  glDisable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ZERO);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  GLint units = 0;
  glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
  // Unbinds 2D textures on at most 16 units, and returns to unit 0 afterwards.
  for (GLint i = 0; i < units && i < 16; ++i) {
    glActiveTexture(GL_TEXTURE0 + i);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  // The vertex array extension may have no function loaded, so it is called only when present.
  if (e2d::glExtensions().bindVertexArray) e2d::glExtensions().bindVertexArray(0);
  // Disables indexes 0 to 2, the position, colour and texture attributes that drawClipSpaceQuad
  // uses.
  for (GLuint i = 0; i < 3; ++i) glDisableVertexAttribArray(i);
  // Resetting the engine cache last makes it agree with the GL values just set.
  e2d::glStateReset();
}

void GLTest::SetUp() {
  surface_ = headlessSurface(surfaceWidth(), surfaceHeight());
  // A fatal failure returns here, and EngineGLTest::SetUp checks HasFatalFailure before going on.
  ASSERT_NE(surface_, nullptr) << "no headless GL: " << host::GLSurface::lastError();
  resetGLState();
  clear(0, 0, 0, 0);
}

void GLTest::TearDown() {
  // When no surface was made there is no current context to touch.
  if (surface_) resetGLState();
}

void GLTest::clear(float r, float g, float b, float a) {
  glClearColor(r, g, b, a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace zarntest
