/*
 * Builds and drives an off-screen render target. initSized makes the texture, an optional second
 * texture, the framebuffer, an optional depth buffer and a sprite that shows the texture and keeps
 * it alive; each failure goes through dropTarget and puts back the GL bindings it changed.
 * beginCapture saves both matrices and the bound framebuffer and binds the node's own, and
 * endCapture undoes this in reverse, so the two are paired. drawSelf and readBackImage each run
 * inside such a pair.
 */
#include "engine/scene/CCRenderTexture.h"

#include <cstring>
#include <limits>
#include <new>

#include "engine/base/CCArray.h"
#include "engine/base/CCConfiguration.h"
#include "engine/base/CCMatrix.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCImage.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/scene/CCGridEffect.h"
#include "engine/scene/CCSprite.h"

namespace e2d {

namespace {

constexpr const char* kSecondTargetExtension = "GL_QCOM";

// Asked on each call, so initSized makes the second texture only when the configuration reports
// the extension.
bool wantsSecondTarget() { return CCConfiguration::shared()->hasGLExtension(kSecondTargetExtension); }

// w x h x 4 bytes, or 0 when that does not fit the sizes GL takes (int).
uint64_t rgbaBytes(uint64_t w, uint64_t h) {
  // For 256 x 256 this is 262144; a result above the int32 maximum becomes 0, like a zero or
  // oversized side.
  const uint64_t bytes = w * h * 4;
  if (w == 0 || h == 0 || w > 0xFFFFFFu || h > 0xFFFFFFu) return 0;
  return bytes <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ? bytes : 0;
}

// Forgets GL errors raised before, so that the next glGetError speaks of
// what follows.
void drainGLErrors() {
  // Bounded at 32 reads, so the loop ends even if GL keeps reporting errors.
  for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
  }
}

}  // namespace

CCRenderTexture* CCRenderTexture::createSized(int width, int height) {
  return createSizedFormatted(width, height, kCCPixelFormatRGBA8888);
}

CCRenderTexture* CCRenderTexture::createSizedFormatted(int width, int height,
                                                       CCPixelFormat format) {
  // The reference from new belongs to this call: released on failure, handed to the autorelease
  // pool on success.
  auto* target = new CCRenderTexture();
  if (!target->initSized(width, height, format, 0)) {
    target->releaseRef();
    return nullptr;
  }
  target->releaseLater();
  return target;
}

CCRenderTexture::CCRenderTexture()
    : sprite_(nullptr),
      framebuffer_(0),
      depthStencilBuffer_(0),
      previousFramebuffer_(0),
      texture_(nullptr),
      secondTexture_(nullptr),
      pixelFormat_(kCCPixelFormatRGBA8888),
      clearFlags_(0),
      clearColor_{0, 0, 0, 0},
      clearDepth_(0),
      clearStencil_(0),
      autoDraw_(false) {}

CCRenderTexture::~CCRenderTexture() {
  // Releasing the sprite also gives up the texture, which only the sprite holds once
  // initialisation has succeeded.
  setSprite(nullptr);
  if (secondTexture_ != nullptr) secondTexture_->releaseRef();
  secondTexture_ = nullptr;
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (depthStencilBuffer_ != 0) glDeleteRenderbuffers(1, &depthStencilBuffer_);
}

void CCRenderTexture::setSprite(CCSprite* sprite) {
  // Retained before the old one is released, so passing the current sprite again does not free it.
  if (sprite != nullptr) sprite->retainRef();
  if (sprite_ != nullptr) sprite_->releaseRef();
  sprite_ = sprite;
}

void CCRenderTexture::dropTarget() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (depthStencilBuffer_ != 0) glDeleteRenderbuffers(1, &depthStencilBuffer_);
  framebuffer_ = 0;
  depthStencilBuffer_ = 0;
  if (secondTexture_ != nullptr) secondTexture_->releaseRef();
  secondTexture_ = nullptr;
  // Before the sprite exists, the texture's only reference is this node's own from new, so it is
  // released here; afterwards the sprite holds it.
  if (texture_ != nullptr && sprite_ == nullptr) texture_->releaseRef();
  texture_ = nullptr;
  if (sprite_ != nullptr) {
    // Drops both references the node holds on the sprite: as a child and as sprite_.
    removeChildWithCleanup(sprite_, true);
    setSprite(nullptr);
  }
}

bool CCRenderTexture::initSized(int width, int height, CCPixelFormat format,
                                GLenum depthStencilFormat) {
  const float scale = CCDirector::shared()->getPixelScale();
  // Points to pixels: 100 x 50 points at pixel scale 2 give a 200 x 100 target; a result of 0 or
  // less fails.
  const int w = static_cast<int>(static_cast<float>(width) * scale);
  const int h = static_cast<int>(static_cast<float>(height) * scale);
  if (w <= 0 || h <= 0) return false;

  GLint previousFramebuffer = 0;
  // Saved before any binding changes, so every later exit can put it back.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);

  uint64_t texWidth = static_cast<uint64_t>(w);
  uint64_t texHeight = static_cast<uint64_t>(h);
  if (!CCConfiguration::shared()->supportsNonPowerOfTwo()) {
    // Without non-power-of-two support, 200 x 100 becomes 256 x 128; the content size below stays
    // 200 x 100.
    texWidth = nextPowerOfTwo(texWidth);
    texHeight = nextPowerOfTwo(texHeight);
  }
  // Four bytes a pixel whatever the format: enough for every one of them.
  const uint64_t bytes = rgbaBytes(texWidth, texHeight);
  if (bytes == 0) return false;
  // nothrow: an allocation failure returns false instead of throwing.
  auto* pixels = new (std::nothrow) unsigned char[bytes];
  if (pixels == nullptr) return false;

  pixelFormat_ = format;
  const CCExtent contentSize(static_cast<float>(w), static_cast<float>(h));
  texture_ = new CCTexture2D();
  texture_->markDrawnInto();
  if (!texture_->initFromPixels(pixels, format, static_cast<uint32_t>(texWidth),
                                static_cast<uint32_t>(texHeight), contentSize)) {
    delete[] pixels;
    // No binding has been touched yet, so only the partial target is dropped.
    dropTarget();
    return false;
  }

  GLint previousRenderbuffer = 0;
  glGetIntegerv(GL_RENDERBUFFER_BINDING, &previousRenderbuffer);
  auto restoreBindings = [&]() {
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previousRenderbuffer));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
  };

  if (wantsSecondTarget()) {
    secondTexture_ = new CCTexture2D();
    secondTexture_->markDrawnInto();
    if (!secondTexture_->initFromPixels(pixels, format, static_cast<uint32_t>(texWidth),
                                        static_cast<uint32_t>(texHeight), contentSize)) {
      delete[] pixels;
      restoreBindings();
      dropTarget();
      return false;
    }
  }
  delete[] pixels;

  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // The main texture is the attachment the framebuffer keeps; beginCapture swaps the second
  // texture in only long enough to clear it.
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->glName(),
                         0);
  if (depthStencilFormat != 0) {
    glGenRenderbuffers(1, &depthStencilBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencilBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, depthStencilFormat, static_cast<GLsizei>(texWidth),
                          static_cast<GLsizei>(texHeight));
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              depthStencilBuffer_);
    if (depthStencilFormat == 0x88F0) {  // GL_DEPTH24_STENCIL8_OES
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                depthStencilBuffer_);
    }
  }

  // A target GL cannot draw into (a format that is not colour-renderable,
  // such as A8) would silently capture nothing: refuse it.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    restoreBindings();
    dropTarget();
    return false;
  }

  texture_->useNearestFiltering();
  CCSprite* sprite = CCSprite::createFromTexture(texture_);
  if (sprite == nullptr) {
    restoreBindings();
    dropTarget();
    return false;
  }
  // The sprite's texture setter took its own reference, so this node's reference from new can go
  // next.
  setSprite(sprite);
  // From here the sprite keeps the texture alive.
  texture_->releaseRef();
  sprite_->setScaleY(-1);
  // One and one-minus-source-alpha: the captured pixels are blended as premultiplied when the
  // sprite is drawn.
  sprite_->setBlendFunc(CCBlendPair{GL_ONE, GL_ONE_MINUS_SRC_ALPHA});

  restoreBindings();
  autoDraw_ = false;
  addChild(sprite_);
  return true;
}

void CCRenderTexture::beginCapture() {
  // Draws still queued for the current target are flushed first, so they do not end up in the
  // texture.
  glStateFlushPendingDraws();
  matrixStackSelect(GL_PROJECTION);
  matrixStackPush();
  matrixStackSelect(GL_MODELVIEW);
  matrixStackPush();

  CCDirector* director = CCDirector::shared();
  // Also resets the viewport to the window and leaves a fresh model-view
  // matrix current.
  director->applyProjection(director->getProjectionMode());

  const CCExtent& tex = texture_->pixelContentSize();
  const CCExtent win = director->getViewSizeInPixels();
  // Window-to-texture ratio in pixels: a 960 x 640 window and a 480 x 320 texture give rw = rh =
  // 2.
  const float rw = win.width / tex.width;
  const float rh = win.height / tex.height;
  glViewport(0, 0, static_cast<GLsizei>(tex.width), static_cast<GLsizei>(tex.height));

  // Maps the window's coordinate space onto the texture.
  CCMat4 ortho;
  // Bounds of plus or minus 1 / rw make this a scale by rw on x and rh on y, 2 in the example.
  mat4Ortho(&ortho, -1.0f / rw, 1.0f / rw, -1.0f / rh, 1.0f / rh, -1, 1);
  matrixStackMultiply(&ortho);

  // Kept in a member for endCapture to bind again.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);

  if (secondTexture_ != nullptr) {
    // With a second texture, it is attached just long enough to clear its colour and depth with
    // the current clear values, then the main texture is attached again for drawing.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           secondTexture_->glName(), 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           texture_->glName(), 0);
  }
}

void CCRenderTexture::endCapture() {
  // Queued draws are flushed while the node's framebuffer is still bound, so they land in the
  // texture.
  glStateFlushPendingDraws();
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
  // Viewport back to the window, then the matrices are popped in the order beginCapture pushed
  // them.
  CCDirector::shared()->resetViewport();
  matrixStackSelect(GL_PROJECTION);
  matrixStackPop();
  matrixStackSelect(GL_MODELVIEW);
  matrixStackPop();
}

CCImage* CCRenderTexture::readBackImage(bool flip) {
  // The pixel content size, not the power-of-two size: only the drawn area is read.
  if (texture_ == nullptr) return nullptr;
  const CCExtent& size = texture_->pixelContentSize();
  const int w = static_cast<int>(size.width);
  const int h = static_cast<int>(size.height);
  if (w <= 0 || h <= 0) return nullptr;
  const uint64_t bytes = rgbaBytes(static_cast<uint64_t>(w), static_cast<uint64_t>(h));
  if (bytes == 0) return nullptr;

  auto* read = new (std::nothrow) unsigned char[bytes];
  if (read == nullptr) return nullptr;

  // glReadPixels reads the bound framebuffer, hence the capture pair around it.
  beginCapture();
  drainGLErrors();
  // Byte packing, so each row is exactly w x 4 bytes with no padding.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, read);
  const bool readOk = glGetError() == GL_NO_ERROR;
  endCapture();
  // An image without pixels would pass for a result: give none instead.
  if (!readOk) {
    delete[] read;
    return nullptr;
  }

  unsigned char* result = read;
  if (flip) {
    result = new (std::nothrow) unsigned char[bytes];
    if (result == nullptr) {
      delete[] read;
      return nullptr;
    }
    // Row i of the result is row h - 1 - i of the read: with h = 3, rows 0, 1, 2 come from 2, 1,
    // 0.
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int i = 0; i < h; ++i) {
      std::memcpy(result + row * static_cast<std::size_t>(i),
                  read + row * static_cast<std::size_t>(h - 1 - i), row);
    }
    delete[] read;
  }

  auto* image = new CCImage();
  // Raw RGBA at 8 bits a channel, w x h, from a buffer freed below either way.
  const bool ok = image->initFromBytes(result, static_cast<int32_t>(bytes), kCCImageFormatRawData,
                                       static_cast<uint32_t>(w), static_cast<uint32_t>(h), 8);
  delete[] result;
  if (!ok) {
    image->releaseRef();
    return nullptr;
  }
  return image;
}

void CCRenderTexture::drawSelf() {
  // Without auto draw, the texture changes only when the caller captures into it.
  if (!autoDraw_) return;
  beginCapture();
  if (clearFlags_ != 0) {
    // Only the clear values that clearFlags_ names are read and changed, and each is put back
    // after the clear, so the rest of the frame clears with its own values.
    GLfloat savedColor[4] = {0, 0, 0, 0};
    GLfloat savedDepth = 0;
    GLint savedStencil = 0;
    if (clearFlags_ & GL_COLOR_BUFFER_BIT) {
      glGetFloatv(GL_COLOR_CLEAR_VALUE, savedColor);
      glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    }
    if (clearFlags_ & GL_DEPTH_BUFFER_BIT) {
      glGetFloatv(GL_DEPTH_CLEAR_VALUE, &savedDepth);
      glClearDepthf(clearDepth_);
    }
    if (clearFlags_ & GL_STENCIL_BUFFER_BIT) {
      glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &savedStencil);
      glClearStencil(clearStencil_);
    }
    glClear(clearFlags_);
    if (clearFlags_ & GL_COLOR_BUFFER_BIT) {
      glClearColor(savedColor[0], savedColor[1], savedColor[2], savedColor[3]);
    }
    if (clearFlags_ & GL_DEPTH_BUFFER_BIT) glClearDepthf(savedDepth);
    if (clearFlags_ & GL_STENCIL_BUFFER_BIT) glClearStencil(savedStencil);
  }
  if (children_ != nullptr) {
    sortChildren();
    for (uint32_t i = 0; i < children_->itemCount(); ++i) {
      auto* child = static_cast<CCNode*>(children_->itemAt(i));
      if (child == nullptr) break;
      // The sprite shows the texture and is skipped, so the target is never drawn into itself; a
      // null entry ends the loop.
      if (child != sprite_) visitHeld(child);
    }
  }
  endCapture();
}

void CCRenderTexture::visitTree() {
  if (!visible_) return;
  glStateBeginDrawPass();
  matrixStackPush();
  // A grid effect wraps both the sprite and the capture; with it, the ancestors' transforms are
  // applied after the grid begins.
  const bool gridActive = grid_ != nullptr && grid_->isEnabled();
  if (gridActive) {
    grid_->beginDraw();
    applyAncestorTransforms();
  }
  applyTransform();
  // The sprite is drawn before drawSelf captures, so the screen shows what the texture held before
  // this visit's auto draw.
  if (sprite_ != nullptr) sprite_->visitTree();
  drawSelf();
  if (gridActive) grid_->endDraw(this);
  matrixStackPop();
  arrivalOrder_ = 0;
  glStateEndDrawPass();
}

}  // namespace e2d
