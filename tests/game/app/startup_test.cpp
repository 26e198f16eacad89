// Start-up: design sizes, the language choice, the first scene's tree, the
// life-cycle messages.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/base/CCAutoreleasePool.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCNode.h"
#include "game/app/AppController.h"
#include "game/app/AppDelegate.h"
#include "game/app/BaseSence.h"
#include "game/app/ProgramOptions.h"
#include "game/runtime/GameCanvas.h"
#include "tests/support/demo_content.h"
#include "tests/support/node_tree.h"

namespace {

// The table gives the expected design size for each window size: every window wider than 4:3 gets
// a height of 320 and a width of 320 times its aspect, but 2:1 (1280x640) and 2.5:1 (1600x640)
// both stop at 620. For example, 1136x640 gives 320 × 1136 / 640 = 568. The 4:3 window instead
// gets a height of 392.
TEST(StartUp, DesignSizeFollowsTheAspect) {
  const struct {
    double w, h;
    float designW, designH;
  } cases[] = {
      {1024, 768, 522, 392}, {1120, 800, 448, 320}, {1136, 640, 568, 320},
      {1366, 768, 569.1667f, 320}, {1600, 640, 620, 320}, {1280, 640, 620, 320},
  };
  for (const auto& c : cases) {
    const e2d::CCExtent size = AppDelegate::designSizeFor(c.w, c.h);
    // The width is compared with a tolerance because 320 × 1366 / 768 = 569.1666… has no exact
    // float form in the table. The heights are whole numbers and are compared exactly.
    EXPECT_NEAR(size.width, c.designW, 0.001) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(size.height, c.designH) << c.w << "x" << c.h;
  }
}

// The cases expect 1 for "zh" alone and for "zh" followed by '-', '_' or '@'. A longer word that
// merely starts with "zh" ("zhx"), the empty string and any other language all give 0.
TEST(StartUp, ChineseForAnyZhLanguage) {
  const struct {
    const char* id;
    int language;
  } cases[] = {{"zh-Hans-CN", 1}, {"zh", 1},    {"zh_TW.UTF-8", 1}, {"zh@latin", 1},
               {"en-US", 0},      {"", 0},      {"zhx", 0},         {"fr_FR.UTF-8", 0}};
  for (const auto& c : cases) EXPECT_EQ(AppController::languageNumberFor(c.id), c.language) << c.id;
}

// Each row lists only the flags, the expected verdict and the fields that are then checked. A row
// with no flags shows the defaults: a 1136x640 window, no frame limit, no taps and not headless.
TEST(StartUp, CommandLineTable) {
  const struct {
    std::vector<const char*> args;
    bool ok;
    int width, height, frames, taps;
    bool headless;
  } cases[] = {
      {{}, true, 1136, 640, 0, 0, false},
      {{"--window", "800x600", "--frames", "5"}, true, 800, 600, 5, 0, false},
      {{"--headless", "--tap", "10,20@3", "--tap", "1,2@9"}, true, 1136, 640, 0, 2, true},
      {{"--frames", "-1"}, false, 0, 0, 0, 0, false},
      {{"--window", "800x"}, false, 0, 0, 0, 0, false},
      {{"--tap", "1,2@"}, false, 0, 0, 0, 0, false},
      {{"--tap", "1,2@3x"}, false, 0, 0, 0, 0, false},
      {{"--language"}, false, 0, 0, 0, 0, false},
      {{"extra"}, false, 0, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    // A program name goes first, as in main's argv, so the parser sees the flags from the second
    // entry on.
    std::vector<const char*> argv = {"zarn"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    ProgramOptions options;
    std::string error;
    const bool ok = parseProgramOptions(static_cast<int>(argv.size()), argv.data(), options, error);
    // ASSERT stops the row on a wrong verdict before its fields are read. The message names the
    // row by its first flag and the parser's error text.
    ASSERT_EQ(ok, c.ok) << (c.args.empty() ? "" : c.args[0]) << " " << error;
    // On a refused row only the presence of an error text is checked, not the fields.
    if (!ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(options.width, c.width);
    EXPECT_EQ(options.height, c.height);
    EXPECT_EQ(options.frames, c.frames);
    EXPECT_EQ(static_cast<int>(options.taps.size()), c.taps);
    EXPECT_EQ(options.headless, c.headless);
  }
  // A tap's "x,y@frame" text is checked field by field here: "10,20@3" gives x 10, y 20 and frame
  // 3.
  ProgramOptions options;
  std::string error;
  const char* argv[] = {"zarn", "--tap", "10,20@3"};
  ASSERT_TRUE(parseProgramOptions(3, argv, options, error));
  EXPECT_EQ(options.taps[0].x, 10);
  EXPECT_EQ(options.taps[0].y, 20);
  EXPECT_EQ(options.taps[0].frame, 3);
}

// Each text flag's value is copied unchanged into the option field it names.
TEST(StartUp, TextFlagsLandInTheirFieldsAndSomeRefuseEmptyValues) {
  const char* argv[] = {"zarn", "--resources", "r", "--data", "d", "--language", "zh",
                        "--screenshot", "s.png", "--time-url", "t", "--portal-url", "p", "--network", "off"};
  ProgramOptions options;
  std::string error;
  ASSERT_TRUE(parseProgramOptions(static_cast<int>(std::size(argv)), argv, options, error)) << error;
  EXPECT_EQ(options.resources, "r");
  EXPECT_EQ(options.data, "d");
  EXPECT_EQ(options.language, "zh");
  EXPECT_EQ(options.screenshot, "s.png");
  EXPECT_EQ(options.timeUrl, "t");
  EXPECT_EQ(options.portalUrl, "p");
  EXPECT_EQ(options.network, "off");

  // Each case runs alone on fresh options. An empty value is refused for --screenshot,
  // --store-host and --platform-version but accepted for --data. --network takes "on" or "off" and
  // refuses "maybe".
  const struct {
    const char* flag;
    const char* value;
    bool ok;
  } cases[] = {{"--screenshot", "", false}, {"--store-host", "", false}, {"--platform-version", "", false},
               {"--network", "maybe", false}, {"--network", "on", true}, {"--data", "", true}};
  for (const auto& c : cases) {
    const char* args[] = {"zarn", c.flag, c.value};
    ProgramOptions fresh;
    std::string why;
    EXPECT_EQ(parseProgramOptions(3, args, fresh, why), c.ok) << c.flag << " '" << c.value << "'";
    if (!c.ok) {
      // A refused value is reported as "bad value for <flag>: <value>".
      EXPECT_EQ(why, std::string("bad value for ") + c.flag + ": " + c.value);
    }
  }
}

class FirstSceneTest : public zarntest::DemoContentTest {};

// The scene is retained so that it lives until the releaseRef at the end. Building it sets the
// global gameCanvas.
TEST_F(FirstSceneTest, TagsZOrdersAndDrawingOrder) {
  e2d::CCNode* scene = AppDelegate::buildFirstScene();
  scene->retainRef();
  ASSERT_NE(gameCanvas, nullptr) << "the game layer made the canvas";
  EXPECT_NE(dynamic_cast<BaseSence*>(scene->findChildByTag(1)), nullptr);

  // Added in table order.
  std::vector<std::pair<int, int>> added;
  // Before sorting, readChildren gives the children in the order they were added.
  for (const zarntest::NodeRecord& r : zarntest::readChildren(scene)) added.push_back({r.tag, r.z});
  EXPECT_EQ(added, (std::vector<std::pair<int, int>>{
                       {1, 7}, {2, 2}, {3, 3}, {4, 4}, {5, 11}, {6, 6}, {9, 9}, {10, 10}, {11, 11}}));
  // Drawn by z order, layer 5 before layer 11.
  scene->sortChildren();
  std::vector<int> drawn;
  for (const zarntest::NodeRecord& r : zarntest::readChildren(scene)) drawn.push_back(r.tag);
  EXPECT_EQ(drawn, (std::vector<int>{2, 3, 4, 6, 1, 9, 10, 5, 11}));

  // The child tagged 2 holds eight layers whose tags run opposite to their z: tag 8 has z 1 and
  // tag 1 has z 8.
  e2d::CCNode* subLayers = scene->findChildByTag(2);
  subLayers->sortChildren();
  std::vector<std::pair<int, int>> subs;
  for (const zarntest::NodeRecord& r : zarntest::readChildren(subLayers)) subs.push_back({r.tag, r.z});
  EXPECT_EQ(subs, (std::vector<std::pair<int, int>>{
                      {8, 1}, {7, 2}, {6, 3}, {5, 4}, {4, 5}, {3, 6}, {2, 7}, {1, 8}}));
  std::vector<std::pair<int, int>> inThree;
  for (const zarntest::NodeRecord& r : zarntest::readChildren(subLayers->findChildByTag(3)))
    inThree.push_back({r.tag, r.z});
  EXPECT_EQ(inThree, (std::vector<std::pair<int, int>>{{10, 0}, {11, 0}}));

  // Clearing the children, releasing the scene and draining the autorelease pool end the scene
  // completely. Only after that is the global canvas expected to be cleared.
  scene->clearChildrenWithCleanup(true);
  scene->releaseRef();
  e2d::CCAutoreleasePoolStack::shared()->current()->drain();
  EXPECT_EQ(gameCanvas, nullptr) << "the scene's end took the canvas with it";
}

// Each build replaces gameCanvas. Ending the older scene must leave the globals that point at the
// newer scene's canvas and layer graphics untouched.
TEST_F(FirstSceneTest, AnOlderSceneEndingLeavesTheNewerOnesCanvasAndPort) {
  e2d::CCNode* older = AppDelegate::buildFirstScene();
  older->retainRef();
  GameCanvas* olderCanvas = gameCanvas;
  e2d::CCNode* newer = AppDelegate::buildFirstScene();
  newer->retainRef();
  GameCanvas* newerCanvas = gameCanvas;
  // The two canvases must differ, or the checks below could not tell which scene's canvas
  // survived.
  ASSERT_NE(newerCanvas, olderCanvas);

  older->clearChildrenWithCleanup(true);
  older->releaseRef();
  e2d::CCAutoreleasePoolStack::shared()->current()->drain();
  EXPECT_EQ(gameCanvas, newerCanvas);
  EXPECT_NE(layerGraphics, nullptr);

  newer->clearChildrenWithCleanup(true);
  newer->releaseRef();
  e2d::CCAutoreleasePoolStack::shared()->current()->drain();
  // Once the newer scene ends too, both globals are expected to be null.
  EXPECT_EQ(gameCanvas, nullptr);
  EXPECT_EQ(layerGraphics, nullptr);
}

}  // namespace
