/*
 * Sets up a headless level for object tests and takes it down again. SetUp builds a canvas without
 * packs and a Game linked to it both ways, gives the game its script and battle objects, and
 * resets the scene's object layers. hero() and pet() build their object on first use, while unit()
 * builds a new object on every call. Each of them links the object's animation table into
 * `tables`, and unit() also adds the object to `made`, so TearDown can free them. TearDown runs in
 * reverse order and frees the canvas before the animation tables. The running scene is made only
 * once per program, and each test just replaces its children.
 */
#include "tests/game/objects/objects_fixture.h"

#include "engine/base/ArrayLength.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCScene.h"

namespace zarntest {

namespace {

// The running scene of the test program, made once.
e2d::CCNode* runningScene() {
  // A scene is pushed and switched to only when none is active, so every later call returns that
  // same scene and all tests share it.
  e2d::CCDirector* director = e2d::CCDirector::shared();
  if (director->getActiveScene() == nullptr) {
    director->pushSceneOnStack(e2d::CCScene::createScene());
    director->switchToNextScene();
  }
  return director->getActiveScene();
}

}  // namespace

void prepareObjectLayers() {
  e2d::CCNode* scene = runningScene();
  // Clearing first drops any layers a previous test left, so the scene ends up with one objects
  // node, added with 2, which layer() finds by that tag.
  scene->clearChildren();
  e2d::CCNode* objects = e2d::CCNode::createNode();
  scene->addChildAt(objects, 0, 2);
  objects->addChildAt(e2d::CCNode::createNode(), 0, 3);
  objects->addChildAt(e2d::CCNode::createNode(), 0, 5);
}

void clearObjectLayers() { runningScene()->clearChildren(); }

int16_t** makeAnimTable(int lists, int frames) {
  // The `()` zero-initialises the pointer array; each list holds frame ids 0 to frames-1, so
  // makeAnimTable(4, 3) gives four lists of {0, 1, 2}.
  int16_t** table = new int16_t*[lists]();
  for (int i = 0; i < lists; ++i) {
    table[i] = new int16_t[frames]();
    for (int f = 0; f < frames; ++f) table[i][f] = static_cast<int16_t>(f);
  }
  return table;
}

void releaseAnimTable(int16_t** table) {
  for (uint32_t i = 0; i < e2d::arrayLength(table); ++i) delete[] table[i];
  delete[] table;
}

void ObjectsTest::SetUp() {
  RuntimeFilesTestOn<PortTest>::SetUp();
  canvas = new GameCanvas(GameCanvas::NoPacks{});
  game = new Game(canvas, 4);
  canvas->pGame = game;
  game->script = new GameShare(game);
  game->battle = new BattleSystem(game);
  prepareObjectLayers();
}

void ObjectsTest::TearDown() {
  // Objects are deleted first, then the game's links to them are cleared before the canvas goes,
  // so the game holds no pointer to a freed object when it is deleted with the canvas.
  for (XObj* obj : made) delete obj;
  delete hero_;
  delete pet_;
  delete game->script;
  delete game->battle;
  game->player = nullptr;
  game->pet = nullptr;
  game->script = nullptr;
  game->battle = nullptr;
  game->drawList.removeAll();
  delete canvas;  // deletes the level controller and the tables
  // The animation tables are released only after every object that pointed at them is gone.
  for (int16_t** table : tables) releaseAnimTable(table);
  clearObjectLayers();
  RuntimeFilesTestOn<PortTest>::TearDown();
}

void ObjectsTest::setTable(int n, const std::vector<TableRow>& rows, int columns) {
  setCanvasDataSet(canvas, n, rows, columns);
}

XPlayer* ObjectsTest::hero() {
  if (hero_ == nullptr) {
    hero_ = new XPlayer(game);
    game->player = hero_;
    hero_->ppAnimTable = makeAnimTable(4, 3);
    tables.push_back(hero_->ppAnimTable);
    hero_->nKindNo = 1;
    hero_->nKind = 1 << 4;
    hero_->cState[13] = 1;
  }
  return hero_;
}

XPet* ObjectsTest::pet() {
  if (pet_ == nullptr) {
    pet_ = new XPet(game);
    game->pet = pet_;
    pet_->allocAttributes(true);
    pet_->ppAnimTable = makeAnimTable(4, 3);
    tables.push_back(pet_->ppAnimTable);
    pet_->nKindNo = 47;
    pet_->nKind = 47 << 4;
  }
  return pet_;
}

XObj* ObjectsTest::unit(int kind, int lists, int frames) {
  XObj* obj = new XObj(game);
  made.push_back(obj);
  obj->allocAttributes(true);
  obj->ppAnimTable = makeAnimTable(lists, frames);
  tables.push_back(obj->ppAnimTable);
  obj->nKindNo = kind;
  obj->nKind = kind << 4;
  return obj;
}

e2d::CCNode* ObjectsTest::layer(int tag) {
  e2d::CCNode* objects = runningScene()->findChildByTag(2);
  return objects != nullptr ? objects->findChildByTag(tag) : nullptr;
}

}  // namespace zarntest
