#pragma once
// The GL state cache: program selection, blending, 2D texture binding,
// vertex-array binding and vertex-attribute enabling go through these
// functions, which remember what was last set and skip GL calls that would
// not change anything. Main thread only.
#include <GLES2/gl2.h>

#include <cstdint>

namespace e2d {

// Vertex attribute indexes bound by every shader program, and the flag bits
// of glStateEnableVertexAttribs.
enum : GLuint { kVertexAttribPosition = 0, kVertexAttribColor = 1, kVertexAttribTexCoords = 2 };
enum : uint32_t {
  kVertexAttribFlagNone = 0,
  kVertexAttribFlagPosition = 1,
  kVertexAttribFlagColor = 2,
  kVertexAttribFlagTexCoords = 4,
  kVertexAttribFlagPosColorTex = 7,
};

// Texture units whose bindings are cached.
constexpr int kMaxCachedTextureUnits = 16;

// Program-wide count of draw calls: every engine draw adds 1; the director
// shows it and resets it every frame.
extern uint32_t drawCallCount;

// Issues pending draws, then forgets every cached state (GL is not touched
// otherwise) and frees the matrix stacks.
void glStateReset();
void glStateUseProgram(GLuint program);
void glStateDeleteProgram(GLuint program);
void glStateBlendFunc(GLenum source, GLenum destination);
// (GL_ONE, GL_ZERO) disables blending; any other pair enables it with that function.
void applyBlending(GLenum source, GLenum destination);
void glStateBindTexture(GLuint texture);
void glStateBindTextureN(GLuint unit, GLuint texture);
void glStateDeleteTexture(GLuint texture);
void glStateDeleteTextureN(GLuint unit, GLuint texture);
void glStateBindVertexArray(GLuint vao);
// Unbinds any vertex array object, then enables or disables attributes 0, 1
// and 2 to match the flag bits.
void glStateEnableVertexAttribs(uint32_t flags);
// Capabilities are set directly with GL by their users; this only issues
// pending draws.
void glStateEnable(uint32_t flags);
void glStateMarkProjectionDirty();

// Draws queued but not yet handed to GL (quads gathered into one call) are
// issued, by the function registered here, before any other state change or
// draw made through this cache, so that GL sees every draw in the order it
// was made. Code that changes where or how the next draw lands without this
// cache (framebuffer, viewport, scissor, clearing, reading pixels back)
// calls glStateFlushPendingDraws first. Registering null forgets what was
// pending.
void glStateSetPendingDraws(void (*issue)(void* data), void* data);
void glStateFlushPendingDraws();

// Drawing passes over the node tree nest; what is pending is issued when the
// outermost one ends. The serial grows by one at every outermost begin.
void glStateBeginDrawPass();
void glStateEndDrawPass();
bool glStateInDrawPass();
uint32_t glStateDrawPassSerial();

}  // namespace e2d
