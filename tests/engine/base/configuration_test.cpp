/*
 * Tests the process-wide settings: a dictionary of boxed values keyed by string. Creation seeds it
 * with version and build facts, the GL probe's setters add more keys, and typed getters read
 * values back, falling back to a given default. The fixture destroys the shared instance before
 * and after each test, so no test sees another's keys. Each getter accepts some box kinds and
 * returns the default for the others, and keys keep insertion order, which the key listing and the
 * dump both rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/CCBool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCDouble.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCString.h"

using namespace e2d;

namespace {

// The configuration is process-wide: every test starts from a fresh instance.
class Configuration : public ::testing::Test {
 protected:
  void SetUp() override {
    CCConfiguration::destroyShared();
    config = CCConfiguration::shared();
  }
  void TearDown() override { CCConfiguration::destroyShared(); }

  // Stores a box under a key, as any writer of the settings would.
  void put(const char* key, CCObject* box) {
    // The configuration keeps the box after the creator's reference is dropped here, so it becomes
    // the box's only owner.
    config->values()->putByString(box, key);
    box->releaseRef();
  }

  // The keys in insertion order, each with the class name of its box.
  std::vector<std::pair<std::string, std::string>> keys() const {
    std::vector<std::pair<std::string, std::string>> out;
    // Walks the entries in insertion order, giving each key with its box's kind. Kinds are tested
    // in the order string, bool, integer, so doubles and anything else report "other".
    for (CCDictionaryEntry* e = config->values()->entries(); e; e = e->next()) {
      const CCObject* v = e->value();
      std::string kind = dynamic_cast<const CCString*>(v)    ? "string"
                         : dynamic_cast<const CCBool*>(v)    ? "bool"
                         : dynamic_cast<const CCInteger*>(v) ? "integer"
                                                             : "other";
      out.emplace_back(e->stringKey(), kind);
    }
    return out;
  }

  CCConfiguration* config = nullptr;
};

// What the GL probe records, fed through the setters it uses, in its order.
void recordProbe(CCConfiguration* c, const char* extensions) {
  c->setGLStrings("Vendor", "Renderer", "OpenGL ES 2.0");
  c->setGLExtensions(extensions);
  c->setMaxTextureSize(4096);
  c->setMaxTextureUnits(16);
  c->setMaxSamples(4);
  c->setSupportsPvrtc(c->hasGLExtension("GL_IMG_texture_compression_pvrtc"));
  c->setSupportsNonPowerOfTwo(true);
  c->setSupportsBgra8888(c->hasGLExtension("GL_IMG_texture_format_BGRA888"));
  c->setSupportsDiscardFramebuffer(c->hasGLExtension("GL_EXT_discard_framebuffer"));
  c->setSupportsVertexArrayObject(c->hasGLExtension("vertex_array_object"));
}

// A fresh instance holds exactly three keys before any probe: the version string and two build
// flags, with the profiler off and the GL state cache on in this build.
TEST_F(Configuration, CreationStoresVersionAndBuildFacts) {
  std::vector<std::pair<std::string, std::string>> want = {
      {"e2d.version", "string"},
      {"e2d.compiled_with_profiler", "bool"},
      {"e2d.compiled_with_gl_state_cache", "bool"},
  };
  EXPECT_EQ(keys(), want);
  EXPECT_STREQ(config->textValue("e2d.version", "none"), "e2d 1.0");
  EXPECT_STREQ(engineVersion(), "e2d 1.0");
  EXPECT_FALSE(config->boolValue("e2d.compiled_with_profiler", true));
  EXPECT_TRUE(config->boolValue("e2d.compiled_with_gl_state_cache", false));
  EXPECT_EQ(CCConfiguration::shared(), config);
}

// The probe adds eleven keys after the three seeded ones, in the order recordProbe calls the
// setters. Limits are stored in integer boxes and capabilities in bool boxes, and PVRTC stays
// false because its name is absent from the list.
TEST_F(Configuration, ProbeKeysInOrder) {
  recordProbe(config, "GL_OES_rgb8_rgba8 GL_EXT_discard_framebuffer GL_OES_vertex_array_object");
  std::vector<std::pair<std::string, std::string>> want = {
      {"e2d.version", "string"},
      {"e2d.compiled_with_profiler", "bool"},
      {"e2d.compiled_with_gl_state_cache", "bool"},
      {"gl.vendor", "string"},
      {"gl.renderer", "string"},
      {"gl.version", "string"},
      {"gl.max_texture_size", "integer"},
      {"gl.max_texture_units", "integer"},
      {"gl.max_samples_allowed", "integer"},
      {"gl.supports_PVRTC", "bool"},
      {"gl.supports_NPOT", "bool"},
      {"gl.supports_BGRA8888", "bool"},
      {"gl.supports_discard_framebuffer", "bool"},
      {"gl.supports_vertex_array_object", "bool"},
  };
  EXPECT_EQ(keys(), want);
  EXPECT_STREQ(config->textValue("gl.version", ""), "OpenGL ES 2.0");
  EXPECT_EQ(config->numberValue("gl.max_texture_size", 0), 4096);
  EXPECT_EQ(config->numberValue("gl.max_samples_allowed", 0), 4);
  EXPECT_TRUE(config->boolValue("gl.supports_discard_framebuffer", false));
  EXPECT_TRUE(config->boolValue("gl.supports_vertex_array_object", false));
  EXPECT_FALSE(config->boolValue("gl.supports_PVRTC", true));

  // Recording again replaces the values; the key set stays the same.
  recordProbe(config, "");
  EXPECT_EQ(keys().size(), want.size());
  EXPECT_FALSE(config->boolValue("gl.supports_discard_framebuffer", true));
}

// Before a probe every limit reads 0 and every capability reads false. No extension is found, not
// even the empty name, because no extension text has been set.
TEST_F(Configuration, CapabilitiesBeforeAndAfterProbe) {
  EXPECT_EQ(config->maxTextureSize(), 0);
  EXPECT_FALSE(config->supportsNonPowerOfTwo());
  EXPECT_FALSE(config->supportsPvrtc());
  EXPECT_FALSE(config->supportsBgra8888());
  for (const char* name : {"GL_EXT_discard_framebuffer", "vertex_array_object", ""}) {
    EXPECT_FALSE(config->hasGLExtension(name)) << name;
  }

  recordProbe(config, "GL_IMG_texture_compression_pvrtc GL_IMG_texture_format_BGRA8888");
  EXPECT_EQ(config->maxTextureSize(), 4096);
  EXPECT_TRUE(config->supportsNonPowerOfTwo());
  EXPECT_TRUE(config->supportsPvrtc());
  // The searched name ends in three 8s, so the longer real name matches too.
  EXPECT_TRUE(config->supportsBgra8888());
}

// The search matches any substring of the stored text, regardless of word boundaries.
// "vertex_array_object" is found inside names with two different prefixes, "GL_QCOM" is found
// inside a longer name, and empty text finds nothing.
TEST_F(Configuration, ExtensionSearchIsPlainSubstring) {
  struct Case {
    const char* extensions;
    const char* name;
    bool found;
  } cases[] = {
      {"GL_OES_a GL_EXT_discard_framebuffer GL_OES_b", "GL_EXT_discard_framebuffer", true},
      {"GL_OES_a GL_OES_b", "GL_EXT_discard_framebuffer", false},
      {"GL_APPLE_vertex_array_object", "vertex_array_object", true},
      {"GL_OES_vertex_array_object", "vertex_array_object", true},
      {"GL_QCOM_tiled_rendering", "GL_QCOM", true},
      {"", "GL_QCOM", false},
  };
  for (const Case& c : cases) {
    config->setGLExtensions(c.extensions);
    EXPECT_EQ(config->hasGLExtension(c.name), c.found) << c.extensions << " / " << c.name;
  }
  // The text is kept: the driver's buffer may go away.
  std::string transient = "GL_EXT_discard_framebuffer";
  config->setGLExtensions(transient.c_str());
  // Overwrites the caller's buffer in place, so a match found afterwards shows the configuration
  // kept its own copy of the text.
  transient.assign(transient.size(), 'x');
  EXPECT_TRUE(config->hasGLExtension("GL_EXT_discard_framebuffer"));
  // With the text set to null, even the empty name is not found.
  config->setGLExtensions(nullptr);
  EXPECT_FALSE(config->hasGLExtension(""));
}

// None of these keys is seeded or set by the probe, so each read returns the default passed here.
TEST_F(Configuration, DirectorKeysYieldTheirDefaults) {
  EXPECT_EQ(config->numberValue("e2d.fps", 60), 60);
  EXPECT_FALSE(config->boolValue("e2d.display_fps", false));
  EXPECT_STREQ(config->textValue("e2d.gl.projection", "3d"), "3d");
  EXPECT_STREQ(config->textValue("e2d.texture.pixel_format_for_png", "rgba8888"), "rgba8888");
  EXPECT_FALSE(config->boolValue("e2d.texture.pvrv2_has_alpha_premultiplied", false));
}

// Each case replaces the box under the same key. A bool box gives its value. Text is false for
// "false", "0" and empty and true otherwise, as "yes" shows. Integers and doubles give the
// default, so integer 0 with default true reads true.
TEST_F(Configuration, BoolValue) {
  struct Case {
    const char* name;
    CCObject* box;
    bool defaultValue;
    bool want;
  } cases[] = {
      {"bool true", new CCBool(true), false, true},
      {"bool false", new CCBool(false), true, false},
      {"text false", new CCString("false"), true, false},
      {"text 0", new CCString("0"), true, false},
      {"text empty", new CCString(""), true, false},
      {"text yes", new CCString("yes"), false, true},
      {"integer", new CCInteger(1), false, false},
      {"integer, default true", new CCInteger(0), true, true},
      {"double", new CCDouble(1), false, false},
  };
  for (const Case& c : cases) {
    put("key", c.box);
    EXPECT_EQ(config->boolValue("key", c.defaultValue), c.want) << c.name;
  }
  EXPECT_TRUE(config->boolValue("absent", true));
}

// Doubles and integers convert directly and text is parsed. Text that is not a number, or is
// empty, gives 0 rather than the default, while a bool box gives the default 99.
TEST_F(Configuration, NumberValue) {
  struct Case {
    const char* name;
    CCObject* box;
    double want;
  } cases[] = {
      {"double", new CCDouble(2.25), 2.25},
      {"integer", new CCInteger(-7), -7},
      {"text", new CCString("12.5"), 12.5},
      {"text not a number", new CCString("abc"), 0},
      {"text empty", new CCString(""), 0},
      {"bool", new CCBool(true), 99},
  };
  for (const Case& c : cases) {
    put("key", c.box);
    EXPECT_EQ(config->numberValue("key", 99), c.want) << c.name;
  }
  EXPECT_EQ(config->numberValue("absent", 60), 60);
}

// Only text boxes yield their text, the empty string included; every other kind returns the
// default.
TEST_F(Configuration, TextValue) {
  struct Case {
    const char* name;
    CCObject* box;
    std::string want;
  } cases[] = {
      {"text", new CCString("2d"), "2d"},
      {"empty text", new CCString(""), ""},
      {"integer", new CCInteger(2), "default"},
      {"bool", new CCBool(true), "default"},
      {"double", new CCDouble(2), "default"},
  };
  for (const Case& c : cases) {
    put("key", c.box);
    EXPECT_EQ(config->textValue("key", "default"), c.want) << c.name;
  }
  EXPECT_STREQ(config->textValue("absent", "custom"), "custom");
}

// The dump puts each key on its own tab-indented line between dict tags, in insertion order, with
// bools printed as true and false.
TEST_F(Configuration, DumpSettingsRendersTheDictionary) {
  EXPECT_EQ(config->dumpSettings(),
            "\n<dict>\n"
            "\te2d.version: e2d 1.0\n"
            "\te2d.compiled_with_profiler: false\n"
            "\te2d.compiled_with_gl_state_cache: true\n"
            "</dict>");
}

// Destroying twice is accepted. The next shared() call builds a new instance that holds only the
// three seeded keys, with the probe's values and extension text gone.
TEST_F(Configuration, DestroyThenSharedStartsAfresh) {
  recordProbe(config, "GL_EXT_discard_framebuffer");
  CCConfiguration::destroyShared();
  CCConfiguration::destroyShared();  // nothing left to destroy
  CCConfiguration* fresh = CCConfiguration::shared();
  EXPECT_EQ(fresh->maxTextureSize(), 0);
  EXPECT_FALSE(fresh->hasGLExtension("GL_EXT_discard_framebuffer"));
  EXPECT_EQ(fresh->values()->entryCount(), 3u);
  // Points the fixture at the live instance, because the one it held was destroyed above.
  config = fresh;
}

}  // namespace
