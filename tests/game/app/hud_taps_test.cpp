// The HUD's portrait and small map tapped in a new game, on every canvas the
// program picks and in both languages: a tap on the middle of the portrait,
// where the HUD draws it, opens the status screen; a tap on the middle of
// the small map's picture, where the level shows it, opens the world map.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/scene/CCNode.h"
#include "game/screens/UI_Map.h"
#include "game/screens/UI_Status.h"
#include "tests/game/app/demo_level_fixture.h"
#include "tests/support/draw_recorder.h"

namespace {

struct Case {
  int width, height, language;
};

std::string caseName(const testing::TestParamInfo<Case>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
         (info.param.language == 0 ? "En" : "Chs");
}

// The level states of the two screens.
constexpr int kStatusScreen = 6, kWorldMap = 10;
// The HUD's pictures: the portraits are modules 20 + class of frame 1.
constexpr int kHudSheet = 1, kFirstPortrait = 20;
// Scene layer 10 holds the small map's sprite (tag 99).
constexpr int kSmallMapLayer = 10, kSmallMapTag = 99;

class HudTapsTest : public zarntest::DemoLevelTest, public testing::WithParamInterface<Case> {
 protected:
  e2d::CCExtent designWindow() const override {
    return e2d::CCExtent(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
  }
  int contentLanguage() const override { return GetParam().language; }

  // The screens are singletons that outlive an earlier test's level: the
  // two this test opens are pointed at this one.
  void retargetScreens() {
    for (GameUI* screen : {static_cast<GameUI*>(UI_Status::shared(game())), static_cast<GameUI*>(UI_Map::shared(game()))}) {
      screen->pGame = game();
      screen->pCanvas = canvas_;
    }
  }

  // The middle of the portrait as the last frame drew it.
  std::pair<int, int> portraitCentre() {
    zarntest::DrawRecorder recorder;
    frame();
    const auto drawn = zarntest::framesOf(recorder.calls(), canvas_->pUiGroup3, kHudSheet,
                                          kFirstPortrait + game()->nHeroClass);
    EXPECT_EQ(drawn.size(), 1u) << "the portrait is drawn once";
    if (drawn.empty()) return {-1, -1};
    return {drawn[0].x, drawn[0].y};
  }
  // The middle of the small map's picture: the map fills the top rows of
  // the sprite (as tall as the screen), one pixel a cell inside a
  // one-pixel outline.
  std::pair<int, int> smallMapCentre() {
    frame();
    e2d::CCNode* layer = scene_->findChildByTag(kSmallMapLayer);
    e2d::CCNode* sprite = layer != nullptr ? layer->findChildByTag(kSmallMapTag) : nullptr;
    EXPECT_NE(sprite, nullptr);
    if (sprite == nullptr) return {-1, -1};
    EXPECT_TRUE(sprite->isVisible());
    const e2d::CCPos2 at = sprite->getPosition();
    const e2d::CCExtent size = sprite->getContentSize();
    const float left = at.x - size.width / 2;
    const float top = canvas_->nCanvasHeight - (at.y + size.height / 2);
    return {static_cast<int>(left + size.width / 2), static_cast<int>(top + (game()->nSmallMapHeight + 2) / 2)};
  }
  // Taps (x, y) and answers the level state a few frames later.
  int stateAfterTap(std::pair<int, int> at) {
    tap(at.first, at.second);
    for (int i = 0; i < 5; ++i) frame();
    return levelState();
  }
};

TEST_P(HudTapsTest, ThePortraitOpensTheStatusScreenAndTheSmallMapTheWorldMap) {
  ASSERT_TRUE(newGameToFreePlay());
  ASSERT_EQ(canvas_->nCanvasWidth, GetParam().width);
  retargetScreens();

  const auto portrait = portraitCentre();
  EXPECT_EQ(stateAfterTap(portrait), kStatusScreen)
      << "portrait at (" << portrait.first << ", " << portrait.second << ")";
  layer_->backKeyPressed();
  ASSERT_TRUE(toFreePlay()) << "the back key closes the status screen";

  const auto map = smallMapCentre();
  EXPECT_EQ(stateAfterTap(map), kWorldMap) << "small map at (" << map.first << ", " << map.second << ")";
}

// Every canvas the program picks: 4:3 windows give 522 x 392, wide ones 448
// to 620 x 320 (960 x 640 gives 480, 1136 x 640 568, 1624 x 750 620).
INSTANTIATE_TEST_SUITE_P(EveryCanvas, HudTapsTest,
                         testing::Values(Case{448, 320, 0}, Case{480, 320, 0}, Case{522, 392, 0},
                                         Case{568, 320, 0}, Case{569, 320, 0}, Case{620, 320, 0},
                                         Case{480, 320, 1}, Case{522, 392, 1}, Case{568, 320, 1},
                                         Case{620, 320, 1}),
                         caseName);

}  // namespace
