/*
 * Builds a GL ES 2.0 program from source strings. compileShader puts a precision line and the
 * built-in uniform declarations in front of each source, and initFromSources compiles and attaches
 * both stages. link then deletes the shader objects, and fetchUniformLocations resolves the
 * built-in uniforms by the names in kBuiltinUniformNames. Every uniform setter goes through
 * uniformChanged, which keeps the bytes last uploaded for each location and skips the GL call when
 * they repeat. The time uniforms read gTimeSource, one function pointer shared by all programs.
 */
#include "engine/render/CCGLProgram.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/CCLog.h"
#include "engine/base/CCMatrix.h"
#include "engine/render/CCGLStateCache.h"

namespace e2d {

namespace {

const char* const kVertexPrecision = "precision highp float;\n";
const char* const kFragmentPrecision = "precision mediump float;\n";
// The prefix declares every built-in except CC_Texture0, so a shader that samples must declare
// that sampler itself. When it is absent its location is -1 and its setter does nothing.
const char* const kUniformBlock =
    "uniform mat4 CC_PMatrix;\n"
    "uniform mat4 CC_MVMatrix;\n"
    "uniform mat4 CC_MVPMatrix;\n"
    "uniform vec4 CC_Time;\n"
    "uniform vec4 CC_SinTime;\n"
    "uniform vec4 CC_CosTime;\n"
    "uniform vec4 CC_Random01;\n"
    "//CC INCLUDES END\n\n";

// Indexed by BuiltinUniform, so the order here must match the enum.
const char* const kBuiltinUniformNames[CCGLProgram::kUniformBuiltinCount] = {
    "CC_PMatrix", "CC_MVMatrix", "CC_MVPMatrix", "CC_Time",
    "CC_SinTime", "CC_CosTime",  "CC_Random01",  "CC_Texture0"};

double noTime() { return 0.0; }
CCGLProgram::TimeSource gTimeSource = noTime;

// The info log of a shader or program object, read with the getters of its kind.
std::string infoLog(GLuint object, void (*getParameter)(GLuint, GLenum, GLint*),
                    void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*)) {
  GLint length = 0;
  getParameter(object, GL_INFO_LOG_LENGTH, &length);
  if (length <= 0) return std::string();
  std::string text(std::size_t(length), '\0');
  getLog(object, length, nullptr, &text[0]);
  // The reported length counts the terminating NUL. A length of 12 holding 11 characters is
  // trimmed to 11.
  text.resize(std::strlen(text.c_str()));
  return text;
}

std::string shaderLog(GLuint shader) { return infoLog(shader, glGetShaderiv, glGetShaderInfoLog); }
std::string programLog(GLuint program) {
  return infoLog(program, glGetProgramiv, glGetProgramInfoLog);
}

}  // namespace

// A null source falls back to noTime, so gTimeSource is never null when it is called.
void CCGLProgram::setTimeSource(TimeSource source) { gTimeSource = source ? source : noTime; }

CCGLProgram::CCGLProgram()
    : program_(0), vertexShader_(0), fragmentShader_(0), uniforms_{}, usesTime_(false) {}

// The shaders are non-zero only between initFromSources and link. The program is deleted through
// the state cache so that the cache forgets it as the current program.
CCGLProgram::~CCGLProgram() {
  if (vertexShader_) glDeleteShader(vertexShader_);
  if (fragmentShader_) glDeleteShader(fragmentShader_);
  if (program_) glStateDeleteProgram(program_);
}

bool CCGLProgram::compileShader(GLuint* shader, GLenum type, const char* source) {
  if (!source || !shader) return false;
  const GLchar* sources[3] = {type == GL_VERTEX_SHADER ? kVertexPrecision : kFragmentPrecision,
                              kUniformBlock, source};
  *shader = glCreateShader(type);
  glShaderSource(*shader, 3, sources, nullptr);
  glCompileShader(*shader);
  GLint status = GL_FALSE;
  glGetShaderiv(*shader, GL_COMPILE_STATUS, &status);
  if (status != GL_TRUE) {
    engineLog("failed to compile %s shader: %s\n%s",
              type == GL_VERTEX_SHADER ? "vertex" : "fragment", shaderLog(*shader).c_str(), source);
  }
  return status == GL_TRUE;
}

bool CCGLProgram::initFromSources(const char* vertexSource, const char* fragmentSource) {
  if (program_) glStateDeleteProgram(program_);
  program_ = glCreateProgram();
  vertexShader_ = fragmentShader_ = 0;
  bool ok = true;
  if (vertexSource) ok = compileShader(&vertexShader_, GL_VERTEX_SHADER, vertexSource);
  // The fragment stage is compiled only when the vertex stage succeeded or was absent.
  if (ok && fragmentSource) ok = compileShader(&fragmentShader_, GL_FRAGMENT_SHADER, fragmentSource);
  if (!ok) {
    // The program is refused: nothing of it is kept.
    if (vertexShader_) glDeleteShader(vertexShader_);
    if (fragmentShader_) glDeleteShader(fragmentShader_);
    vertexShader_ = fragmentShader_ = 0;
    glStateDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  if (vertexShader_) glAttachShader(program_, vertexShader_);
  if (fragmentShader_) glAttachShader(program_, fragmentShader_);
  // Cached values belong to the locations of the old program, so they are dropped.
  uniformCache_.clear();
  return true;
}

void CCGLProgram::bindAttribute(const char* name, GLuint index) {
  if (program_) glBindAttribLocation(program_, index, name);
}

bool CCGLProgram::link() {
  if (!program_) return false;
  glLinkProgram(program_);
  // Attached shaders live on until their program is deleted, so deleting them right after the link
  // is allowed. They are deleted whether or not the link succeeded.
  if (vertexShader_) glDeleteShader(vertexShader_);
  if (fragmentShader_) glDeleteShader(fragmentShader_);
  vertexShader_ = fragmentShader_ = 0;
  GLint status = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &status);
  if (status != GL_TRUE) {
    engineLog("failed to link program %u: %s", program_, programLog(program_).c_str());
    glStateDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  return true;
}

void CCGLProgram::fetchUniformLocations() {
  // With no program every location is -1, which makes every setter a no-op.
  if (!program_) {
    for (GLint& u : uniforms_) u = -1;
    usesTime_ = false;
    return;
  }
  for (int i = 0; i < kUniformBuiltinCount; ++i)
    uniforms_[i] = glGetUniformLocation(program_, kBuiltinUniformNames[i]);
  usesTime_ = uniforms_[kUniformTime] != -1 || uniforms_[kUniformSinTime] != -1 ||
              uniforms_[kUniformCosTime] != -1;
  // glUniform writes to the current program, so the program is made current before the sampler is
  // set.
  activate();
  setUniformInt(uniforms_[kUniformSampler], 0);
}

void CCGLProgram::activate() { glStateUseProgram(program_); }

bool CCGLProgram::uniformChanged(GLint location, const void* bytes, std::size_t length) {
  if (location < 0) return false;
  const auto* p = static_cast<const std::uint8_t*>(bytes);
  auto it = uniformCache_.find(location);
  // The first upload to a location is always sent.
  if (it == uniformCache_.end()) {
    uniformCache_.emplace(location, std::vector<std::uint8_t>(p, p + length));
    return true;
  }
  std::vector<std::uint8_t>& stored = it->second;
  // A change of size also counts as a change.
  if (stored.size() == length && std::memcmp(stored.data(), p, length) == 0) return false;
  // A longer upload than the first one for this location gets room for it.
  stored.assign(p, p + length);
  return true;
}

void CCGLProgram::setUniformInt(GLint location, GLint value) {
  if (uniformChanged(location, &value, sizeof value)) glUniform1i(location, value);
}

void CCGLProgram::setUniformVec4(GLint location, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
  const GLfloat v[4] = {x, y, z, w};
  if (uniformChanged(location, v, sizeof v)) glUniform4f(location, x, y, z, w);
}

void CCGLProgram::setUniformVec4Array(GLint location, const GLfloat* values, GLsizei count) {
  if (!values || count <= 0) return;
  // This compares 16 bytes per vec4, and the mat4 setter 64 per matrix; a count of 2 here compares
  // 32 bytes.
  if (uniformChanged(location, values, std::size_t(count) * 16)) glUniform4fv(location, count, values);
}

void CCGLProgram::setUniformMat4Array(GLint location, const GLfloat* matrices, GLsizei count) {
  if (!matrices || count <= 0) return;
  if (uniformChanged(location, matrices, std::size_t(count) * 64))
    glUniformMatrix4fv(location, count, GL_FALSE, matrices);
}

void CCGLProgram::applyBuiltinUniforms() {
  CCMat4 p, mv, mvp;
  matrixStackGet(GL_PROJECTION, &p);
  matrixStackGet(GL_MODELVIEW, &mv);
  mat4Multiply(&mvp, &p, &mv);
  setUniformMat4Array(uniforms_[kUniformPMatrix], p.m, 1);
  setUniformMat4Array(uniforms_[kUniformMVMatrix], mv.m, 1);
  setUniformMat4Array(uniforms_[kUniformMVPMatrix], mvp.m, 1);
  applyTimeAndRandomUniforms();
}

void CCGLProgram::applyBuiltinUniformsForEyeSpace() {
  CCMat4 p;
  matrixStackGet(GL_PROJECTION, &p);
  applyBuiltinUniformsForEyeSpace(p);
}

void CCGLProgram::applyBuiltinUniformsForEyeSpace(const CCMat4& projection) {
  CCMat4 identity;
  mat4Identity(&identity);
  setUniformMat4Array(uniforms_[kUniformPMatrix], projection.m, 1);
  setUniformMat4Array(uniforms_[kUniformMVMatrix], identity.m, 1);
  // With an identity model-view, the combined matrix equals the projection and is uploaded as it
  // is.
  setUniformMat4Array(uniforms_[kUniformMVPMatrix], projection.m, 1);
  applyTimeAndRandomUniforms();
}

void CCGLProgram::applyTimeAndRandomUniforms() {
  if (usesTime_) {
    const double td = gTimeSource();
    const float t = float(td);
    // The time is narrowed to float first. For t = 2, CC_Time is (0.2, 2, 4, 8) and CC_SinTime is
    // (0.25, 0.5, 1, sin 2).
    setUniformVec4(uniforms_[kUniformTime], float(t / 10.0), t, float(t * 2.0), float(t * 4.0));
    setUniformVec4(uniforms_[kUniformSinTime], float(t / 8.0), float(t / 4.0), float(t / 2.0),
                   std::sin(t));
    setUniformVec4(uniforms_[kUniformCosTime], float(t / 8.0), float(t / 4.0), float(t / 2.0),
                   std::cos(t));
  }
  if (uniforms_[kUniformRandom01] != -1) {
    // Each component is rand() divided by 2^31. The values change on every call, so the uniform
    // cache rarely saves this upload.
    const float r0 = float(std::rand()) / 2147483648.0f, r1 = float(std::rand()) / 2147483648.0f;
    const float r2 = float(std::rand()) / 2147483648.0f, r3 = float(std::rand()) / 2147483648.0f;
    setUniformVec4(uniforms_[kUniformRandom01], r0, r1, r2, r3);
  }
}

}  // namespace e2d
