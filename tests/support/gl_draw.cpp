/*
 * Small raw-GL drawing helpers for tests. makeTexture uploads pixels, and drawClipSpaceQuad draws
 * a full-viewport strip from client-side arrays, enabling attributes through the engine's state
 * cache. usePixelProjection loads the engine matrix stacks. forgetEngineGLObjects drops engine GL
 * objects tied to the current context.
 */
#include "tests/support/gl_draw.h"

#include "engine/base/CCMatrix.h"
#include "engine/render/CCDrawingPrimitives.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/render/CCShaderCache.h"

namespace zarntest {

GLuint makeTexture(int w, int h, const std::vector<std::uint8_t>& rgba) {
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, tex);
  // Byte-aligned unpacking reads the rows exactly as packed in the vector.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return tex;
}

void drawClipSpaceQuad(const QuadOptions& o) {
  // Strip order is bottom-left, bottom-right, top-left, top-right, and the texture coordinates
  // follow the same order.
  const GLfloat pos[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  const GLfloat tex[] = {o.u0, o.v0, o.u1, o.v0, o.u0, o.v1, o.u1, o.v1};
  std::uint8_t col[16];
  // The one colour is repeated for all four vertices, 16 bytes in all.
  for (int i = 0; i < 16; ++i) col[i] = o.rgba[i % 4];
  e2d::glStateEnableVertexAttribs(e2d::kVertexAttribFlagPosition |
                                  (o.color ? e2d::kVertexAttribFlagColor : 0u) |
                                  (o.texCoords ? e2d::kVertexAttribFlagTexCoords : 0u));
  // With no array buffer bound, the attribute pointers below are read as client memory addresses.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, pos);
  // Normalised, so a byte of 255 becomes 1.0 in the shader.
  if (o.color) glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, col);
  if (o.texCoords) glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 0, tex);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void forgetEngineGLObjects() {
  e2d::primitivesShutdown();
  e2d::CCShaderCache::destroyShared();
  e2d::glStateReset();
}

void usePixelProjection(int w, int h) {
  e2d::CCMat4 ortho;
  // Maps x 0..w and y 0..h onto -1..1. For example, with w = 64, x = 32 lands at clip 0.
  e2d::mat4Ortho(&ortho, 0, float(w), 0, float(h), -1, 1);
  e2d::matrixStackSelect(GL_PROJECTION);
  e2d::matrixStackLoadIdentity();
  e2d::matrixStackMultiply(&ortho);
  e2d::matrixStackSelect(GL_MODELVIEW);
  e2d::matrixStackLoadIdentity();
}

}  // namespace zarntest
