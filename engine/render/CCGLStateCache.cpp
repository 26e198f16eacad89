/*
 * Mirrors some GL state in one static struct so that repeated requests skip the GL call: the
 * program, the texture per unit, the blend factors, the vertex array and three attribute arrays.
 * It also holds one deferred draw callback, which each state-changing function issues before it
 * touches GL. Batched draws therefore run under the state they were queued with. Draw passes nest
 * through a depth counter, and the outermost end issues the pending draws.
 */
#include "engine/render/CCGLStateCache.h"

#include "engine/base/CCMatrix.h"
#include "engine/render/CCGLExtensions.h"

namespace e2d {

uint32_t drawCallCount = 0;

namespace {

// -1 means unknown, so the first request after start or glStateReset always reaches GL. The vertex
// array starts at 0, the default one.
struct GLStateCache {
  int32_t program = -1;
  int32_t textures[kMaxCachedTextureUnits] = {-1, -1, -1, -1, -1, -1, -1, -1,
                                               -1, -1, -1, -1, -1, -1, -1, -1};
  int32_t blendSource = -1;
  int32_t blendDestination = -1;
  // Indexed like the attribute locations: 0 is position, 1 colour, 2 texture coordinates.
  bool attribOn[3] = {false, false, false};
  GLuint vertexArray = 0;
  int32_t projectionMarker = -1;
  void (*issuePending)(void*) = nullptr;
  void* pendingData = nullptr;
};

GLStateCache& cache() {
  static GLStateCache c;
  return c;
}

uint32_t gPassDepth = 0;
uint32_t gPassSerial = 0;

// Every function below that touches GL state issues pending draws first.
inline void issuePendingDraws() {
  GLStateCache& c = cache();
  if (c.issuePending == nullptr) return;
  void (*issue)(void*) = c.issuePending;
  void* data = c.pendingData;
  // Cleared before the call, so GL state functions that the callback itself calls do not run it
  // again.
  c.issuePending = nullptr;
  c.pendingData = nullptr;
  issue(data);
}

}  // namespace

void glStateSetPendingDraws(void (*issue)(void* data), void* data) {
  GLStateCache& c = cache();
  c.issuePending = issue;
  // Replaces any earlier callback without issuing it.
  c.pendingData = issue != nullptr ? data : nullptr;
}

void glStateFlushPendingDraws() { issuePendingDraws(); }

void glStateBeginDrawPass() {
  // The serial counts outermost passes only: begin, begin, end, end raises it by 1 and issues
  // pending draws at the last end.
  if (gPassDepth++ == 0) ++gPassSerial;
}

void glStateEndDrawPass() {
  if (gPassDepth == 0) return;
  if (--gPassDepth == 0) issuePendingDraws();
}

bool glStateInDrawPass() { return gPassDepth > 0; }

uint32_t glStateDrawPassSerial() { return gPassSerial; }

void glStateReset() {
  issuePendingDraws();
  matrixStacksFree();
  // Every entry goes back to unknown, so the next request of each kind reaches GL.
  cache() = GLStateCache();
}

void glStateUseProgram(GLuint program) {
  issuePendingDraws();
  GLStateCache& c = cache();
  if (c.program == int32_t(program)) return;
  c.program = int32_t(program);
  glUseProgram(program);
}

void glStateDeleteProgram(GLuint program) {
  issuePendingDraws();
  GLStateCache& c = cache();
  // Forgets the program, so a later program given the same name is bound again.
  if (c.program == int32_t(program)) c.program = -1;
  glDeleteProgram(program);
}

void applyBlending(GLenum source, GLenum destination) {
  issuePendingDraws();
  // GL_ONE with GL_ZERO replaces the destination, so blending is switched off instead.
  if (source == GL_ONE && destination == GL_ZERO) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    glBlendFunc(source, destination);
  }
}

void glStateBlendFunc(GLenum source, GLenum destination) {
  issuePendingDraws();
  GLStateCache& c = cache();
  if (c.blendSource == int32_t(source) && c.blendDestination == int32_t(destination)) return;
  c.blendSource = int32_t(source);
  c.blendDestination = int32_t(destination);
  applyBlending(source, destination);
}

void glStateBindTexture(GLuint texture) { glStateBindTextureN(0, texture); }

void glStateBindTextureN(GLuint unit, GLuint texture) {
  issuePendingDraws();
  // A unit beyond the 16 cached ones binds nothing.
  if (unit >= GLuint(kMaxCachedTextureUnits)) return;
  GLStateCache& c = cache();
  if (c.textures[unit] == int32_t(texture)) return;
  c.textures[unit] = int32_t(texture);
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture);
}

void glStateDeleteTexture(GLuint texture) { glStateDeleteTextureN(0, texture); }

void glStateDeleteTextureN(GLuint unit, GLuint texture) {
  issuePendingDraws();
  if (unit < GLuint(kMaxCachedTextureUnits) && cache().textures[unit] == int32_t(texture))
    cache().textures[unit] = -1;
  glDeleteTextures(1, &texture);
}

void glStateBindVertexArray(GLuint vao) {
  issuePendingDraws();
  GLStateCache& c = cache();
  if (c.vertexArray == vao) return;
  c.vertexArray = vao;
  if (glExtensions().bindVertexArray) glExtensions().bindVertexArray(vao);
}

void glStateEnableVertexAttribs(uint32_t flags) {
  // Enabled arrays belong to the bound vertex array, so the default one is bound and attribOn
  // tracks it. Going from position and colour to position and texture coordinates disables array 1
  // and enables array 2.
  glStateBindVertexArray(0);
  GLStateCache& c = cache();
  const uint32_t bits[3] = {kVertexAttribFlagPosition, kVertexAttribFlagColor,
                            kVertexAttribFlagTexCoords};
  for (GLuint i = 0; i < 3; ++i) {
    const bool on = (flags & bits[i]) != 0;
    if (on == c.attribOn[i]) continue;
    if (on)
      glEnableVertexAttribArray(i);
    else
      glDisableVertexAttribArray(i);
    c.attribOn[i] = on;
  }
}

void glStateEnable(uint32_t) { issuePendingDraws(); }

void glStateMarkProjectionDirty() {
  issuePendingDraws();
  cache().projectionMarker = -1;
}

}  // namespace e2d
