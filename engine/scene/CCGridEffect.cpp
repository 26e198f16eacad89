/*
 * Runs the capture pass: beginDraw records the director's projection mode and switches to a
 * pixel-sized orthographic projection, the node then draws into the grabber's texture, and endDraw
 * restores the projection, reapplies a changed camera and hands the bound texture to blit.
 */
#include "engine/scene/CCGridEffect.h"

#include <GLES2/gl2.h>

#include "engine/base/CCMatrix.h"
#include "engine/director/CCDirector.h"
#include "engine/render/CCFrameGrabber.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/scene/CCCamera.h"
#include "engine/scene/CCNode.h"

namespace e2d {

CCGridEffect::CCGridEffect()
    : active_(false), texture_(nullptr), grabber_(nullptr), savedProjection_(0) {}

CCGridEffect::~CCGridEffect() {
  if (grabber_ != nullptr) grabber_->releaseRef();
  if (texture_ != nullptr) texture_->releaseRef();
}

void CCGridEffect::useFlatProjection() {
  glStateFlushPendingDraws();
  const CCExtent size = CCDirector::shared()->getViewSizeInPixels();
  glViewport(0, 0, static_cast<GLsizei>(size.width), static_cast<GLsizei>(size.height));
  matrixStackSelect(GL_PROJECTION);
  matrixStackLoadIdentity();
  CCMat4 ortho;
  // For a 960x640-pixel view this maps one unit to one pixel, origin at bottom left.
  mat4Ortho(&ortho, 0, size.width, 0, size.height, -1, 1);
  matrixStackMultiply(&ortho);
  matrixStackSelect(GL_MODELVIEW);
  matrixStackLoadIdentity();
  glStateMarkProjectionDirty();
}

void CCGridEffect::beginDraw() {
  // Saved before useFlatProjection replaces it, so endDraw can restore the mode in effect before
  // the capture.
  savedProjection_ = CCDirector::shared()->getProjectionMode();
  useFlatProjection();
  if (grabber_ != nullptr) grabber_->beginCapture(texture_);
}

void CCGridEffect::endDraw(CCNode* target) {
  // Flushed before the capture ends, so draws still queued go into the texture.
  glStateFlushPendingDraws();
  if (grabber_ != nullptr) grabber_->endCapture(texture_);
  CCDirector::shared()->applyProjection(savedProjection_);
  if (target != nullptr) {
    CCCamera* camera = target->getCamera();
    if (camera != nullptr && camera->isChanged()) {
      const CCPos2& anchor = target->getAnchorInPoints();
      // Translating to the anchor and back makes the look-at matrix act about the node's anchor
      // point rather than its origin.
      matrixStackTranslate(anchor.x, anchor.y, 0);
      camera->applyLookAt();
      matrixStackTranslate(-anchor.x, -anchor.y, 0);
    }
  }
  if (texture_ != nullptr) glStateBindTexture(texture_->glName());
  blit();
}

void CCGridEffect::blit() {}

}  // namespace e2d
