// The engine's umbrella header stands on its own: it comes first here, before
// anything else, and each of its layers (objects, files and data, GL
// textures) is usable through it alone.
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/headless_gl.h"

namespace {

TEST(UmbrellaHeader, ObjectsAndContainersAreReachable) {
  EXPECT_STREQ(e2d::engineVersion(), "e2d 1.0");
  e2d::CCDictionary* dictionary = new e2d::CCDictionary();
  e2d::CCString* text = new e2d::CCString("value");
  dictionary->putByString(text, "key");
  text->releaseRef();
  EXPECT_EQ(dictionary->entryCount(), 1u);
  EXPECT_STREQ(dictionary->findText("key")->cStr(), "value");
  dictionary->releaseRef();
}

TEST(UmbrellaHeader, CompressedDataHelpersAreReachable) {
  const char encoded[] = "ZTJk";  // "e2d"
  unsigned char* decoded = nullptr;
  const uint32_t length = e2d::base64DecodeAlloc(reinterpret_cast<const unsigned char*>(encoded),
                                                 static_cast<uint32_t>(std::strlen(encoded)), &decoded);
  ASSERT_EQ(length, 3u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(decoded), length), "e2d");
  delete[] decoded;
}

class UmbrellaHeaderGL : public zarntest::GLTest {};

TEST_F(UmbrellaHeaderGL, TexturesAreReachable) {
  const unsigned char texel[4] = {255, 0, 0, 255};
  e2d::CCTexture2D* texture = new e2d::CCTexture2D();
  ASSERT_TRUE(texture->initFromPixels(texel, e2d::kCCPixelFormatRGBA8888, 1, 1, e2d::CCExtent(1, 1)));
  EXPECT_NE(texture->glName(), 0u);
  texture->releaseRef();
}

}  // namespace
