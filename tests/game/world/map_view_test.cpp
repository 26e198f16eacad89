#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/director/CCDirector.h"
#include "engine/scene/CCNode.h"
#include "engine/render/QuadBatcher.h"
#include "engine/scene/CCScene.h"
#include "engine/render/CCTexture2D.h"
#include "engine/scene/CCRenderTexture.h"
#include "engine/platform/CCImage.h"
#include "engine/scene/CCSprite.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/Magic.h"
#include "game/world/Game.h"
#include "game/world/MapView.h"
#include "tests/game/runtime/canvas_draw_fixture.h"
#include "tests/game/world/world_fixture.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/scripted_random.h"

namespace {

using zarntest::Rgba;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kNone{0, 0, 0, 0};

// The map view over the 64 x 64 port surface, with a running scene that has
// the map layer (scene child 2, its child 5).
class MapViewTest : public zarntest::CanvasDrawTest {
 protected:
  void SetUp() override {
    CanvasDrawTest::SetUp();
    e2d::CCDirector* director = e2d::CCDirector::shared();
    scene_ = e2d::CCScene::createScene();
    layer2_ = e2d::CCNode::createNode();
    layer5_ = e2d::CCNode::createNode();
    scene_->addChildAt(layer2_, 2, 2);
    layer2_->addChildAt(layer5_, 5, 5);
    director->pushSceneOnStack(scene_);
    director->switchToNextScene();
    game_ = new Game(canvas_, 1);
    canvas_->pGame = game_;
    view_ = new MapView(game_);
    game_->mapView = view_;
  }
  void TearDown() override {
    e2d::CCDirector* director = e2d::CCDirector::shared();
    director->pushSceneOnStack(e2d::CCScene::createScene());
    director->switchToNextScene();
    CanvasDrawTest::TearDown();  // the canvas deletes the game, the game its view
  }
  // Picture 5: 16 x 16 blue with a red 8 x 4 block at the top left.
  void loadMarkedPicture() {
    zarntest::Pixels rgba;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        bool red = x < 8 && y < 4;
        rgba.insert(rgba.end(), {static_cast<uint8_t>(red ? 255 : 0), 0,
                                 static_cast<uint8_t>(red ? 0 : 255), 255});
      }
    }
    writeResource("res_En/", "5.png", zarntest::encodePng(16, 16, rgba, true));
    canvas_->pImages[5] = Image::create("5.png");
    ASSERT_NE(canvas_->pImages[5], nullptr);
  }
  // Modules 0-8 show picture 5 whole with transform codes 0-8; tile id t
  // draws module t - 1.
  void flatMap(int columns, int rows, std::vector<int32_t> cells) {
    std::vector<zarnformats::Module> modules;
    for (int code = 0; code <= 8; ++code) modules.push_back(zarnformats::Module{5, 0, 0, code, 16, 16});
    setModules(modules);
    zarntest::CraftedMap m;
    m.header = zarntest::header(0, 16, 0, 16, 0, 16, 16);
    m.columns = columns;
    m.rows = rows;
    m.cells = std::move(cells);
    for (int t = 1; t <= 9; ++t) {
      m.tileAttributes.push_back(static_cast<int16_t>(t - 1));
      m.tileAttributes.push_back(0);
    }
    zarntest::installMap(*game_, m);
  }
  // Bakes and draws the baked texture with its bottom-left corner at the
  // surface's.
  void bakeAndShow() {
    view_->bakeTileLayer();
    ASSERT_NE(layer5_->findChildByTag(MapView::kMapSpriteTag), nullptr);
    ASSERT_NE(view_->pBakedTexture, nullptr);
    e2d::CCSprite* sprite = e2d::CCSprite::createFromTexture(view_->pBakedTexture);
    sprite->setAnchor(e2d::CCPos2(0, 0));
    sprite->setPosition(e2d::CCPos2(0, 0));
    // Without a GL view the capture cannot put the surface's viewport back.
    glViewport(0, 0, 64, 64);
    clear(0, 0, 0, 0);
    sprite->visitTree();
    e2d::QuadBatcher::shared()->flush();
    glFinish();
  }
  // Map pixel (x, y), y down.
  Rgba mapPixel(int x, int y) const { return pixel(x, game_->viewGeometry[9] - 1 - y); }

  e2d::CCScene* scene_ = nullptr;
  e2d::CCNode* layer2_ = nullptr;
  e2d::CCNode* layer5_ = nullptr;
  Game* game_ = nullptr;
  MapView* view_ = nullptr;
};

TEST_F(MapViewTest, BakesCellsInPlaceLeavingEmptyOnesClear) {
  loadMarkedPicture();
  // Row 0: code 0, empty, code 2. Row 1: an id past the attributes, code 8,
  // code 4.
  flatMap(3, 2, {1, 0, 3, 12, 9, 5});
  bakeAndShow();
  EXPECT_EQ(mapPixel(2, 1), kRed);     // code 0: red at the top left
  EXPECT_EQ(mapPixel(12, 10), kBlue);
  EXPECT_EQ(mapPixel(24, 8), kNone);   // empty cell
  EXPECT_EQ(mapPixel(32 + 13, 14), kRed);  // code 2: turned half: bottom right
  EXPECT_EQ(mapPixel(32 + 2, 1), kBlue);
  EXPECT_EQ(mapPixel(8, 16 + 8), kNone);   // no attributes for the id
  EXPECT_EQ(mapPixel(24, 16 + 8), kNone);  // transform code 8 draws nothing
  EXPECT_EQ(mapPixel(32 + 13, 16 + 1), kRed);  // code 4: flipped: top right
  EXPECT_EQ(mapPixel(32 + 2, 16 + 1), kBlue);
}

TEST_F(MapViewTest, EveryTransformCodePlacesTheMarkDifferently) {
  loadMarkedPicture();
  // Codes 0-3 on row 0, 4-7 on row 1.
  flatMap(4, 2, {1, 2, 3, 4, 5, 6, 7, 8});
  bakeAndShow();
  // Probe points: the red block lying (8 x 4) or standing (4 x 8) in each
  // corner of a cell.
  const int probes[8][2] = {{6, 1}, {9, 1}, {6, 14}, {9, 14}, {1, 6}, {14, 6}, {1, 9}, {14, 9}};
  std::set<int> seen;
  for (int code = 0; code < 8; ++code) {
    int cellX = (code % 4) * 16, cellY = (code / 4) * 16;
    std::vector<int> red;
    for (int p = 0; p < 8; ++p) {
      if (mapPixel(cellX + probes[p][0], cellY + probes[p][1]) == kRed) red.push_back(p);
    }
    ASSERT_EQ(red.size(), 1u) << "code " << code;
    bool quarterTurn = code == 1 || code == 3 || code == 6 || code == 7;
    EXPECT_EQ(red[0] >= 4, quarterTurn) << "code " << code;
    seen.insert(red[0]);
  }
  EXPECT_EQ(seen.size(), 8u);
  // The half turn and the flips land where they must.
  EXPECT_EQ(mapPixel(0 + 6, 1), kRed);          // 0
  EXPECT_EQ(mapPixel(32 + 9, 14), kRed);        // 2
  EXPECT_EQ(mapPixel(0 + 9, 16 + 1), kRed);     // 4
  EXPECT_EQ(mapPixel(16 + 6, 16 + 14), kRed);   // 5
}

TEST_F(MapViewTest, TheMapSpriteShowsTheViewByItsTextureRectangle) {
  loadMarkedPicture();
  flatMap(3, 2, {1, 1, 1, 1, 1, 1});
  view_->bakeTileLayer();
  auto* sprite = dynamic_cast<e2d::CCSprite*>(layer5_->findChildByTag(MapView::kMapSpriteTag));
  ASSERT_NE(sprite, nullptr);
  EXPECT_FALSE(sprite->isVisible());
  game_->viewGeometry[6] = -7;
  game_->viewGeometry[7] = -3;
  view_->showMapSprite();
  EXPECT_TRUE(sprite->isVisible());
  EXPECT_EQ(sprite->getTextureRect().origin.x, 7);
  EXPECT_EQ(sprite->getTextureRect().origin.y, 3);
  EXPECT_EQ(sprite->getTextureRect().size.width, 64);
  EXPECT_EQ(sprite->getPosition().y, 64);
  EXPECT_EQ(sprite->getAnchor().y, 1);
}

TEST_F(MapViewTest, NoTileLayerOrNoSizeBakesNothing) {
  view_->bakeTileLayer();
  EXPECT_EQ(layer5_->findChildByTag(MapView::kMapSpriteTag), nullptr);
  flatMap(2, 2, {1, 1, 1, 1});
  game_->viewGeometry[8] = 0;
  view_->bakeTileLayer();
  EXPECT_EQ(layer5_->findChildByTag(MapView::kMapSpriteTag), nullptr);
}

TEST_F(MapViewTest, FollowStepsBySpeedAndSnaps) {
  flatMap(40, 40, {});
  struct Case {
    int d, moved;
  };
  // Speed 5: far away twice the speed, near the speed, nearer than a step
  // onto the unit.
  const Case cases[] = {{20, 10}, {17, 10}, {16, 5}, {5, 5}, {3, 3}, {-20, -10}, {-16, -5},
                        {-3, -3}};
  for (const Case& c : cases) {
    game_->nViewX = 300;
    game_->nViewY = 300;
    game_->nDirtyBits = 0;
    view_->followPoint(300 + c.d, 300, 5);
    EXPECT_EQ(game_->nViewX, 300 + c.moved) << "d " << c.d;
    EXPECT_EQ(game_->nViewY, 300);
    EXPECT_TRUE(game_->nDirtyBits & 2);
  }
  // Already there: no re-placing, no dirty bit.
  game_->nViewX = 300;
  game_->nDirtyBits = 0;
  game_->viewGeometry[6] = 77;
  view_->followPoint(300, 300, 5);
  EXPECT_EQ(game_->nDirtyBits, 0);
  EXPECT_EQ(game_->viewGeometry[6], 77);
}

TEST_F(MapViewTest, ShakeShowsOffsetsThenSettles) {
  zarntest::ScriptedRandom random({2, 2, 2, 2, 2, 2, 2, 2, 2, 2});
  view_->nShakeTicks = 4;
  std::vector<std::pair<int, int>> offsets;
  for (int i = 0; i < 4; ++i) {
    view_->applyShake(port());
    offsets.emplace_back(view_->nShakeX, view_->nShakeY);
  }
  EXPECT_EQ(offsets, (std::vector<std::pair<int, int>>{{3, 3}, {3, 3}, {3, 3}, {0, 0}}));
  // A locked axis keeps its offset; the lock goes when the shake is over.
  view_->nShakeTicks = 3;
  view_->nShakeLock = 1;
  view_->nShakeX = -3;
  random.script({0, 0, 0});
  view_->applyShake(port());
  EXPECT_EQ(view_->nShakeX, -3);
  EXPECT_EQ(view_->nShakeY, -3);
  view_->nShakeTicks = 0;
  view_->applyShake(port());
  EXPECT_EQ(view_->nShakeLock, 0);
}

TEST_F(MapViewTest, BarsOpenAndCloseInTenFrames) {
  view_->bBarsOn = true;
  std::vector<int> heights;
  for (int i = 0; i < 12; ++i) {
    clearTarget();
    view_->drawCinematicBars(port());
    heights.push_back(view_->nBarHeight);
    EXPECT_EQ(nodes().size(), 2u);
  }
  EXPECT_EQ(heights[9], 40);
  EXPECT_EQ(heights[8], 36);
  EXPECT_EQ(heights[11], 40);
  view_->bBarsOn = false;
  for (int i = 0; i < 10; ++i) view_->drawCinematicBars(port());
  EXPECT_EQ(view_->nBarHeight, 0);
  clearTarget();
  view_->drawCinematicBars(port());
  EXPECT_TRUE(nodes().empty());
  view_->reset();
  EXPECT_FALSE(view_->bBarsOn);
}

// Objects that write their name into a log when painted.
class LoggingUnit : public XObj {
 public:
  LoggingUnit(Game* game, std::vector<std::string>* log, std::string name, int col, int row)
      : XObj(game), log_(log), name_(std::move(name)) {
    allocAttributes(true);
    cState[0] = static_cast<int8_t>(col);
    cState[1] = static_cast<int8_t>(row);
    ppAnimTable = reinterpret_cast<int16_t**>(this);  // any non-null table
  }
  ~LoggingUnit() override { ppAnimTable = nullptr; }
  void paint(RVX::Graphics*, const int16_t*) override { log_->push_back(name_); }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

class LoggingEffect : public Magic {
 public:
  LoggingEffect(Game* game, std::vector<std::string>* log, std::string name, int col, int row,
                bool free)
      : Magic(game), log_(log), name_(std::move(name)) {
    rEffect->bytes[0] = static_cast<int8_t>(col);
    rEffect->bytes[1] = static_cast<int8_t>(row);
    rEffect->bytes[3] = static_cast<int8_t>(free ? 255 : 0);
  }
  void paint(RVX::Graphics*, const int16_t*) override { log_->push_back(name_); }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

TEST_F(MapViewTest, ObjectsInMapOrderAndAFreeEffectDelaysTheNext) {
  flatMap(3, 2, {1, 1, 1, 1, 1, 1});
  game_->battle = new BattleSystem(game_);
  std::vector<std::string> log;
  auto* building = new LoggingUnit(game_, &log, "building", 0, 1);
  game_->buildings.append(building);
  auto* near = new LoggingUnit(game_, &log, "unit (1, 0)", 1, 0);
  auto* far = new LoggingUnit(game_, &log, "unit (0, 1)", 0, 1);
  game_->units.append(near);
  game_->units.append(far);
  game_->drawList.append(near);
  game_->drawList.append(far);
  Vector& effects = game_->battle->vEffects;
  effects.append(new LoggingEffect(game_, &log, "effect a (2, 0)", 2, 0, false));
  effects.append(new LoggingEffect(game_, &log, "free", 2, 0, true));
  effects.append(new LoggingEffect(game_, &log, "effect b (2, 0)", 2, 0, false));
  effects.append(new LoggingEffect(game_, &log, "effect c (2, 1)", 2, 1, false));
  view_->drawObjects(port());
  EXPECT_EQ(log, (std::vector<std::string>{"building", "effect a (2, 0)", "unit (1, 0)",
                                           "effect b (2, 0)", "effect c (2, 1)",
                                           "unit (0, 1)"}));
}

}  // namespace
