#include "engine/render/CCGLStateCache.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <utility>

#include "engine/render/CCGLExtensions.h"
#include "tests/support/headless_gl.h"

namespace {

GLint getInt(GLenum what) {
  GLint v = -12345;
  glGetIntegerv(what, &v);
  return v;
}

bool attribEnabled(GLuint index) {
  GLint v = 0;
  glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &v);
  return v != 0;
}

GLuint makeProgram() {
  const char* vs = "attribute vec4 a_position; void main() { gl_Position = a_position; }";
  const char* fs = "void main() { gl_FragColor = vec4(1.0); }";
  GLuint p = glCreateProgram();
  for (auto [type, src] : {std::pair<GLenum, const char*>{GL_VERTEX_SHADER, vs}, {GL_FRAGMENT_SHADER, fs}}) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    glAttachShader(p, s);
    glDeleteShader(s);
  }
  glLinkProgram(p);
  return p;
}

// Each check changes GL behind the cache's back after a cached call; a
// repeated call must then leave GL alone (the value read back stays the one
// set behind its back), while a different value must reach GL.
class GLStateCacheTest : public zarntest::GLTest {};

TEST_F(GLStateCacheTest, ProgramChangesOnlyWhenDifferentAndDeletingForgetsIt) {
  const GLuint a = makeProgram(), b = makeProgram();
  e2d::glStateUseProgram(a);
  EXPECT_EQ(getInt(GL_CURRENT_PROGRAM), GLint(a));
  glUseProgram(0);
  e2d::glStateUseProgram(a);  // cached: no call
  EXPECT_EQ(getInt(GL_CURRENT_PROGRAM), 0);
  e2d::glStateUseProgram(b);
  EXPECT_EQ(getInt(GL_CURRENT_PROGRAM), GLint(b));
  // Deleting the current program makes the next use of the same value reach GL.
  e2d::glStateDeleteProgram(b);
  glUseProgram(0);
  e2d::glStateUseProgram(a);
  e2d::glStateDeleteProgram(a);
  EXPECT_FALSE(glIsProgram(b));
  glUseProgram(0);
  e2d::glStateUseProgram(0);  // forgotten: GL is called again (0 stays 0, no error)
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GLStateCacheTest, BlendPairOneZeroDisablesBlendingWithoutBlendFunc) {
  glBlendFunc(GL_DST_COLOR, GL_SRC_COLOR);  // a marker the cache must not overwrite
  e2d::glStateBlendFunc(GL_ONE, GL_ZERO);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(getInt(GL_BLEND_SRC_RGB), GL_DST_COLOR);
  glEnable(GL_BLEND);
  e2d::glStateBlendFunc(GL_ONE, GL_ZERO);  // repeated: nothing
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  e2d::glStateBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(getInt(GL_BLEND_SRC_RGB), GL_ONE);
  EXPECT_EQ(getInt(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
  glBlendFunc(GL_ZERO, GL_ZERO);
  e2d::glStateBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  EXPECT_EQ(getInt(GL_BLEND_SRC_RGB), GL_ZERO);
  e2d::glStateBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  EXPECT_EQ(getInt(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
}

TEST_F(GLStateCacheTest, TextureBindingsArePerUnitAndDeletingForgetsThem) {
  GLuint tex[2];
  glGenTextures(2, tex);
  e2d::glStateBindTextureN(1, tex[0]);
  EXPECT_EQ(getInt(GL_ACTIVE_TEXTURE), GL_TEXTURE1);
  EXPECT_EQ(getInt(GL_TEXTURE_BINDING_2D), GLint(tex[0]));
  e2d::glStateBindTexture(tex[1]);
  EXPECT_EQ(getInt(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
  EXPECT_EQ(getInt(GL_TEXTURE_BINDING_2D), GLint(tex[1]));
  // A repeated bind changes neither the binding nor the active unit.
  glActiveTexture(GL_TEXTURE3);
  e2d::glStateBindTextureN(1, tex[0]);
  EXPECT_EQ(getInt(GL_ACTIVE_TEXTURE), GL_TEXTURE3);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  e2d::glStateBindTexture(tex[1]);
  EXPECT_EQ(getInt(GL_TEXTURE_BINDING_2D), 0);
  // Deleting the bound texture makes the next bind on that unit reach GL.
  e2d::glStateDeleteTexture(tex[1]);
  EXPECT_FALSE(glIsTexture(tex[1]));
  e2d::glStateBindTexture(tex[0]);
  EXPECT_EQ(getInt(GL_TEXTURE_BINDING_2D), GLint(tex[0]));
  // Units outside the cache are ignored rather than indexed.
  e2d::glStateBindTextureN(16, tex[0]);
  e2d::glStateBindTextureN(0xFFFFFFFFu, tex[0]);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  e2d::glStateDeleteTextureN(1, tex[0]);
}

TEST_F(GLStateCacheTest, VertexAttribsFollowTheFlagsAndUnbindTheVertexArray) {
  const e2d::GLExtensionFunctions& ext = e2d::glExtensions();
  ASSERT_NE(ext.genVertexArrays, nullptr);
  e2d::glStateEnableVertexAttribs(7);
  EXPECT_TRUE(attribEnabled(0));
  EXPECT_TRUE(attribEnabled(1));
  EXPECT_TRUE(attribEnabled(2));
  // 5 after 7 disables only attribute 1: re-enabling 0 behind the cache's
  // back after disabling it shows that 0 and 2 are not touched.
  glDisableVertexAttribArray(0);
  e2d::glStateEnableVertexAttribs(5);
  EXPECT_FALSE(attribEnabled(0));
  EXPECT_FALSE(attribEnabled(1));
  EXPECT_TRUE(attribEnabled(2));
  glEnableVertexAttribArray(0);

  GLuint vao = 0;
  ext.genVertexArrays(1, &vao);
  e2d::glStateBindVertexArray(vao);
  EXPECT_EQ(getInt(GL_VERTEX_ARRAY_BINDING_OES), GLint(vao));
  ext.bindVertexArray(0);
  e2d::glStateBindVertexArray(vao);  // cached
  EXPECT_EQ(getInt(GL_VERTEX_ARRAY_BINDING_OES), 0);
  ext.bindVertexArray(vao);
  // Enabling attributes first unbinds the vertex array object.
  e2d::glStateEnableVertexAttribs(1);
  EXPECT_EQ(getInt(GL_VERTEX_ARRAY_BINDING_OES), 0);
  EXPECT_TRUE(attribEnabled(0));
  EXPECT_FALSE(attribEnabled(2));
  ext.deleteVertexArrays(1, &vao);
}

TEST_F(GLStateCacheTest, ResetForgetsEverythingWithoutTouchingGL) {
  GLuint tex = 0;
  glGenTextures(1, &tex);
  e2d::glStateBindTexture(tex);
  e2d::glStateBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  e2d::glStateReset();
  EXPECT_EQ(getInt(GL_TEXTURE_BINDING_2D), GLint(tex));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_BLEND);
  e2d::glStateBindTexture(tex);
  e2d::glStateBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  EXPECT_EQ(getInt(GL_TEXTURE_BINDING_2D), GLint(tex));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  e2d::glStateDeleteTexture(tex);
}

// Pending draws: a registered function runs once, before the state change
// or draw that follows, and never again unless registered anew.
struct PendingRecorder {
  int runs = 0;
  GLint programWhenRun = -1;
  static void issue(void* data) {
    auto* self = static_cast<PendingRecorder*>(data);
    ++self->runs;
    glGetIntegerv(GL_CURRENT_PROGRAM, &self->programWhenRun);
  }
};

TEST_F(GLStateCacheTest, EveryStateFunctionIssuesPendingDrawsFirstAndOnce) {
  GLuint tex = 0;
  glGenTextures(1, &tex);
  const GLuint program = makeProgram();
  struct Case {
    const char* what;
    void (*call)(GLuint program, GLuint texture);
  } const cases[] = {
      {"use program", [](GLuint p, GLuint) { e2d::glStateUseProgram(p); }},
      {"blend", [](GLuint, GLuint) { e2d::glStateBlendFunc(GL_SRC_ALPHA, GL_ONE); }},
      {"plain blending", [](GLuint, GLuint) { e2d::applyBlending(GL_ONE, GL_ZERO); }},
      {"bind texture", [](GLuint, GLuint t) { e2d::glStateBindTexture(t); }},
      {"bind texture on unit 3", [](GLuint, GLuint t) { e2d::glStateBindTextureN(3, t); }},
      {"vertex array", [](GLuint, GLuint) { e2d::glStateBindVertexArray(0); }},
      {"attributes", [](GLuint, GLuint) { e2d::glStateEnableVertexAttribs(0); }},
      {"projection dirty", [](GLuint, GLuint) { e2d::glStateMarkProjectionDirty(); }},
      {"capabilities", [](GLuint, GLuint) { e2d::glStateEnable(0); }},
      {"explicit flush", [](GLuint, GLuint) { e2d::glStateFlushPendingDraws(); }},
  };
  for (const Case& c : cases) {
    glUseProgram(0);
    e2d::glStateReset();
    PendingRecorder recorder;
    e2d::glStateSetPendingDraws(&PendingRecorder::issue, &recorder);
    c.call(program, tex);
    EXPECT_EQ(recorder.runs, 1) << c.what;
    c.call(program, tex);
    EXPECT_EQ(recorder.runs, 1) << c.what;
  }
  // Issued before the program changes, not after.
  glUseProgram(0);
  e2d::glStateReset();
  PendingRecorder recorder;
  e2d::glStateSetPendingDraws(&PendingRecorder::issue, &recorder);
  e2d::glStateUseProgram(program);
  EXPECT_EQ(recorder.programWhenRun, 0);

  // Registering null forgets what was pending; resetting the cache issues it.
  PendingRecorder forgotten;
  e2d::glStateSetPendingDraws(&PendingRecorder::issue, &forgotten);
  e2d::glStateSetPendingDraws(nullptr, &forgotten);
  e2d::glStateFlushPendingDraws();
  EXPECT_EQ(forgotten.runs, 0);
  e2d::glStateSetPendingDraws(&PendingRecorder::issue, &forgotten);
  e2d::glStateReset();
  EXPECT_EQ(forgotten.runs, 1);
  e2d::glStateFlushPendingDraws();
  EXPECT_EQ(forgotten.runs, 1);

  e2d::glStateDeleteTexture(tex);
  e2d::glStateDeleteProgram(program);
}

TEST_F(GLStateCacheTest, DeletingATextureOrProgramIssuesPendingDrawsFirst) {
  GLuint tex = 0;
  glGenTextures(1, &tex);
  PendingRecorder recorder;
  e2d::glStateSetPendingDraws(&PendingRecorder::issue, &recorder);
  e2d::glStateDeleteTexture(tex);
  EXPECT_EQ(recorder.runs, 1);
  const GLuint program = makeProgram();
  e2d::glStateSetPendingDraws(&PendingRecorder::issue, &recorder);
  e2d::glStateDeleteProgram(program);
  EXPECT_EQ(recorder.runs, 2);
}

TEST_F(GLStateCacheTest, DrawPassesNestAndTheOutermostEndIssuesPendingDraws) {
  EXPECT_FALSE(e2d::glStateInDrawPass());
  const uint32_t serial = e2d::glStateDrawPassSerial();
  PendingRecorder recorder;
  e2d::glStateBeginDrawPass();
  EXPECT_EQ(e2d::glStateDrawPassSerial(), serial + 1);
  e2d::glStateBeginDrawPass();
  EXPECT_EQ(e2d::glStateDrawPassSerial(), serial + 1);
  EXPECT_TRUE(e2d::glStateInDrawPass());
  e2d::glStateSetPendingDraws(&PendingRecorder::issue, &recorder);
  e2d::glStateEndDrawPass();
  EXPECT_EQ(recorder.runs, 0);
  EXPECT_TRUE(e2d::glStateInDrawPass());
  e2d::glStateEndDrawPass();
  EXPECT_EQ(recorder.runs, 1);
  EXPECT_FALSE(e2d::glStateInDrawPass());
  // An unmatched end does nothing.
  e2d::glStateEndDrawPass();
  EXPECT_FALSE(e2d::glStateInDrawPass());
  e2d::glStateBeginDrawPass();
  EXPECT_EQ(e2d::glStateDrawPassSerial(), serial + 2);
  e2d::glStateEndDrawPass();
}

}  // namespace
