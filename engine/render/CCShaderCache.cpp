/*
 * Keeps the sources of the nine built-in shader programs in a table indexed by kind, and builds
 * each one into a CCGLProgram. Building compiles the table's vertex stage with a fragment stage,
 * binds the attributes to the fixed indexes of the state cache, links, and then looks up uniforms.
 * shared() creates the shared cache on first use and fills its dictionary with every built-in
 * under its key. The quad batcher is destroyed before the cache it draws with.
 * buildPositionTextureColorProgram reuses kind 0's vertex stage and attributes for programs kept
 * outside the cache.
 */
#include "engine/render/CCShaderCache.h"

#include <cstdlib>

#include "engine/base/CCDictionary.h"
#include "engine/base/CCLog.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/render/QuadBatcher.h"

namespace e2d {

// The table below follows the order of these keys: this one is kind 0 and kShaderControlSwitch is
// kind 8.
const char* const kShaderPositionTextureColor = "ShaderPositionTextureColor";
const char* const kShaderPositionTextureColorAlphaTest = "ShaderPositionTextureColorAlphaTest";
const char* const kShaderPositionColor = "ShaderPositionColor";
const char* const kShaderPositionTexture = "ShaderPositionTexture";
const char* const kShaderPositionTextureUColor = "ShaderPositionTexture_uColor";
const char* const kShaderPositionTextureA8Color = "ShaderPositionTextureA8Color";
const char* const kShaderPositionUColor = "ShaderPosition_uColor";
const char* const kShaderPositionLengthTextureColor = "ShaderPositionLengthTextureColor";
const char* const kShaderControlSwitch = "Shader_ControlSwitch";

namespace {

// Vertex stages.

// Texture coordinates leave the vertex stage at high precision (which every
// vertex stage has); each fragment stage reads them at its own.
const char* const kPositionTextureColorVertexSource = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying lowp vec4 v_fragmentColor;
varying highp vec2 v_texCoord;
void main() {
  gl_Position = CC_MVPMatrix * a_position;
  v_fragmentColor = a_color;
  v_texCoord = a_texCoord;
}
)";

// Carries only a vertex colour, with no texture coordinates, and pairs with the plain colour
// fragment stage.
const char* const kVertPositionColor = R"(
attribute vec4 a_position;
attribute vec4 a_color;
varying lowp vec4 v_fragmentColor;
void main() {
  gl_Position = CC_MVPMatrix * a_position;
  v_fragmentColor = a_color;
}
)";

const char* const kVertPositionTexture = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
varying mediump vec2 v_texCoord;
void main() {
  gl_Position = CC_MVPMatrix * a_position;
  v_texCoord = a_texCoord;
}
)";

// Only the position is an attribute; colour and point size come from uniforms, so every vertex of
// a draw shares them, and its table entry binds one attribute.
const char* const kVertPositionUColor = R"(
attribute vec4 a_position;
uniform vec4 u_color;
uniform float u_pointSize;
varying lowp vec4 v_fragmentColor;
void main() {
  gl_Position = CC_MVPMatrix * a_position;
  gl_PointSize = u_pointSize;
  v_fragmentColor = u_color;
}
)";

// Premultiplies the vertex colour by its alpha, so (1, 0.5, 0, 0.5) leaves as (0.5, 0.25, 0, 0.5).
// Its attribute is spelled a_texcoord, so its table entry names its own bindings instead of using
// kTex.
const char* const kVertPositionLengthTextureColor = R"(
attribute vec4 a_position;
attribute vec2 a_texcoord;
attribute vec4 a_color;
varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;
void main() {
  v_color = vec4(a_color.rgb * a_color.a, a_color.a);
  v_texcoord = a_texcoord;
  gl_Position = CC_MVPMatrix * a_position;
}
)";

// Fragment stages.
const char* const kFragPositionTextureColor = R"(
precision lowp float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main() {
  gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
}
)";

// Drops texels whose texture alpha is at or below CC_alpha_value before the vertex colour is
// applied. With 0.5, a texel alpha of 0.5 is discarded and 0.51 is kept, whatever the vertex
// alpha.
const char* const kFragPositionTextureColorAlphaTest = R"(
precision lowp float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
uniform float CC_alpha_value;
void main() {
  vec4 texColor = texture2D(CC_Texture0, v_texCoord);
  if (texColor.a <= CC_alpha_value) discard;
  gl_FragColor = texColor * v_fragmentColor;
}
)";

const char* const kFragPositionColor = R"(
precision lowp float;
varying vec4 v_fragmentColor;
void main() {
  gl_FragColor = v_fragmentColor;
}
)";

const char* const kFragPositionTexture = R"(
precision lowp float;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main() {
  gl_FragColor = texture2D(CC_Texture0, v_texCoord);
}
)";

// The texture is tinted by the uniform colour; there is no vertex colour varying.
const char* const kFragPositionTextureUColor = R"(
precision lowp float;
uniform vec4 u_color;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main() {
  gl_FragColor = texture2D(CC_Texture0, v_texCoord) * u_color;
}
)";

// Colour comes from the vertex alone; the texture supplies only the alpha, which is multiplied
// into the vertex alpha.
const char* const kFragPositionTextureA8Color = R"(
precision lowp float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main() {
  gl_FragColor = vec4(v_fragmentColor.rgb, v_fragmentColor.a * texture2D(CC_Texture0, v_texCoord).a);
}
)";

// Keeps the colour where the texture coordinate lies within length 1 of the origin and outputs
// zero outside. step(0.0, 1.0 - length) is 1 for (0.6, 0.8), whose length is 1, and 0 for (0.8,
// 0.8), whose length is about 1.13.
const char* const kFragPositionLengthTextureColor = R"(
varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;
void main() {
  gl_FragColor = v_color * step(0.0, 1.0 - length(v_texcoord));
}
)";

// Colour comes from u_texture, and its alpha is multiplied by u_mask's alpha at the same
// coordinates, so a mask texel with alpha 0 hides the texel.
const char* const kFragControlSwitch = R"(
precision lowp float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_mask;
void main() {
  vec4 texColor = texture2D(u_texture, v_texCoord);
  vec4 maskColor = texture2D(u_mask, v_texCoord);
  gl_FragColor = v_fragmentColor * vec4(texColor.rgb, maskColor.a * texColor.a);
}
)";

// A vertex attribute name and the fixed index it is bound to before linking.
struct AttributeBinding {
  const char* name;
  GLuint index;
};

// One row of the built-in table. key points at the exported key, and only the first attributeCount
// attribute slots are read; the rest stay empty.
struct BuiltinProgram {
  const char* const* key;
  const char* vertex;
  const char* fragment;
  AttributeBinding attributes[3];
  int attributeCount;
};

const AttributeBinding kPos{"a_position", kVertexAttribPosition};
const AttributeBinding kCol{"a_color", kVertexAttribColor};
const AttributeBinding kTex{"a_texCoord", kVertexAttribTexCoords};

// Indexed by kind. The order must stay in step with the key list in the header and with the kind 0
// used by buildPositionTextureColorProgram.
const BuiltinProgram kBuiltins[kBuiltinProgramCount] = {
    {&kShaderPositionTextureColor, kPositionTextureColorVertexSource,
     kFragPositionTextureColor, {kPos, kCol, kTex}, 3},
    {&kShaderPositionTextureColorAlphaTest, kPositionTextureColorVertexSource,
     kFragPositionTextureColorAlphaTest, {kPos, kCol, kTex}, 3},
    {&kShaderPositionColor, kVertPositionColor, kFragPositionColor, {kPos, kCol, {}}, 2},
    {&kShaderPositionTexture, kVertPositionTexture, kFragPositionTexture, {kPos, kTex, {}}, 2},
    {&kShaderPositionTextureUColor, kVertPositionTexture, kFragPositionTextureUColor,
     {kPos, kTex, {}}, 2},
    {&kShaderPositionTextureA8Color, kPositionTextureColorVertexSource,
     kFragPositionTextureA8Color, {kPos, kCol, kTex}, 3},
    {&kShaderPositionUColor, kVertPositionUColor, kFragPositionColor, {kPos, {}, {}}, 1},
    {&kShaderPositionLengthTextureColor, kVertPositionLengthTextureColor,
     kFragPositionLengthTextureColor,
     {kPos, {"a_texcoord", kVertexAttribTexCoords}, {"a_color", kVertexAttribColor}}, 3},
    {&kShaderControlSwitch, kPositionTextureColorVertexSource, kFragControlSwitch,
     {kPos, kCol, kTex}, 3},
};

// Created by shared() and cleared by destroyShared().
CCShaderCache* gShared = nullptr;

// Builds the program of an entry of the table, with the given fragment stage
// in place of its own.
bool buildFromSources(CCGLProgram* program, const BuiltinProgram& b, const char* fragment) {
  // Attributes are bound between compiling and linking, and uniforms are looked up only after
  // linking, the order GL ES 2.0 needs for attribute locations and uniform locations to take
  // effect.
  if (!program->initFromSources(b.vertex, fragment)) return false;
  for (int i = 0; i < b.attributeCount; ++i) program->bindAttribute(b.attributes[i].name, b.attributes[i].index);
  if (!program->link()) return false;
  program->fetchUniformLocations();
  return true;
}

}  // namespace

bool buildPositionTextureColorProgram(CCGLProgram* program, const char* fragmentSource) {
  // Kind 0 is "ShaderPositionTextureColor".
  return program != nullptr && buildFromSources(program, kBuiltins[0], fragmentSource);
}

const char* builtinProgramKey(int kind) {
  // Out-of-range kinds yield null rather than reading past the table.
  if (kind < 0 || kind >= kBuiltinProgramCount) return nullptr;
  return *kBuiltins[kind].key;
}

CCShaderCache* CCShaderCache::shared() {
  // gShared is set before the programs are built, so a shared() reached during loading returns
  // this cache rather than making another.
  if (!gShared) {
    gShared = new CCShaderCache();
    gShared->loadBuiltinPrograms();
  }
  return gShared;
}

void CCShaderCache::destroyShared() {
  if (!gShared) return;
  // The batcher draws with programs of this cache.
  QuadBatcher::destroyShared();
  // The pointer is cleared before the release, so shared() never hands out the cache being
  // released and the next call builds a fresh one.
  CCShaderCache* cache = gShared;
  gShared = nullptr;
  cache->releaseRef();
}

// The dictionary made here is released by the destructor.
CCShaderCache::CCShaderCache() : programs_(new CCDictionary()) {}

CCShaderCache::~CCShaderCache() {
  if (programs_) programs_->releaseRef();
}

CCGLProgram* CCShaderCache::programNamed(const std::string& key) const {
  // Only loadBuiltinPrograms stores into this private dictionary, and it stores only programs,
  // which makes the cast hold; a key never stored gives null.
  return static_cast<CCGLProgram*>(programs_->findByString(key));
}

bool CCShaderCache::buildProgram(CCGLProgram* program, int kind) {
  // A null program or an out-of-range kind is rejected before the table is indexed.
  if (!program || kind < 0 || kind >= kBuiltinProgramCount) return false;
  return buildFromSources(program, kBuiltins[kind], kBuiltins[kind].fragment);
}

void CCShaderCache::loadBuiltinPrograms() {
  for (int kind = 0; kind < kBuiltinProgramCount; ++kind) {
    // Each program starts with the reference from new, which is dropped once the program is stored
    // under its key.
    auto* program = new CCGLProgram();
    if (!buildProgram(program, kind)) {
      // Every drawing path depends on these programs.
      engineLog("cannot build the built-in program %s", *kBuiltins[kind].key);
      std::abort();
    }
    programs_->putByString(program, *kBuiltins[kind].key);
    program->releaseRef();
  }
}

}  // namespace e2d
