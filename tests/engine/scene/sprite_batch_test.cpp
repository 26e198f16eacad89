// Sprites in a batch: the registry operations keep the batch's atlas and
// descendants in atlas-index order, the sprite's child management follows
// them, and a batched sprite rewrites its quad in batch space when it moves,
// turns or hides. A small batch node of the test's own draws its atlas, so
// the pixels show every batched sprite where it stands.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/base/CCArray.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCTextureAtlas.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteBatchHooks.h"
#include "tests/engine/scene/sprite_test_support.h"

namespace {

using e2d::CCArea;
using e2d::CCPos2;
using e2d::CCSprite;
using e2d::CCTexture2D;
using e2d::CCTexturedQuad;
using zarntest::Rgba;

// A node that owns an atlas and the descendants array, and draws the atlas
// in one call in its own transform (its children are not visited: their
// quads are in the atlas).
class TestBatch : public e2d::CCNode, public e2d::CCSpriteBatch {
 public:
  // Builds the node, gives it an atlas of the given capacity and an empty descendants array, and
  // sets the position-texture-colour program; a failed atlas init is only recorded by EXPECT_TRUE,
  // so the batch is still returned. It goes through releaseLater, and no test releases a batch
  // itself.
  static TestBatch* create(CCTexture2D* texture, uint32_t capacity) {
    auto* batch = new TestBatch();
    batch->initialise();
    batch->atlas_ = new e2d::CCTextureAtlas();
    EXPECT_TRUE(batch->atlas_->initForTexture(texture, capacity));
    batch->descendants_ = new e2d::CCArray();
    batch->setShaderProgram(e2d::CCShaderCache::shared()->programNamed(e2d::kShaderPositionTextureColor));
    batch->releaseLater();
    return batch;
  }
  // Drops the two references create made with new; the null checks cover a TestBatch built without
  // create.
  ~TestBatch() override {
    if (atlas_ != nullptr) atlas_->releaseRef();
    if (descendants_ != nullptr) descendants_->releaseRef();
  }
  // The two overrides through which spriteBatchAppend, spriteBatchRemove and batched sprites reach
  // this node's atlas and descendants array.
  e2d::CCTextureAtlas* batchAtlas() override { return atlas_; }
  e2d::CCArray* batchDescendants() override { return descendants_; }

  // A sprite becomes a child and, with its children, joins the atlas.
  void addSprite(CCSprite* sprite, int32_t z = 0) {
    // The sprite becomes an ordinary child first, keeping its own tag, and only then does
    // spriteBatchAppend put it and its children into the atlas and the descendants array, which
    // also sets the batch's children-unsorted flag.
    e2d::CCNode::addChildAt(sprite, z, sprite->getTag());
    e2d::spriteBatchAppend(this, sprite);
  }
  // The reverse of addSprite: the atlas and descendants entries go while the sprite is still a
  // child, then the node detaches it with cleanup.
  void removeSprite(CCSprite* sprite) {
    e2d::spriteBatchRemove(this, sprite);
    e2d::CCNode::removeChildWithCleanup(sprite, true);
  }

  // Unlike a plain node, this node never visits its children. refreshTransform has to come before
  // drawSelf so that every dirty sprite's quad is already rewritten in batch space when the atlas
  // is drawn.
  void visitTree() override {
    if (!isVisible()) return;
    e2d::matrixStackPush();
    applyTransform();
    refreshTransform();  // every dirty sprite rewrites its quad
    drawSelf();
    e2d::matrixStackPop();
  }
  // All quads, from index 0, go out in one draw call whatever each sprite's own blend pair is. The
  // fixed pair fits the premultiplied white texture from SetUp, so a sprite's colour reaches the
  // pixels unchanged at full opacity.
  void drawSelf() override {
    e2d::CCGLProgram* program = getShaderProgram();
    program->activate();
    program->applyBuiltinUniforms();
    e2d::glStateBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    atlas_->drawQuadRange(atlas_->totalQuads(), 0);
  }

 private:
  e2d::CCTextureAtlas* atlas_ = nullptr;
  e2d::CCArray* descendants_ = nullptr;
};

// Byte comparison, so any changed bit in any vertex field (position, texture coordinate or colour)
// counts as a difference.
bool sameQuad(const CCTexturedQuad& a, const CCTexturedQuad& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class SpriteBatchTest : public spritetest::SpriteGLTest {
 protected:
  void SetUp() override {
    SpriteGLTest::SetUp();
    // An 8 x 8 opaque white texture, so a sprite's colour alone decides its pixels. Nearest
    // filtering keeps edge texels from blending into their neighbours.
    texture = keptSolidTexture(8, 8, 255, 255, 255, 255, true);
    ASSERT_NE(texture, nullptr);
    texture->useNearestFiltering();
  }
  // Each sprite shows the whole 8 x 8 texture. With the default anchor of one half, the position
  // is the quad's centre, so a sprite at (x, y) spans x - 4 to x + 4.
  CCSprite* sprite(float x, float y) {
    CCSprite* s = CCSprite::createFromTexture(texture);
    s->setPosition(CCPos2(x, y));
    return s;
  }
  // The quad at an atlas index.
  const CCTexturedQuad& atlasQuad(TestBatch* batch, uint32_t index) {
    // There is no bounds check, so the index must be below the atlas's totalQuads.
    return batch->batchAtlas()->quadsForWriting()[index];
  }
  // Reads kSpriteNoAtlasIndex once a sprite is out of any batch.
  uint32_t index(CCSprite* s) { return s->atlasIndex(); }

  CCTexture2D* texture = nullptr;
};

// Appending walks the sprite before its children in child order, so parent, a and b take atlas
// indices 0, 1 and 2, and the descendants array follows the same order. Each sprite is marked
// dirty and gets its current quad copied into its atlas slot.
TEST_F(SpriteBatchTest, AppendingASpriteWithTwoChildrenGivesIndicesInOrder) {
  TestBatch* batch = TestBatch::create(texture, 8);
  CCSprite* parent = sprite(10, 10);
  CCSprite* a = sprite(1, 1);
  CCSprite* b = sprite(2, 2);
  parent->addChild(a);
  parent->addChild(b);
  // Cleared here, so the next check shows that appending sets the flag.
  batch->setChildrenUnsorted(false);
  batch->addSprite(parent);
  EXPECT_TRUE(batch->childrenUnsorted());
  EXPECT_EQ(index(parent), 0u);
  EXPECT_EQ(index(a), 1u);
  EXPECT_EQ(index(b), 2u);
  EXPECT_EQ(batch->batchAtlas()->totalQuads(), 3u);
  ASSERT_EQ(batch->batchDescendants()->itemCount(), 3u);
  EXPECT_EQ(batch->batchDescendants()->itemAt(1), a);
  for (CCSprite* s : {parent, a, b}) {
    EXPECT_EQ(s->getBatchNode(), batch);
    EXPECT_TRUE(s->isDirty());
    EXPECT_TRUE(sameQuad(atlasQuad(batch, s->atlasIndex()), s->getQuad()));
  }
}

// Children added to a sprite that is already batched join the atlas right after the quads before
// them. Removing one shifts the later indices down by one.
TEST_F(SpriteBatchTest, ChildrenOfABatchedSpriteJoinAndLeaveTheBatch) {
  TestBatch* batch = TestBatch::create(texture, 8);
  CCSprite* parent = sprite(10, 10);
  batch->addSprite(parent);
  // Clears the parent's unsorted flag so the check after addChild shows that adding sets it.
  parent->sortChildren();
  CCSprite* a = sprite(1, 1);
  CCSprite* b = sprite(2, 2);
  CCSprite* c = sprite(3, 3);
  parent->addChild(a);
  EXPECT_EQ(index(a), 1u);
  EXPECT_TRUE(parent->childrenUnsorted());
  parent->addChild(b);
  parent->addChild(c);
  EXPECT_EQ(index(c), 3u);
  // Removing the middle one lowers the later indices.
  parent->removeChild(b);
  EXPECT_EQ(b->getBatchNode(), nullptr);
  EXPECT_EQ(index(b), e2d::kSpriteNoAtlasIndex);
  EXPECT_EQ(index(a), 1u);
  EXPECT_EQ(index(c), 2u);
  // Parent, a and c remain: four quads minus the removed b.
  EXPECT_EQ(batch->batchAtlas()->totalQuads(), 3u);
  EXPECT_EQ(batch->batchDescendants()->itemCount(), 3u);
  // A child the node refuses joins no batch either.
  parent->addChild(a);
  EXPECT_EQ(batch->batchAtlas()->totalQuads(), 3u);
  // Only the parent's own quad is left, and the removed children lose their batch.
  parent->clearChildren();
  EXPECT_EQ(batch->batchAtlas()->totalQuads(), 1u);
  EXPECT_EQ(batch->batchDescendants()->itemCount(), 1u);
  EXPECT_EQ(a->getBatchNode(), nullptr);
  EXPECT_EQ(c->getBatchNode(), nullptr);
}

// Re-setting the same z touches no flag. A new z flags both the sprite's children and the batch's,
// because the atlas order must follow.
TEST_F(SpriteBatchTest, AZChangeMarksTheBatchUnsortedUnlessTheZStays) {
  TestBatch* batch = TestBatch::create(texture, 8);
  CCSprite* parent = sprite(10, 10);
  CCSprite* child = sprite(1, 1);
  parent->addChild(child);
  batch->addSprite(parent);
  parent->sortChildren();
  batch->sortChildren();
  ASSERT_FALSE(batch->childrenUnsorted());
  ASSERT_FALSE(parent->childrenUnsorted());
  parent->changeChildZOrder(child, child->getZOrder());
  EXPECT_FALSE(parent->childrenUnsorted());
  EXPECT_FALSE(batch->childrenUnsorted());
  parent->changeChildZOrder(child, 5);
  EXPECT_TRUE(parent->childrenUnsorted());
  EXPECT_TRUE(batch->childrenUnsorted());
  EXPECT_EQ(child->getZOrder(), 5);
}

// low is added after high but has the lower z (1 against 2). Sorting the batched parent also sorts
// its child's children, so low ends up first.
TEST_F(SpriteBatchTest, SortingABatchedSpriteSortsItsChildrenToo) {
  TestBatch* batch = TestBatch::create(texture, 8);
  CCSprite* parent = sprite(10, 10);
  CCSprite* child = sprite(1, 1);
  CCSprite* low = sprite(1, 1);
  CCSprite* high = sprite(1, 1);
  parent->addChild(child);
  batch->addSprite(parent);
  child->addChildWithZ(high, 2);
  child->addChildWithZ(low, 1);
  ASSERT_TRUE(child->childrenUnsorted());
  parent->sortChildren();
  EXPECT_FALSE(parent->childrenUnsorted());
  EXPECT_FALSE(child->childrenUnsorted());
  EXPECT_EQ(child->getChildren()->itemAt(0), low);
}

// Adding to a full atlas of 3 raises its capacity to 5. The fourth sprite still lands at index 3.
TEST_F(SpriteBatchTest, AFullAtlasGrowsByAThird) {
  TestBatch* batch = TestBatch::create(texture, 3);
  for (int i = 0; i < 3; ++i) batch->addSprite(sprite(float(i), 0));
  EXPECT_EQ(batch->batchAtlas()->capacity(), 3u);
  CCSprite* fourth = sprite(4, 0);
  batch->addSprite(fourth);
  EXPECT_EQ(batch->batchAtlas()->capacity(), 5u);
  EXPECT_EQ(index(fourth), 3u);
  EXPECT_EQ(batch->batchAtlas()->totalQuads(), 4u);
}

// Quads are written in batch space only when refreshTransform runs. A move dirties the sprite and
// its child, and hiding zeroes the positions of the whole subtree.
TEST_F(SpriteBatchTest, MovedTurnedAndHiddenSpritesRewriteTheirQuads) {
  TestBatch* batch = TestBatch::create(texture, 8);
  CCSprite* parent = sprite(20, 20);
  CCSprite* child = sprite(0, 0);
  parent->addChild(child);
  batch->addSprite(parent);
  // Called directly, without visitTree, to rewrite the quads without drawing.
  batch->refreshTransform();
  // The 8 x 8 sprite centred on (20, 20) in batch space.
  const CCTexturedQuad& q = atlasQuad(batch, 0);
  EXPECT_FLOAT_EQ(q.bl.x, 16);
  EXPECT_FLOAT_EQ(q.bl.y, 16);
  EXPECT_FLOAT_EQ(q.tr.x, 24);
  EXPECT_FLOAT_EQ(q.tr.y, 24);
  // The child's quad sits in its parent's space moved into the batch's:
  // its origin is the parent's lower-left corner.
  EXPECT_FLOAT_EQ(atlasQuad(batch, 1).bl.x, 12);
  EXPECT_FLOAT_EQ(atlasQuad(batch, 1).bl.y, 12);

  parent->setPosition(CCPos2(30, 20));
  EXPECT_TRUE(parent->isDirty());
  EXPECT_TRUE(child->isDirty());
  batch->refreshTransform();
  EXPECT_FALSE(parent->isDirty());
  // Moving the parent by 10 in x moves both quads: 16 + 10 = 26 for the parent and 12 + 10 = 22
  // for the child.
  EXPECT_FLOAT_EQ(atlasQuad(batch, 0).bl.x, 26);
  EXPECT_FLOAT_EQ(atlasQuad(batch, 1).bl.x, 22);

  parent->setRotation(90);  // clockwise: the bottom-left corner goes to the top left
  batch->refreshTransform();
  // About the centre (30, 20), the corner offset (-4, -4) turned a quarter clockwise becomes (-4,
  // +4), which gives (26, 24).
  EXPECT_NEAR(atlasQuad(batch, 0).bl.x, 26, 1e-4);
  EXPECT_NEAR(atlasQuad(batch, 0).bl.y, 24, 1e-4);

  parent->setVisible(false);
  batch->refreshTransform();
  // The child's quad (index 1) is zeroed too, although only the parent was hidden.
  for (uint32_t i : {0u, 1u}) {
    const CCTexturedQuad& hidden = atlasQuad(batch, i);
    for (const e2d::CCTexturedVertex* v : {&hidden.tl, &hidden.bl, &hidden.tr, &hidden.br}) {
      EXPECT_EQ(v->x, 0) << "quad " << i;
      EXPECT_EQ(v->y, 0) << "quad " << i;
      EXPECT_EQ(v->z, 0) << "quad " << i;
    }
  }
}

// A batched sprite's quad is in batch space and differs from its own-space quad. Clearing the
// batch node restores the own-space quad exactly, drops the atlas index and leaves the sprite
// clean.
TEST_F(SpriteBatchTest, LeavingTheBatchRestoresTheOwnSpaceQuad) {
  CCSprite* alone = sprite(20, 20);
  const CCTexturedQuad own = alone->getQuad();
  TestBatch* batch = TestBatch::create(texture, 8);
  batch->addSprite(alone);
  batch->refreshTransform();
  EXPECT_FALSE(sameQuad(alone->getQuad(), own));
  alone->setBatchNode(nullptr);
  EXPECT_TRUE(sameQuad(alone->getQuad(), own));
  EXPECT_EQ(index(alone), e2d::kSpriteNoAtlasIndex);
  EXPECT_FALSE(alone->isDirty());
  // Empties the descendants array before the batch goes.
  batch->batchDescendants()->removeAll();
}

TEST_F(SpriteBatchTest, TheBatchDrawsEverySpriteWhereItStands) {
  // The capacity of 2 is below the three quads (left, above, right), so the atlas has to grow
  // during the adds.
  TestBatch* batch = TestBatch::create(texture, 2);
  CCSprite* left = sprite(12, 12);
  CCSprite* right = sprite(44, 12);
  // Left spans 8 to 16, so its lower-left corner is (8, 8), and above's centre lands at (8 + 4, 8
  // + 36) = (12, 44) on screen.
  CCSprite* above = sprite(4, 36);  // child of left: 4, 36 from its lower-left corner
  left->addChild(above);
  batch->addSprite(left);
  batch->addSprite(right);
  left->setColor({255, 0, 0});
  right->setColor({0, 0, 255});
  above->setColor({0, 255, 0});
  const uint32_t draws = e2d::drawCallCount;
  batch->visitTree();
  // All three sprites, including the child, come out of the single atlas draw.
  EXPECT_EQ(e2d::drawCallCount, draws + 1);
  EXPECT_EQ(pixel(12, 12), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(pixel(44, 12), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(pixel(12, 44), (Rgba{0, 255, 0, 255}));
  // Between the sprites, nothing is drawn.
  EXPECT_EQ(pixel(30, 30), (Rgba{0, 0, 0, 0}));
  // Moved and hidden, the next draw follows.
  clear(0, 0, 0, 0);
  right->setPosition(CCPos2(44, 44));
  above->setVisible(false);
  batch->visitTree();
  EXPECT_EQ(pixel(44, 12), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(pixel(44, 44), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(pixel(12, 44), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(pixel(12, 12), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
