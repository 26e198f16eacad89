// The umbrella headers stand on their own: they come first here, before
// anything else, and every folder of the engine (objects, files and data, GL
// textures, nodes, actions, touches, the director) and the sound library are
// usable through them alone.
#include "engine/engine.h"
#include "audio/audio.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/engine_gl.h"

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

class UmbrellaHeaderEngine : public zarntest::EngineGLTest {};

TEST_F(UmbrellaHeaderEngine, NodesActionsAndTheDirectorAreReachable) {
  e2d::CCDirector* director = e2d::CCDirector::shared();
  e2d::CCNode* node = e2d::CCNode::createNode();
  e2d::CCMoveBy* move = e2d::CCMoveBy::createWithOffset(1.0f, e2d::CCPos2(100, 0));
  director->getActionManager()->addAction(move, node, false);
  for (int frame = 0; frame < 3; ++frame) director->getActionManager()->onUpdate(0.5f);
  EXPECT_FLOAT_EQ(node->getPosition().x, 100.0f);
}

TEST(UmbrellaHeader, TouchesAreReachable) {
  e2d::CCTouch* touch = new e2d::CCTouch();
  touch->updatePosition(3, 5, 6);
  EXPECT_EQ(touch->getId(), 3);
  EXPECT_FLOAT_EQ(touch->getViewLocation().y, 6.0f);
  touch->releaseRef();
}

TEST(UmbrellaHeader, TheSoundLibraryIsReachable) {
  const e2daudio::CDFloatInterpolator fade(e2daudio::kIT_Linear, 0.0f, 10.0f);
  EXPECT_FLOAT_EQ(fade.interpolate(0.5f), 5.0f);
}

}  // namespace
