/*
 * Gives the particle system its drawing side: a quad array and a six-index array parallel to the
 * particle pool, a vertex array object and two GL buffers. initWithMaxParticles caps the size,
 * lets the base class build the pool, then allocates quads, fills indices and creates buffers in
 * that order, since each step reads what the previous one made. During a step writeParticleQuad
 * fills the quad at cursor_, afterStep uploads the quad array and drawSelf draws cursor_ quads.
 * Texture coordinates are written only by setTextureCoordsFromArea; the per-particle writes touch
 * positions and colours alone.
 */
#include "engine/scene/CCParticleSystemQuad.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "engine/base/CCLog.h"
#include "engine/base/CCMatrix.h"
#include "engine/director/CCDirector.h"
#include "engine/render/CCGLExtensions.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCTexture2D.h"

namespace e2d {

namespace {

constexpr std::size_t kQuadBytes = sizeof(CCTexturedQuad);
// Six indices per quad form the two triangles that glDrawElements draws with GL_TRIANGLES.
constexpr std::size_t kIndicesPerQuad = 6;

// A colour channel scaled to 0..255, truncated to an unsigned integer with
// its low 8 bits kept. Values below zero (a channel a hair under 0 from
// rounding) and not-a-number give 0, as an unsigned conversion that
// saturates would; values past 32 bits give 0xFF.
GLubyte channelByte(float value) {
  // One test sends zero, negatives and NaN to 0, because every comparison with NaN is false.
  if (!(value > 0.0f)) return 0;
  // Converting a float of 2^32 or more to uint32_t is undefined, so those values are handled
  // before the cast; 0.5 * 255 = 127.5 truncates to 127.
  if (value >= 4294967296.0f) return 0xFF;
  return static_cast<GLubyte>(static_cast<uint32_t>(value) & 0xFFu);
}

}  // namespace

CCParticleSystemQuad* CCParticleSystemQuad::createFromPlist(const std::string& name) {
  auto* system = new CCParticleSystemQuad();
  if (!system->loadFromPlist(name)) {
    // Initialisation may already have registered the per-frame update, whose
    // registration holds a reference of its own.
    system->stopAllActivity();
    system->releaseRef();
    return nullptr;
  }
  system->releaseLater();
  return system;
}

CCParticleSystemQuad::CCParticleSystemQuad()
    : quads_(nullptr), indices_(nullptr), vao_(0), buffers_{0, 0} {}

CCParticleSystemQuad::~CCParticleSystemQuad() {
  std::free(quads_);
  std::free(indices_);
  quads_ = nullptr;
  indices_ = nullptr;
  deleteBuffers();
}

void CCParticleSystemQuad::deleteBuffers() {
  // Names are reset to 0 afterwards, so running this again (createBuffers calls it first, then the
  // destructor) deletes nothing twice.
  if (buffers_[0] != 0 || buffers_[1] != 0) glDeleteBuffers(2, buffers_);
  buffers_[0] = buffers_[1] = 0;
  // The vertex-array functions are optional extension pointers; when they are absent vao_ stays 0
  // and nothing is deleted.
  if (vao_ != 0 && glExtensions().deleteVertexArrays != nullptr)
    glExtensions().deleteVertexArrays(1, &vao_);
  vao_ = 0;
  glStateBindVertexArray(0);
}

uint32_t CCParticleSystemQuad::fitToIndices(uint32_t n) {
  // Four vertices per quad: 16384 * 4 = 65536, the most a 16-bit index reaches; asking for 20000
  // gives 16384 and a log line.
  if (n <= kMaxParticleQuads) return n;
  engineLog("particle system: %u particles asked for, %u used (16-bit indices)", n,
            kMaxParticleQuads);
  return kMaxParticleQuads;
}

bool CCParticleSystemQuad::initWithMaxParticles(uint32_t n) {
  n = fitToIndices(n);
  if (!CCParticleSystem::initWithMaxParticles(n)) return false;
  // allocateQuads sizes its arrays from maxParticles_, so it runs after the base init.
  if (!allocateQuads()) return false;
  fillIndices();
  createBuffers();
  setShaderProgram(CCShaderCache::shared()->programNamed(kShaderPositionTextureColor));
  return true;
}

bool CCParticleSystemQuad::allocateQuads() {
  std::free(quads_);
  std::free(indices_);
  // At least one element, so calloc is never asked for zero bytes, which may return null and look
  // like a failure.
  const std::size_t n = std::max<std::size_t>(maxParticles_, 1);
  quads_ = static_cast<CCTexturedQuad*>(std::calloc(n, kQuadBytes));
  indices_ = static_cast<uint16_t*>(std::calloc(n * kIndicesPerQuad, sizeof(uint16_t)));
  if (quads_ != nullptr && indices_ != nullptr) return true;
  // Both arrays or neither: a half success is freed and nulled so the destructor's free cannot
  // free either array twice.
  std::free(quads_);
  std::free(indices_);
  quads_ = nullptr;
  indices_ = nullptr;
  return false;
}

void CCParticleSystemQuad::fillIndices() { fillQuadIndices(indices_, maxParticles_); }

void CCParticleSystemQuad::createBuffers() {
  deleteBuffers();
  const GLExtensionFunctions& ext = glExtensions();
  if (ext.genVertexArrays != nullptr) ext.genVertexArrays(1, &vao_);
  glStateBindVertexArray(vao_);

  glGenBuffers(2, buffers_);
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
  // Dynamic because afterStep re-uploads it every step; the index buffer below is static since it
  // changes only with the pool size.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(maxParticles_ * kQuadBytes), quads_, GL_DYNAMIC_DRAW);
  // Particles are flat: x and y only.
  pointQuadVertexAttributes(2);

  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               GLsizeiptr(maxParticles_ * kIndicesPerQuad * sizeof(uint16_t)), indices_,
               GL_STATIC_DRAW);

  // The vertex array is unbound before the element buffer; unbinding the element buffer while it
  // is bound would remove the index buffer from its recorded state.
  glStateBindVertexArray(0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void CCParticleSystemQuad::setMaxParticles(uint32_t n) {
  n = fitToIndices(n);
  // Only growth reallocates; lowering from 150 to 100 leaves capacity_ at 150 and just sets
  // maxParticles_ to 100.
  if (n > capacity_) {
    auto* particles = static_cast<CCParticleRecord*>(
        std::realloc(particles_, std::size_t(n) * sizeof(CCParticleRecord)));
    if (particles != nullptr) particles_ = particles;
    auto* quads = static_cast<CCTexturedQuad*>(std::realloc(quads_, std::size_t(n) * kQuadBytes));
    if (quads != nullptr) quads_ = quads;
    auto* indices = static_cast<uint16_t*>(
        std::realloc(indices_, std::size_t(n) * kIndicesPerQuad * sizeof(uint16_t)));
    if (indices != nullptr) indices_ = indices;
    // A block that did grow is kept (its first part still holds the old
    // pool); the system keeps running with its old maximum.
    if (particles == nullptr || quads == nullptr || indices == nullptr) return;

    // The whole pool is wiped, live particles included, and the quads lose their texture
    // coordinates.
    std::memset(static_cast<void*>(particles_), 0, std::size_t(n) * sizeof(CCParticleRecord));
    std::memset(quads_, 0, std::size_t(n) * kQuadBytes);
    std::memset(indices_, 0, std::size_t(n) * kIndicesPerQuad * sizeof(uint16_t));
    capacity_ = maxParticles_ = n;
    if (batchNode_ != nullptr) numberAtlasIndices(n);
    fillIndices();
    // The lost coordinates come back from the texture's whole area, so an area chosen earlier
    // through setTextureWithArea is replaced.
    if (texture_ != nullptr) {
      const CCExtent size = texture_->pointSize();
      setTextureCoordsFromArea(CCArea(0, 0, size.width, size.height));
    }
    // Recreated so both GL buffers have the new size.
    createBuffers();
  } else {
    maxParticles_ = n;
  }
  restartEmitting();
}

// --- texture

void CCParticleSystemQuad::setTexture(CCTexture2D* texture) {
  CCExtent size(0, 0);
  if (texture != nullptr) size = texture->pointSize();
  setTextureWithArea(texture, CCArea(0, 0, size.width, size.height));
}

void CCParticleSystemQuad::setTextureWithArea(CCTexture2D* texture, const CCArea& area) {
  const GLuint newName = texture != nullptr ? texture->glName() : 0;
  if (texture_ == nullptr || texture_->glName() != newName) CCParticleSystem::setTexture(texture);
  setTextureCoordsFromArea(area);
}

void CCParticleSystemQuad::setTextureCoordsFromArea(const CCArea& points) {
  // Point areas become pixel areas, then fractions of the texture's pixel size: scale 2, a 32×32
  // point area on a 64×64 pixel texture gives right = 64 / 64 = 1.
  const float scale = CCDirector::shared()->getPixelScale();
  const CCArea pixels(points.origin.x * scale, points.origin.y * scale, points.size.width * scale,
                      points.size.height * scale);
  float wide = points.size.width;
  float high = points.size.height;
  if (texture_ != nullptr) {
    wide = static_cast<float>(texture_->pixelWidth());
    high = static_cast<float>(texture_->pixelHeight());
  }
  const float left = pixels.origin.x / wide;
  const float right = left + pixels.size.width / wide;
  const float top = pixels.origin.y / high;
  const float bottom = top + pixels.size.height / high;
  if (quads_ == nullptr) return;
  // Walks capacity_, not maxParticles_, so slots beyond a lowered maximum keep matching
  // coordinates.
  for (uint32_t i = 0; i < capacity_; ++i) {
    CCTexturedQuad& q = quads_[i];
    q.tl.u = left;
    q.tl.v = top;
    q.bl.u = left;
    q.bl.v = bottom;
    q.tr.u = right;
    q.tr.v = top;
    q.br.u = right;
    q.br.v = bottom;
  }
}

// --- quads

void CCParticleSystemQuad::writeParticleQuad(CCParticleRecord* particle, const CCPos2& p) {
  // The slot comes from cursor_, not from the particle's place in the pool.
  CCTexturedQuad& q = quads_[cursor_];
  const CCColorRGBAF& c = particle->color;
  CCColorRGBA color;
  if (opacityScalesColor_) {
    // Colour scaled by alpha: (1, 0.5, 0, 0.5) becomes (127, 63, 0, 127).
    color = CCColorRGBA{channelByte(c.r * c.a * 255), channelByte(c.g * c.a * 255),
                        channelByte(c.b * c.a * 255), channelByte(c.a * 255)};
  } else {
    color = CCColorRGBA{channelByte(c.r * 255), channelByte(c.g * 255), channelByte(c.b * 255),
                        channelByte(c.a * 255)};
  }
  q.tl.color = q.bl.color = q.tr.color = q.br.color = color;

  const float h = particle->size / 2;
  // Unturned particles skip the sine and cosine.
  if (particle->rotation == 0) {
    q.bl.x = p.x - h;
    q.bl.y = p.y - h;
    q.br.x = p.x + h;
    q.br.y = p.y - h;
    q.tl.x = p.x - h;
    q.tl.y = p.y + h;
    q.tr.x = p.x + h;
    q.tr.y = p.y + h;
    return;
  }
  // Negated so positive degrees turn clockwise: at 90 the corner (h, -h) moves to (-h, -h).
  const float r = -particle->rotation * kDegreesToRadians;
  const float cr = std::cos(r);
  const float sr = std::sin(r);
  auto place = [&](CCTexturedVertex& v, float dx, float dy) {
    v.x = p.x + dx * cr - dy * sr;
    v.y = p.y + dx * sr + dy * cr;
  };
  place(q.bl, -h, -h);
  place(q.br, h, -h);
  place(q.tr, h, h);
  place(q.tl, -h, h);
}

void CCParticleSystemQuad::afterStep() {
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
  // Every quad up to maxParticles_ is sent, although only the first cursor_ are drawn.
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(maxParticles_ * kQuadBytes), quads_);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void CCParticleSystemQuad::drawSelf() {
  if (texture_ == nullptr || liveCount_ == 0) return;
  CCGLProgram* program = getShaderProgram();
  if (program == nullptr) return;
  glStateEnable(static_cast<uint32_t>(getGLStateFlags()));
  program->activate();
  program->applyBuiltinUniforms();
  glStateBindTexture(texture_->glName());
  glStateBlendFunc(blendPair_.src, blendPair_.dst);
  glStateBindVertexArray(vao_);
  // The count is in indices: 10 written quads draw 60 from the start of the element buffer the
  // vertex array recorded.
  glDrawElements(GL_TRIANGLES, GLsizei(cursor_ * kIndicesPerQuad), GL_UNSIGNED_SHORT, nullptr);
  glStateBindVertexArray(0);
  ++drawCallCount;
}

}  // namespace e2d
