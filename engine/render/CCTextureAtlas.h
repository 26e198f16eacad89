#pragma once
// A texture atlas: an array of textured quads that all sample one texture,
// drawn a run at a time with one indexed draw call. The quads live in client
// memory; changing them only marks the atlas dirty, and the vertex buffer is
// refilled from client memory at the next draw. Main thread, GL context
// current.
#include <GLES2/gl2.h>

#include <cstdint>

#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"

namespace e2d {

class CCTexture2D;

// One vertex of a quad as GL reads it: position, colour, texture coordinates
// (v = 0 is the first pixel row of the image). 24 bytes.
struct CCTexturedVertex {
  float x, y, z;
  CCColorRGBA color;
  float u, v;
};

// Four vertices: top-left, bottom-left, top-right, bottom-right. 96 bytes.
struct CCTexturedQuad {
  CCTexturedVertex tl, bl, tr, br;
};

static_assert(sizeof(CCTexturedVertex) == 24, "a quad vertex is read by GL as 24 bytes");
static_assert(sizeof(CCTexturedQuad) == 96, "a quad is read by GL as 96 bytes");

class CCTextureAtlas : public CCObject {
 public:
  // 16-bit indices address 65,536 vertices: four per quad.
  static constexpr uint32_t kMaxCapacity = 16384;

  CCTextureAtlas();
  ~CCTextureAtlas() override;

  // Allocates room for `capacity` quads (all zero) and sets up the GL
  // buffers; the texture (may be null) is retained. False, with nothing
  // held, when memory runs out or the capacity is above kMaxCapacity.
  bool initForTexture(CCTexture2D* texture, uint32_t capacity);

  virtual uint32_t totalQuads() const { return totalQuads_; }
  virtual uint32_t capacity() const { return capacity_; }
  virtual CCTexture2D* texture() const { return texture_; }
  virtual void setTexture(CCTexture2D* texture);
  // The quad array, for writing: marks the atlas dirty.
  virtual CCTexturedQuad* quadsForWriting();
  // Stores a new quad array pointer; the old one is neither copied nor freed.
  virtual void setQuads(CCTexturedQuad* quads);

  // Quad setters; an index outside the capacity is ignored.
  void setQuadAt(const CCTexturedQuad& quad, uint32_t index);
  void insertQuadAt(const CCTexturedQuad& quad, uint32_t index);
  void removeQuadAt(uint32_t index);
  // New room for n quads (new ones zero); the quads in use are cut to n.
  // False when memory runs out (nothing is held afterwards) or when n is
  // above kMaxCapacity (nothing changes).
  bool resizeCapacity(uint32_t n);
  void addToTotalQuads(uint32_t n);
  void markDirty(bool dirty) { dirty_ = dirty; }
  bool isDirty() const { return dirty_; }
  // Draws quads start .. start + count - 1 (within the capacity) in one call.
  void drawQuadRange(uint32_t count, uint32_t start);

  // GL names, for inspection.
  GLuint vertexArrayObject() const { return vao_; }
  GLuint vertexBuffer() const { return buffers_[0]; }
  GLuint indexBuffer() const { return buffers_[1]; }
  const uint16_t* indices() const { return indices_; }

 private:
  void buildIndices();
  void createBuffers();
  void respecifyBuffers();

  uint16_t* indices_;
  GLuint vao_;
  GLuint buffers_[2];
  bool dirty_;
  uint32_t totalQuads_;
  uint32_t capacity_;
  CCTexture2D* texture_;
  CCTexturedQuad* quads_;
};

// Six indices per quad for quads 0..count-1: the triangles (top-left,
// bottom-left, top-right) and (bottom-right, top-right, bottom-left).
void fillQuadIndices(uint16_t* indices, uint32_t count);

// Points attributes 0 (position, with that many float components), 1 (colour
// bytes, normalised) and 2 (texture coordinates) at the bound array buffer of
// CCTexturedVertex records, and enables them.
void pointQuadVertexAttributes(GLint positionComponents);

// Points attributes 0 (position, three floats), 1 and 2 likewise at
// CCTexturedVertex records in client memory, starting with the given one;
// enabling them is left to the caller (through the GL state cache).
void pointClientQuadVertexAttributes(const CCTexturedVertex* first);

// Puts x and y of the four vertices of one quad of the atlas to 0 (z, colours
// and texture coordinates stay) and marks the atlas dirty. The particle
// system blanks a dead particle of a batch this way.
void blankBatchQuad(CCTextureAtlas* atlas, uint32_t index);

}  // namespace e2d
