#pragma once
// A level of the demo content with a hero and a pet, its save manager, and
// the data folder's files as bytes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/ArrayLength.h"
#include "game/objects/ObjectRecords.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/InputStream.h"
#include "game/world/Game.h"
#include "game/world/SaveManager.h"
#include "tests/support/demo_content.h"
#include "tests/support/demo_maps.h"
#include "tests/support/file_size_limit.h"

namespace zarntest {

// A running level on map `map` of the canvas's content, with a new hero
// (its shortcut buttons empty) and pet, the hero on (column, row).
inline void startHeroLevel(Game* game, int map, int column, int row) {
  Game::createScriptSystem(game);
  game->player = new XPlayer(game);
  game->pet = new XPet(game);
  game->pet->allocAttributes(true);
  XPlayer* hero = game->player;
  hero->pShortcut = new int16_t*[kShortcutCount]();
  for (int i = 0; i < kShortcutCount; ++i) {
    hero->pShortcut[i] = new int16_t[kShortcutRecordLen]();
    hero->pShortcut[i][0] = -1;
  }
  game->canvas->initMapStates(true);
  game->bNoLevel = false;
  ASSERT_TRUE(Game::loadScene(game, map, column, row, 0, false));
}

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
  void startLevel(int map, int column, int row) { startHeroLevel(game_, map, column, row); }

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

  // Where some of the hero's values lie in a slot file of the data folder
  // that holds all seven shortcut and eight gear records: the byte offset of
  // each first value, found by reading the file as the game does.
  struct SlotLayout {
    size_t heroX = 0;      // the hero's attribute 0 (x); attribute n lies 2n bytes on
    size_t shortcut0 = 0;  // value [0] of shortcut record 0; the records lie kShortcutStride apart
    size_t gear0 = 0;      // value [0] of gear record 0 (the weapon); kEquipStride apart
    size_t bag0 = 0;       // value [0] of bag entry 0; kEquipStride apart
    int bagEntries = 0;
  };
  static constexpr size_t kShortcutStride = 2 + 2 * kShortcutRecordLen;
  static constexpr size_t kEquipStride = 2 + 2 * kEquipRecordLen;
  SlotLayout slotLayout(const std::string& name) {
    SlotLayout l;
    const std::string bytes = saveBytes(name);
    auto shortAt = [&bytes](size_t at) {
      return static_cast<int16_t>((static_cast<uint8_t>(bytes[at]) << 8) | static_cast<uint8_t>(bytes[at + 1]));
    };
    RVX::InputStream in;
    if (!in.open(name.c_str())) {
      ADD_FAILURE() << name << " cannot be read";
      return l;
    }
    in.skip(8);  // hero class, slot
    GameCanvas::deleteArray(GameCanvas::readArray(&in, 0, kArrayInt32), kArrayInt32);
    const int maps = in.readShort();
    for (int m = 0; m < maps; ++m) in.skip(static_cast<uint32_t>(in.readByte() & 0xFF));
    in.skip(1 + Game::kTaskCount * 5);
    // The hero: its full-set flag, its hit points (a count, then ints), then
    // its attributes (a count, then shorts).
    const auto hero = static_cast<size_t>(in.position());
    l.heroX = hero + 1 + 2 + 4 * static_cast<size_t>(shortAt(hero + 1)) + 2;
    std::unique_ptr<XPlayer> player(new XPlayer(game_));
    std::unique_ptr<XPet> pet(new XPet(game_));
    EXPECT_TRUE(player->load(in, 0) && pet->load(in, 0));
    in.skip(2);  // the pet's two flags
    const int units = in.readShort();
    for (int i = 0; i < units; ++i) {
      std::unique_ptr<XObj> unit(new XObj(game_));
      EXPECT_TRUE(unit->load(in, 0));
    }
    // A count byte, then the records (each a count, then shorts).
    const auto shortcuts = static_cast<size_t>(in.position());
    EXPECT_EQ(bytes[shortcuts], kShortcutCount);
    l.shortcut0 = shortcuts + 1 + 2;
    const size_t gear = shortcuts + 1 + kShortcutCount * kShortcutStride;
    EXPECT_EQ(bytes[gear], kGearSlotCount);
    l.gear0 = gear + 1 + 2;
    const size_t bag = gear + 1 + kGearSlotCount * kEquipStride;
    l.bagEntries = shortAt(bag);
    l.bag0 = bag + 2 + 2;
    return l;
  }

  GameCanvas* canvas_ = nullptr;
  Game* game_ = nullptr;
  SaveManager* saves_ = nullptr;
};

}  // namespace zarntest

