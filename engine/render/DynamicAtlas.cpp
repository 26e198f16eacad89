#include "engine/render/DynamicAtlas.h"

#include <algorithm>

#include "engine/base/CCLog.h"
#include "engine/base/CCMatrix.h"
#include "engine/render/CCFrameGrabber.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/render/CCTexture2D.h"

namespace e2d {

namespace {

// Each placed texture carries this many texels of border on every side.
constexpr uint32_t kBorder = 1;

}  // namespace

DynamicAtlas::DynamicAtlas(CCGLProgram* copyProgram)
    : page_(0),
      framebuffer_(0),
      copyProgram_(copyProgram),
      side_(0),
      broken_(false),
      nearest_(false),
      nextShelfY_(0),
      resets_(0),
      copies_(0),
      lastResetPass_(0),
      resetInAnyPass_(false) {
  if (copyProgram_ != nullptr) copyProgram_->retainRef();
}

DynamicAtlas::~DynamicAtlas() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (page_ != 0) glStateDeleteTexture(page_);
  if (copyProgram_ != nullptr) copyProgram_->releaseRef();
}

bool DynamicAtlas::accepts(const CCTexture2D* texture) {
  return texture != nullptr && texture->glName() != 0 && !texture->hasMipmaps() &&
         !texture->isDrawnInto() && texture->pixelWidth() <= kMaxPlacedSide &&
         texture->pixelHeight() <= kMaxPlacedSide;
}

bool DynamicAtlas::makePage() {
  if (page_ != 0) return true;
  if (broken_ || copyProgram_ == nullptr) return false;
  broken_ = true;  // until the page is complete

  GLint maxSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
  side_ = std::min<uint32_t>(kPageSide, maxSide > 0 ? static_cast<uint32_t>(maxSide) : 0);
  if (side_ < 2 * (kMaxPlacedSide + 2 * kBorder)) return false;

  glStateFlushPendingDraws();
  glGenTextures(1, &page_);
  glStateBindTexture(page_);
  CCTexture2D::useDefaultSamplingOnBoundTexture();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(side_),
               static_cast<GLsizei>(side_), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  nearest_ = false;

  framebuffer_ = makeTextureFramebuffer(page_);
  if (framebuffer_ == 0) {
    engineLog("DynamicAtlas: the page cannot be drawn into; textures are drawn one by one");
    glStateDeleteTexture(page_);
    page_ = 0;
    return false;
  }
  broken_ = false;
  return true;
}

bool DynamicAtlas::allocate(uint32_t w, uint32_t h, uint32_t* x, uint32_t* y) {
  // Shelves: rows as tall as the first texture put on them; a texture goes
  // on the first row tall enough and not more than twice as tall, with room
  // left, else on a new row.
  for (Shelf& shelf : shelves_) {
    if (shelf.height >= h && shelf.height <= 2 * h && side_ - shelf.used >= w) {
      *x = shelf.used;
      *y = shelf.y;
      shelf.used += w;
      return true;
    }
  }
  if (side_ - nextShelfY_ < h || w > side_) return false;
  shelves_.push_back(Shelf{nextShelfY_, h, w});
  *x = 0;
  *y = nextShelfY_;
  nextShelfY_ += h;
  return true;
}

void DynamicAtlas::empty() {
  shelves_.clear();
  nextShelfY_ = 0;
  placed_.clear();
  ++resets_;
}

bool DynamicAtlas::regionFor(CCTexture2D* texture, uint32_t pass, Region* out) {
  if (!accepts(texture)) return false;
  auto found = placed_.find(texture);
  if (found != placed_.end() && found->second.serial == texture->contentSerial()) {
    *out = found->second.region;
    return true;
  }
  if (!makePage()) return false;

  const uint32_t w = texture->pixelWidth() + 2 * kBorder;
  const uint32_t h = texture->pixelHeight() + 2 * kBorder;
  uint32_t x = 0, y = 0;
  if (!allocate(w, h, &x, &y)) {
    // Emptying the page twice in one pass would only make every texture of
    // the pass cost a copy as well as its own draw.
    if (resetInAnyPass_ && lastResetPass_ == pass) return false;
    // Quads still pending read the old contents: issue them first.
    glStateFlushPendingDraws();
    empty();
    resetInAnyPass_ = true;
    lastResetPass_ = pass;
    if (!allocate(w, h, &x, &y)) return false;
  }
  copyIntoPage(texture, x, y);

  const float side = static_cast<float>(side_);
  Placed placed;
  placed.serial = texture->contentSerial();
  placed.region.offsetS = static_cast<float>(x + kBorder) / side;
  placed.region.offsetT = static_cast<float>(y + kBorder) / side;
  placed.region.scaleS = static_cast<float>(texture->pixelWidth()) / side;
  placed.region.scaleT = static_cast<float>(texture->pixelHeight()) / side;
  placed_[texture] = placed;
  *out = placed.region;
  return true;
}

void DynamicAtlas::copyIntoPage(const CCTexture2D* texture, uint32_t x, uint32_t y) {
  // Anything pending draws before the framebuffer changes under it.
  glStateFlushPendingDraws();

  GLint previousFramebuffer = 0;
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
  glGetIntegerv(GL_VIEWPORT, viewport);
  const bool scissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
  if (scissor) glDisable(GL_SCISSOR_TEST);

  const float tw = static_cast<float>(texture->pixelWidth());
  const float th = static_cast<float>(texture->pixelHeight());
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(static_cast<GLint>(x), static_cast<GLint>(y),
             static_cast<GLsizei>(texture->pixelWidth() + 2 * kBorder),
             static_cast<GLsizei>(texture->pixelHeight() + 2 * kBorder));

  copyProgram_->activate();
  CCMat4 identity;
  mat4Identity(&identity);
  copyProgram_->setUniformMat4Array(
      copyProgram_->builtinUniformLocation(CCGLProgram::kUniformMVPMatrix), identity.m, 1);
  glStateBlendFunc(GL_ONE, GL_ZERO);  // a plain copy: blending off
  glStateBindTexture(texture->glName());
  glStateEnableVertexAttribs(kVertexAttribFlagPosition | kVertexAttribFlagTexCoords);
  // Without a colour array the program reads the constant colour: white,
  // so texels pass unchanged (GL's initial value is put back afterwards).
  glVertexAttrib4f(kVertexAttribColor, 1, 1, 1, 1);

  // The viewport covers the texture and its border; the texture coordinates
  // run one texel past each edge, where clamping repeats the edge texels.
  // Every page pixel centre then lands on a texel centre: an exact copy.
  const float s0 = -static_cast<float>(kBorder) / tw, s1 = 1.0f + static_cast<float>(kBorder) / tw;
  const float t0 = -static_cast<float>(kBorder) / th, t1 = 1.0f + static_cast<float>(kBorder) / th;
  const GLfloat positions[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  const GLfloat coords[] = {s0, t0, s1, t0, s0, t1, s1, t1};
  glVertexAttribPointer(kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, positions);
  glVertexAttribPointer(kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, 0, coords);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  ++drawCallCount;
  ++copies_;
  glVertexAttrib4f(kVertexAttribColor, 0, 0, 0, 1);

  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  if (scissor) glEnable(GL_SCISSOR_TEST);
}

void DynamicAtlas::useNearestFiltering(bool nearest) {
  if (page_ == 0 || nearest == nearest_) return;
  nearest_ = nearest;
  glStateBindTexture(page_);
  const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

}  // namespace e2d
