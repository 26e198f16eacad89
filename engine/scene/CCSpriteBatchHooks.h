#pragma once
// The registry operations that attach sprites to a batch and detach them.
//
// A batch is a node that owns one texture atlas holding the quads of all its
// descendant sprites and a descendants array (retaining them) in atlas-index
// order: descendant i keeps its quad at atlas index i. The engine has no
// batch class of its own; a batch is a CCNode that also implements
// CCSpriteBatch. Its drawing, and refreshing its sprites' transforms before
// it draws, are its own business.
#include "engine/render/CCTextureAtlas.h"

namespace e2d {

class CCArray;
class CCNode;
class CCSprite;

class CCSpriteBatch {
 public:
  virtual CCTextureAtlas* batchAtlas() = 0;
  virtual CCArray* batchDescendants() = 0;

 protected:
  ~CCSpriteBatch() = default;
};

// The batch side of a node, or null when the node is no batch.
CCSpriteBatch* spriteBatchOf(CCNode* node);

// Marks the batch's children unsorted, puts the sprite in batch mode, and
// appends it to the descendants and its quad to the atlas (grown first when
// full); then its children the same way, recursively, in child order.
void spriteBatchAppend(CCNode* batch, CCSprite* sprite);
// Removes the sprite's quad and the sprite from the batch (the later
// descendants move down one index) and takes it out of batch mode; then its
// children the same way, recursively.
void spriteBatchRemove(CCNode* batch, CCSprite* sprite);
// Grows the atlas to (capacity + 1) x 4 / 3 quads.
void spriteBatchGrow(CCNode* batch);
// Stores the flag as the batch's children-unsorted flag.
void spriteBatchMarkUnsorted(CCNode* batch, bool unsorted);

}  // namespace e2d
