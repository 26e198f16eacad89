#pragma once
// Small drawing helpers for rendering tests: textures made straight from
// pixel bytes, and a quad covering the whole viewport drawn with client-side
// vertex arrays at the engine's attribute indexes.
#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

namespace zarntest {

// An RGBA8888 texture of w x h pixels (rows from the first, v = 0), nearest
// filtering, clamped; bound on unit 0 afterwards. The caller deletes it.
GLuint makeTexture(int w, int h, const std::vector<std::uint8_t>& rgba);

// Draws two triangles covering clip space (-1..1) with position at
// attribute 0, an optional constant colour at attribute 1 and texture
// coordinates at attribute 2 running from (u0, v0) at the bottom left to
// (u1, v1) at the top right. The program must already be current; the
// attributes are enabled through the engine's GL state cache.
struct QuadOptions {
  bool color = false;
  std::uint8_t rgba[4] = {255, 255, 255, 255};
  bool texCoords = false;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};
void drawClipSpaceQuad(const QuadOptions& options);

// Sets the engine's matrix stacks so that drawing coordinates are pixels of
// a w x h surface (origin at the bottom left): an orthographic projection
// and an identity model-view, which is left current.
void usePixelProjection(int w, int h);

// Forgets the engine's objects that belong to the current GL context (the
// quad batcher and its atlas page, the shader cache's programs, the primitives'
// program, the state cache), so that the next use builds them in whatever
// context is current then. For tests that switch between GL contexts.
void forgetEngineGLObjects();

}  // namespace zarntest
