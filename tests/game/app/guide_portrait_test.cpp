// The screen guides' first step as a map's script starts it, on every canvas
// the program picks: a saved game enters the town, whose scene start starts
// the guide; the frame then shows the portrait and the pointing hand bright
// above the darkening, and a tap on the portrait passes the step, opening
// the status screen, while the guide holds the pad and the HUD.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/director/CCDirector.h"
#include "engine/render/CCTextureCache.h"
#include "engine/render/QuadBatcher.h"
#include "engine/scene/CCLabelTextCache.h"
#include "game/app/AppDelegate.h"
#include "game/app/CanvasStates.h"
#include "game/app/ProgramSession.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/world/Game.h"
#include "host/gl_surface.h"
#include "host/paths.h"
#include "host/preferred_language.h"
#include "tests/support/demo_maps.h"
#include "tests/support/gl_draw.h"
#include "tests/support/temp_dir.h"
#include "tools/content/Tables.h"
#include "tools/formats/JsonDescription.h"

namespace {

using nlohmann::json;

// The script's guide numbers of the guides whose first step opens the status
// screen (the inlay guide has none: no script starts it).
enum GuideNumber { kGuide4 = 4, kRefine = 5, kEquip = 7, kEnchant = 8, kStatus = 9, kSkill = 13, kGuide14 = 14 };

struct Case {
  int width, height;
  GuideNumber guide;
};

std::string caseName(const testing::TestParamInfo<Case>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "Guide" +
         std::to_string(info.param.guide);
}

// A command of the scene start (event 1, sub id 0) that starts a guide: the
// state opcode (4), its operands s = 2, d = the guide number, p = 0, b = 0.
std::int64_t startGuideAtSceneStart(int guide) {
  constexpr int kSceneStart = 1, kStateOp = 4, kBias = 15;
  return zarncontent::command(kSceneStart, 0, kStateOp, (2 << 17) | (guide << 10) | kBias);
}

// The hero's flag of each guide.
bool guideRuns(const XPlayer& hero, GuideNumber guide) {
  switch (guide) {
    case kGuide4: return hero.bGuide4;
    case kRefine: return hero.bGuideRefine;
    case kEquip: return hero.bGuideEquip;
    case kEnchant: return hero.bGuideEnchant;
    case kStatus: return hero.bGuideStatus;
    case kSkill: return hero.bGuideSkill;
    case kGuide14: return hero.bGuide14;
  }
  return false;
}

// Guides 4 and 14 have no panel: nothing is drawn for them.
bool hasPanel(GuideNumber guide) { return guide != kGuide4 && guide != kGuide14; }

struct Rgb {
  int r, g, b;
};
// The portrait's face and the hand's palm, as the content draws them.
constexpr Rgb kFace{240, 200, 160}, kPalm{255, 225, 190};

class GuidePortraitTest : public testing::TestWithParam<Case> {
 protected:
  // One copy of the built content for the whole suite; each test writes its
  // own town map into it.
  static void SetUpTestSuite() {
    content_ = std::make_unique<zarntest::TempDir>();
    const std::string copy = "cp -R '" + std::string(ZARN_CONTENT_DIR) + "/.' '" + content_->path() + "'";
    copied_ = std::system(copy.c_str()) == 0;
  }
  static void TearDownTestSuite() { content_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(copied_);
    ASSERT_NO_FATAL_FAILURE(writeTownWithGuide(GetParam().guide));
    for (const char* file : {"gameSave1", "gameSet"}) {
      const std::string bytes =
          zarntest::readFile(std::string(ZARN_BINARY_DIR) + "/fixtures/saves/town/" + file);
      ASSERT_EQ(bytes.size(), 409600u) << file;
      ASSERT_TRUE(data_.write(file, bytes));
    }
    options_.headless = true;
    options_.resources = content_->path();
    options_.data = data_.path();
    options_.language = "en-US";
    // The window at the design size, so the level is drawn one to one.
    options_.width = GetParam().width;
    options_.height = GetParam().height;
    forgetGLContext();
    session_ = std::make_unique<ProgramSession>(options_);
    std::string reason;
    ASSERT_TRUE(session_->start(reason)) << reason;
  }
  void TearDown() override {
    if (session_) session_->finish();
    forgetGLContext();
    host::resetPaths();
    host::setPreferredLanguage("");
  }

  // Each run draws in a GL context of its own: what the engine keeps of
  // the one before (textures, rendered texts, the batcher, shaders, the
  // drawing port's nodes) goes before the run starts and after it ends.
  static void forgetGLContext() {
    e2d::CCLabelTextCache::shared()->clear();
    e2d::QuadBatcher::destroyShared();
    e2d::CCTextureCache::destroyShared();
    RVX::Graphics::destroyShared();
    zarntest::forgetEngineGLObjects();
  }

  // The town's map, built from the content's own description with the
  // guide's start added to its scene start.
  void writeTownWithGuide(int guide) {
    std::ifstream in(std::string(ZARN_BINARY_DIR) + "/content-json/maps_En.json");
    std::stringstream text;
    text << in.rdbuf();
    const json maps = json::parse(text.str());
    const std::string path = "res_En/resmap" + std::to_string(zarntest::kDemoTownMap) + ".bin";
    json town;
    for (const json& map : maps["files"])
      if (map["path"] == path) town = map;
    ASSERT_FALSE(town.is_null()) << path;
    town["triggerSets"][0]["commands"].push_back(startGuideAtSceneStart(guide));
    const std::vector<zarnformats::BuiltFile> built = zarnformats::buildDescription({{"files", json::array({town})}});
    ASSERT_EQ(built.size(), 1u);
    ASSERT_TRUE(content_->write(path, std::string(built[0].bytes.begin(), built[0].bytes.end())));
  }

  void frames(int n) {
    const int target = session_->framesDrawn() + n;
    for (int guard = 0; session_->framesDrawn() < target && guard < n * 4; ++guard) session_->step();
  }
  // Frames until the test holds, at most `limit`; whether it holds.
  template <typename Test>
  bool framesUntil(Test test, int limit) {
    for (int i = 0; i < limit && !test(); ++i) frames(1);
    return test();
  }
  // A tap at a canvas point through the window, held for one tick as the
  // program's own taps are (a finger held longer acts again each tick).
  void tap(int x, int y) {
    const float scale = static_cast<float>(session_->surface()->width()) /
                        e2d::CCDirector::shared()->getWindowSize().width;
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>(x * scale);
    event.button.y = static_cast<int>(y * scale);
    session_->surface()->handleEvent(event);
    frames(2);
    event.type = SDL_MOUSEBUTTONUP;
    session_->surface()->handleEvent(event);
    frames(2);
  }
  CanvasPoint part(const Vector* group, int frame, int part, int x, int y) const {
    return partAt(gameCanvas, group, frame, part, x, y);
  }
  XPlayer* hero() const { return gameCanvas->pGame != nullptr ? gameCanvas->pGame->player : nullptr; }
  int levelState() const { return Game::accessVar(gameCanvas->pGame, 0, 0, false); }

  // The title's START, then slot 1 (selected in a fresh run, so one tap
  // opens it), then the loading: the level runs with the guide at step 0.
  void loadTheTown() {
    ASSERT_TRUE(framesUntil([] { return gameCanvas != nullptr && gameCanvas->nCanvasState == kStateTitle; }, 400));
    frames(2);
    const CanvasPoint start = part(gameCanvas->pUiGroup4, 0, 0, gameCanvas->nCanvasWidth / 2, gameCanvas->nCanvasHeight);
    tap(start.x, start.y);
    ASSERT_EQ(gameCanvas->nCanvasState, kStateSlots);
    const CanvasPoint slot = part(gameCanvas->pUiGroup4, 1, 1, gameCanvas->nCanvasWidth / 2, gameCanvas->nCanvasHeight / 2);
    tap(slot.x, slot.y);
    const GuideNumber guide = GetParam().guide;
    ASSERT_TRUE(framesUntil(
        [&] {
          return gameCanvas->nCanvasState == kStateLevel && hero() != nullptr && guideRuns(*hero(), guide) &&
                 levelState() == kLevelFreePlay;
        },
        300))
        << "the town's scene start started the guide";
    ASSERT_EQ(hero()->nGuideStep, 0);
    ASSERT_TRUE(gameCanvas->pGame->bHudLocked) << "the guide holds the pad and the HUD";
    ASSERT_EQ(gameCanvas->nCanvasWidth, GetParam().width);
    frames(4);
  }

  // The colour at a canvas point of the last frame (drawn one to one).
  Rgb pixel(int x, int y) const {
    std::uint8_t rgba[4] = {};
    const int h = session_->surface()->height();
    EXPECT_TRUE(session_->surface()->readPixels(x, h - 1 - y, 1, 1, rgba));
    return {rgba[0], rgba[1], rgba[2]};
  }
  static bool near(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) <= 24 && std::abs(a.g - b.g) <= 24 && std::abs(a.b - b.b) <= 24;
  }
  static std::string show(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
  }

  static std::unique_ptr<zarntest::TempDir> content_;
  static bool copied_;
  zarntest::TempDir data_;
  AppDelegate app_;
  ProgramOptions options_;
  std::unique_ptr<ProgramSession> session_;
};

std::unique_ptr<zarntest::TempDir> GuidePortraitTest::content_;
bool GuidePortraitTest::copied_ = false;

TEST_P(GuidePortraitTest, TheFirstStepStandsOnThePortraitAndATapThereOpensTheStatusScreen) {
  ASSERT_NO_FATAL_FAILURE(loadTheTown());
  int16_t at[2] = {-1, -1};
  ASSERT_TRUE(hero()->portraitPoint(at));
  const int px = at[0], py = at[1];

  if (hasPanel(GetParam().guide)) {
    // Left of the hand's finger the face shows as bright as the HUD draws
    // it, not darkened; below the face the hand's palm.
    const Rgb face = pixel(px - 10, py);
    EXPECT_TRUE(near(face, kFace)) << "the portrait above the darkening at (" << px - 10 << ", " << py
                                   << "): " << show(face);
    const Rgb palm = pixel(px, py + 28);
    EXPECT_TRUE(near(palm, kPalm)) << "the hand at the portrait, (" << px << ", " << py + 28
                                   << "): " << show(palm);
  }

  tap(px, py);
  frames(4);
  EXPECT_EQ(hero()->nGuideStep, 1) << "the tap on the portrait at (" << px << ", " << py << ") passed step 0";
  EXPECT_EQ(levelState(), kLevelStatusScreen) << "the status screen is open";
}

// Every canvas the program picks (448 to 620 wide at 320 high, 522 x 392
// below the aspect 1.4): every guide on the narrowest and the widest, some
// on each of the others.
INSTANTIATE_TEST_SUITE_P(
    EveryCanvas, GuidePortraitTest,
    testing::Values(Case{448, 320, kEquip}, Case{448, 320, kRefine}, Case{448, 320, kEnchant},
                    Case{448, 320, kStatus}, Case{448, 320, kSkill}, Case{448, 320, kGuide4},
                    Case{448, 320, kGuide14}, Case{480, 320, kEquip}, Case{480, 320, kGuide4},
                    Case{522, 392, kStatus}, Case{522, 392, kEnchant}, Case{568, 320, kSkill},
                    Case{568, 320, kRefine}, Case{620, 320, kEquip}, Case{620, 320, kRefine},
                    Case{620, 320, kEnchant}, Case{620, 320, kStatus}, Case{620, 320, kSkill},
                    Case{620, 320, kGuide4}, Case{620, 320, kGuide14}),
    caseName);

}  // namespace
