/*
 * Draws one textured quad per sprite. Initialisers reset state, choose a texture (a shared white
 * one when none is given) and build quad_ from the texture rectangle: content size, texture
 * coordinates, then vertex positions in the sprite's own space. Colour setters rewrite the four
 * vertex colours from the shown values. Unbatched, drawSelf carries the quad into eye space for
 * the quad batcher; batched, the quad lives in the batch's atlas at atlasIndex_, and geometry
 * setters only mark it dirty, so that refreshTransform places it in batch space, parents before
 * children.
 */
#include "engine/scene/CCSprite.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <utility>
#include <string>

#include "engine/base/CCArray.h"
#include "engine/base/CCMatrix.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCImage.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"
#include "engine/render/QuadBatcher.h"
#include "engine/scene/CCAnimation.h"
#include "engine/scene/CCAnimationCache.h"
#include "engine/scene/CCSpriteBatchHooks.h"
#include "engine/scene/CCSpriteFrame.h"
#include "engine/scene/CCSpriteFrameCache.h"

namespace e2d {

const char* const kWhitePlaceholderKey = "cc_2x2_white_image";

namespace {

// The sprite's program, looked up with a key made once (no allocation per
// sprite).
CCGLProgram* spriteProgram() {
  static const std::string key(kShaderPositionTextureColor);
  return CCShaderCache::shared()->programNamed(key);
}

// The shared opaque white 2 x 2 texture, made on first use and kept in the
// texture cache. Its key names no file, so a cache lookup would search the
// file system every time: every label starts textureless, and the game makes
// labels every frame. The texture is therefore also held here (one
// reference) and looked up again only when the texture cache was replaced.
CCTexture2D* whitePlaceholder() {
  static CCTexture2D* placeholder = nullptr;
  static CCTextureCache* placeholderCache = nullptr;
  CCTextureCache* cache = CCTextureCache::shared();
  // The kept pointer is used only while the texture cache is the same object; a replaced cache
  // forces a fresh lookup.
  if (placeholder != nullptr && placeholderCache == cache) return placeholder;

  static const std::string key(kWhitePlaceholderKey);
  CCTexture2D* texture = cache->findTexture(key);
  if (texture == nullptr) {
    // Two by two pixels at four bytes each, every byte 0xFF: opaque white.
    unsigned char white[16];
    std::memset(white, 0xFF, sizeof white);
    auto* image = new CCImage();
    if (image->initFromBytes(white, sizeof white, kCCImageFormatRawData, 2, 2, 8)) {
      // Stored in the cache under the placeholder key, so the next lookup finds it.
      texture = cache->textureForImage(image, kWhitePlaceholderKey);
    }
    image->releaseRef();
  }
  if (texture == nullptr) return nullptr;
  // This function's reference is taken before the previous placeholder's is dropped, so finding
  // the same texture again does not free it.
  texture->retainRef();
  if (placeholder != nullptr) placeholder->releaseRef();
  placeholder = texture;
  placeholderCache = cache;
  return placeholder;
}

// The common end of the factories: autoreleased on success, deleted on
// failure.
CCSprite* finishCreation(CCSprite* sprite, bool ok) {
  // A failed sprite is deleted outright, before it ever reaches the autorelease pool.
  if (!ok) {
    delete sprite;
    return nullptr;
  }
  sprite->releaseLater();
  return sprite;
}

inline void setVertexPosition(CCTexturedVertex& v, float x, float y) {
  v.x = x;
  v.y = y;
  v.z = 0;
}

inline void setVertexUV(CCTexturedVertex& v, float u, float vv) {
  v.u = u;
  v.v = vv;
}

}  // namespace

// --- creation

CCSprite* CCSprite::createFromTexture(CCTexture2D* texture) {
  auto* sprite = new CCSprite();
  if (texture != nullptr) sprite->firstPixelOpaqueBlack_ = texture->firstPixelOpaqueBlack();
  // A null texture fails here without initialising, unlike createFromTextureRect, where a null
  // texture gets the white placeholder.
  return finishCreation(sprite, texture != nullptr && sprite->initFromTexture(texture));
}

CCSprite* CCSprite::createFromTextureRect(CCTexture2D* texture, const CCArea& rect) {
  auto* sprite = new CCSprite();
  if (texture != nullptr) sprite->firstPixelOpaqueBlack_ = texture->firstPixelOpaqueBlack();
  return finishCreation(sprite, sprite->initFromTextureRect(texture, rect));
}

CCSprite* CCSprite::createFromFile(const char* path) {
  auto* sprite = new CCSprite();
  return finishCreation(sprite, sprite->initFromFile(path));
}

CCSprite* CCSprite::createFromFileRect(const char* path, const CCArea& rect) {
  auto* sprite = new CCSprite();
  return finishCreation(sprite, sprite->initFromFileRect(path, rect));
}

CCSprite::CCSprite()
    : textureAtlas_(nullptr),
      atlasIndex_(kSpriteNoAtlasIndex),
      batchNode_(nullptr),
      dirty_(false),
      recursiveDirty_(false),
      hasChildren_(false),
      hiddenByAncestor_(false),
      transformToBatch_(),
      blendPair_(kBlendPremultiplied),
      texture_(nullptr),
      rect_(),
      rectRotated_(false),
      offsetPosition_(),
      unflippedOffset_(),
      quad_(),
      opacityScalesColor_(true),
      flipX_(false),
      flipY_(false),
      firstPixelOpaqueBlack_(false) {}

CCSprite::~CCSprite() {
  if (texture_ != nullptr) texture_->releaseRef();
}

// --- initialisers

bool CCSprite::initialise() { return initFromTextureRect(nullptr, CCAreaZero); }

bool CCSprite::initFromTexture(CCTexture2D* texture) {
  // A sprite of a whole texture needs the texture to know its size.
  if (texture == nullptr) return false;
  // The size in points, so the rectangle covers the whole texture in the units of rect_.
  const CCExtent size = texture->pointSize();
  return initFromTextureRect(texture, CCArea(0, 0, size.width, size.height));
}

bool CCSprite::initFromTextureRect(CCTexture2D* texture, const CCArea& rect) {
  return initFromTextureRectRotated(texture, rect, false);
}

bool CCSprite::initFromTextureRectRotated(CCTexture2D* texture, const CCArea& rect, bool rotated) {
  if (!CCNodeRGBA::initialise()) return false;
  // Cleared before setTexture, which ignores any texture while a batch node is set.
  batchNode_ = nullptr;
  recursiveDirty_ = false;
  setDirty(false);
  opacityScalesColor_ = true;
  blendPair_ = kBlendPremultiplied;
  flipX_ = flipY_ = false;
  setAnchor(CCPos2(0.5f, 0.5f));
  offsetPosition_ = CCPos2Zero;
  hasChildren_ = false;
  // The quad is zeroed as a whole, then every corner gets opaque white, so colour setters start
  // from a known quad.
  std::memset(static_cast<void*>(&quad_), 0, sizeof quad_);
  const CCColorRGBA white{255, 255, 255, 255};
  quad_.tl.color = quad_.bl.color = quad_.tr.color = quad_.br.color = white;
  setShaderProgram(spriteProgram());
  // The texture comes before the rectangle: setTextureCoords divides by its pixel size and does
  // nothing without one.
  setTexture(texture);
  setTextureRectFull(rect, rotated, rect.size);
  // Leaving any batch puts the quad back in own space and clears the atlas slot.
  setBatchNode(nullptr);
  return true;
}

bool CCSprite::initFromFrame(CCSpriteFrame* frame) {
  if (frame == nullptr) return false;
  const bool ok = initFromTextureRect(frame->getTexture(), frame->getRect());
  // Applies the frame's offset, rotation and original size, which initFromTextureRect leaves at
  // their defaults.
  showFrame(frame);
  return ok;
}

bool CCSprite::initFromFrameName(const char* name) {
  return initFromFrame(CCSpriteFrameCache::shared()->frameNamed(name));
}

bool CCSprite::initFromFile(const char* path) {
  if (path == nullptr) return false;
  CCTexture2D* texture = CCTextureCache::shared()->textureForFile(path);
  if (texture == nullptr) return false;
  return initFromTexture(texture);
}

bool CCSprite::initFromFileRect(const char* path, const CCArea& rect) {
  if (path == nullptr) return false;
  CCTexture2D* texture = CCTextureCache::shared()->textureForFile(path);
  if (texture == nullptr) return false;
  firstPixelOpaqueBlack_ = texture->firstPixelOpaqueBlack();
  return initFromTextureRect(texture, rect);
}

// --- texture and rectangle

void CCSprite::setTexture(CCTexture2D* texture) {
  // With no texture, the sprite takes the shared white placeholder, so it still draws a quad in
  // its vertex colours.
  if (texture == nullptr) texture = whitePlaceholder();
  // A batched sprite draws with the atlas's texture, so its own is left unchanged.
  if (batchNode_ != nullptr) return;
  // Same texture: no reference churn and no new blend choice.
  if (texture == texture_) return;
  if (texture != nullptr) texture->retainRef();
  if (texture_ != nullptr) texture_->releaseRef();
  texture_ = texture;
  chooseBlendFunc();
}

void CCSprite::chooseBlendFunc() {
  if (texture_ != nullptr && texture_->isAlphaPremultiplied()) {
    blendPair_ = kBlendPremultiplied;
    // Premultiplied textures have their colour scaled by opacity in the quad; straight-alpha ones
    // keep full colour, with opacity in alpha only.
    setOpacityScalesColor(true);
  } else {
    blendPair_ = kBlendStraightAlpha;
    setOpacityScalesColor(false);
  }
}

void CCSprite::setTextureRect(const CCArea& rect) { setTextureRectFull(rect, false, rect.size); }

void CCSprite::setTextureRectFull(const CCArea& rect, bool rotated, const CCExtent& untrimmedSize) {
  rectRotated_ = rotated;
  // The content size is the untrimmed size; the rectangle may be smaller.
  setContentSize(untrimmedSize);
  setVertexRect(rect);
  setTextureCoords(rect);

  CCPos2 relative = unflippedOffset_;
  if (flipX_) relative.x = -relative.x;
  if (flipY_) relative.y = -relative.y;
  // The trimmed rectangle is centred in the content size and shifted by the frame offset, mirrored
  // on flipped axes: content 100 x 80, rectangle 60 x 40 and offset (5, 0) give (25, 20); with
  // flipX, (15, 20).
  offsetPosition_.x = relative.x + (contentSize_.width - rect_.size.width) / 2;
  offsetPosition_.y = relative.y + (contentSize_.height - rect_.size.height) / 2;

  if (batchNode_ != nullptr) {
    // Batched: positions are worked out in batch space by refreshTransform once it sees the dirty
    // flag.
    setDirty(true);
    return;
  }
  placeQuadInOwnSpace();
}

void CCSprite::placeQuadInOwnSpace() {
  const float x1 = offsetPosition_.x;
  const float y1 = offsetPosition_.y;
  // Corners in own space: offset (25, 20) and a 60 x 40 rectangle put bl at (25, 20) and tr at
  // (85, 60).
  const float x2 = x1 + rect_.size.width;
  const float y2 = y1 + rect_.size.height;
  setVertexPosition(quad_.bl, x1, y1);
  setVertexPosition(quad_.br, x2, y1);
  setVertexPosition(quad_.tl, x1, y2);
  setVertexPosition(quad_.tr, x2, y2);
}

void CCSprite::setTextureCoords(const CCArea& rect) {
  // The rectangle is in points and the texture in pixels: with scale 2, origin (10, 0) and size 32
  // x 16 on a 256 x 128 texture give u from 20/256 to 84/256 and v from 0 to 32/128.
  const float s = CCDirector::shared()->getPixelScale();
  const float x = rect.origin.x * s;
  const float y = rect.origin.y * s;
  const float width = rect.size.width * s;
  const float height = rect.size.height * s;

  // A batched sprite maps into the atlas texture; without one, the coordinates stay as they were.
  CCTexture2D* texture =
      batchNode_ != nullptr ? (textureAtlas_ != nullptr ? textureAtlas_->texture() : nullptr)
                            : texture_;
  if (texture == nullptr) return;
  const float W = static_cast<float>(texture->pixelWidth());
  const float H = static_cast<float>(texture->pixelHeight());

  if (rectRotated_) {
    // The region lies a quarter turn round in the texture: height x width.
    float left = x / W;
    float right = (x + height) / W;
    float top = y / H;
    float bottom = (y + width) / H;
    // Rotated, the sprite's x runs along the texture's v, so a horizontal flip swaps top and
    // bottom and a vertical flip swaps left and right.
    if (flipX_) std::swap(top, bottom);
    if (flipY_) std::swap(left, right);
    // Top-left takes the right edge and bottom-right the left edge: the region is read a quarter
    // turn round.
    setVertexUV(quad_.tl, right, top);
    setVertexUV(quad_.bl, left, top);
    setVertexUV(quad_.tr, right, bottom);
    setVertexUV(quad_.br, left, bottom);
  } else {
    float left = x / W;
    float right = (x + width) / W;
    float top = y / H;
    float bottom = (y + height) / H;
    if (flipX_) std::swap(left, right);
    if (flipY_) std::swap(top, bottom);
    setVertexUV(quad_.tl, left, top);
    setVertexUV(quad_.bl, left, bottom);
    setVertexUV(quad_.tr, right, top);
    setVertexUV(quad_.br, right, bottom);
  }
}

void CCSprite::setMirrorX(bool mirrored) {
  if (flipX_ == mirrored) return;
  flipX_ = mirrored;
  // The current rectangle, rotation and content size are applied again, so the offset's sign and
  // the texture coordinates follow the new flip.
  setTextureRectFull(rect_, rectRotated_, contentSize_);
}

void CCSprite::setMirrorY(bool mirrored) {
  if (flipY_ == mirrored) return;
  flipY_ = mirrored;
  setTextureRectFull(rect_, rectRotated_, contentSize_);
}

// --- colour

void CCSprite::refreshQuadColor() {
  // Built from the shown values, which include any inherited colour and opacity.
  CCColorRGBA c{shownColor_.r, shownColor_.g, shownColor_.b, shownOpacity_};
  if (opacityScalesColor_) {
    const float k = shownOpacity_ / 255.0f;
    // Truncating: opacity 128 gives k of about 0.502, so red 200 becomes 100.
    c.r = static_cast<uint8_t>(c.r * k);
    c.g = static_cast<uint8_t>(c.g * k);
    c.b = static_cast<uint8_t>(c.b * k);
  }
  quad_.tl.color = quad_.bl.color = quad_.tr.color = quad_.br.color = c;
  if (batchNode_ != nullptr) {
    // A batched sprite with an atlas slot writes its quad there at once; without a slot it is
    // marked dirty instead.
    if (atlasIndex_ != kSpriteNoAtlasIndex && textureAtlas_ != nullptr) {
      textureAtlas_->setQuadAt(quad_, atlasIndex_);
    } else {
      setDirty(true);
    }
  }
}

void CCSprite::setOpacity(uint8_t opacity) {
  // The base updates the shown value and pushes it on when inheriting; the quad colours are then
  // redone from it.
  CCNodeRGBA::setOpacity(opacity);
  refreshQuadColor();
}

void CCSprite::propagateOpacity(uint8_t parentOpacity) {
  // Reached through a parent's push, so inherited changes reach the quad colours too.
  CCNodeRGBA::propagateOpacity(parentOpacity);
  refreshQuadColor();
}

void CCSprite::setColor(const CCColorRGB& color) {
  CCNodeRGBA::setColor(color);
  refreshQuadColor();
}

void CCSprite::propagateColor(const CCColorRGB& parentColor) {
  CCNodeRGBA::propagateColor(parentColor);
  refreshQuadColor();
}

void CCSprite::setOpacityScalesColor(bool scales) {
  // Unchanged: no quad rewrite.
  if (scales == opacityScalesColor_) return;
  opacityScalesColor_ = scales;
  refreshQuadColor();
}

// --- drawing

void CCSprite::drawSelf() {
  CCGLProgram* program = shaderProgram_;
  if (program == nullptr || texture_ == nullptr) return;

  // A sprite is four vertices, and the game draws hundreds a frame, each
  // under its own model-view matrix. Carried into eye space here, quads no
  // longer differ in any uniform, so the quad batcher can hand consecutive
  // sprites to GL in one draw call. Only affine model-view matrices (the
  // only kind nodes make) take this path.
  CCMat4 mv;
  matrixStackGet(GL_MODELVIEW, &mv);
  const bool affine = mv.m[3] == 0.0f && mv.m[7] == 0.0f && mv.m[11] == 0.0f && mv.m[15] == 1.0f;
  if (affine) {
    CCTexturedQuad eyeQuad = quad_;
    for (CCTexturedVertex* v : {&eyeQuad.tl, &eyeQuad.bl, &eyeQuad.tr, &eyeQuad.br}) {
      // The model-view matrix is column-major: m[12], m[13] and m[14] hold the translation added
      // to each corner.
      const float x = v->x, y = v->y, z = v->z;
      v->x = mv.m[0] * x + mv.m[4] * y + mv.m[8] * z + mv.m[12];
      v->y = mv.m[1] * x + mv.m[5] * y + mv.m[9] * z + mv.m[13];
      v->z = mv.m[2] * x + mv.m[6] * y + mv.m[10] * z + mv.m[14];
    }
    QuadBatcher* batcher = QuadBatcher::shared();
    // The batcher takes the quad only for a program it gathers; otherwise it is drawn at once with
    // uniforms for eye-space vertices.
    if (batcher->gathers(program)) {
      batcher->addQuad(eyeQuad, texture_, blendPair_.src, blendPair_.dst);
      return;
    }
    drawQuad(program, eyeQuad, true);
  } else {
    // Non-affine: the quad stays in own space and the full model-view applies through the
    // uniforms.
    drawQuad(program, quad_, false);
  }
}

void CCSprite::drawQuad(CCGLProgram* program, const CCTexturedQuad& quad, bool eyeSpace) {
  glStateEnable(static_cast<uint32_t>(glStateFlags_));
  program->activate();
  if (eyeSpace) {
    program->applyBuiltinUniformsForEyeSpace();
  } else {
    program->applyBuiltinUniforms();
  }
  glStateBlendFunc(blendPair_.src, blendPair_.dst);
  glStateBindTexture(texture_->glName());
  glStateEnableVertexAttribs(kVertexAttribFlagPosColorTex);

  // Client-side attributes point into quad, which stays alive through the draw below; four
  // vertices make a two-triangle strip.
  pointClientQuadVertexAttributes(&quad.tl);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  // Counts the draw calls made here; quads handed to the batcher do not pass through this counter.
  ++drawCallCount;
}

// --- frames

void CCSprite::showFrame(CCSpriteFrame* frame) {
  if (frame == nullptr) return;
  // Stored unflipped; setTextureRectFull mirrors it according to the flip flags.
  unflippedOffset_ = frame->getOffset();
  CCTexture2D* texture = frame->getTexture();
  if (texture != texture_) setTexture(texture);
  rectRotated_ = frame->isRotated();
  // The frame's original size becomes the content size, so a trimmed frame keeps its place within
  // the untrimmed area.
  setTextureRectFull(frame->getRect(), rectRotated_, frame->getOriginalSize());
}

bool CCSprite::isFrameShown(CCSpriteFrame* frame) {
  // A frame counts as shown when its rectangle, GL texture name (0 without a texture) and
  // unflipped offset all match.
  if (frame == nullptr || !frame->getRect().equals(rect_)) return false;
  CCTexture2D* texture = frame->getTexture();
  const GLuint frameName = texture != nullptr ? texture->glName() : 0;
  const GLuint ownName = texture_ != nullptr ? texture_->glName() : 0;
  if (frameName != ownName) return false;
  return frame->getOffset().equals(unflippedOffset_);
}

CCSpriteFrame* CCSprite::currentFrame() {
  const float s = CCDirector::shared()->getPixelScale();
  // Point values back to pixels: with scale 2, rect (10, 0, 32, 16) becomes (20, 0, 64, 32).
  return CCSpriteFrame::createFromPixels(
      texture_,
      CCArea(rect_.origin.x * s, rect_.origin.y * s, rect_.size.width * s, rect_.size.height * s),
      rectRotated_, unflippedOffset_ * s,
      CCExtent(contentSize_.width * s, contentSize_.height * s));
}

void CCSprite::showAnimationFrame(const char* animationName, uint32_t frameIndex) {
  CCAnimation* animation = CCAnimationCache::shared()->animationNamed(animationName);
  // An unknown animation changes nothing; showFrame ignores a null frame as well.
  if (animation == nullptr) return;
  showFrame(animation->frameAt(frameIndex));
}

// --- batch bookkeeping

void CCSprite::setBatchNode(CCNode* batch) {
  batchNode_ = batch;
  // Leaving a batch: no slot, no atlas, clean flags and a quad back in own space. Joining: an
  // identity batch transform, and the batch's atlas when it is a sprite batch.
  if (batch == nullptr) {
    atlasIndex_ = kSpriteNoAtlasIndex;
    textureAtlas_ = nullptr;
    recursiveDirty_ = false;
    setDirty(false);
    placeQuadInOwnSpace();
  } else {
    transformToBatch_ = affineIdentity();
    CCSpriteBatch* store = spriteBatchOf(batch);
    textureAtlas_ = store != nullptr ? store->batchAtlas() : nullptr;
  }
}

void CCSprite::markBatchGeometryDirty() {
  // Being recursively dirty already means the subtree is marked, so repeated setters do no further
  // walk.
  if (batchNode_ == nullptr || recursiveDirty_) return;
  recursiveDirty_ = true;
  setDirty(true);
  if (hasChildren_) setDirtyRecursively(true);
}

void CCSprite::setDirtyRecursively(bool dirty) {
  recursiveDirty_ = dirty;
  setDirty(dirty);
  if (!hasChildren_ || children_ == nullptr) return;
  for (uint32_t i = 0; i < children_->itemCount(); ++i) {
    // Only sprite children are reached; other nodes are skipped along with their subtrees.
    if (auto* child = dynamic_cast<CCSprite*>(children_->itemAt(i))) child->setDirtyRecursively(true);
  }
}

void CCSprite::markChildReorderDirty() {
  if (childrenUnsorted_) return;
  childrenUnsorted_ = true;
  // Walks up through sprite ancestors until the batch node or a non-sprite; an ancestor that is
  // already marked returns at once.
  for (CCNode* p = parent_; p != nullptr && p != batchNode_; p = p->getParent()) {
    auto* sprite = dynamic_cast<CCSprite*>(p);
    if (sprite == nullptr) break;
    sprite->markChildReorderDirty();
  }
}

void CCSprite::refreshTransform() {
  if (dirty_) {
    auto* parentSprite = dynamic_cast<CCSprite*>(parent_);
    // A parent sprite hidden on its last refresh hides this one too, so parents have to refresh
    // before children.
    const bool parentHidden = parent_ != nullptr && parent_ != batchNode_ &&
                              parentSprite != nullptr && parentSprite->hiddenByAncestor_;
    if (!visible_ || parentHidden) {
      // A hidden sprite keeps its atlas slot with all corners at the origin, which draws nothing.
      setVertexPosition(quad_.tl, 0, 0);
      setVertexPosition(quad_.bl, 0, 0);
      setVertexPosition(quad_.tr, 0, 0);
      setVertexPosition(quad_.br, 0, 0);
      hiddenByAncestor_ = true;
    } else {
      hiddenByAncestor_ = false;
      if (parent_ == nullptr || parent_ == batchNode_ || parentSprite == nullptr) {
        // Directly under the batch, or under a non-sprite, the local transform is the whole batch
        // transform.
        transformToBatch_ = localToParentTransform();
      } else {
        // Otherwise it is concatenated with the parent's batch transform, which must therefore be
        // current.
        transformToBatch_ = affineConcat(localToParentTransform(), parentSprite->transformToBatch_);
      }
      const CCAffine2D& t = transformToBatch_;
      const float x1 = offsetPosition_.x;
      const float y1 = offsetPosition_.y;
      const float x2 = x1 + rect_.size.width;
      const float y2 = y1 + rect_.size.height;
      auto place = [&](CCTexturedVertex& v, float x, float y) {
        // Affine map of each corner: x' = a x + c y + tx and y' = b x + d y + ty, with the node's
        // depth as z.
        v.x = t.a * x + t.c * y + t.tx;
        v.y = t.b * x + t.d * y + t.ty;
        v.z = depthZ_;
      };
      place(quad_.bl, x1, y1);
      place(quad_.br, x2, y1);
      place(quad_.tl, x1, y2);
      place(quad_.tr, x2, y2);
    }
    if (textureAtlas_ != nullptr && atlasIndex_ != kSpriteNoAtlasIndex) {
      textureAtlas_->setQuadAt(quad_, atlasIndex_);
    }
    // Both flags are cleared only after the quad has been written.
    recursiveDirty_ = false;
    setDirty(false);
  }
  // The node's own refresh runs whether the sprite was dirty or not.
  CCNode::refreshTransform();
}

// --- geometry setters: a batched sprite recomputes its quad later

void CCSprite::setDepthZ(float z) {
  CCNodeRGBA::setDepthZ(z);
  // Each geometry setter hands the value to the node, then marks a batched sprite and its sprite
  // children for refreshTransform; unbatched sprites are unaffected.
  markBatchGeometryDirty();
}

void CCSprite::setScaleX(float sx) {
  CCNodeRGBA::setScaleX(sx);
  markBatchGeometryDirty();
}

void CCSprite::setScaleY(float sy) {
  CCNodeRGBA::setScaleY(sy);
  markBatchGeometryDirty();
}

void CCSprite::setScale(float s) {
  CCNodeRGBA::setScale(s);
  markBatchGeometryDirty();
}

void CCSprite::setPosition(const CCPos2& position) {
  CCNodeRGBA::setPosition(position);
  markBatchGeometryDirty();
}

void CCSprite::setSkewX(float degrees) {
  CCNodeRGBA::setSkewX(degrees);
  markBatchGeometryDirty();
}

void CCSprite::setSkewY(float degrees) {
  CCNodeRGBA::setSkewY(degrees);
  markBatchGeometryDirty();
}

void CCSprite::setAnchor(const CCPos2& anchor) {
  CCNodeRGBA::setAnchor(anchor);
  markBatchGeometryDirty();
}

void CCSprite::setVisible(bool visible) {
  // Visibility counts as geometry: refreshTransform collapses the quad of a hidden batched sprite.
  CCNodeRGBA::setVisible(visible);
  markBatchGeometryDirty();
}

void CCSprite::setRotation(float degrees) {
  CCNodeRGBA::setRotation(degrees);
  markBatchGeometryDirty();
}

void CCSprite::setRotationX(float degrees) {
  CCNodeRGBA::setRotationX(degrees);
  markBatchGeometryDirty();
}

void CCSprite::setRotationY(float degrees) {
  CCNodeRGBA::setRotationY(degrees);
  markBatchGeometryDirty();
}

// --- children

void CCSprite::addChildAt(CCNode* child, int32_t z, int32_t tag) {
  // A child the node refuses (null, or one with a parent) must not enter the
  // batch either: its quad would stay there with nobody to remove it.
  if (batchNode_ != nullptr && child != nullptr && child->getParent() == nullptr) {
    // A sprite child joins the batch's atlas before it joins this node.
    if (auto* sprite = dynamic_cast<CCSprite*>(child)) spriteBatchAppend(batchNode_, sprite);
    // Marks this sprite and its sprite ancestors unsorted, so the new child gets ordered.
    if (!childrenUnsorted_) markChildReorderDirty();
  }
  CCNodeRGBA::addChildAt(child, z, tag);
  // Lets later geometry changes reach the children through setDirtyRecursively.
  hasChildren_ = true;
}

void CCSprite::removeChildWithCleanup(CCNode* child, bool cleanup) {
  // Only a child of this sprite: another sprite's atlas index means nothing here.
  if (batchNode_ != nullptr && child != nullptr && children_ != nullptr && children_->contains(child)) {
    // Its atlas quad goes before the node drops the child.
    if (auto* sprite = dynamic_cast<CCSprite*>(child)) spriteBatchRemove(batchNode_, sprite);
  }
  CCNodeRGBA::removeChildWithCleanup(child, cleanup);
}

void CCSprite::clearChildrenWithCleanup(bool cleanup) {
  if (batchNode_ != nullptr && children_ != nullptr) {
    for (uint32_t i = 0; i < children_->itemCount(); ++i) {
      // Every sprite child leaves the atlas before the children are cleared.
      if (auto* sprite = dynamic_cast<CCSprite*>(children_->itemAt(i))) spriteBatchRemove(batchNode_, sprite);
    }
  }
  CCNodeRGBA::clearChildrenWithCleanup(cleanup);
  hasChildren_ = false;
}

void CCSprite::changeChildZOrder(CCNode* child, int32_t z) {
  // Null child or same z: nothing to do.
  if (child == nullptr || z == child->getZOrder()) return;
  if (batchNode_ != nullptr && !childrenUnsorted_) {
    markChildReorderDirty();
    // The batch node is flagged unsorted as well.
    spriteBatchMarkUnsorted(batchNode_, true);
  }
  CCNodeRGBA::changeChildZOrder(child, z);
}

void CCSprite::sortChildren() {
  if (!childrenUnsorted_) return;
  CCNodeRGBA::sortChildren();
  if (batchNode_ != nullptr && children_ != nullptr && children_->itemCount() > 0) {
    // Batched: each child also sorts its own children, returning at once when they are not marked
    // unsorted.
    for (uint32_t i = 0; i < children_->itemCount(); ++i) static_cast<CCNode*>(children_->itemAt(i))->sortChildren();
  }
  childrenUnsorted_ = false;
}

}  // namespace e2d
