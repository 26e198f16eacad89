#pragma once
// A headless GL context for rendering tests: an EGL surfaceless context with
// an off-screen framebuffer of a given size, and helpers to read pixels back.
//
// One context serves the whole test program (creating one per test costs
// time and GL object names must stay valid for process-wide caches such as
// the shader cache). Each use resizes the framebuffer, binds it, sets the
// viewport and clears to transparent black.
//
//   class MyTest : public zarntest::GLTest {};          // 64 x 64 surface
//   TEST_F(MyTest, Draws) { ...; EXPECT_EQ(pixel(3, 4), (zarntest::Rgba{255, 0, 0, 255})); }
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "host/gl_surface.h"

namespace zarntest {

struct Rgba {
  std::uint8_t r, g, b, a;
  bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const Rgba& o) const { return !(*this == o); }
  // Every channel within tolerance of the other's.
  bool near(const Rgba& o, int tolerance) const;
};
std::ostream& operator<<(std::ostream& os, const Rgba& c);

// The process-wide headless surface, made current and resized to the given
// size (created on first use; null when no EGL surfaceless display exists,
// with the reason in host::GLSurface::lastError()).
host::GLSurface* headlessSurface(int width, int height);

// Pixel (x, y) of the current headless surface, origin at the bottom left
// (GL order).
Rgba readPixel(int x, int y);
// The whole surface, rows bottom-up, 4 bytes per pixel.
std::vector<std::uint8_t> readAllPixels();
// How many pixels of the surface have any non-zero channel.
int countInkedPixels();

// GoogleTest fixture: a headless surface of width() x height() pixels, bound,
// cleared to (0, 0, 0, 0). The GL states the engine caches are put back to
// GL's initial values and the engine's GL state cache (with the matrix
// stacks) is reset, so that both agree; the same happens after each test.
class GLTest : public ::testing::Test {
 protected:
  virtual int surfaceWidth() const { return 64; }
  virtual int surfaceHeight() const { return 64; }
  void SetUp() override;
  void TearDown() override;

  Rgba pixel(int x, int y) const { return readPixel(x, y); }
  host::GLSurface* surface() const { return surface_; }
  // Clears the surface to a colour (0..1 channels).
  void clear(float r, float g, float b, float a);

 private:
  host::GLSurface* surface_ = nullptr;
};

}  // namespace zarntest
