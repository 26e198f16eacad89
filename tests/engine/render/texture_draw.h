#pragma once
// Draws a texture over the whole headless surface for reading it back.
#include <GLES2/gl2.h>

#include "engine/render/CCGLProgram.h"
#include "engine/render/CCGLStateCache.h"
#include "tests/support/gl_draw.h"

namespace zarntest {

// Clears the surface to transparent black and draws the texture with the
// program, without blending, so the pixels are the sampled texels.
inline void drawTextureOverSurface(GLuint texture, e2d::CCGLProgram* program) {
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  program->activate();
  program->applyBuiltinUniforms();
  e2d::glStateBlendFunc(GL_ONE, GL_ZERO);
  e2d::glStateBindTexture(texture);
  QuadOptions q;
  q.texCoords = true;
  drawClipSpaceQuad(q);
}

}  // namespace zarntest
