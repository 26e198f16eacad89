// The game's way of drawing, timed against plain GL and SDL's 2D renderer.
//
// Every frame the game empties its layers and makes a sprite or label node
// for every image and text it paints, then visits and draws the tree. This
// program does the same headless at 568 x 320 with N sprites from cached
// textures and M labels, and in the same run times
//   (a) the floor: hand-written GL with every sprite and text image in one
//       atlas texture, which each frame writes the frame's quads into one
//       vertex buffer and draws them with one draw call;
//   (b) plain GL drawing the same quads, one draw call per quad, with the
//       vertices computed beforehand: the floor for any renderer that hands
//       GL one quad at a time;
//   (c) SDL_Renderer on its GLES2 back end copying the same textures to the
//       same rectangles.
// A last case times the game's own frame through its drawing port, rebuilt
// against standing (port_frame_case.cpp).
// Each figure is the best of several rounds (the machine is shared), in
// milliseconds per frame, every frame finished with glFinish. The engine's
// draw calls per frame are printed too: its quad batcher gathers the
// sprites and labels, whose textures are small, into a few calls.
//
//   bench_frame_rebuild [frames per round] [rounds]
#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCImage.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"
#include "engine/scene/CCLabelTTF.h"
#include "engine/scene/CCLabelTextCache.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCSprite.h"
#include "tests/bench/frame_rebuild/port_frame_case.h"
#include "tests/bench/support/gl_floor.h"
#include "tests/support/gl_draw.h"
#include "tests/support/headless_gl.h"

namespace {

constexpr int kWidth = 568;
constexpr int kHeight = 320;
constexpr int kTextureCount = 8;
constexpr int kTextureSide = 32;
constexpr int kTextCount = 40;
constexpr const char* kFont = "DejaVu Sans";
constexpr float kFontSize = 14;

using Clock = std::chrono::steady_clock;

// A seeded generator, so that every run lays out the same scene.
struct Lcg {
  uint32_t state;
  uint32_t next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  float unit() { return static_cast<float>(next() & 0xFFFF) / 65535.0f; }
};

struct Placement {
  int texture;  // sprite texture index, or -1 for a label
  int text;     // label text index
  float x, y;   // centre, pixels
};

struct Scene {
  std::vector<Placement> sprites;
  std::vector<Placement> labels;
};

Scene makeScene(int n, int m) {
  Lcg rng{12345u + static_cast<uint32_t>(n)};
  Scene scene;
  for (int i = 0; i < n; ++i) {
    scene.sprites.push_back(
        {i % kTextureCount, 0, rng.unit() * kWidth, rng.unit() * kHeight});
  }
  for (int i = 0; i < m; ++i) {
    scene.labels.push_back({-1, i % kTextCount, rng.unit() * kWidth, rng.unit() * kHeight});
  }
  return scene;
}

std::vector<uint8_t> texturePixels(int index) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < kTextureSide; ++y) {
    for (int x = 0; x < kTextureSide; ++x) {
      const bool edge = x == 0 || y == 0 || x == kTextureSide - 1 || y == kTextureSide - 1;
      rgba.push_back(static_cast<uint8_t>(40 + 25 * index));
      rgba.push_back(static_cast<uint8_t>(edge ? 255 : 200 - 20 * index));
      rgba.push_back(static_cast<uint8_t>(x * 8));
      rgba.push_back(255);
    }
  }
  return rgba;
}

std::string labelText(int index) {
  static const char* const words[] = {"Gold", "HP", "MP", "Level", "Attack", "Defence", "Quest", "Shop"};
  return std::string(words[index % 8]) + " " + std::to_string(100 + index * 37);
}

double millisecondsSince(Clock::time_point start, int frames) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

// --- the engine ------------------------------------------------------------

struct EngineRun {
  e2d::CCNode* root = nullptr;
  e2d::CCNode* layer = nullptr;
  std::vector<e2d::CCTexture2D*> textures;
};

void engineSetUp(EngineRun* run) {
  e2d::CCConfiguration::shared()->probeGLCapabilities();
  e2d::CCTexture2D::setDefaultPixelFormat(e2d::kCCPixelFormatRGBA8888);
  for (int i = 0; i < kTextureCount; ++i) {
    const std::vector<uint8_t> rgba = texturePixels(i);
    auto* image = new e2d::CCImage();
    image->initFromRawBytes(rgba.data(), static_cast<int32_t>(rgba.size()), kTextureSide,
                            kTextureSide, 8, false);
    const std::string key = "bench_texture_" + std::to_string(i);
    run->textures.push_back(e2d::CCTextureCache::shared()->textureForImage(image, key.c_str()));
    image->releaseRef();
  }
  run->root = new e2d::CCNode();
  run->root->initialise();
  run->layer = new e2d::CCNode();
  run->layer->initialise();
  run->root->addChild(run->layer);
}

void engineFrame(EngineRun* run, const Scene& scene, const std::vector<std::string>& texts) {
  run->layer->clearChildrenWithCleanup(true);
  for (const Placement& p : scene.sprites) {
    e2d::CCSprite* sprite = e2d::CCSprite::createFromTexture(run->textures[p.texture]);
    sprite->setPosition(e2d::CCPos2(p.x, p.y));
    run->layer->addChild(sprite);
  }
  for (const Placement& p : scene.labels) {
    e2d::CCLabelTTF* label = e2d::CCLabelTTF::createFromText(texts[p.text].c_str(), kFont, kFontSize);
    label->setPosition(e2d::CCPos2(p.x, p.y));
    run->layer->addChild(label);
  }
  glClear(GL_COLOR_BUFFER_BIT);
  run->root->visitTree();
  glFinish();
  e2d::CCAutoreleasePoolStack::shared()->current()->drain();
}

// --- plain GL ----------------------------------------------------------------

using benchfloor::Vertex;

struct BareRun {
  e2d::CCGLProgram* program = nullptr;
  std::vector<GLuint> textures;
  std::vector<std::vector<Vertex>> quads;  // 4 vertices each
};

void bareQuad(BareRun* run, GLuint texture, float cx, float cy, float w, float h) {
  const float x0 = cx - w / 2, x1 = cx + w / 2, y0 = cy - h / 2, y1 = cy + h / 2;
  // Top-left, bottom-left, top-right, bottom-right, as a strip.
  run->quads.push_back({{x0, y1, 0, {255, 255, 255, 255}, 0, 0},
                        {x0, y0, 0, {255, 255, 255, 255}, 0, 1},
                        {x1, y1, 0, {255, 255, 255, 255}, 1, 0},
                        {x1, y0, 0, {255, 255, 255, 255}, 1, 1}});
  run->textures.push_back(texture);
}

void bareSetUp(BareRun* run, const EngineRun& engine, const Scene& scene,
               const std::vector<e2d::CCTexture2D*>& labelTextures) {
  run->program = e2d::CCShaderCache::shared()->programNamed(e2d::kShaderPositionTextureColor);
  for (const Placement& p : scene.sprites) {
    bareQuad(run, engine.textures[p.texture]->glName(), p.x, p.y, kTextureSide, kTextureSide);
  }
  for (const Placement& p : scene.labels) {
    e2d::CCTexture2D* t = labelTextures[p.text];
    const e2d::CCExtent& size = t->pixelContentSize();
    bareQuad(run, t->glName(), p.x, p.y, size.width, size.height);
  }
}

void bareFrame(const BareRun& run) {
  glClear(GL_COLOR_BUFFER_BIT);
  run.program->activate();
  run.program->applyBuiltinUniforms();
  e2d::glStateBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  e2d::glStateEnableVertexAttribs(e2d::kVertexAttribFlagPosColorTex);
  for (std::size_t i = 0; i < run.quads.size(); ++i) {
    e2d::glStateBindTexture(run.textures[i]);
    const Vertex* v = run.quads[i].data();
    glVertexAttribPointer(e2d::kVertexAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), &v->x);
    glVertexAttribPointer(e2d::kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &v->u);
    glVertexAttribPointer(e2d::kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          v->rgba);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }
  glFinish();
}

// --- the floor: one atlas, one vertex buffer, one draw call -----------------

// The RGBA pixels of the texts, drawn once by the engine's text renderer
// (premultiplied), with their sizes.
struct TextImage {
  int w, h;
  std::vector<uint8_t> rgba;
};

TextImage renderText(const std::string& text) {
  auto* image = new e2d::CCImage();
  image->initFromText(text.c_str(), 0, 0, e2d::kCCTextAlignCenter, kFont,
                      static_cast<int32_t>(kFontSize), 1, 1, 1, false, 0, 0, 0, 0, false, 0, 0, 0,
                      0);
  TextImage out{image->width(), image->height(), {}};
  out.rgba.assign(image->pixelData(), image->pixelData() + out.w * out.h * 4);
  image->releaseRef();
  return out;
}

struct FloorRun {
  benchfloor::GlFloor gl;
  std::vector<int> sprites;  // atlas item by texture index
  std::vector<int> labels;   // atlas item by text index
  std::vector<benchfloor::FloorQuad> quads;  // rewritten every frame
};

void floorSetUp(FloorRun* run, const std::vector<std::string>& texts) {
  for (int i = 0; i < kTextureCount; ++i) {
    run->sprites.push_back(run->gl.addImage(kTextureSide, kTextureSide, texturePixels(i).data()));
  }
  for (const std::string& text : texts) {
    const TextImage image = renderText(text);
    run->labels.push_back(run->gl.addImage(image.w, image.h, image.rgba.data()));
  }
  run->gl.upload();
}

void floorQuad(FloorRun* run, int item, float cx, float cy) {
  const benchfloor::AtlasItem& a = run->gl.item(item);
  run->quads.push_back({item, cx, cy, a.w, a.h});
}

void floorFrame(FloorRun* run, const Scene& scene) {
  run->quads.clear();
  for (const Placement& p : scene.sprites) floorQuad(run, run->sprites[p.texture], p.x, p.y);
  for (const Placement& p : scene.labels) floorQuad(run, run->labels[p.text], p.x, p.y);
  run->gl.frame(run->quads);
}

// --- SDL_Renderer --------------------------------------------------------------

struct SdlRun {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::vector<SDL_Texture*> spriteTextures;
  std::vector<SDL_Texture*> labelTextures;
  std::vector<SDL_Point> labelSizes;
  void (*finish)() = nullptr;
};

bool sdlSetUp(SdlRun* run, const std::vector<std::string>& texts) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  run->window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (run->window == nullptr) return false;
  run->renderer = SDL_CreateRenderer(run->window, -1, SDL_RENDERER_ACCELERATED);
  if (run->renderer == nullptr) return false;
  SDL_RendererInfo info;
  SDL_GetRendererInfo(run->renderer, &info);
  if (std::string(info.name) != "opengles2") return false;
  run->finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  auto getString = reinterpret_cast<const GLubyte* (*)(GLenum)>(SDL_GL_GetProcAddress("glGetString"));
  if (getString != nullptr) {
    std::printf("SDL_Renderer %s on %s\n", info.name,
                reinterpret_cast<const char*>(getString(GL_RENDERER)));
  }
  const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  for (int i = 0; i < kTextureCount; ++i) {
    const std::vector<uint8_t> rgba = texturePixels(i);
    SDL_Texture* t = SDL_CreateTexture(run->renderer, SDL_PIXELFORMAT_ABGR8888,
                                       SDL_TEXTUREACCESS_STATIC, kTextureSide, kTextureSide);
    SDL_UpdateTexture(t, nullptr, rgba.data(), kTextureSide * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    run->spriteTextures.push_back(t);
  }
  // The texts drawn once by the engine's text renderer, as an SDL program
  // would keep its rendered texts.
  for (const std::string& text : texts) {
    const TextImage image = renderText(text);
    SDL_Texture* t = SDL_CreateTexture(run->renderer, SDL_PIXELFORMAT_ABGR8888,
                                       SDL_TEXTUREACCESS_STATIC, image.w, image.h);
    SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.w * 4);
    SDL_SetTextureBlendMode(t, premultiplied);
    run->labelTextures.push_back(t);
    run->labelSizes.push_back({image.w, image.h});
  }
  return true;
}

void sdlFrame(const SdlRun& run, const Scene& scene) {
  SDL_SetRenderDrawColor(run.renderer, 0, 0, 0, 0);
  SDL_RenderClear(run.renderer);
  for (const Placement& p : scene.sprites) {
    const SDL_FRect dst{p.x - kTextureSide / 2.0f, kHeight - p.y - kTextureSide / 2.0f,
                        static_cast<float>(kTextureSide), static_cast<float>(kTextureSide)};
    SDL_RenderCopyF(run.renderer, run.spriteTextures[p.texture], nullptr, &dst);
  }
  for (const Placement& p : scene.labels) {
    const SDL_Point size = run.labelSizes[p.text];
    const SDL_FRect dst{p.x - size.x / 2.0f, kHeight - p.y - size.y / 2.0f,
                        static_cast<float>(size.x), static_cast<float>(size.y)};
    SDL_RenderCopyF(run.renderer, run.labelTextures[p.text], nullptr, &dst);
  }
  SDL_RenderFlush(run.renderer);
  if (run.finish != nullptr) run.finish();
}

void sdlTearDown(SdlRun* run) {
  for (SDL_Texture* t : run->spriteTextures) SDL_DestroyTexture(t);
  for (SDL_Texture* t : run->labelTextures) SDL_DestroyTexture(t);
  if (run->renderer != nullptr) SDL_DestroyRenderer(run->renderer);
  if (run->window != nullptr) SDL_DestroyWindow(run->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// How many pixels of two read-backs differ by more than `tolerance` in a channel.
int differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance) {
  int differing = 0;
  for (std::size_t i = 0; i + 3 < std::min(a.size(), b.size()); i += 4) {
    for (std::size_t c = 0; c < 4; ++c) {
      if (std::abs(a[i + c] - b[i + c]) > tolerance) {
        ++differing;
        break;
      }
    }
  }
  return differing;
}

bool useEngineContext() {
  if (zarntest::headlessSurface(kWidth, kHeight) == nullptr) return false;
  glViewport(0, 0, kWidth, kHeight);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);

  if (!useEngineContext()) {
    std::fprintf(stderr, "no headless GL context\n");
    return 1;
  }
  std::printf("engine and bare GL on %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  e2d::glStateReset();
  zarntest::usePixelProjection(kWidth, kHeight);
  EngineRun engine;
  engineSetUp(&engine);

  std::vector<std::string> texts;
  for (int i = 0; i < kTextCount; ++i) texts.push_back(labelText(i));
  // The label textures, for plain GL to draw the same quads.
  std::vector<e2d::CCTexture2D*> labelTextures;
  for (const std::string& text : texts) {
    e2d::CCLabelTTF* label = e2d::CCLabelTTF::createFromText(text.c_str(), kFont, kFontSize);
    label->getTexture()->retainRef();
    labelTextures.push_back(label->getTexture());
  }
  e2d::CCAutoreleasePoolStack::shared()->current()->drain();
  auto floor = std::make_unique<FloorRun>();
  floorSetUp(floor.get(), texts);

  SdlRun sdl;
  if (!sdlSetUp(&sdl, texts)) {
    std::fprintf(stderr, "SDL_Renderer (opengles2) unavailable: %s\n", SDL_GetError());
    return 1;
  }

  std::printf("frame rebuild at %d x %d, best of %d rounds of %d frames, ms per frame\n", kWidth,
              kHeight, rounds, frames);
  std::printf("%6s %5s %8s %8s %8s %8s %13s %14s %11s %11s %13s\n", "N", "M", "engine", "floor",
              "bare GL", "SDL", "engine/floor", "engine/bareGL", "engine/SDL", "rasterised",
              "engine draws");
  const int sizes[][2] = {{1000, 100}, {2000, 200}};
  for (const auto& size : sizes) {
    const Scene scene = makeScene(size[0], size[1]);
    useEngineContext();
    BareRun bare;
    bareSetUp(&bare, engine, scene, labelTextures);
    // The floor must draw what the engine draws.
    useEngineContext();
    engineFrame(&engine, scene, texts);
    const std::vector<uint8_t> engineImage = zarntest::readAllPixels();
    floorFrame(floor.get(), scene);
    const int differing = differingPixels(engineImage, zarntest::readAllPixels(), 2);
    if (differing > 0) {
      std::printf("N = %d: the floor's frame differs from the engine's in %d of %d pixels\n",
                  size[0], differing, kWidth * kHeight);
    }

    double bestEngine = 1e9, bestFloor = 1e9, bestBare = 1e9, bestSdl = 1e9;
    const uint64_t rendersBefore = e2d::CCLabelTextCache::shared()->renders();
    uint32_t engineDraws = 0;
    for (int round = 0; round <= rounds; ++round) {  // round 0 warms up
      useEngineContext();
      auto start = Clock::now();
      const uint32_t drawsBefore = e2d::drawCallCount;
      for (int f = 0; f < frames; ++f) engineFrame(&engine, scene, texts);
      const double engineMs = millisecondsSince(start, frames);
      engineDraws = (e2d::drawCallCount - drawsBefore) / static_cast<uint32_t>(frames);

      start = Clock::now();
      for (int f = 0; f < frames; ++f) floorFrame(floor.get(), scene);
      const double floorMs = millisecondsSince(start, frames);

      start = Clock::now();
      for (int f = 0; f < frames; ++f) bareFrame(bare);
      const double bareMs = millisecondsSince(start, frames);

      // SDL believes its context is still current; make it take it back.
      SDL_GL_MakeCurrent(sdl.window, nullptr);
      SDL_RenderFlush(sdl.renderer);
      start = Clock::now();
      for (int f = 0; f < frames; ++f) sdlFrame(sdl, scene);
      const double sdlMs = millisecondsSince(start, frames);
      if (round == 0) continue;
      bestEngine = std::min(bestEngine, engineMs);
      bestFloor = std::min(bestFloor, floorMs);
      bestBare = std::min(bestBare, bareMs);
      bestSdl = std::min(bestSdl, sdlMs);
    }
    const uint64_t rendered = e2d::CCLabelTextCache::shared()->renders() - rendersBefore;
    std::printf("%6d %5d %8.3f %8.3f %8.3f %8.3f %13.2f %14.2f %11.2f %11llu %13u\n", size[0],
                size[1], bestEngine, bestFloor, bestBare, bestSdl, bestEngine / bestFloor,
                bestEngine / bestBare, bestEngine / bestSdl,
                static_cast<unsigned long long>(rendered), engineDraws);
    useEngineContext();
    engine.layer->clearChildrenWithCleanup(true);
    e2d::CCAutoreleasePoolStack::shared()->current()->drain();
  }
  sdlTearDown(&sdl);
  useEngineContext();
  floor.reset();
  for (e2d::CCTexture2D* t : labelTextures) t->releaseRef();
  engine.layer->releaseRef();
  engine.root->releaseRef();
  runPortFrameCase(frames, rounds);
  return 0;
}
