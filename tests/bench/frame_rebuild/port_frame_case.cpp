// The game's own frame through its drawing port: 400 module draws (mixed
// pictures, clipped, rotated and scaled parts) and 80 texts, made as new
// nodes every frame, against the same picture kept as a standing node tree
// that is only drawn again. Both in the same run, best of several rounds.
#include "tests/bench/frame_rebuild/port_frame_case.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/CCAutoreleasePool.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCLabelTextCache.h"
#include "engine/scene/CCNode.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/runtime/Image.h"
#include "host/paths.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/temp_dir.h"
#include "tools/formats/FrameWords.h"

namespace {

constexpr int kPictures = 8;
constexpr int kModules = 400;
constexpr int kTexts = 80;

using Clock = std::chrono::steady_clock;

// A fixed seed lays out the same scene every run. below(n) takes the upper 24 bits of the new
// state modulo n, giving 0 to n-1, so n must be positive. Changing the order of calls moves every
// later draw.
struct Lcg {
  uint32_t state;
  int below(int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
  }
};

// The module index into the canvas's table and its screen position. clipped is true for every
// third draw (i % 3 == 0), and makes paint pass the shared clip rectangle.
struct ModuleDraw {
  int module, x, y;
  bool clipped;
};
struct TextDraw {
  std::string text;
  int x, y, colour, anchor;
};

// The canvas's tables: pictures 0-7 (64 x 64) and one module per draw.
void fillCanvas(GameCanvas* canvas, const zarntest::TempDir& dir, std::vector<ModuleDraw>* draws) {
  // Both 568 and 320 fit in int16_t.
  canvas->nCanvasWidth = static_cast<int16_t>(kBenchWidth);
  canvas->nCanvasHeight = static_cast<int16_t>(kBenchHeight);
  // These arrays are value-initialised, so they start as zeros and null pointers until the loop
  // fills them.
  canvas->pImageRefs = new int32_t[kPictures]();
  canvas->pImages = new Image*[kPictures]();
  for (int id = 0; id < kPictures; ++id) {
    const zarntest::Pixels rgba = zarntest::solidPixels(
        64, 64, static_cast<uint8_t>(30 * id), static_cast<uint8_t>(200 - 20 * id), 90, 255);
    const std::string name = std::to_string(id) + ".png";
    // The picture is written under res_En in the directory that runPortFrameCase has already made
    // the resource root. Image::create then finds it by its bare name, so setResourceRoot must
    // come before this call.
    dir.write("res_En/" + name, zarntest::encodePng(64, 64, rgba, true));
    canvas->pImages[id] = Image::create(name.c_str());
  }
  Lcg rng{2024u};
  // Each module is encoded as four words, so the table holds 4 * kModules values.
  canvas->pModules = new int32_t[4 * kModules];
  for (int i = 0; i < kModules; ++i) {
    zarnformats::Module m;
    m.image = i % kPictures;
    m.x = rng.below(32);
    m.y = rng.below(32);
    // x and y lie in 0-31 and width and height in 16-32. A part therefore ends at most at 31 + 32
    // = 63, inside the 64 x 64 picture.
    m.width = 16 + rng.below(17);
    m.height = 16 + rng.below(17);
    // The features mix by index: i = 3 is only rotated, i = 9 is only scaled, i = 10 only takes
    // kind 1, and i = 0 is clipped and kind 1.
    m.kind = i % 5 == 0 ? 1 : 0;
    m.angle = i % 10 == 3 ? 30 : 0;
    m.scaleX = m.scaleY = i % 7 == 2 ? 150 : 100;
    const auto words = zarnformats::encodeModule(m);
    for (int k = 0; k < 4; ++k) canvas->pModules[4 * i + k] = words[k];
    draws->push_back({i, rng.below(kBenchWidth), rng.below(kBenchHeight), i % 3 == 0});
  }
}

void paint(GameCanvas* canvas, RVX::Graphics* port, const std::vector<ModuleDraw>& modules,
           const std::vector<TextDraw>& texts) {
  static const int16_t clip[4] = {40, 30, 520, 290};
  for (const ModuleDraw& d : modules) {
    canvas->drawModule(port, d.module, d.x, d.y, d.clipped ? clip : nullptr, kBenchWidth,
                       kBenchHeight, false, 255);
  }
  // Texts are drawn after all the modules, so their nodes come later among the target's children.
  for (const TextDraw& t : texts)
    port->drawString(t.text.c_str(), t.x, t.y, t.colour, t.anchor, 255);
}

double msPerFrame(Clock::time_point start, int frames) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

}  // namespace

// The function paints the picture once into the standing node. Each round then times painting new
// nodes into rebuilt against redrawing standing, with only one of the two visible at a time.
void runPortFrameCase(int frames, int rounds) {
  zarntest::TempDir dir;
  host::setResourceRoot(dir.path());
  e2d::CCDirector::shared()->setWindowSize(e2d::CCExtent(kBenchWidth, kBenchHeight));
  RVX::Graphics* port = RVX::Graphics::shared();
  GameCanvas* canvas = new GameCanvas(GameCanvas::NoPacks{});
  std::vector<ModuleDraw> modules;
  fillCanvas(canvas, dir, &modules);
  std::vector<TextDraw> texts;
  Lcg rng{77u};
  static const char* const words[] = {"Gold",   "HP",      "MP",    "Level",
                                      "Attack", "Defence", "Quest", "Shop"};
  static const int anchors[] = {17, 272, 4352, 1114112};
  for (int i = 0; i < kTexts; ++i) {
    // The colour falls with i. For i = 79 it is 0xFFFFFF - 0x4F9EED = 0xB06112, with no borrow
    // between channels. The anchor cycles through four values.
    texts.push_back({std::string(words[i % 8]) + " " + std::to_string(100 + i * 37),
                     rng.below(kBenchWidth), rng.below(kBenchHeight), 0xFFFFFF - i * 0x010203,
                     anchors[i % 4]});
  }

  // root holds one extra reference, which it gives up at the end. rebuilt and standing are kept by
  // root as its children.
  e2d::CCNode* root = e2d::CCNode::createNode();
  root->retainRef();
  e2d::CCNode* rebuilt = e2d::CCNode::createNode();
  e2d::CCNode* standing = e2d::CCNode::createNode();
  root->addChild(rebuilt);
  root->addChild(standing);
  port->setTargetNode(standing);
  // The one paint into standing gives the node count of a single frame. Hiding standing keeps it
  // out of the rebuilt timing.
  paint(canvas, port, modules, texts);
  standing->setVisible(false);
  const uint32_t nodesPerFrame = standing->getChildCount();

  double bestRebuilt = 1e9, bestStanding = 1e9;
  uint64_t rendered = 0;
  // The loop runs rounds + 1 times. Round 0 warms up and its times are dropped.
  for (int round = 0; round <= rounds; ++round) {  // round 0 warms up
    // The difference in the text cache's render count gives the texts rasterised during rebuilt
    // frames. It is summed only after the warm-up.
    const uint64_t rendersBefore = e2d::CCLabelTextCache::shared()->renders();
    rebuilt->setVisible(true);
    port->setTargetNode(rebuilt);
    auto start = Clock::now();
    for (int f = 0; f < frames; ++f) {
      // Without this clear, rebuilt would gain nodesPerFrame more children every frame.
      rebuilt->clearChildrenWithCleanup(true);
      paint(canvas, port, modules, texts);
      glClear(GL_COLOR_BUFFER_BIT);
      root->visitTree();
      glFinish();
      e2d::CCAutoreleasePoolStack::shared()->current()->drain();
    }
    const double rebuiltMs = msPerFrame(start, frames);
    if (round > 0) rendered += e2d::CCLabelTextCache::shared()->renders() - rendersBefore;
    // The rebuilt nodes are cleared and hidden so that only standing draws while it is timed.
    rebuilt->clearChildrenWithCleanup(true);
    rebuilt->setVisible(false);
    standing->setVisible(true);
    start = Clock::now();
    for (int f = 0; f < frames; ++f) {
      glClear(GL_COLOR_BUFFER_BIT);
      root->visitTree();
      glFinish();
      e2d::CCAutoreleasePoolStack::shared()->current()->drain();
    }
    const double standingMs = msPerFrame(start, frames);
    standing->setVisible(false);
    if (round == 0) continue;
    bestRebuilt = std::min(bestRebuilt, rebuiltMs);
    bestStanding = std::min(bestStanding, standingMs);
  }
  std::printf("\nport frame: %d module draws and %d texts (%u nodes), ms per frame\n", kModules,
              kTexts, nodesPerFrame);
  std::printf("%10s %10s %10s %18s\n", "rebuilt", "standing", "ratio", "texts rasterised");
  // A ratio above 1 means rebuilding the nodes cost more than redrawing the standing tree.
  std::printf("%10.3f %10.3f %10.2f %18llu\n", bestRebuilt, bestStanding,
              bestRebuilt / bestStanding, static_cast<unsigned long long>(rendered));

  // The port still targets rebuilt, so the target is cleared before root is released.
  port->setTargetNode(nullptr);
  root->releaseRef();
  delete canvas;
  // These calls undo the shared port and the resource root that were set at the start.
  RVX::Graphics::destroyShared();
  host::resetPaths();
}
