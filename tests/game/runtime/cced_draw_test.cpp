// Drawing sprite animations off-screen: placement, tint, the owner's and the
// patches' own opacity, invisible patches and indices out of range.
#include <gtest/gtest.h>

#include "engine/scene/CCSprite.h"
#include "tests/game/runtime/cced_fixture.h"

namespace {

using ccedtest::frame;
using ccedtest::patch;
using zarntest::Rgba;

// Frame 0 of action 0: patch A (opacity 255) at (10, 5), patch B (its own
// opacity 100) at (30, 5), the invisible image 207 at (10, 20); all 8 x 8
// white. Drawn with the node at (10, 40) of a surface whose y grows upwards,
// A's centre lands at (20, 35), B's at (40, 35) and 207's at (20, 20).
class CcedDrawTest : public ccedtest::CcedTest {
 protected:
  void SetUp() override {
    CcedTest::SetUp();
    if (HasFatalFailure()) return;
    writePicture(1, 8, 8);
    writePicture(207, 8, 8);
    zarnformats::CedsFile c;
    c.patches = {patch(1, 8, 8), patch(1, 8, 8, 100), patch(207, 8, 8)};
    c.actions.push_back({"a", {frame({{0, 10, 5}, {1, 30, 5}, {2, 10, 20}})}});
    writeAnimation("1.cedS", c);
    sprite_ = load("1.cedS");
    ASSERT_EQ(sprite_->actions.size(), 1u);
    sprite_->setPosition(e2d::CCPos2(10, 40));
    sprite_->color = e2d::makeColorRGB(255, 0, 0);
  }

  // Clears the surface and draws the node with the given owner opacity.
  void drawAt(int opacity) {
    clear(0, 0, 0, 0);
    sprite_->opacity = opacity;
    sprite_->visitTree();
  }
  static void expectNear(Rgba got, Rgba want) { EXPECT_TRUE(got.near(want, 2)) << got << " vs " << want; }

  CCED_Sprite* sprite_ = nullptr;
};

TEST_F(CcedDrawTest, PatchesLandCentredAtXMinusYTinted) {
  drawAt(255);
  expectNear(pixel(20, 35), {255, 0, 0, 255});
  // The patch covers 16..23 x 31..38 and nothing beyond.
  expectNear(pixel(16, 31), {255, 0, 0, 255});
  expectNear(pixel(23, 38), {255, 0, 0, 255});
  EXPECT_EQ(pixel(15, 35), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(pixel(20, 39), (Rgba{0, 0, 0, 0}));
  // Not at y + 5, where an unflipped y would put it.
  EXPECT_EQ(pixel(20, 45), (Rgba{0, 0, 0, 0}));
  // B at its own opacity.
  expectNear(pixel(40, 35), {100, 0, 0, 100});
  // Image 207 never shows.
  EXPECT_EQ(pixel(20, 20), (Rgba{0, 0, 0, 0}));
  // The sprites are left white at their own opacity.
  const auto& patches = sprite_->actions[0]->frames[0]->patches;
  const e2d::CCColorRGB c = patches[0]->sprite->getColor();
  EXPECT_EQ(c.r + c.g + c.b, 3 * 255);
  EXPECT_EQ(patches[1]->sprite->getOpacity(), 100);
}

TEST_F(CcedDrawTest, OwnerOpacityHoldsForOneDrawOnly) {
  drawAt(125);
  expectNear(pixel(20, 35), {125, 0, 0, 125});
  expectNear(pixel(40, 35), {125, 0, 0, 125});
  EXPECT_EQ(pixel(20, 20), (Rgba{0, 0, 0, 0}));
  drawAt(255);
  expectNear(pixel(20, 35), {255, 0, 0, 255});
  expectNear(pixel(40, 35), {100, 0, 0, 100});
  drawAt(0);
  EXPECT_EQ(zarntest::countInkedPixels(), 0);
  drawAt(255);
  expectNear(pixel(20, 35), {255, 0, 0, 255});
  expectNear(pixel(40, 35), {100, 0, 0, 100});
}

TEST_F(CcedDrawTest, IndicesOutOfRangeDrawNothing) {
  struct {
    int action, frame;
  } cases[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (auto c : cases) {
    sprite_->actionIndex = c.action;
    sprite_->frameIndex = c.frame;
    drawAt(255);
    EXPECT_EQ(zarntest::countInkedPixels(), 0) << c.action << " " << c.frame;
  }
}

TEST_F(CcedDrawTest, PatchesWithoutAPictureAreSkipped) {
  zarnformats::CedsFile c;
  c.patches = {patch(77, 8, 8), patch(1, 8, 8)};
  c.actions.push_back({"a", {frame({{0, 10, 5}, {1, 30, 5}})}});
  writeAnimation("3.cedS", c);
  sprite_ = load("3.cedS");
  sprite_->setPosition(e2d::CCPos2(10, 40));
  sprite_->color = e2d::makeColorRGB(0, 255, 0);
  drawAt(255);
  EXPECT_EQ(pixel(20, 35), (Rgba{0, 0, 0, 0}));
  expectNear(pixel(40, 35), {0, 255, 0, 255});
}

}  // namespace
