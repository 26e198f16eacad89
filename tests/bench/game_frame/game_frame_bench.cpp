// The real program's frame, timed: headless at 1136 x 640 on the demo's
// field map with the hero, its four slimes, the HUD, a message and rain. A
// new game is started by taps as a player would (start, then skip the
// prologue), the level changes scene to the field, and then every frame
// is split into the canvas tick (run here, with the layer's own tick held
// by a pending platform event) and the draw (the director's frame, GL
// finished), with the engine's draw calls per frame. In the same run the
// GL floor draws as many images as the game's frame holds, over the same
// screen rectangles, with one draw call: the game's whole frame is
// compared against it.
//
//   bench_game_frame [frames per round] [rounds]
//   (BENCH_SHOT=file.png keeps the last frame as a picture)
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/CCArray.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCDirectorCaller.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/scene/CCLabelTTF.h"
#include "engine/scene/CCLayerColor.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCSprite.h"
#include "game/app/AppDelegate.h"
#include "game/app/ProgramSession.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/ShellServices.h"
#include "game/objects/XObj.h"
#include "game/world/Game.h"
#include "game/world/WeatherParticle.h"
#include "host/paths.h"
#include "tests/bench/support/gl_floor.h"
#include "tests/support/temp_dir.h"
#include "tests/support/demo_maps.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFieldMap = zarntest::kDemoFieldMap;
constexpr int kRainType = 2;
constexpr int kRainDrops = 100;
// The slimes' animation row.
constexpr int kSlimeTable = 4;
constexpr int kFloorImageSide = 32;
// A platform event without an answer: the layer's tick stands still while
// frames draw.
constexpr int kHoldTick = 4;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void steps(ProgramSession& session, int frames) {
  const int target = session.framesDrawn() + frames;
  while (session.framesDrawn() < target && session.step()) {
  }
}

// Rain as the level's weather script starts it: every drop made.
void startRain(Game* game) {
  game->releaseParticles();
  game->bParticlesOn = true;
  game->nParticleType = kRainType;
  game->particles = new WeatherParticle*[kRainDrops]();
  game->nParticleCount = kRainDrops;
  for (int i = 0; i < kRainDrops; ++i) game->particles[i] = new WeatherParticle(16, 2, game, kRainType);
}

// A fresh message at the bottom of the screen: it rises for 50 ticks, so
// each round starts one that lasts the round.
void renewMessage(Game* game) {
  game->messages.deleteAll<Notice>();
  Game::addNotice(game, "Slimes ahead!");
}

// The images a frame of the tree draws (sprites, labels and colour fills
// under visible parents), each as the screen rectangle it covers, for the
// floor to draw as many over the same area.
void collectImages(e2d::CCNode* node, std::vector<benchfloor::FloorQuad>* out) {
  e2d::CCArray* children = node->getChildren();
  if (children == nullptr) return;
  for (uint32_t i = 0; i < children->itemCount(); ++i) {
    auto* child = static_cast<e2d::CCNode*>(children->itemAt(i));
    if (!child->isVisible()) continue;
    if (dynamic_cast<e2d::CCSprite*>(child) != nullptr || dynamic_cast<e2d::CCLabelTTF*>(child) != nullptr ||
        dynamic_cast<e2d::CCLayerColor*>(child) != nullptr) {
      const e2d::CCExtent& size = child->getContentSize();
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (const e2d::CCPos2& corner : {e2d::CCPos2(0, 0), e2d::CCPos2(size.width, 0),
                                        e2d::CCPos2(0, size.height), e2d::CCPos2(size.width, size.height)}) {
        const e2d::CCPos2 p = child->localToWorldPoint(corner);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
      }
      out->push_back({0, (x0 + x1) / 2, (y0 + y1) / 2, x1 - x0, y1 - y0});
    }
    collectImages(child, out);
  }
}

// The floor's one atlas image: an opaque pattern.
std::vector<uint8_t> floorImage() {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < kFloorImageSide; ++y) {
    for (int x = 0; x < kFloorImageSide; ++x) {
      for (int v : {x * 8, y * 8, 128, 255}) rgba.push_back(static_cast<uint8_t>(v));
    }
  }
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  zarntest::TempDir data;
  AppDelegate app;
  ProgramOptions options;
  options.headless = true;
  // The demo content built beside the benchmark (build/tests/.. /content).
  const std::string self = argv[0];
  const std::string dir = self.find('/') == std::string::npos ? "." : self.substr(0, self.rfind('/'));
  options.resources = dir + "/../content";
  options.data = data.path();
  options.language = "en-US";
  options.taps = {{568, 550, 120}, {910, 48, 330}};
  if (const char* shot = std::getenv("BENCH_SHOT")) options.screenshot = shot;
  ProgramSession session(options);
  std::string reason;
  if (!session.start(reason)) {
    std::fprintf(stderr, "bench_game_frame: %s\n", reason.c_str());
    return 1;
  }
  steps(session, 420);
  GameCanvas* canvas = gameCanvas;
  if (canvas == nullptr || canvas->pGame == nullptr || canvas->pGame->player == nullptr) {
    std::fprintf(stderr, "bench_game_frame: the new game did not start\n");
    return 1;
  }
  // The scene change to the field, through the loading screen.
  canvas->nEntryMap = kFieldMap;
  canvas->nEntryCol = 15;
  canvas->nEntryRow = 6;
  canvas->nEntryDir = 3;
  canvas->nLoadKind = 3;
  canvas->nLoadProgress = 0;
  canvas->nCanvasState = 104;
  steps(session, 160);
  Game* game = canvas->pGame;
  if (game->nMapId != kFieldMap) {
    std::fprintf(stderr, "bench_game_frame: the field did not load (map %d)\n", game->nMapId);
    return 1;
  }
  startRain(game);
  renewMessage(game);
  steps(session, 10);
  int slimes = 0;
  for (int i = 0; i < game->units.size(); ++i) {
    const auto* unit = static_cast<const XObj*>(game->units.at(i));
    if (unit != nullptr && unit->nTableId == kSlimeTable && unit->nHp != nullptr && unit->nHp[0] > 0) ++slimes;
  }

  // Ended before the session ends the GL context.
  auto floor = std::make_unique<benchfloor::GlFloor>();
  const std::vector<uint8_t> pattern = floorImage();
  floor->addImage(kFloorImageSide, kFloorImageSide, pattern.data());
  floor->upload();
  std::vector<benchfloor::FloorQuad> images;

  eventCode = kHoldTick;
  double bestTick = 1e9, bestDraw = 1e9, bestFloor = 1e9;
  uint32_t calls = 0;
  for (int r = 0; r < rounds; ++r) {
    renewMessage(game);
    Clock::duration tick{}, draw{};
    for (int f = 0; f < frames; ++f) {
      const auto t0 = Clock::now();
      // Two frames a tick, as at 60 frames a second.
      if (f % 2 == 0) canvas->tick();
      const auto t1 = Clock::now();
      e2d::CCDirectorCaller::shared()->runOnce(0.05);
      glFinish();
      draw += Clock::now() - t1;
      tick += t1 - t0;
    }
    // The director zeroes its count within the frame: the draw calls are
    // counted on one more visit of the same tree, outside the timing, and
    // the images are read from the tree as that visit left it (the layer
    // paints the frame's nodes again while it is drawn).
    e2d::drawCallCount = 0;
    e2d::CCNode* scene = e2d::CCDirector::shared()->getActiveScene();
    scene->visitTree();
    e2d::glStateFlushPendingDraws();
    calls = e2d::drawCallCount;
    images.clear();
    collectImages(scene, &images);
    // The floor, in the same context under the director's projection.
    const auto f0 = Clock::now();
    for (int f = 0; f < frames; ++f) floor->frame(images);
    bestFloor = std::min(bestFloor, ms(Clock::now() - f0) / frames);
    bestTick = std::min(bestTick, ms(tick) / frames);
    bestDraw = std::min(bestDraw, ms(draw) / frames);
  }
  floor.reset();
  // The game's frame once more, so that the last picture is the game's.
  e2d::CCDirectorCaller::shared()->runOnce(0.05);
  eventCode = 0;
  const double frame = bestTick + bestDraw;
  std::printf("game frame, 1136 x 640, field map: %d slimes among %d units, %d rain drops, "
              "best of %d rounds of %d frames\n",
              slimes, static_cast<int>(game->units.size()), kRainDrops, rounds, frames);
  std::printf("| tick ms/frame | draw ms/frame | frame ms | draw calls/frame | images | GL floor ms | frame / floor |\n"
              "|---|---|---|---|---|---|---|\n");
  std::printf("| %.2f | %.2f | %.2f | %u | %zu | %.2f | %.2f |\n", bestTick, bestDraw, frame, calls,
              images.size(), bestFloor, frame / bestFloor);
  session.finish();
  host::resetPaths();
  return 0;
}
