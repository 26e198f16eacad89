#pragma once
// The dialogue box's canvas over the built demo content, with the first
// scene's tree of tagged layers, the drawing port bound to the game layer (scene child 1)
// and its draw recorder; a level controller, and on demand a small level
// with a hero, a map view and the combat bookkeeping.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/director/CCDirector.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCScene.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"
#include "game/world/MapView.h"
#include "game/world/SaveManager.h"
#include "tests/game/world/dialog_fixture.h"
#include "tests/game/world/world_fixture.h"
#include "tests/support/draw_recorder.h"

namespace zarntest {

class PaintTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    if (HasFatalFailure()) return;
    buildScene();
    port_ = RVX::Graphics::shared();
    port_->setTargetNode(layer({1}));
    recorder_ = std::make_unique<DrawRecorder>();
  }
  void TearDown() override {
    recorder_.reset();
    SaveManager::releaseFor(game_);
    e2d::CCDirector* director = e2d::CCDirector::shared();
    director->pushSceneOnStack(e2d::CCScene::createScene());
    director->switchToNextScene();
    DialogTest::TearDown();
  }

  // The first scene's tree: the game layer 1, container 2 with sub-layers
  // 1-8 (3 holding 10 and 11), and layers 3, 4, 5, 6, 9, 10, 11.
  void buildScene() {
    e2d::CCScene* scene = e2d::CCScene::createScene();
    scene->addChildAt(e2d::CCNode::createNode(), 7, 1);
    e2d::CCNode* container = e2d::CCNode::createNode();
    scene->addChildAt(container, 2, 2);
    for (int i = 1; i <= 8; ++i) {
      e2d::CCNode* sub = e2d::CCNode::createNode();
      container->addChildAt(sub, 9 - i, i);
      if (i == 3) {
        sub->addChildAt(e2d::CCNode::createNode(), 0, 10);
        sub->addChildAt(e2d::CCNode::createNode(), 0, 11);
      }
    }
    for (int tag : {3, 4, 5, 6, 9, 10, 11}) scene->addChildAt(e2d::CCNode::createNode(), tag, tag);
    e2d::CCDirector* director = e2d::CCDirector::shared();
    director->pushSceneOnStack(scene);
    director->switchToNextScene();
  }
  // The node reached from the running scene through these tags.
  static e2d::CCNode* layer(std::initializer_list<int> tags) {
    e2d::CCNode* node = e2d::CCDirector::shared()->getActiveScene();
    for (int tag : tags) node = node != nullptr ? node->findChildByTag(tag) : nullptr;
    return node;
  }

  // An orthogonal map of 16-pixel tiles (tile id 1: quarters from
  // `quarters`), a hero on tile (2, 3), the map view and the bookkeeping.
  void makeLevel(int columns, int rows, int quarters = 0) {
    CraftedMap map;
    map.header = header(0, 16, 0, 16, 0, 16, 16);
    map.columns = columns;
    map.rows = rows;
    map.cells.assign(static_cast<size_t>(columns) * rows, cell(1));
    map.tileAttributes = {0, static_cast<int16_t>(quarters)};
    installMap(*game_, map);
    game_->nTileScaleX = game_->nTileScaleY = 16;
    game_->player = new XPlayer(game_);
    game_->player->cState[0] = 2;
    game_->player->cState[1] = 3;
    game_->mapView = new MapView(game_);
    game_->battle = new BattleSystem(game_);
    game_->bNoLevel = false;
  }

  // The recorded frames of a group.
  std::vector<RVX::FrameDraw> framesOf(const Vector* group) const {
    return zarntest::framesOf(recorder_->calls(), group);
  }
  // The recorded frames of one frame (and part) of a group.
  std::vector<RVX::FrameDraw> framesOf(const Vector* group, int frame, int part) const {
    return zarntest::framesOf(recorder_->calls(), group, frame, part);
  }
  // Dimming draws of the port (the shared dimming frame).
  std::vector<RVX::FrameDraw> dims() const { return framesOf(canvas_->pUiGroup2, 2, 0); }
  const RVX::TextDraw* text(const std::string& s) const {
    for (const DrawRecorder::Call& c : recorder_->calls()) {
      if (c.isText && c.text.text == s) return &c.text;
    }
    return nullptr;
  }
  // Where part `part` of frame `frame` of a group lies when placed at (x, y).
  std::pair<int, int> part(const Vector* group, int frame, int part, int x, int y) const {
    int16_t p[2] = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
    EXPECT_TRUE(canvas_->framePartPosition(nullptr, group, x, y, frame, part, p))
        << "frame " << frame << " part " << part;
    return {p[0], p[1]};
  }

  void paintCanvas() {
    recorder_->clear();
    canvas_->paint(port_);
  }

  RVX::Graphics* port_ = nullptr;
  std::unique_ptr<DrawRecorder> recorder_;
};

}  // namespace zarntest
