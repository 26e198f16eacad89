#pragma once
// Fixture for the objects' states, placement, painting and update: the
// frame-drawing fixture (drawing port over a headless surface, a canvas
// without packs), a level on an orthogonal map of 20 x 15 tiles of 16
// pixels with its hero and map view, and a running scene with the tagged
// layers objects draw into (2 > 3 > 10, 2 > 3 > 11 > 1 and 10). Frames,
// attribute words and frame data are put into the canvas the way the packs
// would hold them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/director/CCDirector.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCScene.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/world/Game.h"
#include "game/world/MapView.h"
#include "tests/game/runtime/canvas_draw_fixture.h"
#include "tests/game/world/world_fixture.h"
#include "tools/formats/FrameWords.h"

namespace objtest {

// Frame ids of the fixture's frames.
enum FrameId : int {
  kPlain = 0,      // one 10 x 10 module, no attribute word
  kBoxes = 1,      // attribute word: step factor 2, box list at 0, hit box at 4
  kNoLists = 2,    // attribute word naming neither list, step factor 0
  kMarker = 3,     // the hit-box marker pair at (-3, -4) and (5, 6)
  kStepOne = 4,    // attribute word: step factor 1 only
  kStepZero = 5,   // attribute word: step factor 0 only
};

// A frame-data point word; `count` boxes when it is a list's first.
inline int32_t pointWord(int x, int y, int count = 0) {
  return static_cast<int32_t>((static_cast<uint32_t>(count) << 27) |
                              (static_cast<uint32_t>(x + 512) << 16) |
                              static_cast<uint32_t>(y + 512));
}

// An attribute word.
inline int64_t attributeWord(int step, int boxList, int hitBox) {
  return (static_cast<int64_t>(step) << 28) | (static_cast<int64_t>(boxList) << 14) | hitBox;
}

class ObjectTest : public zarntest::CanvasDrawTest {
 protected:
  static constexpr int kColumns = 20;
  static constexpr int kRows = 15;
  static constexpr int kAnimations = 100;

  void SetUp() override {
    CanvasDrawTest::SetUp();
    if (HasFatalFailure()) return;
    gameCanvas = canvas_;
    loadPicture(5, 10, 10);
    setModules({zarnformats::Module{5, 0, 0, 0, 10, 10},
                zarnformats::Module{zarnformats::kHitBoxImage, 0, 0, 0, 1, 1}});
    std::vector<zarnformats::Frame> frames(6, oneModule(0));
    frames[kBoxes].attribute = attributeWord(2, 0, 4);
    frames[kNoLists].attribute = attributeWord(0, 2047, 255);
    frames[kMarker].parts = {{0, 0, 0}, {-3, -4, 1}, {5, 6, 1}};
    frames[kStepOne].attribute = attributeWord(1, 2047, 255);
    frames[kStepZero].attribute = attributeWord(0, 2047, 255);
    setFrames(frames);
    // One box (-8, -6)..(12, 4); hit box (-5, -7, 6, 8).
    canvas_->pFrameData = new int32_t[5]{pointWord(-8, -6, 1), pointWord(12, 4), 0, 0,
                                         static_cast<int32_t>(0x7B798688u)};

    game_ = new Game(canvas_, 4);
    canvas_->pGame = game_;
    const int8_t header[12] = {0, 0, 0, 0, 0, 0, 16, 0, 16, 0, 16, 16};
    std::memcpy(game_->mapHeader, header, sizeof header);
    int16_t* g = game_->viewGeometry;
    g[2] = 0;
    g[3] = 0;
    g[4] = kColumns;
    g[5] = kRows;
    g[10] = kColumns;
    g[11] = kRows;
    game_->mapView = new MapView(game_);
    game_->player = new XPlayer(game_);
    Game::accessVar(game_, 0, 4, true);

    e2d::CCDirector* director = e2d::CCDirector::shared();
    scene_ = e2d::CCScene::createScene();
    layer2_ = addTagged(scene_, 2);
    layer3_ = addTagged(layer2_, 3);
    layer10_ = addTagged(layer3_, 10);
    effectNode_ = addTagged(addTagged(layer3_, 11), 1);
    sceneLayer10_ = addTagged(scene_, 10);
    director->pushSceneOnStack(scene_);
    director->switchToNextScene();
  }

  void TearDown() override {
    e2d::CCDirector* director = e2d::CCDirector::shared();
    director->pushSceneOnStack(e2d::CCScene::createScene());
    director->switchToNextScene();
    for (int16_t** table : tables_) {
      for (uint32_t i = 0; i < e2d::arrayLength(table); ++i) delete[] table[i];
      delete[] table;
    }
    // The canvas deletes its level with everything in it.
    CanvasDrawTest::TearDown();
    gameCanvas = nullptr;
  }

  static e2d::CCNode* addTagged(e2d::CCNode* parent, int tag) {
    e2d::CCNode* node = e2d::CCNode::createNode();
    parent->addChildAt(node, 0, tag);
    return node;
  }

  // An animation table of kAnimations lists, each `frames` (plain frames by
  // default); kept until the test ends.
  int16_t** table(const std::vector<int>& frames = {kPlain, kPlain, kPlain, kPlain}) {
    auto** t = new int16_t*[kAnimations];
    for (int i = 0; i < kAnimations; ++i) t[i] = shorts(frames);
    tables_.push_back(t);
    return t;
  }

  // A full-set unit with an animation table on a tile, in the unit list.
  XObj* unit(int tileX = 5, int tileY = 5, int kind = 3, int16_t** anims = nullptr) {
    auto* obj = new XObj(game_);
    obj->allocAttributes(true);
    obj->placeAt(tileX, tileY, anims != nullptr ? anims : table(), kind << 4, 0, 7);
    obj->cState[7] = 0;
    game_->units.append(obj);
    return obj;
  }

  XPlayer* hero() const { return game_->player; }

  // Open tiles under the whole map, so that moves are not blocked (before
  // setRowLists: the rows go with the old map).
  void openMap() {
    zarntest::CraftedMap map;
    map.header = zarntest::header(0, 16, 0, 16, 0, 16, 16);
    map.columns = kColumns;
    map.rows = kRows;
    map.cells.assign(kColumns * kRows, zarntest::cell(1));
    map.tileAttributes = {0, 0};
    zarntest::installMap(*game_, map);
  }

  // The animation rows of the canvas: each row is a kind word and its lists.
  void setAnimRows(const std::vector<int>& kinds, const std::vector<std::vector<std::vector<int>>>& lists) {
    canvas_->pAnimKinds = new int32_t[kinds.size()];
    canvas_->pAnimFrameLists = new int16_t**[kinds.size()];
    for (size_t r = 0; r < kinds.size(); ++r) {
      canvas_->pAnimKinds[r] = kinds[r] << 4;
      canvas_->pAnimFrameLists[r] = new int16_t*[lists[r].size()];
      for (size_t l = 0; l < lists[r].size(); ++l) canvas_->pAnimFrameLists[r][l] = shorts(lists[r][l]);
    }
  }
  // The level's two row lists.
  void setRowLists(const std::vector<int>& sparkRows, const std::vector<int>& objectRows) {
    game_->placementRows[0] = shorts(sparkRows);
    game_->placementRows[1] = shorts(objectRows);
  }

  Game* game_ = nullptr;
  e2d::CCScene* scene_ = nullptr;
  e2d::CCNode* layer2_ = nullptr;
  e2d::CCNode* layer3_ = nullptr;
  e2d::CCNode* layer10_ = nullptr;
  e2d::CCNode* effectNode_ = nullptr;
  e2d::CCNode* sceneLayer10_ = nullptr;

 private:
  std::vector<int16_t**> tables_;
};

}  // namespace objtest
