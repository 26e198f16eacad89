// The level's paint: nothing while a level is built, the message banner,
// loot, the target bar, the move pad, the screens over the dimmed level and
// the small map, read through the draw recorder and the node tree.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/CCConfiguration.h"
#include "engine/platform/CCImage.h"
#include "engine/render/CCTexture2D.h"
#include "engine/scene/CCRenderTexture.h"
#include "engine/scene/CCSprite.h"
#include "game/objects/ObjectRecords.h"
#include "tests/support/headless_gl.h"
#include "tests/game/paint/paint_fixture.h"

namespace {

// Builds a 30 by 12 level whose tile 1 carries quarter attribute 0x5, then paints the whole level
// through Game::paint.
class LevelPaintTest : public zarntest::PaintTest {
 protected:
  void SetUp() override {
    PaintTest::SetUp();
    if (HasFatalFailure()) return;
    makeLevel(30, 12, 0x5);
    hero_ = game_->player;
  }
  // Clears the recorder so each check sees only this paint.
  void paintLevel() {
    recorder_->clear();
    Game::paint(game_, port_);
  }
  // Tag 99 under layer 10; returns nullptr when the small map was never built.
  e2d::CCNode* smallMap() const { return layer({10, 99}); }
  // Tag 100 under layer 10: the hero's marker on the small map.
  e2d::CCNode* marker() const { return layer({10, 100}); }

  XPlayer* hero_ = nullptr;
};

// While bLoadingLevel is set, paint draws nothing and leaves nDirtyBits untouched. Once it is
// cleared, paint draws and resets the dirty bits to 0.
TEST_F(LevelPaintTest, NothingIsDrawnWhileALevelIsBuilt) {
  canvas_->bLoadingLevel = true;
  Game::addNotice(game_, "a message");
  game_->nDirtyBits = 5;
  paintLevel();
  EXPECT_TRUE(recorder_->calls().empty());
  EXPECT_EQ(game_->nDirtyBits, 5) << "the dirty bits stay";
  canvas_->bLoadingLevel = false;
  paintLevel();
  EXPECT_FALSE(recorder_->calls().empty());
  EXPECT_EQ(game_->nDirtyBits, 0);
}

// Only the front notice is drawn. Its banner is frame 0 of frame 10 of pUiGroup3 at (W/2, 75),
// with black text centred at W/2.
TEST_F(LevelPaintTest, OnlyTheOlderOfTwoMessagesIsShown) {
  Game::addNotice(game_, "first");
  Game::addNotice(game_, "second");
  paintLevel();
  auto banner = framesOf(canvas_->pUiGroup3, 10, 0);
  ASSERT_EQ(banner.size(), 1u);
  EXPECT_EQ(banner[0].x, W / 2);
  EXPECT_EQ(banner[0].y, 75);
  const RVX::TextDraw* first = text("first");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->colour, 0x000000);
  EXPECT_EQ(first->anchor, 0x110000);
  EXPECT_EQ(first->x, W / 2);
  EXPECT_EQ(text("second"), nullptr);

  // The message list holds raw Notice pointers, so the test frees the front notice itself before
  // removing its entry.
  delete static_cast<Notice*>(game_->messages.at(0));
  game_->messages.removeAt(0);
  paintLevel();
  EXPECT_EQ(framesOf(canvas_->pUiGroup3, 10, 0).size(), 1u);
  EXPECT_EQ(text("second"), nullptr) << "still below the screen";
  // The second notice starts below the screen, and it is drawn only once its y is moved up to H -
  // 30.
  static_cast<Notice*>(game_->messages.at(0))->y = H - 30;
  paintLevel();
  EXPECT_NE(text("second"), nullptr);
  // bHudHidden removes the banner even though a notice is waiting.
  hero_->bHudHidden = true;
  paintLevel();
  EXPECT_TRUE(framesOf(canvas_->pUiGroup3, 10, 0).empty());
}

TEST_F(LevelPaintTest, LootIsDrawnOnlyWhileNothingCoversTheLevel) {
  // The drop lies at level point (40, 50). With the view offset at (-10, -20), the icon is drawn
  // at 40 - 10 - 8 = 22 and 50 - 20 - 8 = 22.
  auto* drop = new LootDrop{500, 40, 50, 4, 1, 60};
  game_->battle->vDrops.append(drop);
  game_->viewGeometry[6] = -10;
  game_->viewGeometry[7] = -20;
  paintLevel();
  auto icons = framesOf(canvas_->pUiGroup11);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].frame, 1);
  EXPECT_EQ(icons[0].part, 21) << "gold";
  EXPECT_EQ(icons[0].x, 40 - 10 - 8);
  EXPECT_EQ(icons[0].y, 50 - 20 - 8);
  // An open screen hides loot, and so does a dialog box showing text.
  game_->bScreenOpen = true;
  paintLevel();
  EXPECT_TRUE(framesOf(canvas_->pUiGroup11).empty());
  game_->bScreenOpen = false;
  DialogBox::shared(game_)->showText("hello", nullptr, 0);
  paintLevel();
  EXPECT_TRUE(framesOf(canvas_->pUiGroup11).empty());
}

// The target has maximum 100, current 50 and kind 3 (a boss). The bar is clipped from its part's x
// - 75, and its width is 151 * 50 / 100 = 75 px.
TEST_F(LevelPaintTest, TheBossBarShowsTheTargetsShareAndNoBarWithoutAMaximum) {
  hero_->bBossBar = true;
  int32_t* target = hero_->rEnemyBar;
  target[0] = 100;
  target[1] = 50;
  target[3] = 3;
  paintLevel();
  EXPECT_EQ(framesOf(canvas_->pUiGroup3, 28, -1).size(), 1u);
  auto bar = framesOf(canvas_->pUiGroup3, 1, 10);
  ASSERT_EQ(bar.size(), 1u);
  const auto p = part(canvas_->pUiGroup3, 1, 10, W / 2, 0);
  ASSERT_TRUE(bar[0].clipped);
  EXPECT_EQ(bar[0].clip[0], p.first - 75);
  EXPECT_EQ(bar[0].clip[2] - bar[0].clip[0], 151 * 50 / 100);

  // A maximum of 0 draws neither the frame nor the bar, so no share is ever divided by zero.
  target[0] = 0;  // no maximum: no bar, no division
  paintLevel();
  EXPECT_TRUE(framesOf(canvas_->pUiGroup3, 28, -1).empty());
  EXPECT_TRUE(framesOf(canvas_->pUiGroup3, 1, 10).empty());
  target[0] = 100;
  target[3] = 2;  // not a boss
  paintLevel();
  EXPECT_TRUE(framesOf(canvas_->pUiGroup3, 28, -1).empty());
}

// With bPadActive at 255 the pad stays at the given point at full alpha. With bPadActive at 1 it
// is drawn at touch 1's point, which is also stored as the pad's touch.
TEST_F(LevelPaintTest, TheMovePadFollowsAHoldingFinger) {
  hero_->bPadActive = 255;
  recorder_->clear();
  Game::drawMovePad(game_, port_, 70, 250);
  auto pad = framesOf(canvas_->pUiGroup3, 1, 7);
  ASSERT_EQ(pad.size(), 1u);
  EXPECT_EQ(pad[0].x, 70);
  EXPECT_EQ(pad[0].y, 250);
  EXPECT_TRUE(pad[0].clipped);
  EXPECT_EQ(pad[0].alpha, 255);

  hero_->bPadActive = 1;
  canvas_->nTouchX1 = 90;
  canvas_->nTouchY1 = 230;
  recorder_->clear();
  Game::drawMovePad(game_, port_, 70, 250);
  pad = framesOf(canvas_->pUiGroup3, 1, 7);
  ASSERT_EQ(pad.size(), 1u);
  EXPECT_EQ(pad[0].x, 90);
  EXPECT_EQ(pad[0].y, 230);
  EXPECT_EQ(canvas_->nPadTouchX, 90);
  EXPECT_EQ(canvas_->nPadTouchY, 230);
}

// A screen of a level state that records its paints.
int screenPaints = 0;
// The state the stub screen was last painted with.
int screenPaintState = 0;
// Returns the counter's address, so the screen lookup gets a non-null object.
void* aScreen(Game*) { return &screenPaints; }
void paintAScreen(void*, RVX::Graphics*, int state) {
  ++screenPaints;
  screenPaintState = state;
}

// For each level state the test swaps in the stub screen, enters the state, paints, then restores
// the saved entry. menuTab starts at 77 as a marker. States 6, 7 and 14 set it to 0, 1 and 6,
// state 24 leaves it alone, and state 4 paints no screen. A painted screen comes after a dimming
// of alpha 150.
TEST_F(LevelPaintTest, AnOpenScreenIsPaintedOverTheDimmedLevel) {
  struct Case {
    int state;
    int tabAfter;  // 77: left as it was
    bool painted;
  };
  const Case cases[] = {{6, 0, true}, {7, 1, true}, {14, 6, true}, {24, 77, true}, {4, 77, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.state));
    LevelScreen saved = Game::levelScreens[c.state];
    Game::levelScreens[c.state].shared = aScreen;
    Game::levelScreens[c.state].paint = paintAScreen;
    Game::accessVar(game_, 0, c.state, true);
    menuTab = 77;
    screenPaints = 0;
    paintLevel();
    // The entry is restored before any check, so a failed expectation leaves no stub in the shared
    // table.
    Game::levelScreens[c.state] = saved;
    EXPECT_EQ(menuTab, c.tabAfter);
    EXPECT_EQ(screenPaints, c.painted ? 1 : 0);
    if (!c.painted) continue;
    EXPECT_EQ(screenPaintState, c.state);
    ASSERT_FALSE(dims().empty());
    EXPECT_EQ(dims().back().alpha, 150);
  }
  // Puts menuTab back to 255 for later tests.
  menuTab = 255;
}

// A map of 30 columns and 12 rows gives a texture 31 pixels wide and H tall. The sprite stays
// hidden until the first paint. With the hero on tile (2, 3), the marker lands at x = 1 + 2 + 4
// and y = H - 1 - 3 - 110.
TEST_F(LevelPaintTest, AThirtyColumnMapGivesASmallMapThirtyOnePixelsWide) {
  Game::buildSmallMap(game_);
  ASSERT_TRUE(game_->bSmallMapBuilt);
  EXPECT_EQ(game_->nSmallMapWidth, 30);
  EXPECT_EQ(game_->nSmallMapHeight, 12);
  auto* sprite = dynamic_cast<e2d::CCSprite*>(smallMap());
  ASSERT_NE(sprite, nullptr);
  ASSERT_EQ(sprite->getTexture(), game_->smallMapTexture);
  EXPECT_EQ(game_->smallMapTexture->pixelContentSize().width, 31);
  EXPECT_EQ(game_->smallMapTexture->pixelContentSize().height, H);
  EXPECT_FALSE(sprite->isVisible());
  ASSERT_NE(marker(), nullptr);

  paintLevel();
  EXPECT_TRUE(sprite->isVisible());
  EXPECT_TRUE(marker()->isVisible());
  EXPECT_EQ(game_->nSmallMapMode, 1);
  EXPECT_EQ(marker()->getPosition().x, 1 + 2 + 4);
  EXPECT_EQ(marker()->getPosition().y, H - 1 - 3 - 110);

  // A locked HUD hides both the map and its marker.
  game_->bHudLocked = true;
  paintLevel();
  EXPECT_FALSE(sprite->isVisible());
  EXPECT_FALSE(marker()->isVisible());
}

// The small map's pixels as an image, row 0 at the top.
e2d::CCImage* readSmallMap(e2d::CCTexture2D* texture) {
  // Renders the texture, anchored at the origin, into a target of the same size and reads it back
  // flipped so row 0 is the top. Returns nullptr if the target cannot be made; the caller releases
  // the image.
  const int w = static_cast<int>(texture->pixelContentSize().width);
  const int h = static_cast<int>(texture->pixelContentSize().height);
  e2d::CCRenderTexture* target = e2d::CCRenderTexture::createSized(w, h);
  if (target == nullptr) return nullptr;
  e2d::CCSprite* sprite = e2d::CCSprite::createFromTexture(texture);
  sprite->setAnchor(e2d::CCPos2(0, 0));
  sprite->setPosition(e2d::CCPos2(0, 0));
  target->beginCapture();
  sprite->visitTree();
  target->endCapture();
  return target->readBackImage(true);
}

// Every cell is tile 0 except row 5, column 10, which is tile 1 with attribute 0x2. That gives one
// dark dot near (12, 6). The building at (20, 8) with kind 50 << 4 gives a 2 by 2 green square at
// (21, 9). Checks allow about two pixels of blur.
TEST_F(LevelPaintTest, TheSmallMapDotsBlockedQuartersAndShowsSpecialBuildingsGreen) {
  zarntest::CraftedMap map;
  map.header = zarntest::header(0, 16, 0, 16, 0, 16, 16);
  map.columns = 30;
  map.rows = 12;
  map.cells.assign(30 * 12, zarntest::cell(0));
  map.cells[5 * 30 + 10] = zarntest::cell(1);  // quarter 1 blocked: dot at (12, 6)
  map.tileAttributes = {0, 0x2};
  zarntest::installMap(*game_, map);
  auto* special = new XObj(game_);
  special->allocAttributes(true);
  special->nKind = 50 << 4;
  special->cState[0] = 20;
  special->cState[1] = 8;
  game_->buildings.append(special);  // a square at (21, 9), 2 x 2

  Game::buildSmallMap(game_);
  ASSERT_NE(game_->smallMapTexture, nullptr);
  e2d::CCImage* image = readSmallMap(game_->smallMapTexture);
  ASSERT_NE(image, nullptr);
  auto at = [image](int x, int y) {
    // Four bytes per pixel, rows stored one after another.
    const uint8_t* p = image->pixelData() + (static_cast<size_t>(y) * image->width() + x) * 4;
    return zarntest::Rgba{p[0], p[1], p[2], p[3]};
  };
  // The copy is filtered, so edges blur by a pixel or two.
  const zarntest::Rgba paper = at(5, 10);
  EXPECT_GT(paper.r, 150);
  EXPECT_EQ(paper.r, paper.b);
  EXPECT_EQ(paper.r, paper.g);
  // Inside the border only the one dot is darker than the paper.
  int dark = 0;
  for (int y = 3; y < 11; ++y) {
    for (int x = 3; x < 20; ++x) {
      if (at(x, y).r >= paper.r) continue;
      ++dark;
      EXPECT_LE(std::abs(x - 12), 2) << x << "," << y;
      EXPECT_LE(std::abs(y - 6), 2) << x << "," << y;
    }
  }
  EXPECT_GE(dark, 1);
  // A pixel counts as green when its green channel exceeds its red by more than 100.
  auto green = [&at](int x, int y) { return at(x, y).g > at(x, y).r + 100; };
  for (int y : {9, 10}) {
    for (int x : {21, 22}) EXPECT_TRUE(green(x, y)) << x << "," << y;
  }
  EXPECT_FALSE(green(25, 9));
  EXPECT_FALSE(green(21, 13));
  EXPECT_EQ(at(10, 40).a, 0) << "below the map the texture stays clear";
  image->releaseRef();
}

// A map wider than the largest texture gets no small map, no sprite and no texture, and the level
// still paints.
TEST_F(LevelPaintTest, AMapTooWideForATextureHasNoSmallMap) {
  const int columns = e2d::CCConfiguration::shared()->maxTextureSize() + 8;
  zarntest::CraftedMap map;
  map.header = zarntest::header(0, 16, 0, 16, 0, 16, 16);
  map.columns = columns;
  map.rows = 1;
  zarntest::installMap(*game_, map);
  Game::buildSmallMap(game_);
  EXPECT_FALSE(game_->bSmallMapBuilt);
  EXPECT_EQ(smallMap(), nullptr);
  EXPECT_EQ(game_->smallMapTexture, nullptr);
  paintLevel();  // and painting goes on without it
}

}  // namespace
