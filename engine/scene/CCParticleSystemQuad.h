#pragma once
// The particle system that draws: each live particle becomes one textured
// quad (a square of its size, turned by its rotation, in its colour) in a
// pool of quads that matches the particle pool. The whole pool is uploaded to
// one GL vertex buffer per step and the live quads are drawn with one indexed
// draw call from a vertex array object prepared once.
//
// Indices are 16 bits, so a pool holds at most kMaxParticleQuads particles;
// larger requests are cut to that with a log line.
#include <GLES2/gl2.h>

#include <cstdint>
#include <string>

#include "engine/render/CCTextureAtlas.h"
#include "engine/scene/CCParticleSystem.h"

namespace e2d {

class CCParticleSystemQuad : public CCParticleSystem {
 public:
  // 16-bit indices address 65,536 vertices: four per particle.
  static constexpr uint32_t kMaxParticleQuads = 16384;

  // A system loaded from a property-list file, handed to the autorelease
  // pool; null when the file cannot be loaded.
  static CCParticleSystemQuad* createFromPlist(const std::string& name);

  CCParticleSystemQuad();
  ~CCParticleSystemQuad() override;

  // The base pool, then quads, indices, GL buffers and the textured-colour
  // shader program. A pool larger than kMaxParticleQuads is cut to it.
  bool initWithMaxParticles(uint32_t n) override;
  // Grows the pool (keeping the old one when memory runs out) or only lowers
  // the maximum, then restarts the emitter. Cut to kMaxParticleQuads.
  void setMaxParticles(uint32_t n) override;

  // setTextureWithArea with the texture's whole area in points.
  void setTexture(CCTexture2D* texture) override;
  // Takes the texture when it differs (by GL name) from the current one, then
  // sets every quad's texture coordinates from the area.
  void setTextureWithArea(CCTexture2D* texture, const CCArea& area);
  void setTextureCoordsFromArea(const CCArea& area);

  void writeParticleQuad(CCParticleRecord* particle, const CCPos2& position) override;
  // Uploads every quad of the pool to the vertex buffer.
  void afterStep() override;
  // One indexed draw of the quads written by the last step; nothing without
  // a texture or live particles.
  void drawSelf() override;

  bool allocateQuads();
  void fillIndices();
  void createBuffers();

  // --- inspection
  const CCTexturedQuad* quads() const { return quads_; }
  const uint16_t* indices() const { return indices_; }
  GLuint vertexArrayObject() const { return vao_; }
  GLuint vertexBuffer() const { return buffers_[0]; }
  GLuint indexBuffer() const { return buffers_[1]; }

 private:
  // n, or kMaxParticleQuads with a log line when n is larger.
  static uint32_t fitToIndices(uint32_t n);
  void deleteBuffers();

  CCTexturedQuad* quads_;  // calloc'd, one per pool slot
  uint16_t* indices_;      // calloc'd, six per pool slot
  GLuint vao_;
  GLuint buffers_[2];  // vertices, indices
};

}  // namespace e2d
