/*
 * Checks that CCConfiguration knows nothing before probeGLCapabilities and that the probe then
 * fills it from the live GL context. Each stored value is compared with what glGetIntegerv or
 * glGetString reports directly. The fixture destroys the shared configuration before and after
 * every test, so probed values do not carry from one test to the next. The expectations assume a
 * Mesa headless context.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/base/CCConfiguration.h"
#include "tests/support/headless_gl.h"

namespace {

// Converts GL's unsigned-char string into a std::string so it can be compared with the stored text
// values.
std::string glText(GLenum name) { return reinterpret_cast<const char*>(glGetString(name)); }

class ConfigurationProbeTest : public zarntest::GLTest {
 protected:
  void SetUp() override {
    zarntest::GLTest::SetUp();
    // Runs after GL setup, so the first shared() call in a test builds a fresh, unprobed instance.
    e2d::CCConfiguration::destroyShared();
  }
  void TearDown() override {
    // The configuration is destroyed before the GL context is torn down, the reverse of SetUp's
    // order.
    e2d::CCConfiguration::destroyShared();
    zarntest::GLTest::TearDown();
  }
};

TEST_F(ConfigurationProbeTest, MesaCapabilitiesAreStoredAndReadBack) {
  e2d::CCConfiguration* config = e2d::CCConfiguration::shared();
  // Nothing is known before the probe.
  EXPECT_EQ(config->maxTextureSize(), 0);
  EXPECT_FALSE(config->supportsNonPowerOfTwo());
  EXPECT_FALSE(config->hasGLExtension("GL_OES_vertex_array_object"));
  EXPECT_FALSE(config->boolValue("gl.supports_vertex_array_object", false));

  // Probing must leave no GL error behind, which the next line checks.
  config->probeGLCapabilities();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  // The test requires at least 2048 of the context, then requires the configuration to report
  // exactly what GL reports.
  EXPECT_GE(maxSize, 2048);
  EXPECT_EQ(config->maxTextureSize(), maxSize);
  EXPECT_DOUBLE_EQ(config->numberValue("gl.max_texture_size", -1), double(maxSize));
  EXPECT_TRUE(config->supportsNonPowerOfTwo());
  EXPECT_TRUE(config->boolValue("gl.supports_NPOT", false));
  // Mesa has no PVRTC compression, and names its BGRA format differently.
  EXPECT_FALSE(config->supportsPvrtc());
  EXPECT_FALSE(config->boolValue("gl.supports_PVRTC", true));
  EXPECT_FALSE(config->supportsBgra8888());
  EXPECT_FALSE(config->boolValue("gl.supports_BGRA8888", true));
  // Mesa offers vertex array objects (the engine's atlas draws from one).
  EXPECT_TRUE(config->boolValue("gl.supports_vertex_array_object", false));
  const std::string extensions = glText(GL_EXTENSIONS);
  // Support here varies by driver, so both the stored flag and hasGLExtension are compared with
  // the live extension string, not with a fixed value.
  EXPECT_EQ(config->boolValue("gl.supports_discard_framebuffer", false),
            extensions.find("GL_EXT_discard_framebuffer") != std::string::npos);
  EXPECT_EQ(config->hasGLExtension("GL_EXT_discard_framebuffer"),
            extensions.find("GL_EXT_discard_framebuffer") != std::string::npos);
  EXPECT_FALSE(config->hasGLExtension("GL_IMG_texture_compression_pvrtc"));

  EXPECT_EQ(std::string(config->textValue("gl.vendor", "")), glText(GL_VENDOR));
  EXPECT_EQ(std::string(config->textValue("gl.renderer", "")), glText(GL_RENDERER));
  EXPECT_EQ(std::string(config->textValue("gl.version", "")), glText(GL_VERSION));
  GLint units = 0;
  glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
  EXPECT_DOUBLE_EQ(config->numberValue("gl.max_texture_units", -1), double(units));
  // The value is only required to be non-negative; the default of -1 would show that the key was
  // never stored.
  EXPECT_GE(config->numberValue("gl.max_samples_allowed", -1), 0.0);
  // The settings the director reads still give their defaults.
  EXPECT_DOUBLE_EQ(config->numberValue("e2d.fps", 60), 60);

  // Probing again replaces the values rather than adding to them.
  config->probeGLCapabilities();
  // A second probe must give the same value, not a changed one.
  EXPECT_EQ(config->maxTextureSize(), maxSize);
}

}  // namespace
