#pragma once
// A level of the demo content with a hero and a pet, its save manager, and
// the data folder's files as bytes.
#include <string>

#include "engine/base/ArrayLength.h"
#include "game/objects/ObjectRecords.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/world/Game.h"
#include "game/world/SaveManager.h"
#include "tests/support/demo_content.h"
#include "tests/support/demo_maps.h"
#include "tests/support/file_size_limit.h"

namespace zarntest {

class SaveTest : public DemoContentTest {
 protected:
  void SetUp() override {
    DemoContentTest::SetUp();
    if (HasFatalFailure()) return;
    canvas_ = new GameCanvas();
    canvas_->nCanvasWidth = 568;
    canvas_->nCanvasHeight = 320;
    const int maps = static_cast<int>(e2d::arrayLength(canvas_->offsetTable(5)));
    game_ = new Game(canvas_, maps);
    canvas_->pGame = game_;
    saves_ = SaveManager::shared(game_);
    saves_->resetSlotLabels();
  }
  void TearDown() override {
    delete canvas_;  // the Game and its save manager with it
    flightFlag = 0;
    for (std::string& label : saveSlotLabels) label.clear();
    DemoContentTest::TearDown();
  }

  // A running level on a map of the demo content, hero on (column, row).
  void startLevel(int map, int column, int row) {
    Game::createScriptSystem(game_);
    game_->player = new XPlayer(game_);
    game_->pet = new XPet(game_);
    game_->pet->allocAttributes(true);
    XPlayer* hero = game_->player;
    hero->pShortcut = new int16_t*[kShortcutCount]();
    for (int i = 0; i < kShortcutCount; ++i) {
      hero->pShortcut[i] = new int16_t[kShortcutRecordLen]();
      hero->pShortcut[i][0] = -1;
    }
    canvas_->initMapStates(true);
    game_->bNoLevel = false;
    ASSERT_TRUE(Game::loadScene(game_, map, column, row, 0, false));
  }

  std::string saveBytes(const std::string& name) const { return readFile(data_.file(name)); }
  void putSave(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(data_.write(name, bytes));
  }
  // Copies a built save fixture's files into the data folder.
  void installFixture(const std::string& fixture) {
    const std::string dir = std::string(ZARN_BINARY_DIR) + "/fixtures/saves/" + fixture + "/";
    for (const char* file : {"gameSet", "gameSave1"}) {
      const std::string bytes = readFile(dir + file);
      ASSERT_EQ(bytes.size(), 409600u) << file;
      putSave(file, bytes);
    }
  }

  GameCanvas* canvas_ = nullptr;
  Game* game_ = nullptr;
  SaveManager* saves_ = nullptr;
};

}  // namespace zarntest

