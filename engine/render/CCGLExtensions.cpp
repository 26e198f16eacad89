#include "engine/render/CCGLExtensions.h"

#include <cstring>

#include "host/gl_surface.h"

namespace e2d {

namespace {

bool contextHasExtension(const char* extension) {
  const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!all) return false;
  const std::size_t n = std::strlen(extension);
  for (const char* p = std::strstr(all, extension); p; p = std::strstr(p + 1, extension))
    if ((p == all || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

bool contextIsES3OrLater() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // "OpenGL ES N.M ..."
  return version && std::strncmp(version, "OpenGL ES ", 10) == 0 && version[10] >= '3' && version[10] <= '9';
}

// The extension's function when the context lists the extension, else the
// same function of the core API of a later GL ES version (the lookup itself
// answers for any name, so the context's own word decides).
template <typename F>
void lookUp(F& out, const char* extension, const char* name, const char* coreName) {
  out = nullptr;
  if (contextHasExtension(extension))
    out = reinterpret_cast<F>(host::glProcAddress(name));
  else if (coreName && contextIsES3OrLater())
    out = reinterpret_cast<F>(host::glProcAddress(coreName));
}

}  // namespace

const GLExtensionFunctions& glExtensions() {
  static GLExtensionFunctions f;
  static bool loaded = false;
  // Looked up once a context is current (a GL string exists).
  if (!loaded && glGetString(GL_VERSION)) {
    lookUp(f.genVertexArrays, "GL_OES_vertex_array_object", "glGenVertexArraysOES", "glGenVertexArrays");
    lookUp(f.bindVertexArray, "GL_OES_vertex_array_object", "glBindVertexArrayOES", "glBindVertexArray");
    lookUp(f.deleteVertexArrays, "GL_OES_vertex_array_object", "glDeleteVertexArraysOES",
           "glDeleteVertexArrays");
    lookUp(f.mapBuffer, "GL_OES_mapbuffer", "glMapBufferOES", nullptr);
    lookUp(f.unmapBuffer, "GL_OES_mapbuffer", "glUnmapBufferOES", nullptr);
    lookUp(f.renderbufferStorageMultisample, "GL_APPLE_framebuffer_multisample",
           "glRenderbufferStorageMultisampleAPPLE", "glRenderbufferStorageMultisample");
    lookUp(f.blitFramebuffer, "GL_ANGLE_framebuffer_blit", "glBlitFramebufferANGLE", "glBlitFramebuffer");
    loaded = true;
  }
  return f;
}

}  // namespace e2d
