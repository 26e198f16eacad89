/*
 * Keeps quads in a client array beside a GL vertex buffer and a fixed index buffer, and draws runs
 * of them with one glDrawElements call. initForTexture allocates both arrays, fills the indices
 * and creates the VAO and both buffers. After that the quad setters only edit the client array and
 * set dirty_, and drawQuadRange re-uploads the quads before drawing when dirty_ is set.
 * resizeCapacity reallocates both arrays and resizes both buffers under their existing names. The
 * free functions fill the index pattern and point the three vertex attributes at buffer offsets or
 * client memory.
 */
#include "engine/render/CCTextureAtlas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/render/CCGLExtensions.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/render/CCTexture2D.h"

namespace e2d {

namespace {
// 96 bytes per quad, matching the header's static_assert; 16,384 quads take 1,572,864 bytes.
constexpr std::size_t kQuadBytes = sizeof(CCTexturedQuad);
// Two triangles of three 16-bit indices each: 12 bytes per quad.
constexpr std::size_t kIndexBytesPerQuad = 6 * sizeof(uint16_t);
constexpr GLsizei kVertexStride = sizeof(CCTexturedVertex);

// Points attributes 0, 1 and 2 at CCTexturedVertex records starting at
// `base` (an address in client memory, or an offset into the bound buffer).
void pointVertexAttributes(std::uintptr_t base, GLint positionComponents) {
  // With a buffer bound, GL reads the pointer as a byte offset into it, so a base of 0 turns each
  // field's offsetof into that offset.
  auto at = [base](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
  // A positionComponents of 3 reads x, y and z; 2 reads only x and y, still stepping a whole
  // 24-byte record.
  glVertexAttribPointer(kVertexAttribPosition, positionComponents, GL_FLOAT, GL_FALSE, kVertexStride,
                        at(offsetof(CCTexturedVertex, x)));
  // Normalised: colour bytes 0..255 reach the shader as 0.0..1.0.
  glVertexAttribPointer(kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, kVertexStride,
                        at(offsetof(CCTexturedVertex, color)));
  glVertexAttribPointer(kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, kVertexStride,
                        at(offsetof(CCTexturedVertex, u)));
}

}  // namespace

// Everything starts null or zero, so on an atlas that was never initialised the destructor's frees
// and deletes act only on null and zero.
CCTextureAtlas::CCTextureAtlas()
    : indices_(nullptr),
      vao_(0),
      buffers_{0, 0},
      dirty_(false),
      totalQuads_(0),
      capacity_(0),
      texture_(nullptr),
      quads_(nullptr) {}

CCTextureAtlas::~CCTextureAtlas() {
  std::free(quads_);
  std::free(indices_);
  // Names are deleted only when at least one was generated; glDeleteBuffers ignores a zero in the
  // pair.
  if (buffers_[0] || buffers_[1]) glDeleteBuffers(2, buffers_);
  if (vao_ && glExtensions().deleteVertexArrays) glExtensions().deleteVertexArrays(1, &vao_);
  // Resets the state cache's bound vertex array to 0 so the cache does not keep naming the deleted
  // one.
  glStateBindVertexArray(0);
  if (texture_) texture_->releaseRef();
}

bool CCTextureAtlas::initForTexture(CCTexture2D* texture, uint32_t capacity) {
  // Above this the 16-bit indices of later quads would wrap onto earlier vertices.
  if (capacity > kMaxCapacity) return false;
  capacity_ = capacity;
  totalQuads_ = 0;
  texture_ = texture;
  if (texture_) texture_->retainRef();
  // For capacity 0, malloc may return null; the check below accepts that case.
  quads_ = static_cast<CCTexturedQuad*>(std::malloc(capacity * kQuadBytes));
  indices_ = static_cast<uint16_t*>(std::malloc(capacity * kIndexBytesPerQuad));
  // Success needs both arrays, except at capacity 0, where null arrays are allowed.
  if ((quads_ && indices_) || capacity == 0) {
    if (quads_) std::memset(quads_, 0, capacity * kQuadBytes);
    if (indices_) std::memset(indices_, 0, capacity * kIndexBytesPerQuad);
    // Indices come before buffers because createBuffers uploads indices_ as the static index
    // buffer.
    buildIndices();
    createBuffers();
    // So the first draw uploads the zeroed quads.
    dirty_ = true;
    return true;
  }
  // Failure undoes everything, including the texture retain, leaving the atlas as constructed.
  std::free(quads_);
  std::free(indices_);
  quads_ = nullptr;
  indices_ = nullptr;
  if (texture_) texture_->releaseRef();
  texture_ = nullptr;
  capacity_ = 0;
  return false;
}

void CCTextureAtlas::setTexture(CCTexture2D* texture) {
  // Retaining before releasing keeps a texture that is passed in again alive.
  if (texture) texture->retainRef();
  if (texture_) texture_->releaseRef();
  texture_ = texture;
}

CCTexturedQuad* CCTextureAtlas::quadsForWriting() {
  // Marked dirty up front, since the caller may write any quad through the pointer.
  dirty_ = true;
  return quads_;
}

// Count and capacity stay as they are; drawQuadRange later copies up to capacity_ quads from
// whatever this pointer names.
void CCTextureAtlas::setQuads(CCTexturedQuad* quads) { quads_ = quads; }

// Covers every quad of the capacity, not only those in use, so any range below the capacity can be
// drawn.
void CCTextureAtlas::buildIndices() { fillQuadIndices(indices_, capacity_); }

// Binding the VAO first records the attribute pointers and the element buffer in it. Unbinding the
// VAO before the element buffer keeps that binding inside the VAO. Without the extension, vao_
// stays 0 and the same calls go to the default vertex array.
void CCTextureAtlas::createBuffers() {
  const GLExtensionFunctions& ext = glExtensions();
  if (ext.genVertexArrays) ext.genVertexArrays(1, &vao_);
  glStateBindVertexArray(vao_);
  glGenBuffers(2, buffers_);
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * kQuadBytes), quads_, GL_DYNAMIC_DRAW);
  pointQuadVertexAttributes(3);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(capacity_ * kIndexBytesPerQuad), indices_,
               GL_STATIC_DRAW);
  glStateBindVertexArray(0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// The buffer names are kept, so the VAO's recorded bindings stay valid at the new sizes. Binding
// VAO 0 first keeps the element-buffer rebinding out of the VAO.
void CCTextureAtlas::respecifyBuffers() {
  glStateBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * kQuadBytes), quads_, GL_DYNAMIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(capacity_ * kIndexBytesPerQuad), indices_,
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void CCTextureAtlas::setQuadAt(const CCTexturedQuad& quad, uint32_t index) {
  if (index >= capacity_ || !quads_) return;
  // Writing past the count extends it: total 3 and index 7 give total 8, with quads 3 to 6 left as
  // they were.
  totalQuads_ = std::max(totalQuads_, index + 1);
  quads_[index] = quad;
  dirty_ = true;
}

void CCTextureAtlas::insertQuadAt(const CCTexturedQuad& quad, uint32_t index) {
  // Room for one more, and the new quad within or right after those in use.
  if (!quads_ || totalQuads_ >= capacity_ || index > totalQuads_) return;
  const uint32_t oldTotal = totalQuads_;
  totalQuads_ += 1;
  // Inserting at index 1 with total 4 moves quads 1..3 up to 2..4. An index equal to the old total
  // appends with no move.
  if (index != oldTotal)
    std::memmove(quads_ + index + 1, quads_ + index, std::size_t(oldTotal - index) * kQuadBytes);
  quads_[index] = quad;
  dirty_ = true;
}

void CCTextureAtlas::removeQuadAt(uint32_t index) {
  if (!quads_ || index >= totalQuads_) return;
  // Removing at 1 with total 5 shifts quads 2..4 down to 1..3; the old last slot keeps a stale
  // copy beyond the count.
  const uint32_t remaining = totalQuads_ - index - 1;
  if (remaining) std::memmove(quads_ + index, quads_ + index + 1, std::size_t(remaining) * kQuadBytes);
  totalQuads_ -= 1;
  dirty_ = true;
}

bool CCTextureAtlas::resizeCapacity(uint32_t n) {
  if (n == capacity_) return true;
  if (n > kMaxCapacity) return false;
  const uint32_t oldCapacity = capacity_;
  totalQuads_ = std::min(totalQuads_, n);
  capacity_ = n;
  // At least one byte, so realloc is never asked for zero bytes.
  auto* quads = static_cast<CCTexturedQuad*>(std::realloc(quads_, std::max<std::size_t>(n * kQuadBytes, 1)));
  // Each new pointer is kept at once, so if the second realloc fails the first block is still
  // owned and is freed below.
  if (quads) quads_ = quads;
  auto* indices =
      static_cast<uint16_t*>(std::realloc(indices_, std::max<std::size_t>(n * kIndexBytesPerQuad, 1)));
  if (indices) indices_ = indices;
  if (!quads || !indices) {
    std::free(quads_);
    std::free(indices_);
    quads_ = nullptr;
    indices_ = nullptr;
    capacity_ = 0;
    totalQuads_ = 0;
    return false;
  }
  // Growing from 10 to 20 zeroes quads 10..19. Indices are then rebuilt for all 20 quads (120
  // entries) and both buffers are resized.
  if (n > oldCapacity) std::memset(quads_ + oldCapacity, 0, std::size_t(n - oldCapacity) * kQuadBytes);
  buildIndices();
  respecifyBuffers();
  dirty_ = true;
  return true;
}

void CCTextureAtlas::addToTotalQuads(uint32_t n) { totalQuads_ += n; }

void CCTextureAtlas::drawQuadRange(uint32_t count, uint32_t start) {
  if (count == 0) return;
  // The index buffer holds the capacity's quads and no more.
  if (start >= capacity_) return;
  // Capacity 100, start 90 and count 20 draw 10 quads.
  count = std::min(count, capacity_ - start);
  glStateBindTexture(texture_ ? texture_->glName() : 0);
  if (dirty_) {
    // The buffer is sized by the capacity, so a later, larger draw still
    // reads inside it; it receives every quad that may be drawn from it.
    const uint32_t upload = std::min(capacity_, std::max(totalQuads_, start + count));
    const std::size_t bytes = std::size_t(upload) * kQuadBytes;
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    // Gives the buffer new storage of the full capacity without data; only the first `bytes` are
    // then written.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * kQuadBytes), nullptr, GL_DYNAMIC_DRAW);
    const GLExtensionFunctions& ext = glExtensions();
    // Maps the buffer when the extension provides it. Otherwise, or if mapping fails,
    // glBufferSubData copies the same bytes.
    void* mapped = ext.mapBuffer ? ext.mapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES) : nullptr;
    if (mapped) {
      std::memcpy(mapped, quads_, bytes);
      ext.unmapBuffer(GL_ARRAY_BUFFER);
    } else {
      glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), quads_);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    dirty_ = false;
  }
  glStateBindVertexArray(vao_);
  // Six indices per quad, starting at byte offset start * 12: start 5 and count 2 read 12 indices
  // from offset 60.
  glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT,
                 reinterpret_cast<const void*>(std::size_t(start) * kIndexBytesPerQuad));
  ++drawCallCount;
}

void fillQuadIndices(uint16_t* indices, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    // Quad 2 gives base 8 and indices 8, 9, 10, 11, 10, 9. The uint16_t cast is why the capacity
    // stops at 16,384.
    const auto base = static_cast<uint16_t>(i * 4);
    uint16_t* e = indices + std::size_t(i) * 6;
    e[0] = base;
    e[1] = static_cast<uint16_t>(base + 1);
    e[2] = static_cast<uint16_t>(base + 2);
    e[3] = static_cast<uint16_t>(base + 3);
    e[4] = static_cast<uint16_t>(base + 2);
    e[5] = static_cast<uint16_t>(base + 1);
  }
}

void pointQuadVertexAttributes(GLint positionComponents) {
  glEnableVertexAttribArray(kVertexAttribPosition);
  glEnableVertexAttribArray(kVertexAttribColor);
  glEnableVertexAttribArray(kVertexAttribTexCoords);
  // A bound buffer is addressed by offsets from 0.
  pointVertexAttributes(0, positionComponents);
}

// Position is always three floats here, and the record's address itself is the base.
void pointClientQuadVertexAttributes(const CCTexturedVertex* first) {
  pointVertexAttributes(reinterpret_cast<std::uintptr_t>(first), 3);
}

void blankBatchQuad(CCTextureAtlas* atlas, uint32_t index) {
  // Checks the capacity, not the count, so any allocated slot can be blanked.
  if (!atlas || index >= atlas->capacity()) return;
  CCTexturedQuad& q = atlas->quadsForWriting()[index];
  // With all four positions at the origin, both triangles have no area, so the quad draws nothing.
  for (CCTexturedVertex* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
    v->x = 0;
    v->y = 0;
  }
}

}  // namespace e2d
