#pragma once
// The node that shows a rectangle of a texture: one textured quad with its
// own texture, blend pair, colour and opacity, drawn with one draw call in
// the node's transform. A sprite shows a whole texture, a rectangle of it (in
// points), a rectangle stored turned by 90 degrees, or a sprite frame.
//
// The game creates, draws and frees a sprite for every image of every frame,
// so making one makes no GL call and decodes nothing once the texture is
// cached (the quad is computed in client memory), and drawing changes GL
// state only through the GL state cache.
//
// A sprite is never without a texture after initialisation: a null texture
// is replaced by a shared opaque white 2 x 2 placeholder.
//
// The batch fields (atlas, atlas index, batch node, transform to batch) let
// a sprite keep its quad, in the batch's space, in a batch's shared atlas
// (engine/scene/CCSpriteBatchHooks.h): while it is batched, every geometric
// change marks it dirty, its children join and leave the batch with it, and
// refreshTransform rewrites its quad in the atlas. The game batches nothing,
// so every sprite draws itself.
#include <cstdint>

#include "engine/base/CCGeometry.h"
#include "engine/render/CCTextureAtlas.h"
#include "engine/scene/CCNodeRGBA.h"
#include "engine/scene/CCTextureProtocol.h"

namespace e2d {

class CCSpriteFrame;
class CCTexture2D;

// Atlas index of a sprite that is in no batch.
constexpr uint32_t kSpriteNoAtlasIndex = 0xFFFFFFFFu;
// Texture-cache key of the placeholder texture of textureless sprites.
extern const char* const kWhitePlaceholderKey;  // "cc_2x2_white_image"

class CCSprite : public CCNodeRGBA, public CCTextureProtocol {
 public:
  // Each: a new sprite, initialised and autoreleased; null (and nothing left
  // in the autorelease pool) when initialisation fails.
  static CCSprite* createFromTexture(CCTexture2D* texture);
  // rect in points.
  static CCSprite* createFromTextureRect(CCTexture2D* texture, const CCArea& rect);
  static CCSprite* createFromFile(const char* path);
  static CCSprite* createFromFileRect(const char* path, const CCArea& rect);

  CCSprite();
  ~CCSprite() override;

  // --- node overrides
  // The placeholder texture with a zero rectangle.
  bool initialise() override;
  void setDepthZ(float z) override;
  void setScaleX(float sx) override;
  void setScaleY(float sy) override;
  void setScale(float s) override;
  void setPosition(const CCPos2& position) override;
  void setSkewX(float degrees) override;
  void setSkewY(float degrees) override;
  void setAnchor(const CCPos2& anchor) override;
  void setVisible(bool visible) override;
  void setRotation(float degrees) override;
  void setRotationX(float degrees) override;
  void setRotationY(float degrees) override;
  // The node's add; the sprite then knows it has children. Batched, a
  // sprite child (one the node accepts) joins the batch first and the
  // children are marked for reordering.
  void addChildAt(CCNode* child, int32_t z, int32_t tag) override;
  // Batched, a sprite child leaves the batch first.
  void removeChildWithCleanup(CCNode* child, bool cleanup) override;
  void clearChildrenWithCleanup(bool cleanup) override;
  // Nothing at all when z is the child's current z order; batched, the
  // children and the batch are marked unsorted.
  void changeChildZOrder(CCNode* child, int32_t z) override;
  // The node's sort when the children are unsorted; batched, each child
  // then sorts its own.
  void sortChildren() override;
  void drawSelf() override;
  void refreshTransform() override;
  void setOpacity(uint8_t opacity) override;
  void propagateOpacity(uint8_t parentOpacity) override;
  void setColor(const CCColorRGB& color) override;
  void propagateColor(const CCColorRGB& parentColor) override;
  // Vertex colours are multiplied by the opacity (premultiplied textures).
  void setOpacityScalesColor(bool scales) override;
  bool opacityScalesColor() override { return opacityScalesColor_; }

  // --- sprite operations
  // rect = the whole texture (in points); the texture must not be null.
  virtual bool initFromTexture(CCTexture2D* texture);
  virtual bool initFromTextureRect(CCTexture2D* texture, const CCArea& rect);
  // The full initialiser every other one ends in.
  virtual bool initFromTextureRectRotated(CCTexture2D* texture, const CCArea& rect, bool rotated);
  virtual bool initFromFrame(CCSpriteFrame* frame);
  // False when the frame cache has no frame of that name.
  virtual bool initFromFrameName(const char* name);
  // False when the texture cache gives no texture for the file.
  virtual bool initFromFile(const char* path);
  virtual bool initFromFileRect(const char* path, const CCArea& rect);
  // Null means the placeholder. A new texture re-chooses the blend pair and
  // whether opacity scales the colours.
  void setTexture(CCTexture2D* texture) override;
  CCTexture2D* getTexture() override { return texture_; }
  // Lasts until the next texture change.
  void setBlendFunc(CCBlendPair pair) override { blendPair_ = pair; }
  CCBlendPair getBlendFunc() override { return blendPair_; }
  virtual CCNode* getBatchNode() { return batchNode_; }
  // Null leaves batch mode (no atlas index, the quad back in the sprite's
  // own space); a batch gives the identity transform to batch and the
  // batch's atlas.
  virtual void setBatchNode(CCNode* batch);
  // Not rotated; the content size becomes the rectangle's size.
  virtual void setTextureRect(const CCArea& rect);
  // Content size = untrimmedSize; rebuilds texture coordinates, offsets and
  // positions.
  virtual void setTextureRectFull(const CCArea& rect, bool rotated, const CCExtent& untrimmedSize);
  // Stores the rectangle only.
  virtual void setVertexRect(const CCArea& rect) { rect_ = rect; }
  virtual void showFrame(CCSpriteFrame* frame);
  virtual bool isFrameShown(CCSpriteFrame* frame);
  // A new autoreleased frame of what the sprite shows.
  virtual CCSpriteFrame* currentFrame();
  // Nothing when the animation cache has no such animation or frame.
  virtual void showAnimationFrame(const char* animationName, uint32_t frameIndex);
  virtual bool isDirty() { return dirty_; }
  virtual void setDirty(bool dirty) { dirty_ = dirty; }
  virtual void setTextureCoords(const CCArea& rect);
  virtual void chooseBlendFunc();
  virtual void markChildReorderDirty();
  virtual void setDirtyRecursively(bool dirty);

  // Mirror in x or in y (nothing when unchanged).
  void setMirrorX(bool mirrored);
  void setMirrorY(bool mirrored);
  bool isMirrorX() const { return flipX_; }
  bool isMirrorY() const { return flipY_; }

  // Writes the shown colour (scaled by the opacity when opacity scales
  // colour) into the four vertices.
  void refreshQuadColor();

  const CCTexturedQuad& getQuad() const { return quad_; }
  CCTexturedQuad copyQuad() const { return quad_; }
  const CCArea& getTextureRect() const { return rect_; }
  bool isTextureRectRotated() const { return rectRotated_; }
  const CCPos2& getOffsetPosition() const { return offsetPosition_; }
  uint32_t atlasIndex() const { return atlasIndex_; }
  void setAtlasIndex(uint32_t index) { atlasIndex_ = index; }
  bool textureFirstPixelOpaqueBlack() const { return firstPixelOpaqueBlack_; }

 protected:
  // Quad positions in the sprite's own space from the offset position and
  // the rectangle size.
  void placeQuadInOwnSpace();
  // After a geometric change: a batched sprite must recompute its quad.
  void markBatchGeometryDirty();
  // Draws the quad on its own with the program, under the matrix stacks or,
  // for vertices already in eye space, under the projection alone.
  void drawQuad(CCGLProgram* program, const CCTexturedQuad& quad, bool eyeSpace);

  CCTextureAtlas* textureAtlas_;
  uint32_t atlasIndex_;
  CCNode* batchNode_;
  bool dirty_;
  bool recursiveDirty_;
  bool hasChildren_;
  bool hiddenByAncestor_;
  CCAffine2D transformToBatch_;
  CCBlendPair blendPair_;
  CCTexture2D* texture_;
  CCArea rect_;
  bool rectRotated_;
  CCPos2 offsetPosition_;
  CCPos2 unflippedOffset_;
  CCTexturedQuad quad_;
  bool opacityScalesColor_;
  bool flipX_;
  bool flipY_;
  bool firstPixelOpaqueBlack_;
};

}  // namespace e2d
