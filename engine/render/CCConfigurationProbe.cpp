// The GL half of the engine configuration: what the driver can do, read once
// a GL context is current.
#include <GLES2/gl2.h>

#include "engine/base/CCConfiguration.h"

namespace e2d {

namespace {

// GL_MAX_SAMPLES (GL_MAX_SAMPLES_APPLE on the phone driver).
constexpr GLenum kMaxSamples = 0x8D57;

const char* glText(GLenum name) { return reinterpret_cast<const char*>(glGetString(name)); }

GLint glInteger(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  // A limit the context does not know (GL_INVALID_ENUM) reads as 0.
  if (glGetError() != GL_NO_ERROR) value = 0;
  return value;
}

}  // namespace

void CCConfiguration::probeGLCapabilities() {
  setGLStrings(glText(GL_VENDOR), glText(GL_RENDERER), glText(GL_VERSION));
  setGLExtensions(glText(GL_EXTENSIONS));
  setMaxTextureSize(glInteger(GL_MAX_TEXTURE_SIZE));
  setMaxTextureUnits(glInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS));
  setMaxSamples(glInteger(kMaxSamples));
  setSupportsPvrtc(hasGLExtension("GL_IMG_texture_compression_pvrtc"));
  setSupportsNonPowerOfTwo(true);
  // The name searched for ends in three 8s: one fewer than the format's name.
  setSupportsBgra8888(hasGLExtension("GL_IMG_texture_format_BGRA888"));
  setSupportsDiscardFramebuffer(hasGLExtension("GL_EXT_discard_framebuffer"));
  // A substring test: any vendor's vertex-array-object extension counts.
  setSupportsVertexArrayObject(hasGLExtension("vertex_array_object"));
}

}  // namespace e2d
