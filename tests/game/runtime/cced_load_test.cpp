// Reading sprite animations: what the writer wrote comes back, the size and
// opacities of the records, action and frame selection, and broken files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/CCTexture2D.h"
#include "engine/scene/CCSprite.h"
#include "tests/game/runtime/cced_fixture.h"

namespace {

using ccedtest::CcedTest;
using ccedtest::frame;
using ccedtest::patch;
using zarnformats::CedsFile;

// Compares an area's origin and size field by field with float tolerance.
void expectArea(const e2d::CCArea& a, float x, float y, float w, float h) {
  EXPECT_FLOAT_EQ(a.origin.x, x);
  EXPECT_FLOAT_EQ(a.origin.y, y);
  EXPECT_FLOAT_EQ(a.size.width, w);
  EXPECT_FLOAT_EQ(a.size.height, h);
}

// Three patch records, three actions (2, 5 and 0 frames).
CedsFile sampleFile() {
  CedsFile c;
  // Record 1 takes a 2x3 rectangle at (1, 4) of the 4x8 picture 2, with rotation, unequal scales
  // and opacity 300, so the loader's masking can be seen. Record 2 is last, and its 3x2 becomes
  // the sprite's size.
  c.patches = {patch(1, 8, 8), patch(2, 2, 3, 300), patch(207, 3, 2)};
  c.patches[1].x = 1;
  c.patches[1].y = 4;
  c.patches[1].rotation = 30;
  c.patches[1].scaleX = 2.0;
  c.patches[1].scaleY = 0.5;
  c.name = "walk";
  c.value1 = 7;
  c.value2 = -7;
  // A negative base delay is stored on the file and expected on every loaded action.
  c.baseDelay = -3;
  zarnformats::CedsFrame f0 = frame({{0, 10, 20}, {1, -4, 6.5}});
  f0.delay = 200;
  f0.firstBoxes = {{1, 2, 3, 4}};
  f0.secondBoxes = {{-1, -2, 5, 6}, {0, 0, 1, 1}};
  c.actions.push_back({"a0", {f0, frame({{2, 0, 0}, {0, 1, 1}})}});
  zarnformats::CedsAction five{"a1", {}};
  for (int i = 0; i < 5; ++i) five.frames.push_back(frame({{0, double(i), 0}}));
  c.actions.push_back(five);
  c.actions.push_back({"a2", {}});
  return c;
}

// Pictures 1, 2 and 207 are written before each test, so every record in sampleFile finds its
// picture.
class CcedLoadTest : public CcedTest {
 protected:
  void SetUp() override {
    CcedTest::SetUp();
    if (HasFatalFailure()) return;
    writePicture(1, 8, 8);
    writePicture(2, 4, 8);
    writePicture(207, 4, 4);
  }
};

// A freshly loaded sprite is at action 0, frame 0, with opacity 0 and a black colour until its
// owner sets them.
TEST_F(CcedLoadTest, LoadsTheActionsFramesBoxesAndPatchesTheWriterWrote) {
  writeAnimation("5.cedS", sampleFile());
  CCED_Sprite* s = load("5.cedS");
  EXPECT_EQ(s->actionIndex, 0);
  EXPECT_EQ(s->frameIndex, 0);
  EXPECT_EQ(s->opacity, 0);
  EXPECT_EQ(s->color.r + s->color.g + s->color.b, 0);
  // The size is that of the last patch record.
  EXPECT_FLOAT_EQ(s->width, 3);
  EXPECT_FLOAT_EQ(s->height, 2);
  ASSERT_EQ(s->actions.size(), 3u);
  for (CCED_Action* a : s->actions) EXPECT_EQ(a->baseDelay, -3);
  ASSERT_EQ(s->actions[0]->frames.size(), 2u);
  EXPECT_EQ(s->actions[1]->frames.size(), 5u);
  EXPECT_EQ(s->actions[2]->frames.size(), 0u);

  // Frame 0 keeps its delay of 200 and both box lists in file order.
  CCED_Frame* f0 = s->actions[0]->frames[0];
  EXPECT_EQ(f0->delayCount, 200);
  ASSERT_EQ(f0->firstBoxes.size(), 1u);
  expectArea(f0->firstBoxes[0], 1, 2, 3, 4);
  ASSERT_EQ(f0->secondBoxes.size(), 2u);
  expectArea(f0->secondBoxes[0], -1, -2, 5, 6);
  expectArea(f0->secondBoxes[1], 0, 0, 1, 1);
  ASSERT_EQ(f0->patches.size(), 2u);

  // Placed at (x, -y), with the record's rectangle, scales, rotation and
  // opacity & 0xFF.
  e2d::CCSprite* a = f0->patches[0]->sprite;
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->getPosition().x, 10);
  EXPECT_FLOAT_EQ(a->getPosition().y, -20);
  expectArea(a->getTextureRect(), 0, 0, 8, 8);
  EXPECT_EQ(a->getOpacity(), 255);
  e2d::CCSprite* b = f0->patches[1]->sprite;
  ASSERT_NE(b, nullptr);
  EXPECT_FLOAT_EQ(b->getPosition().x, -4);
  EXPECT_FLOAT_EQ(b->getPosition().y, -6.5f);
  // The texture rectangle is the record's x, y, width and height taken from the picture.
  expectArea(b->getTextureRect(), 1, 4, 2, 3);
  EXPECT_FLOAT_EQ(b->getScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(b->getScaleY(), 0.5f);
  EXPECT_FLOAT_EQ(f0->patches[1]->scaleX, 2.0f);
  EXPECT_FLOAT_EQ(f0->patches[1]->scaleY, 0.5f);
  EXPECT_FLOAT_EQ(b->getRotation(), 30.0f);
  EXPECT_EQ(b->getOpacity(), 44);  // 300 & 0xFF
  // Patches are anchored at their horizontal centre.
  EXPECT_EQ(b->getAnchor().x, 0.5f);

  // Image 207 is loaded but has opacity 0; every reference has its own
  // sprite, the picture is shared.
  CCED_Frame* f1 = s->actions[0]->frames[1];
  ASSERT_EQ(f1->patches.size(), 2u);
  ASSERT_NE(f1->patches[0]->sprite, nullptr);
  EXPECT_EQ(f1->patches[0]->sprite->getOpacity(), 0);
  ASSERT_NE(f1->patches[1]->sprite, nullptr);
  EXPECT_NE(f1->patches[1]->sprite, a);
  EXPECT_EQ(f1->patches[1]->sprite->getTexture(), a->getTexture());
  // Pictures are loaded as RGBA8888, which stays the default pixel format after loading.
  EXPECT_EQ(e2d::CCTexture2D::defaultPixelFormat(), e2d::kCCPixelFormatRGBA8888);
}

// Action 1 has five frames. A negative index read as unsigned is huge, so -1 and -100000 clamp to
// the last frame, 4, as do 5 and 7. setAction ignores -1, 3 and 100 and keeps both indices; an
// in-range action resets the frame to 0. In an action with no frames, every clamp gives 0.
TEST_F(CcedLoadTest, ActionsChangeOnlyInRangeAndFramesClampAsUnsigned) {
  writeAnimation("5.cedS", sampleFile());
  CCED_Sprite* s = load("5.cedS");
  s->setAction(1);
  struct {
    int in, out;
  } clamps[] = {{7, 4}, {-1, 4}, {2, 2}, {4, 4}, {5, 4}, {0, 0}, {-100000, 4}};
  for (auto c : clamps) {
    s->setFrameIndexClamped(c.in);
    EXPECT_EQ(s->frameIndex, c.out) << c.in;
  }
  s->setFrameIndexClamped(3);
  for (int n : {-1, 3, 100}) {
    s->setAction(n);
    EXPECT_EQ(s->actionIndex, 1) << n;
    EXPECT_EQ(s->frameIndex, 3) << n;
  }
  s->setAction(0);  // in range: frame back to 0
  EXPECT_EQ(s->actionIndex, 0);
  EXPECT_EQ(s->frameIndex, 0);
  s->setAction(2);  // an action without frames
  for (int k : {-1, 0, 3}) {
    s->setFrameIndexClamped(k);
    EXPECT_EQ(s->frameIndex, 0) << k;
  }
}

// With no patch records, the loader logs "-1error" with the file name but still reads both empty
// frames; width and height stay -1.
TEST_F(CcedLoadTest, ZeroPatchesIsLoggedAndReadingGoesOn) {
  CedsFile c;
  c.actions.push_back({"idle", {frame({}), frame({})}});
  writeAnimation("9.cedS", c);
  ::testing::internal::CaptureStdout();
  CCED_Sprite* s = load("9.cedS");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "e2d: -1error ceds:9.cedS\n");
  ASSERT_EQ(s->actions.size(), 1u);
  EXPECT_EQ(s->actions[0]->frames.size(), 2u);
  EXPECT_FLOAT_EQ(s->width, -1);
  EXPECT_FLOAT_EQ(s->height, -1);
}

// Every prefix of a valid file, from empty up to one byte short, gives no actions and exactly one
// log line naming the file. Clamping then keeps frame 0, and drawing inks nothing.
TEST_F(CcedLoadTest, EveryTruncationGivesASpriteWithoutActionsAndOneLogLine) {
  const std::string whole = asString(zarnformats::writeCeds(sampleFile()));
  for (size_t n = 0; n < whole.size(); ++n) {
    writeBytes("6.cedS", whole.substr(0, n));
    ::testing::internal::CaptureStdout();
    CCED_Sprite* s = load("6.cedS");
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(s->actions.empty()) << n;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << n << ": " << log;
    EXPECT_NE(log.find("6.cedS"), std::string::npos) << n << ": " << log;
    s->setFrameIndexClamped(3);
    EXPECT_EQ(s->frameIndex, 0);
    s->visitTree();
    EXPECT_EQ(zarntest::countInkedPixels(), 0) << n;
  }
}

TEST_F(CcedLoadTest, APatchIndexOutsideTheTableGivesNoActions) {
  CedsFile c;
  c.patches = {patch(1, 8, 8)};
  c.actions.push_back({"a", {frame({{0, 0, 0}, {0, 1, 2}})}});
  std::string bytes = asString(zarnformats::writeCeds(c));
  // The file ends with the last reference: int16 patch index, float x, float y.
  for (int index : {1, -1, 0x7FFF}) {
    // The last 10 bytes are index (2), x (4) and y (4), so size-10 and size-9 hold the index's
    // high and low bytes. Each index tried is outside the one-record table, and the whole file is
    // then rejected as broken.
    bytes[bytes.size() - 10] = static_cast<char>(index >> 8);
    bytes[bytes.size() - 9] = static_cast<char>(index);
    writeBytes("7.cedS", bytes);
    ::testing::internal::CaptureStdout();
    CCED_Sprite* s = load("7.cedS");
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(s->actions.empty()) << index;
    EXPECT_EQ(log, "e2d: broken ceds:7.cedS\n") << index;
  }
}

// A missing file logs an open error and leaves no actions and width -1.
TEST_F(CcedLoadTest, MissingFilesAndOverlongNamesGiveNoActions) {
  ::testing::internal::CaptureStdout();
  CCED_Sprite* missing = load("404.cedS");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "e2d: openinputStream Error ,404.cedS\n");
  EXPECT_TRUE(missing->actions.empty());
  EXPECT_FLOAT_EQ(missing->width, -1);

  // A name past 128 bytes is used whole.
  const std::string longName = std::string(200, '1') + ".cedS";
  writeAnimation(longName, sampleFile());
  CCED_Sprite* s = load(longName);
  EXPECT_EQ(s->actions.size(), 3u);
}

// The first reference points at record 1, whose picture 55 was never written, so that patch has no
// sprite while the one after it does.
TEST_F(CcedLoadTest, APatchWhosePictureIsMissingHasNoSprite) {
  CedsFile c;
  c.patches = {patch(1, 8, 8), patch(55, 8, 8)};
  c.actions.push_back({"a", {frame({{1, 0, 0}, {0, 0, 0}})}});
  writeAnimation("8.cedS", c);
  CCED_Sprite* s = load("8.cedS");
  ASSERT_EQ(s->actions.size(), 1u);
  const auto& patches = s->actions[0]->frames[0]->patches;
  ASSERT_EQ(patches.size(), 2u);
  EXPECT_EQ(patches[0]->sprite, nullptr);
  EXPECT_NE(patches[1]->sprite, nullptr);
}

// This runs on the base fixture, so no pictures are pre-written. With language 1, writeAnimation
// and writePicture target that language's folder, and the loader finds both the file and its
// picture there.
TEST_F(CcedTest, FileAndPicturesComeFromTheLanguagesFolder) {
  gameLanguage = 1;
  CedsFile c;
  c.patches = {patch(3, 4, 4)};
  c.actions.push_back({"a", {frame({{0, 0, 0}})}});
  writeAnimation("2.cedS", c);
  writePicture(3, 4, 4);
  CCED_Sprite* s = load("2.cedS");
  ASSERT_EQ(s->actions.size(), 1u);
  EXPECT_NE(s->actions[0]->frames[0]->patches[0]->sprite, nullptr);
}

}  // namespace
