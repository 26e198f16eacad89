/*
 * Attaches a sprite and its sprite descendants to a batch, keeping descendant i at atlas index i,
 * and detaches them again. Append puts the sprite at the end of the descendants and its quad at
 * the same atlas index, then recurses into its children, so a parent always precedes its subtree.
 * Remove deletes the quad at the sprite's index, moves every later descendant down one index, then
 * recurses into the children.
 */
#include "engine/scene/CCSpriteBatchHooks.h"

#include "engine/base/CCArray.h"
#include "engine/scene/CCSprite.h"

namespace e2d {

namespace {

// Calls step on every child of the sprite that is a sprite, in child order.
template <class Step>
void forEachSpriteChild(CCSprite* sprite, Step step) {
  CCArray* children = sprite->getChildren();
  // A sprite without a children array has nothing to visit; children that are not sprites are
  // skipped by the cast below.
  if (children == nullptr) return;
  for (uint32_t i = 0; i < children->itemCount(); ++i) {
    if (auto* child = dynamic_cast<CCSprite*>(children->itemAt(i))) step(child);
  }
}

}  // namespace

CCSpriteBatch* spriteBatchOf(CCNode* node) { return dynamic_cast<CCSpriteBatch*>(node); }

void spriteBatchAppend(CCNode* batch, CCSprite* sprite) {
  CCSpriteBatch* store = spriteBatchOf(batch);
  if (store == nullptr || sprite == nullptr) return;
  batch->setChildrenUnsorted(true);
  sprite->setBatchNode(batch);
  sprite->setDirty(true);
  CCTextureAtlas* atlas = store->batchAtlas();
  // Growing before the insert guarantees room for this one quad.
  if (atlas->totalQuads() == atlas->capacity()) spriteBatchGrow(batch);
  CCArray* descendants = store->batchDescendants();
  descendants->append(sprite);
  // The sprite takes the last slot: with two descendants already present, it gets index 2.
  const uint32_t index = descendants->itemCount() - 1;
  sprite->setAtlasIndex(index);
  atlas->insertQuadAt(sprite->copyQuad(), index);
  forEachSpriteChild(sprite, [batch](CCSprite* child) { spriteBatchAppend(batch, child); });
}

void spriteBatchRemove(CCNode* batch, CCSprite* sprite) {
  CCSpriteBatch* store = spriteBatchOf(batch);
  if (store == nullptr || sprite == nullptr) return;
  // The descendants array may hold the last reference; the children are
  // walked after it lets go.
  sprite->retainRef();
  // The quad is removed before setBatchNode(nullptr), because that call clears the atlas index
  // read here.
  store->batchAtlas()->removeQuadAt(sprite->atlasIndex());
  sprite->setBatchNode(nullptr);
  CCArray* descendants = store->batchDescendants();
  const uint32_t at = descendants->indexOf(sprite);
  if (at != kIndexNotFound) {
    descendants->removeAt(at, true);
    // Removing B from [A, B, C] leaves C, formerly at index 2, at index 1, so it again matches its
    // position in the descendants array.
    for (uint32_t i = at; i < descendants->itemCount(); ++i) {
      auto* later = static_cast<CCSprite*>(descendants->itemAt(i));
      later->setAtlasIndex(later->atlasIndex() - 1);
    }
  }
  forEachSpriteChild(sprite, [batch](CCSprite* child) { spriteBatchRemove(batch, child); });
  sprite->releaseRef();
}

void spriteBatchGrow(CCNode* batch) {
  CCSpriteBatch* store = spriteBatchOf(batch);
  if (store == nullptr) return;
  CCTextureAtlas* atlas = store->batchAtlas();
  // Integer arithmetic always yields more than the old capacity: 0 becomes 1, and 3 becomes (4 x
  // 4) / 3 = 5.
  atlas->resizeCapacity((atlas->capacity() + 1u) * 4u / 3u);
}

void spriteBatchMarkUnsorted(CCNode* batch, bool unsorted) {
  if (batch != nullptr) batch->setChildrenUnsorted(unsorted);
}

}  // namespace e2d
