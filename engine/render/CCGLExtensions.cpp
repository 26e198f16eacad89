#include "engine/render/CCGLExtensions.h"

#include "host/gl_surface.h"

namespace e2d {

namespace {

template <typename F>
void lookUp(F& out, const char* name, const char* coreName) {
  out = reinterpret_cast<F>(host::glProcAddress(name));
  // A context of a later GL ES version has the same functions in its core.
  if (!out && coreName) out = reinterpret_cast<F>(host::glProcAddress(coreName));
}

}  // namespace

const GLExtensionFunctions& glExtensions() {
  static GLExtensionFunctions f;
  if (!f.bindVertexArray || !f.mapBuffer) {
    lookUp(f.genVertexArrays, "glGenVertexArraysOES", "glGenVertexArrays");
    lookUp(f.bindVertexArray, "glBindVertexArrayOES", "glBindVertexArray");
    lookUp(f.deleteVertexArrays, "glDeleteVertexArraysOES", "glDeleteVertexArrays");
    lookUp(f.mapBuffer, "glMapBufferOES", nullptr);
    lookUp(f.unmapBuffer, "glUnmapBufferOES", "glUnmapBuffer");
  }
  return f;
}

}  // namespace e2d
