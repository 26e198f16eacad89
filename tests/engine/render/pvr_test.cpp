// PVR texture files: both header versions with their mipmap levels, the
// containers, PVRTC on a GPU without it, and headers that lie about lengths.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/base/CCConfiguration.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureETC.h"
#include "engine/render/CCTexturePVR.h"
#include "tests/engine/render/pvr_fixtures.h"
#include "tests/engine/render/texture_draw.h"
#include "tests/support/headless_gl.h"
#include "tests/support/temp_dir.h"

using e2d::CCTexture2D;
using e2d::CCTexturePVR;
using zarntest::Rgba;

namespace {

// The 8-byte pixel format of a version 3 header: four channel letters followed by a size of 8 for
// each.
const char kRgba8888[8] = {'r', 'g', 'b', 'a', 8, 8, 8, 8};
const char kPvrtc4Rgba[8] = {3, 0, 0, 0, 0, 0, 0, 0};
// Bytes in all seven levels of a 64 x 64 RGBA8888 chain at 4 bytes a texel: 64 * 64 * 4 = 16384
// down to 1 * 1 * 4 = 4.
const uint32_t kAllLevels64 = 16384 + 4096 + 1024 + 256 + 64 + 16 + 4;

// Each test starts from the same claimed GPU: non-power-of-two sizes allowed, PVRTC and BGRA8888
// absent, PVR alpha not premultiplied. These are shared settings that decide what the loader
// accepts.
class PvrTest : public zarntest::GLTest {
 protected:
  void SetUp() override {
    zarntest::GLTest::SetUp();
    config_ = e2d::CCConfiguration::shared();
    config_->setSupportsNonPowerOfTwo(true);
    config_->setSupportsPvrtc(false);
    config_->setSupportsBgra8888(false);
    CCTexture2D::setPvrAlphaPremultiplied(false);
  }
  void TearDown() override {
    // Tests that turn PVRTC on or NPOT off rely on this reset; BGRA is put back by the test that
    // changes it.
    config_->setSupportsPvrtc(false);
    config_->setSupportsNonPowerOfTwo(true);
    zarntest::GLTest::TearDown();
  }

  // Writes a file and loads it into a new texture; null when refused.
  CCTexture2D* load(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(dir_.write(name, bytes));
    // On refusal the texture's only reference is dropped here, so a caller given a pointer owns
    // one reference and must release it.
    CCTexture2D* texture = new CCTexture2D();
    if (!texture->initFromPvrFile(dir_.file(name))) {
      texture->releaseRef();
      return nullptr;
    }
    return texture;
  }

  // The level lengths a loader finds in the data, or empty when refused.
  static std::vector<uint32_t> levelsOf(const std::string& bytes, bool v3) {
    // The unpackers get the raw bytes, so no file, suffix or container is involved; an empty
    // result also follows from a header that unpacks to no levels.
    CCTexturePVR* loader = new CCTexturePVR();
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const uint32_t n = static_cast<uint32_t>(bytes.size());
    std::vector<uint32_t> lengths;
    if (v3 ? loader->unpackV3(data, n) : loader->unpackV2(data, n)) {
      for (uint32_t i = 0; i < loader->mipmapCount(); ++i) lengths.push_back(loader->mipmap(i).length);
    }
    loader->releaseRef();
    return lengths;
  }

  // PVR textures have no program of their own: draw with the texture program.
  void draw(CCTexture2D* texture) {
    zarntest::drawTextureOverSurface(
        texture->glName(), e2d::CCShaderCache::shared()->programNamed(e2d::kShaderPositionTexture));
  }

  zarntest::TempDir dir_;
  e2d::CCConfiguration* config_ = nullptr;
};

TEST_F(PvrTest, UncompressedFilesLoadWithAllTheirLevels) {
  const std::string levels = zarntest::rgbaLevels(64, 64, 7, 0x20408060);
  // Type 0x12 is the one expected here to load as RGBA8888, and the data length covers exactly the
  // seven levels.
  const std::string v2 = zarntest::pvrV2(64, 64, 0x12, kAllLevels64, levels);
  // Five bytes of metadata sit between header and levels and must be skipped by the stated length.
  const std::string v3 = zarntest::pvrV3(64, 64, kRgba8888, 7, 5, "meta!", levels);
  const std::vector<uint32_t> expected = {16384, 4096, 1024, 256, 64, 16, 4};
  EXPECT_EQ(levelsOf(v2, false), expected);
  EXPECT_EQ(levelsOf(v3, true), expected);
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The names pick the container by suffix, in lower and in upper case, and every case must give
  // the same 64 x 64 texture.
  const Case cases[] = {
      {"a.pvr", v2},
      {"b.pvr", v3},
      {"c.pvr.gz", zarntest::gzipped(v2)},
      {"d.PVR.GZ", zarntest::gzipped(v3)},
      {"e.pvr.ccz", zarntest::cczWrapped(v2)},
      {"f.PVR.CCZ", zarntest::cczWrapped(v3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCTexture2D* texture = load(c.name, c.bytes);
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(texture->glName(), 0u);
    EXPECT_EQ(texture->pixelWidth(), 64u);
    EXPECT_EQ(texture->pixelHeight(), 64u);
    EXPECT_EQ(texture->pixelFormat(), e2d::kCCPixelFormatRGBA8888);
    EXPECT_TRUE(texture->hasMipmaps());
    // 64 is a power of two, so the image fills the texture and maxS reaches 1.
    EXPECT_FLOAT_EQ(texture->maxS(), 1.0f);
    EXPECT_FALSE(texture->isAlphaPremultiplied());
    e2d::glStateBindTexture(texture->glName());
    GLint minFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_NEAREST);
    draw(texture);
    // The pixel comes back in the byte order rgbaLevels wrote from 0x20408060.
    EXPECT_EQ(pixel(20, 20), (Rgba{0x20, 0x40, 0x80, 0x60}));
    // With mipmaps the nearest variant keeps mipmap selection and only changes filtering within a
    // level.
    texture->useNearestFiltering();
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(minFilter, GL_NEAREST_MIPMAP_NEAREST);
    texture->releaseRef();
  }
}

TEST_F(PvrTest, OneLevelSamplesLinearlyAndTakesThePremultipliedSetting) {
  // The setting is static and read when the file loads, so it is set before load and cleared again
  // at the end.
  CCTexture2D::setPvrAlphaPremultiplied(true);
  const std::string one = zarntest::pvrV3(8, 4, kRgba8888, 1, 0, "", zarntest::rgbaLevels(8, 4, 1, 0xFF0000FF));
  CCTexture2D* texture = load("one.pvr", one);
  ASSERT_NE(texture, nullptr);
  EXPECT_FALSE(texture->hasMipmaps());
  EXPECT_TRUE(texture->isAlphaPremultiplied());
  GLint minFilter = 0;
  e2d::glStateBindTexture(texture->glName());
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  // A single level gives plain linear filtering rather than a mipmap filter.
  EXPECT_EQ(minFilter, GL_LINEAR);
  texture->releaseRef();
  CCTexture2D::setPvrAlphaPremultiplied(false);
}

TEST_F(PvrTest, PvrtcIsRefusedWithoutTheExtension) {
  // 32 x 32 PVRTC4: 512, 128, 32, 32, 32, 32 bytes (never fewer than 2 x 2 blocks).
  const uint32_t total = 512 + 128 + 32 * 4;
  const std::string data(total, '\x55');
  const std::string v2 = zarntest::pvrV2(32, 32, 0x19, total, data);
  const std::string v3 = zarntest::pvrV3(32, 32, kPvrtc4Rgba, 6, 0, "", data);
  EXPECT_TRUE(levelsOf(v2, false).empty());
  EXPECT_TRUE(levelsOf(v3, true).empty());
  EXPECT_EQ(load("t2.pvr", v2), nullptr);
  EXPECT_EQ(load("t3.pvr", v3), nullptr);

  // A GPU that claimed PVRTC would get the levels; Mesa then refuses the upload.
  config_->setSupportsPvrtc(true);
  const std::vector<uint32_t> expected = {512, 128, 32, 32, 32, 32};
  EXPECT_EQ(levelsOf(v2, false), expected);
  EXPECT_EQ(levelsOf(v3, true), expected);
  EXPECT_EQ(load("t4.pvr", v3), nullptr);
}

TEST_F(PvrTest, BgraNeedsTheGpusSupport) {
  // 4 x 4 texels at 4 bytes each is one 64-byte level.
  const std::string bgra = zarntest::pvrV2(4, 4, 0x1A, 64, std::string(64, '\x7F'));
  EXPECT_TRUE(levelsOf(bgra, false).empty());
  config_->setSupportsBgra8888(true);
  EXPECT_EQ(levelsOf(bgra, false), std::vector<uint32_t>{64});
  config_->setSupportsBgra8888(false);
}

TEST_F(PvrTest, NonPowerOfTwoVersion2NeedsNpotSupport) {
  const std::string data = zarntest::rgbaLevels(6, 6, 1, 0x11223344);
  // 6 * 6 * 4 = 144 bytes, one level.
  const std::string v2 = zarntest::pvrV2(6, 6, 0x12, 144, data);
  const std::string v3 = zarntest::pvrV3(6, 6, kRgba8888, 1, 0, "", data);
  config_->setSupportsNonPowerOfTwo(false);
  EXPECT_TRUE(levelsOf(v2, false).empty());
  // Only version 2 is held to the power-of-two rule: the same size in version 3 unpacks with NPOT
  // support off.
  EXPECT_EQ(levelsOf(v3, true), std::vector<uint32_t>{144});
  config_->setSupportsNonPowerOfTwo(true);
  EXPECT_EQ(levelsOf(v2, false), std::vector<uint32_t>{144});
}

TEST_F(PvrTest, HeadersThatDoNotFitTheirDataAreRefused) {
  const std::string levels = zarntest::rgbaLevels(64, 64, 7, 0x01020304);
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Each case lies in one field. kAllLevels64 - 2 leaves 2 of the last level's 4 bytes. Adding 40
  // bytes lets the chain run 10 more 1 x 1 levels, 17 in all. 0xFFFFFFF0 of metadata plus the
  // 52-byte header passes 2^32 and would wrap to 36 in 32 bits. 0x10000 squared times 4 is 2^34
  // bytes. The short header has 24 of 52 bytes.
  const Case cases[] = {
      {"v2 data length beyond the file", zarntest::pvrV2(64, 64, 0x12, kAllLevels64 + 100, levels)},
      {"v2 last level cut short", zarntest::pvrV2(64, 64, 0x12, kAllLevels64 - 2, levels)},
      {"v2 more than 16 levels",
       zarntest::pvrV2(64, 64, 0x12, kAllLevels64 + 10 * 4, levels + std::string(40, '\0'))},
      {"v2 zero width", zarntest::pvrV2(0, 64, 0x12, 16, std::string(16, '\0'))},
      {"v2 unknown type", zarntest::pvrV2(4, 4, 0x44, 64, std::string(64, '\0'))},
      {"v3 metadata beyond the file", zarntest::pvrV3(64, 64, kRgba8888, 7, 0xFFFFFFF0u, "", levels)},
      {"v3 levels cut short", zarntest::pvrV3(64, 64, kRgba8888, 7, 0, "", levels.substr(0, kAllLevels64 - 1))},
      {"v3 level missing", zarntest::pvrV3(64, 64, kRgba8888, 8, 0, "", levels)},
      {"v3 more than 16 levels", zarntest::pvrV3(1, 1, kRgba8888, 17, 0, "", std::string(17 * 4, '\0'))},
      {"v3 huge size", zarntest::pvrV3(0x10000, 0x10000, kRgba8888, 1, 0, "", levels)},
      {"short header", std::string("PVR\x03", 4) + std::string(20, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Version 3 files begin with PVR and the byte 3, while a version 2 header begins with 52 as a
    // little-endian word, so its byte 3 is 0.
    const bool v3 = c.bytes.size() > 3 && c.bytes[3] == 3;
    EXPECT_TRUE(levelsOf(c.bytes, v3).empty());
    EXPECT_EQ(load("bad.pvr", c.bytes), nullptr);
  }
  // 16 levels of 1 x 1 is the most a file may have.
  EXPECT_EQ(levelsOf(zarntest::pvrV3(1, 1, kRgba8888, 16, 0, "", std::string(64, '\0')), true).size(), 16u);
  // An empty file with a gzip suffix is refused as well.
  EXPECT_EQ(load("missing.pvr.gz", ""), nullptr);
}

TEST_F(PvrTest, FilesWithoutLevelsAreRefused) {
  // Zero levels in version 3 and a zero data length in version 2 both leave nothing to upload.
  const std::string v3 = zarntest::pvrV3(4, 4, kRgba8888, 0, 0, "", "");
  const std::string v2 = zarntest::pvrV2(4, 4, 0x12, 0, "");
  EXPECT_EQ(load("none3.pvr", v3), nullptr);
  EXPECT_EQ(load("none2.pvr", v2), nullptr);
}

TEST_F(PvrTest, EtcFilesAreNotLoadedOnThisPlatform) {
  // Both ways of loading an ETC file must fail and leave no GL texture and no size.
  ASSERT_TRUE(dir_.write("a.pkm", std::string("PKM 10") + std::string(64, '\0')));
  e2d::CCTextureETC* etc = new e2d::CCTextureETC();
  EXPECT_FALSE(etc->initFromFile(dir_.file("a.pkm")));
  EXPECT_EQ(etc->glName(), 0u);
  EXPECT_EQ(etc->width(), 0u);
  etc->releaseRef();
  CCTexture2D* texture = new CCTexture2D();
  EXPECT_FALSE(texture->initFromEtcFile(dir_.file("a.pkm")));
  texture->releaseRef();
}

}  // namespace
