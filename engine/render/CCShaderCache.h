#pragma once
// The shared registry of shader programs: builds the nine built-in programs
// once and hands them out by key.
#include <string>

#include "engine/base/CCObject.h"

namespace e2d {

class CCDictionary;
class CCGLProgram;

// Keys of the built-in programs, in the order of their kinds 0 to 8.
extern const char* const kShaderPositionTextureColor;           // "ShaderPositionTextureColor"
extern const char* const kShaderPositionTextureColorAlphaTest;  // "ShaderPositionTextureColorAlphaTest"
extern const char* const kShaderPositionColor;                  // "ShaderPositionColor"
extern const char* const kShaderPositionTexture;                // "ShaderPositionTexture"
extern const char* const kShaderPositionTextureUColor;          // "ShaderPositionTexture_uColor"
extern const char* const kShaderPositionTextureA8Color;         // "ShaderPositionTextureA8Color"
extern const char* const kShaderPositionUColor;                 // "ShaderPosition_uColor"
extern const char* const kShaderPositionLengthTextureColor;     // "ShaderPositionLengthTextureColor"
extern const char* const kShaderControlSwitch;                  // "Shader_ControlSwitch"
constexpr int kBuiltinProgramCount = 9;
// The key of built-in kind 0 to 8; null outside that range.
const char* builtinProgramKey(int kind);

// Builds a program of the engine's own that draws the same vertices as
// "ShaderPositionTextureColor" (its vertex stage and attribute locations)
// with another fragment stage; false when it does not compile or link.
bool buildPositionTextureColorProgram(CCGLProgram* program, const char* fragmentSource);

class CCShaderCache : public CCObject {
 public:
  // The shared cache, created (with the built-in programs) on first use.
  // Needs a current GL context.
  static CCShaderCache* shared();
  // Releases the shared cache, and the quad batcher that draws with its
  // programs; the next shared() builds a new one.
  static void destroyShared();

  CCShaderCache();
  ~CCShaderCache() override;

  // The program stored under the key, or null; not retained for the caller.
  CCGLProgram* programNamed(const std::string& key) const;
  // Builds the nine built-in programs and stores them under their keys. A
  // built-in program that cannot be built ends the process.
  void loadBuiltinPrograms();
  // Compiles, binds the attributes of, links and looks up the uniforms of a
  // built-in program of kind 0 to 8; false when it fails or the kind is unknown.
  bool buildProgram(CCGLProgram* program, int kind);

 private:
  CCDictionary* programs_;
};

}  // namespace e2d
