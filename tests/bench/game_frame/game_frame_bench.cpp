// The real program's frame, timed: headless at 1136 x 640 on the demo's
// field map with the hero, its slimes, the HUD, a message and rain. A new
// game is started by taps as a player would (start, then skip the
// prologue), the level changes scene to the field, and then every frame
// is split into the canvas tick (run here, with the layer's own tick held
// by a pending platform event) and the draw (the director's frame, GL
// finished), with the engine's draw calls per frame.
//
//   bench_game_frame [frames per round] [rounds]
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/director/CCDirector.h"
#include "engine/director/CCDirectorCaller.h"
#include "engine/scene/CCNode.h"
#include "engine/render/CCGLStateCache.h"
#include "game/app/AppDelegate.h"
#include "game/app/ProgramSession.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/ShellServices.h"
#include "game/world/Game.h"
#include "host/paths.h"
#include "tests/support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFieldMap = 2;
constexpr int kRainType = 2;
constexpr int kRainDrops = 100;
// A platform event without an answer: the layer's tick stands still while
// frames draw.
constexpr int kHoldTick = 4;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void steps(ProgramSession& session, int frames) {
  const int target = session.framesDrawn() + frames;
  while (session.framesDrawn() < target && session.step()) {
  }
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
  options.taps = {{568, 550, 120}, {1075, 58, 330}};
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
  game->releaseParticles();
  game->bParticlesOn = true;
  game->nParticleType = kRainType;
  game->particles = new WeatherParticle*[kRainDrops]();
  game->nParticleCount = kRainDrops;
  Game::addNotice(game, "Slimes ahead!");
  steps(session, 10);

  eventCode = kHoldTick;
  double bestTick = 1e9, bestDraw = 1e9;
  uint32_t calls = 0;
  for (int r = 0; r < rounds; ++r) {
    Clock::duration tick{}, draw{};
    uint32_t roundCalls = 0;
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
    // counted on one more visit of the same tree, outside the timing.
    e2d::drawCallCount = 0;
    e2d::CCDirector::shared()->getActiveScene()->visitTree();
    e2d::glStateFlushPendingDraws();
    roundCalls = e2d::drawCallCount;
    bestTick = std::min(bestTick, ms(tick) / frames);
    bestDraw = std::min(bestDraw, ms(draw) / frames);
    calls = roundCalls;
  }
  eventCode = 0;
  std::printf("game frame, 1136 x 640, field map: %d units, %d rain drops, best of %d rounds of %d frames\n",
              static_cast<int>(game->units.size()), kRainDrops, rounds, frames);
  std::printf("| tick ms/frame | draw ms/frame | frame ms | draw calls/frame |\n|---|---|---|---|\n");
  std::printf("| %.2f | %.2f | %.2f | %u |\n", bestTick, bestDraw, bestTick + bestDraw, calls);
  session.finish();
  host::resetPaths();
  return 0;
}
