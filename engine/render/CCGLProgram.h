#pragma once
// One OpenGL ES 2.0 program: compiled from vertex and fragment sources behind
// a fixed prefix that declares the engine's built-in uniforms, with the
// engine's fixed attribute locations, linked, and with a per-location cache
// of the uniform values last uploaded so that unchanged values cost no GL
// call.
//
// A program is usable after initFromSources, bindAttribute for each
// attribute, link and fetchUniformLocations, in this order. Per draw:
// activate, applyBuiltinUniforms, then the caller's own uniform setters.
#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/CCObject.h"

namespace e2d {

struct CCMat4;

class CCGLProgram : public CCObject {
 public:
  // The built-in uniforms, in the order of their locations.
  enum BuiltinUniform {
    kUniformPMatrix,
    kUniformMVMatrix,
    kUniformMVPMatrix,
    kUniformTime,
    kUniformSinTime,
    kUniformCosTime,
    kUniformRandom01,
    kUniformSampler,
    kUniformBuiltinCount
  };

  CCGLProgram();
  ~CCGLProgram() override;

  // Creates the program and compiles and attaches the given stages (either
  // may be null). A stage that fails to compile is reported through the
  // engine log and the program is refused: false.
  bool initFromSources(const char* vertexSource, const char* fragmentSource);
  // Compiles one shader with the built-in prefix; false (with the compiler's
  // log written to the engine log) when it does not compile.
  bool compileShader(GLuint* shader, GLenum type, const char* source);
  // glBindAttribLocation; must run before link.
  void bindAttribute(const char* name, GLuint index);
  // Links and deletes the shader objects. A program that does not link is
  // reported through the engine log, deleted, and refused: false.
  bool link();
  // Looks up the built-in uniforms after linking; sets "CC_Texture0" to unit 0.
  void fetchUniformLocations();
  // Makes the program current through the GL state cache.
  void activate();
  GLuint glHandle() const { return program_; }
  GLint builtinUniformLocation(BuiltinUniform which) const { return uniforms_[which]; }
  bool usesTime() const { return usesTime_; }
  // The shader names; 0 outside the time between initFromSources and link.
  GLuint vertexShader() const { return vertexShader_; }
  GLuint fragmentShader() const { return fragmentShader_; }

  // True when the bytes differ from those last uploaded for the location (the
  // cache then holds the new bytes); false for a negative location or equal
  // bytes.
  bool uniformChanged(GLint location, const void* bytes, std::size_t length);
  void setUniformInt(GLint location, GLint value);
  void setUniformVec4(GLint location, GLfloat x, GLfloat y, GLfloat z, GLfloat w);
  void setUniformVec4Array(GLint location, const GLfloat* values, GLsizei count);
  void setUniformMat4Array(GLint location, const GLfloat* matrices, GLsizei count);

  // Uploads the projection, model-view and their product from the matrix
  // stacks, the time values when the program uses them, and "CC_Random01".
  void applyBuiltinUniforms();
  // The same uniforms for vertices already carried into eye space by the
  // caller: the model-view matrix is identity and the combined matrix is the
  // projection alone. Consecutive draws then share every matrix uniform, so
  // the uniform cache uploads nothing between them.
  void applyBuiltinUniformsForEyeSpace();
  // The same under a projection saved earlier rather than the current one.
  void applyBuiltinUniformsForEyeSpace(const CCMat4& projection);

  // Where the time of "CC_Time", "CC_SinTime" and "CC_CosTime" comes from:
  // the director's frames drawn times its frame interval, in seconds. Until
  // a source is set the time is 0.
  using TimeSource = double (*)();
  static void setTimeSource(TimeSource source);

 private:
  void applyTimeAndRandomUniforms();

  GLuint program_;
  GLuint vertexShader_;
  GLuint fragmentShader_;
  GLint uniforms_[kUniformBuiltinCount];
  std::unordered_map<GLint, std::vector<std::uint8_t>> uniformCache_;
  bool usesTime_;
};

}  // namespace e2d
