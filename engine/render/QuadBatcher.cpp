#include "engine/render/QuadBatcher.h"

#include <cstddef>
#include <cstring>

#include "engine/render/CCGLProgram.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCTexture2D.h"

namespace e2d {

namespace {

QuadBatcher* gShared = nullptr;

// The standard textured-and-coloured program, except that texture
// coordinates reach the fragment stage at the highest precision it offers:
// across a 2048-texel page, the low precision the standard program allows
// would be off by up to a whole texel on GPUs that honour it.
const char* const kGatheredFragment = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
varying highp vec2 v_texCoord;
#else
varying mediump vec2 v_texCoord;
#endif
varying lowp vec4 v_fragmentColor;
uniform sampler2D CC_Texture0;
void main() {
  gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
}
)";

// The standard program, retained, or null without a shader cache program.
CCGLProgram* retainedStandardProgram() {
  CCGLProgram* program = CCShaderCache::shared()->programNamed(kShaderPositionTextureColor);
  if (program != nullptr) program->retainRef();
  return program;
}

// The gathered program (one reference for the caller); when it cannot be
// built (the reason is in the engine log), the standard one retained again.
CCGLProgram* gatheredProgram(CCGLProgram* standard) {
  if (standard == nullptr) return nullptr;
  auto* program = new CCGLProgram();
  if (buildPositionTextureColorProgram(program, kGatheredFragment)) return program;
  program->releaseRef();
  standard->retainRef();
  return standard;
}

bool withinTexture(const CCTexturedQuad& quad) {
  for (const CCTexturedVertex* v : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) {
    if (!(v->u >= 0.0f && v->u <= 1.0f && v->v >= 0.0f && v->v <= 1.0f)) return false;
  }
  return true;
}

}  // namespace

QuadBatcher* QuadBatcher::shared() {
  if (gShared == nullptr) gShared = new QuadBatcher();
  return gShared;
}

void QuadBatcher::destroyShared() {
  // Deleting issues what is pending.
  QuadBatcher* batcher = gShared;
  gShared = nullptr;
  delete batcher;
}

void QuadBatcher::issuePending(void* batcher) { static_cast<QuadBatcher*>(batcher)->flush(); }

QuadBatcher::QuadBatcher()
    : program_(retainedStandardProgram()),
      drawProgram_(gatheredProgram(program_)),
      atlas_(drawProgram_),
      key_() {}

QuadBatcher::~QuadBatcher() {
  flush();
  if (drawProgram_ != nullptr) drawProgram_->releaseRef();
  if (program_ != nullptr) program_->releaseRef();
}

bool QuadBatcher::gathers(const CCGLProgram* program) const {
  return program != nullptr && program == program_;
}

bool QuadBatcher::sameKey(const Key& key) const {
  return key.texture == key_.texture && key.nearest == key_.nearest &&
         key.blendSource == key_.blendSource && key.blendDestination == key_.blendDestination &&
         std::memcmp(key.projection.m, key_.projection.m, sizeof key.projection.m) == 0;
}

void QuadBatcher::addQuad(const CCTexturedQuad& eyeQuad, CCTexture2D* texture,
                          GLenum blendSource, GLenum blendDestination) {
  if (texture == nullptr || program_ == nullptr) return;
  Key key;
  key.blendSource = blendSource;
  key.blendDestination = blendDestination;
  matrixStackGet(GL_PROJECTION, &key.projection);

  CCTexturedQuad quad = eyeQuad;
  DynamicAtlas::Region region;
  // The page holds the texture and a one-texel border, nothing beyond:
  // coordinates outside the texture are left to its own clamping.
  if (withinTexture(quad) && atlas_.regionFor(texture, glStateDrawPassSerial(), &region)) {
    key.texture = atlas_.pageName();
    key.nearest = texture->usesNearestFiltering();
    for (CCTexturedVertex* v : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) {
      v->u = region.offsetS + v->u * region.scaleS;
      v->v = region.offsetT + v->v * region.scaleT;
    }
  } else {
    key.texture = texture->glName();
    key.nearest = false;
  }

  if (!quads_.empty() && (!sameKey(key) || quads_.size() >= kMaxQuadsPerDraw)) flush();
  if (quads_.empty()) key_ = key;
  quads_.push_back(quad);
  if (glStateInDrawPass()) {
    // Issued by the next state change or draw, or at the end of the pass.
    glStateSetPendingDraws(&QuadBatcher::issuePending, this);
  } else {
    flush();
  }
}

const std::vector<GLushort>& QuadBatcher::indices() {
  if (indices_.empty()) {
    indices_.resize(std::size_t(kMaxQuadsPerDraw) * 6);
    fillQuadIndices(indices_.data(), kMaxQuadsPerDraw);
  }
  return indices_;
}

void QuadBatcher::flush() {
  if (quads_.empty()) return;
  // Whatever registered pending draws is this batcher: nothing else may run
  // them again once these GL calls begin.
  glStateSetPendingDraws(nullptr, nullptr);

  drawProgram_->activate();
  drawProgram_->applyBuiltinUniformsForEyeSpace(key_.projection);
  glStateBlendFunc(key_.blendSource, key_.blendDestination);
  glStateBindTexture(key_.texture);
  if (key_.texture == atlas_.pageName()) atlas_.useNearestFiltering(key_.nearest);
  glStateEnableVertexAttribs(kVertexAttribFlagPosColorTex);

  pointClientQuadVertexAttributes(&quads_.front().tl);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads_.size() * 6), GL_UNSIGNED_SHORT,
                 indices().data());
  ++drawCallCount;
  quads_.clear();
}

}  // namespace e2d
