#pragma once
// Gathers textured quads, already carried into eye space, into as few draw
// calls as the GL state allows: consecutive quads drawn with the standard
// textured-and-coloured program, the same blending and the same projection
// share one indexed draw. Small textures are read through a dynamic atlas
// page, so quads from different small textures share a draw too; larger
// ones share a draw with the quads next to them that use the same texture.
// Gathered quads are drawn by a program of the batcher's own that gives the
// same pixels as the standard one, with texture coordinates carried at high
// precision (the page is large).
//
// Draw order is kept: quads wait only until the next state change or draw
// made through the GL state cache, or the end of the outermost drawing pass
// (both issue them first); outside a pass each quad is drawn at once.
//
// Owns the pending vertices, the index list, the atlas and the gathered
// program, and holds a reference on the standard program. Belongs to the GL
// context current when it was made; main thread only.
#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

#include "engine/base/CCMatrix.h"
#include "engine/render/CCTextureAtlas.h"
#include "engine/render/DynamicAtlas.h"

namespace e2d {

class CCGLProgram;
class CCTexture2D;

class QuadBatcher {
 public:
  // Quads in one draw call: what 16-bit indices can address.
  static constexpr uint32_t kMaxQuadsPerDraw = CCTextureAtlas::kMaxCapacity;

  static QuadBatcher* shared();
  // Issues what is pending and frees the batcher and its GL objects; the
  // next shared() makes a new one in whatever context is current then.
  static void destroyShared();

  QuadBatcher();
  ~QuadBatcher();
  QuadBatcher(const QuadBatcher&) = delete;
  QuadBatcher& operator=(const QuadBatcher&) = delete;

  // Whether quads drawn with this program can be gathered: only the
  // standard textured-and-coloured program, whose uniforms do not change
  // from one quad to the next.
  bool gathers(const CCGLProgram* program) const;
  // Queues one quad in eye space (drawn under the current projection) with
  // the texture and blend pair, or draws it at once outside a drawing pass.
  void addQuad(const CCTexturedQuad& eyeQuad, CCTexture2D* texture, GLenum blendSource,
               GLenum blendDestination);
  // Draws what is pending.
  void flush();

  DynamicAtlas& atlas() { return atlas_; }

 private:
  struct Key {
    GLuint texture;  // the page or the quad's own texture
    bool nearest;    // filtering of the page, when the texture is the page
    GLenum blendSource, blendDestination;
    CCMat4 projection;
  };

  static void issuePending(void* batcher);
  bool sameKey(const Key& key) const;
  const std::vector<GLushort>& indices();

  CCGLProgram* program_;      // the standard program sprites draw with
  CCGLProgram* drawProgram_;  // what draws gathered quads
  DynamicAtlas atlas_;
  Key key_;
  std::vector<CCTexturedQuad> quads_;
  std::vector<GLushort> indices_;
};

}  // namespace e2d
