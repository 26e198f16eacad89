/*
 * Checks the shader cache's built-in programs and CCGLProgram against a 64 x 64 headless GL
 * surface. Most draws cover the surface with a clip-space quad over a 2 x 2 texture, with blending
 * set to replace. One pixel is read from the middle of each quarter, so each texel is checked
 * against the colour its program should give. Other tests feed the model-view stack into the
 * built-in matrix uniform and fail compiles and links on purpose, reading stdout for the reports.
 * They also probe the per-location cache that skips unchanged uniform uploads and drive the time
 * uniforms from a fixed time source.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/CCMatrix.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/render/CCShaderCache.h"
#include "tests/support/gl_draw.h"
#include "tests/support/headless_gl.h"

namespace {

using zarntest::Rgba;

// A 2 x 2 texture: one texel per quarter of the surface.
const std::vector<std::uint8_t> kTexels = {
    200, 100, 50, 255,  0, 0, 0, 0,          // bottom row: left, right
    40, 80, 120, 128,   255, 255, 255, 255,  // top row: left, right
};
// Sample points of the four quarters (64 x 64 surface): bottom left, bottom
// right, top left, top right.
const int kQx[4] = {16, 48, 16, 48};
const int kQy[4] = {16, 16, 48, 48};
// The colour left by clear(0, 0, 1, 1), seen only where a program discards its fragment.
const Rgba kBackground{0, 0, 255, 255};

// color and texCoords choose which attributes the quad carries; expected holds one colour per
// quarter, in the order of kQx and kQy.
struct ProgramCase {
  const char* key;
  bool color, texCoords;
  // Sets the program's own uniforms.
  std::function<void(e2d::CCGLProgram*)> uniforms;
  Rgba expected[4];  // per quarter
};

// Gives -1 when the linked program has no active uniform of that name.
GLint uniformOf(e2d::CCGLProgram* p, const char* name) { return glGetUniformLocation(p->glHandle(), name); }

// Expected values are rounded 8-bit products. For the first case's bottom-left quarter, (255, 128,
// 0, 255) times (200, 100, 50, 255) / 255 is (200, 50, 0, 255). At top left, 80 * 128 / 255 is
// about 40 and alpha 128 * 255 / 255 stays 128. The u_color case halves red and alpha: 200 * 0.5 =
// 100, and 255 * 0.5 rounds to 128.
const ProgramCase kCases[] = {
    // vertex colour (255, 128, 0, 255) times the texel
    {"ShaderPositionTextureColor", true, true, nullptr,
     {{200, 50, 0, 255}, {0, 0, 0, 0}, {40, 40, 0, 128}, {255, 128, 0, 255}}},
    // the fully transparent texel is discarded: the background stays
    {"ShaderPositionTextureColorAlphaTest", true, true, nullptr,
     {{200, 50, 0, 255}, kBackground, {40, 40, 0, 128}, {255, 128, 0, 255}}},
    {"ShaderPositionColor", true, false, nullptr,
     {{255, 128, 0, 255}, {255, 128, 0, 255}, {255, 128, 0, 255}, {255, 128, 0, 255}}},
    {"ShaderPositionTexture", false, true, nullptr,
     {{200, 100, 50, 255}, {0, 0, 0, 0}, {40, 80, 120, 128}, {255, 255, 255, 255}}},
    {"ShaderPositionTexture_uColor", false, true,
     [](e2d::CCGLProgram* p) { p->setUniformVec4(uniformOf(p, "u_color"), 0.5f, 1.0f, 1.0f, 0.5f); },
     {{100, 100, 50, 128}, {0, 0, 0, 0}, {20, 80, 120, 64}, {128, 255, 255, 128}}},
    // (colour rgb, colour alpha times texel alpha)
    {"ShaderPositionTextureA8Color", true, true, nullptr,
     {{255, 128, 0, 255}, {255, 128, 0, 0}, {255, 128, 0, 128}, {255, 128, 0, 255}}},
    {"ShaderPosition_uColor", false, false,
     [](e2d::CCGLProgram* p) { p->setUniformVec4(uniformOf(p, "u_color"), 0.0f, 1.0f, 0.0f, 1.0f); },
     {{0, 255, 0, 255}, {0, 255, 0, 255}, {0, 255, 0, 255}, {0, 255, 0, 255}}},
    // both samplers read unit 0: colour times (t.rgb, t.a * t.a)
    {"Shader_ControlSwitch", true, true, nullptr,
     {{200, 50, 0, 255}, {0, 0, 0, 0}, {40, 40, 0, 64}, {255, 128, 0, 255}}},
};

// Every test gets a fresh 2 x 2 texture, deleted again in TearDown.
class ShaderProgramTest : public zarntest::GLTest {
 protected:
  void SetUp() override {
    zarntest::GLTest::SetUp();
    cache = e2d::CCShaderCache::shared();
    texture = zarntest::makeTexture(2, 2, kTexels);
  }
  void TearDown() override {
    glDeleteTextures(1, &texture);
    zarntest::GLTest::TearDown();
  }
  e2d::CCShaderCache* cache = nullptr;
  GLuint texture = 0;
};

TEST_F(ShaderProgramTest, AllNineBuiltinProgramsAreLinkedWithTheirAttributeLocations) {
  for (int kind = 0; kind < e2d::kBuiltinProgramCount; ++kind) {
    SCOPED_TRACE(e2d::builtinProgramKey(kind));
    e2d::CCGLProgram* p = cache->programNamed(e2d::builtinProgramKey(kind));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->glHandle(), 0u);
    GLint linked = 0;
    glGetProgramiv(p->glHandle(), GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    // Built-in programs keep no shader objects once linked, so both names read 0.
    EXPECT_EQ(p->vertexShader(), 0u);
    EXPECT_EQ(p->fragmentShader(), 0u);
    EXPECT_NE(p->builtinUniformLocation(e2d::CCGLProgram::kUniformMVPMatrix), -1);
    EXPECT_FALSE(p->usesTime());
    // Position is at attribute 0 in every built-in; colour and texture coordinates follow at 1 and
    // 2, checked below.
    EXPECT_EQ(glGetAttribLocation(p->glHandle(), "a_position"), 0);
  }
  // Index 9 lies past the last built-in kind and gives no key.
  EXPECT_EQ(e2d::builtinProgramKey(9), nullptr);
  EXPECT_EQ(cache->programNamed("NoSuchProgram"), nullptr);
  EXPECT_EQ(glGetAttribLocation(cache->programNamed("ShaderPositionLengthTextureColor")->glHandle(),
                                "a_texcoord"),
            2);
  EXPECT_EQ(glGetAttribLocation(cache->programNamed("ShaderPositionTextureColor")->glHandle(), "a_color"), 1);
  EXPECT_FALSE(cache->buildProgram(nullptr, 0));
  // shared() still hands back the same cache object after all these lookups.
  EXPECT_EQ(cache, e2d::CCShaderCache::shared());
}

TEST_F(ShaderProgramTest, EachBuiltinProgramDrawsItsColours) {
  for (const ProgramCase& c : kCases) {
    SCOPED_TRACE(c.key);
    // Cleared for each case so one program's output cannot be read as the next one's.
    clear(0, 0, 1, 1);
    e2d::CCGLProgram* p = cache->programNamed(c.key);
    ASSERT_NE(p, nullptr);
    p->activate();
    p->applyBuiltinUniforms();
    if (c.uniforms) c.uniforms(p);
    // ONE and ZERO write the fragment as it is, so transparent results read back as 0 rather than
    // mixing with the blue.
    e2d::glStateBlendFunc(GL_ONE, GL_ZERO);
    zarntest::QuadOptions q;
    q.color = c.color;
    const std::uint8_t col[4] = {255, 128, 0, 255};
    std::copy(col, col + 4, q.rgba);
    q.texCoords = c.texCoords;
    zarntest::drawClipSpaceQuad(q);
    for (int i = 0; i < 4; ++i) {
      const Rgba got = pixel(kQx[i], kQy[i]);
      // A tolerance of 2 absorbs rounding in the 8-bit products.
      EXPECT_TRUE(got.near(c.expected[i], 2)) << "quarter " << i << ": " << got << " expected "
                                              << c.expected[i];
    }
  }
}

TEST_F(ShaderProgramTest, LengthProgramFillsTheUnitCircleWithPremultipliedColour) {
  e2d::CCGLProgram* p = cache->programNamed("ShaderPositionLengthTextureColor");
  p->activate();
  p->applyBuiltinUniforms();
  e2d::glStateBlendFunc(GL_ONE, GL_ZERO);
  zarntest::QuadOptions q;
  q.color = true;
  const std::uint8_t col[4] = {255, 128, 0, 128};
  std::copy(col, col + 4, q.rgba);
  q.texCoords = true;
  // Texture coordinates run from -1 to 1, so each pixel's coordinate is its offset from the centre
  // and the unit circle is the area of length at most 1.
  q.u0 = q.v0 = -1;
  q.u1 = q.v1 = 1;
  clear(0, 0, 1, 1);
  zarntest::drawClipSpaceQuad(q);
  // The colour comes out premultiplied: 255 * 128 / 255 = 128 and 128 * 128 / 255 ≈ 64, with alpha
  // kept at 128.
  EXPECT_TRUE(pixel(32, 32).near(Rgba{128, 64, 0, 128}, 2)) << pixel(32, 32);
  EXPECT_TRUE(pixel(32, 2).near(Rgba{128, 64, 0, 128}, 2)) << pixel(32, 2);  // edge midpoint: inside
  // Corners lie at a length of about 1.4 and read as transparent black, not the blue clear, so the
  // fragment there is written rather than discarded.
  EXPECT_EQ(pixel(1, 1), (Rgba{0, 0, 0, 0}));                                  // corner: outside
  EXPECT_EQ(pixel(62, 62), (Rgba{0, 0, 0, 0}));
}

TEST_F(ShaderProgramTest, ProjectionAndModelViewComeFromTheMatrixStacks) {
  // A model-view that shrinks the quad to the lower-left quarter.
  e2d::matrixStackSelect(GL_MODELVIEW);
  e2d::matrixStackLoadIdentity();
  // The stack multiplies on the right, so a vertex is scaled first, -1..1 becoming -0.5..0.5, and
  // then moved to -1..0, the lower-left quarter.
  e2d::matrixStackTranslate(-0.5f, -0.5f, 0);
  e2d::CCMat4 scale;
  e2d::mat4Identity(&scale);
  scale.m[0] = scale.m[5] = 0.5f;
  e2d::matrixStackMultiply(&scale);
  e2d::CCGLProgram* p = cache->programNamed("ShaderPositionColor");
  p->activate();
  p->applyBuiltinUniforms();
  zarntest::QuadOptions q;
  q.color = true;
  zarntest::drawClipSpaceQuad(q);
  EXPECT_EQ(pixel(16, 16), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(pixel(48, 16), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(pixel(16, 48), (Rgba{0, 0, 0, 0}));
  GLfloat mv[16];
  glGetUniformfv(p->glHandle(), p->builtinUniformLocation(e2d::CCGLProgram::kUniformMVPMatrix), mv);  // P is the identity
  // Column-major order: element 0 holds the x scale and element 12 the x translation.
  EXPECT_FLOAT_EQ(mv[0], 0.5f);
  EXPECT_FLOAT_EQ(mv[12], -0.5f);
}

// ---------------------------------------------------------------------------
// Custom programs: failures are reported and refused.

const char* const kGoodVertex = "attribute vec4 a_position;\nvoid main() { gl_Position = CC_MVPMatrix * a_position; }\n";
const char* const kGoodFragment = "void main() { gl_FragColor = vec4(1.0); }\n";

// A broken vertex stage, a broken fragment stage and a clash with a built-in uniform must each
// fail to compile, print the report, and leave no program or shader names.
TEST_F(ShaderProgramTest, FailedCompileIsReportedAndTheProgramRefused) {
  struct Case {
    const char* vertex;
    const char* fragment;
  } cases[] = {
      {"void main() { gl_Position = undefinedThing; }\n", kGoodFragment},
      {kGoodVertex, "void main() { gl_FragColor = 1.0 +; }\n"},
      // Declaring a built-in uniform again collides with the prefix.
      {"uniform mat4 CC_PMatrix;\nvoid main() { gl_Position = vec4(0.0); }\n", kGoodFragment},
  };
  for (const Case& c : cases) {
    auto* p = new e2d::CCGLProgram();
    // The failure report goes to stdout, so it is captured around the one call that prints it.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(p->initFromSources(c.vertex, c.fragment));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("e2d: failed to compile"), std::string::npos) << out;
    EXPECT_EQ(p->glHandle(), 0u);
    EXPECT_EQ(p->vertexShader(), 0u);
    EXPECT_EQ(p->fragmentShader(), 0u);
    // After a failed init, link fails as well.
    EXPECT_FALSE(p->link());
    p->releaseRef();
  }
  GLuint dummy = 0;
  auto* p = new e2d::CCGLProgram();
  EXPECT_FALSE(p->compileShader(&dummy, GL_VERTEX_SHADER, nullptr));
  p->releaseRef();
}

TEST_F(ShaderProgramTest, FailedLinkIsReportedAndTheProgramRefused) {
  auto* p = new e2d::CCGLProgram();
  // Compiles, but a fragment stage without main cannot link.
  ASSERT_TRUE(p->initFromSources(kGoodVertex, "precision lowp float;\nvoid notMain() {}\n"));
  const GLuint name = p->glHandle();
  ASSERT_NE(name, 0u);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(p->link());
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("e2d: failed to link"), std::string::npos) << out;
  EXPECT_EQ(p->glHandle(), 0u);
  // A failed link deletes the GL program object itself, not just the stored handle.
  EXPECT_FALSE(glIsProgram(name));
  p->fetchUniformLocations();
  // With no program, fetching leaves the matrix location at -1.
  EXPECT_EQ(p->builtinUniformLocation(e2d::CCGLProgram::kUniformMVPMatrix), -1);
  p->releaseRef();
}

TEST_F(ShaderProgramTest, CustomProgramLinksAndSecondLinkDeletesNothing) {
  auto* p = new e2d::CCGLProgram();
  ASSERT_TRUE(p->initFromSources(kGoodVertex, kGoodFragment));
  EXPECT_NE(p->vertexShader(), 0u);
  p->bindAttribute("a_position", 0);
  ASSERT_TRUE(p->link());
  // Linking releases both shaders; the second link finds none and must raise no GL error.
  EXPECT_EQ(p->vertexShader(), 0u);
  EXPECT_EQ(p->fragmentShader(), 0u);
  EXPECT_TRUE(p->link());
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  p->releaseRef();
}

// ---------------------------------------------------------------------------
// Uniform uploads pass through the per-location value cache.

TEST_F(ShaderProgramTest, UnchangedUniformValuesAreNotUploadedAgain) {
  e2d::CCGLProgram* p = cache->programNamed("ShaderPosition_uColor");
  p->activate();
  const GLint loc = uniformOf(p, "u_color");
  ASSERT_GE(loc, 0);
  // Reads back what GL holds, which can differ from what the cache holds.
  auto uploaded = [&] {
    GLfloat v[4];
    glGetUniformfv(p->glHandle(), loc, v);
    return v[0];
  };
  p->setUniformVec4(loc, 0.25f, 0, 0, 1);
  EXPECT_FLOAT_EQ(uploaded(), 0.25f);
  glUniform4f(loc, 0.75f, 0, 0, 1);       // behind the cache's back
  p->setUniformVec4(loc, 0.25f, 0, 0, 1);  // same value: not uploaded
  EXPECT_FLOAT_EQ(uploaded(), 0.75f);
  // A new value is uploaded and cached, so going back to 0.25 counts as a change again.
  p->setUniformVec4(loc, 0.5f, 0, 0, 1);
  EXPECT_FLOAT_EQ(uploaded(), 0.5f);
  p->setUniformVec4(loc, 0.25f, 0, 0, 1);
  EXPECT_FLOAT_EQ(uploaded(), 0.25f);
  const GLfloat same[4] = {0.25f, 0, 0, 1};
  glUniform4f(loc, 0.75f, 0, 0, 1);
  p->setUniformVec4Array(loc, same, 1);  // same bytes through the array setter
  // The array setter shares the cache with setUniformVec4: same bytes, no upload.
  EXPECT_FLOAT_EQ(uploaded(), 0.75f);
  p->setUniformVec4(loc, 0.25f, 0, 0, 1);  // leave the cache matching GL
  // GL and the cache both end at 0.25, so the shared cached program leaves this test consistent.
  glUniform4f(loc, 0.25f, 0, 0, 1);

  // A location of -1 is never uploaded nor cached.
  const int dummy = 3;
  // uniformChanged answers whether an upload is needed; for -1 the answer is no both times.
  EXPECT_FALSE(p->uniformChanged(-1, &dummy, sizeof dummy));
  EXPECT_FALSE(p->uniformChanged(-1, &dummy, sizeof dummy));
}

TEST_F(ShaderProgramTest, ALongerUploadForALocationIsCachedWhole) {
  // Location 5 on an unlinked program: the value cache works by location and byte content without
  // a linked program.
  auto* p = new e2d::CCGLProgram();
  float small[4] = {1, 2, 3, 4};
  float big[32] = {};
  big[31] = 9;
  EXPECT_TRUE(p->uniformChanged(5, small, sizeof small));
  EXPECT_FALSE(p->uniformChanged(5, small, sizeof small));
  // Same location, 128 bytes instead of 16: a change, after which all 128 bytes are kept for
  // comparison.
  EXPECT_TRUE(p->uniformChanged(5, big, sizeof big));
  EXPECT_FALSE(p->uniformChanged(5, big, sizeof big));
  big[31] = 10;
  // A change in the last float is found, so comparison covers the full stored length.
  EXPECT_TRUE(p->uniformChanged(5, big, sizeof big));
  // A shorter value after a longer one differs in size and counts as a change.
  EXPECT_TRUE(p->uniformChanged(5, small, sizeof small));
  p->releaseRef();
}

// A time source fixed at 2 seconds, so the expected uniforms are exact.
double twoSeconds() { return 2.0; }

TEST_F(ShaderProgramTest, TimeUniformsFollowTheTimeSource) {
  auto* p = new e2d::CCGLProgram();
  ASSERT_TRUE(p->initFromSources(
      "attribute vec4 a_position;\nvarying vec4 v;\n"
      "void main() { v = CC_Time + CC_SinTime + CC_CosTime; gl_Position = CC_MVPMatrix * a_position; }\n",
      "precision lowp float;\nvarying vec4 v;\nvoid main() { gl_FragColor = v; }\n"));
  p->bindAttribute("a_position", 0);
  ASSERT_TRUE(p->link());
  p->fetchUniformLocations();
  // Found once the locations are fetched, because the vertex source reads CC_Time, CC_SinTime and
  // CC_CosTime.
  EXPECT_TRUE(p->usesTime());
  p->activate();
  auto read = [&](e2d::CCGLProgram::BuiltinUniform u) {
    std::vector<GLfloat> v(4);
    glGetUniformfv(p->glHandle(), p->builtinUniformLocation(u), v.data());
    return v;
  };
  p->applyBuiltinUniforms();  // no time source: t = 0
  EXPECT_EQ(read(e2d::CCGLProgram::kUniformSinTime), (std::vector<GLfloat>{0, 0, 0, 0}));
  // At t = 0 every sine is 0 and CosTime's w is cos(0) = 1.
  EXPECT_EQ(read(e2d::CCGLProgram::kUniformCosTime), (std::vector<GLfloat>{0, 0, 0, 1}));
  e2d::CCGLProgram::setTimeSource(twoSeconds);
  p->applyBuiltinUniforms();
  // Cleared straight away so later tests see no time source.
  e2d::CCGLProgram::setTimeSource(nullptr);
  const std::vector<GLfloat> t = read(e2d::CCGLProgram::kUniformTime);
  // With t = 2, CC_Time holds t / 10, t, 2t and 4t: 0.2, 2, 4 and 8.
  EXPECT_FLOAT_EQ(t[0], 0.2f);
  EXPECT_FLOAT_EQ(t[1], 2.0f);
  EXPECT_FLOAT_EQ(t[2], 4.0f);
  EXPECT_FLOAT_EQ(t[3], 8.0f);
  const std::vector<GLfloat> s = read(e2d::CCGLProgram::kUniformSinTime);
  // SinTime's x and z are 0.25 and 1.0, which are t / 8 and t / 2 for t = 2, and its w is sin(2) ≈
  // 0.9092974.
  EXPECT_FLOAT_EQ(s[0], 0.25f);
  EXPECT_FLOAT_EQ(s[2], 1.0f);
  EXPECT_NEAR(s[3], 0.9092974f, 1e-6);
  p->releaseRef();
}

}  // namespace
