// Slots whose values do not fit the content they are loaded into: a hero
// outside every place the game can put it on its map, and ids past the
// table they index, are refused before anything of the running game
// changes, as other slots out of shape are; what a valid game can store
// loads.
#include <gtest/gtest.h>

#include <string>

#include "game/objects/TableCells.h"
#include "game/runtime/Vector.h"
#include "game/world/GameShare.h"
#include "tests/game/saves/save_fixture.h"

namespace {

constexpr int kTown = zarntest::kDemoTownMap;

// A big-endian short written over the file at `at`.
void putShort(std::string& f, size_t at, int v) {
  f[at] = static_cast<char>((v >> 8) & 0xFF);
  f[at + 1] = static_cast<char>(v & 0xFF);
}

class SlotContentTest : public zarntest::SaveTest {
 protected:
  // Where the rows' values lie in the town slot, and their bounds.
  struct Place {
    SlotLayout at;
    int right = 0, bottom = 0;        // the town's edge: columns x nTileScaleX, rows x nTileScaleY
    int equipRows = 0, skillRows = 0;  // rows of the equipment and skill tables
    std::string unitOutside;           // the town slot with a unit the script placed outside the map
  };
  // One slot: the town slot changed, and whether it loads.
  struct Row {
    const char* what;
    void (*edit)(std::string& file, const Place& p);
    bool loads;
  };

  // The town slot again with a unit spawned and placed on cell (127, 127),
  // as the script's unit command can do on a map of any size, written by
  // the game's own save.
  std::string withUnitOutside() {
    EXPECT_TRUE(saves_->loadGame(1));
    auto* unit = new XObj(game_);
    unit->allocAttributes(true);
    unit->bScripted = true;
    game_->units.append(unit);
    for (int i : {0, 2}) unit->cState[i] = 127;
    for (int i : {1, 3}) unit->cState[i] = 127;
    Game::tileToScreen(game_, 127, 127, unit->sAttr);
    EXPECT_TRUE(saves_->saveGame(1));
    return saveBytes("gameSave1");
  }
};

TEST_F(SlotContentTest, AHeroOffItsMapOrAnIdPastItsTableIsRefusedAndWhatAGameCanStoreLoads) {
  installFixture("town");
  ASSERT_FALSE(HasFatalFailure());
  // A game running in the town, which a refused slot leaves as it is.
  startLevel(kTown, 10, 12);
  ASSERT_FALSE(HasFatalFailure());
  const std::string town = saveBytes("gameSave1");
  Place p;
  p.at = slotLayout("gameSave1");
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(p.at.bagEntries, 1);
  // 16-pixel tiles, one logic unit a pixel: the rows' positions below.
  ASSERT_EQ(game_->mapHeader[6], 16);
  ASSERT_EQ(game_->mapHeader[8], 16);
  ASSERT_EQ(game_->mapHeader[10], 16);
  ASSERT_EQ(game_->mapHeader[11], 16);
  ASSERT_EQ(game_->mapHeader[7], 0);
  ASSERT_EQ(game_->mapHeader[9], 0);
  p.right = game_->columnCount() * game_->nTileScaleX;
  p.bottom = game_->rowCount() * game_->nTileScaleY;
  p.equipRows = tables::rowCount(tables::equipTable(canvas_));
  p.skillRows = tables::rowCount(tables::skillTable(canvas_));
  ASSERT_GT(p.equipRows, 1);
  ASSERT_GT(p.skillRows, 1);
  ASSERT_LT(p.skillRows, 200);
  p.unitOutside = withUnitOutside();
  ASSERT_FALSE(HasFailure());

  const Row rows[] = {
      // The hero's x, 168, with its high byte flipped.
      {"the hero at x -32600", [](std::string& f, const Place& p) { f[p.at.heroX] = '\x80'; }, false},
      // A script sends the hero to any cell 0-255 of a map, whatever its
      // size; the town's cell (100, 100) is centred at (1608, 1608), and
      // the last cell's tile ends at 4096 on both axes.
      {"the hero on the map's right edge", [](std::string& f, const Place& p) { putShort(f, p.at.heroX, p.right); },
       true},
      {"the hero on the map's bottom edge",
       [](std::string& f, const Place& p) { putShort(f, p.at.heroX + 2, p.bottom); }, true},
      {"the hero on cell (100, 100)",
       [](std::string& f, const Place& p) {
         putShort(f, p.at.heroX, 1608);
         putShort(f, p.at.heroX + 2, 1608);
       },
       true},
      {"the hero on the last cell's far corner",
       [](std::string& f, const Place& p) {
         putShort(f, p.at.heroX, 4096);
         putShort(f, p.at.heroX + 2, 4096);
       },
       true},
      {"the hero past the last cell's tile", [](std::string& f, const Place& p) { putShort(f, p.at.heroX, 4097); },
       false},
      {"the hero below the last cell's tile",
       [](std::string& f, const Place& p) { putShort(f, p.at.heroX + 2, 4097); }, false},
      {"the hero at y 32767", [](std::string& f, const Place& p) { putShort(f, p.at.heroX + 2, 32767); }, false},
      // A move is refused when the position plus the hit box crosses the
      // edge, and the box's offsets are signed bytes: a box lying wholly
      // to one side of its origin lets the hero stand up to 128 units
      // outside the opposite edge, and no further.
      {"the hero one unit above the map", [](std::string& f, const Place& p) { putShort(f, p.at.heroX + 2, -1); },
       true},
      {"the hero 128 units above the map",
       [](std::string& f, const Place& p) { putShort(f, p.at.heroX + 2, -128); }, true},
      {"the hero 129 units above the map",
       [](std::string& f, const Place& p) { putShort(f, p.at.heroX + 2, -129); }, false},
      {"the hero at (-100, 200)",
       [](std::string& f, const Place& p) {
         putShort(f, p.at.heroX, -100);
         putShort(f, p.at.heroX + 2, 200);
       },
       true},
      {"the hero at (-200, 200)",
       [](std::string& f, const Place& p) {
         putShort(f, p.at.heroX, -200);
         putShort(f, p.at.heroX + 2, 200);
       },
       false},
      {"the hero at x -128", [](std::string& f, const Place& p) { putShort(f, p.at.heroX, -128); }, true},
      {"the hero at x -129", [](std::string& f, const Place& p) { putShort(f, p.at.heroX, -129); }, false},
      {"the hero on the last column with its box over the edge",
       [](std::string& f, const Place& p) { putShort(f, p.at.heroX, p.right - 1); }, true},
      {"a unit placed outside the map", [](std::string& f, const Place& p) { f = p.unitOutside; }, true},
      {"worn weapon id 32767", [](std::string& f, const Place& p) { putShort(f, p.at.gear0, 32767); }, false},
      {"worn weapon id -1", [](std::string& f, const Place& p) { putShort(f, p.at.gear0, -1); }, false},
      {"worn weapon one past the last equipment row",
       [](std::string& f, const Place& p) { putShort(f, p.at.gear0, p.equipRows + 1); }, false},
      {"the weapon slot's worn-id attribute 32767",
       [](std::string& f, const Place& p) { putShort(f, p.at.heroX + 2 * 15, 32767); }, false},
      // Worn ids are the row + 1: the last row is worn as the row count.
      {"worn weapon the last equipment row",
       [](std::string& f, const Place& p) {
         putShort(f, p.at.gear0, p.equipRows);
         putShort(f, p.at.heroX + 2 * 15, p.equipRows);
       },
       true},
      {"an empty weapon slot", [](std::string& f, const Place& p) { putShort(f, p.at.gear0, 0); }, true},
      {"bag entry id 32767", [](std::string& f, const Place& p) { putShort(f, p.at.bag0, 32767); }, false},
      {"bag entry id -1", [](std::string& f, const Place& p) { putShort(f, p.at.bag0, -1); }, false},
      {"bag entry the row count", [](std::string& f, const Place& p) { putShort(f, p.at.bag0, p.equipRows); }, false},
      {"bag entry the last equipment row",
       [](std::string& f, const Place& p) { putShort(f, p.at.bag0, p.equipRows - 1); }, true},
      {"shortcut skill 200", [](std::string& f, const Place& p) { putShort(f, p.at.shortcut0, 200); }, false},
      {"shortcut skill 32767", [](std::string& f, const Place& p) { putShort(f, p.at.shortcut0, 32767); }, false},
      {"shortcut skill -2", [](std::string& f, const Place& p) { putShort(f, p.at.shortcut0, -2); }, false},
      {"shortcut skill the row count",
       [](std::string& f, const Place& p) { putShort(f, p.at.shortcut0 + 3 * kShortcutStride, p.skillRows); }, false},
      {"shortcut the last skill",
       [](std::string& f, const Place& p) { putShort(f, p.at.shortcut0 + 3 * kShortcutStride, p.skillRows - 1); },
       true},
      {"an empty first shortcut", [](std::string& f, const Place& p) { putShort(f, p.at.shortcut0, -1); }, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::string file = town;
    row.edit(file, p);
    putSave("gameSave1", file);
    int16_t level = 0, heroClass = 0, map = 0;
    EXPECT_EQ(saves_->readSlotSummary(1, &level, &heroClass, &map), row.loads) << "labelled used without settings";
    XPlayer* hero = game_->player;
    XPet* pet = game_->pet;
    GameShare* script = game_->script;
    const int units = game_->units.size();
    const int32_t clock = game_->varBlock[0];
    const std::string settings = saveBytes("gameSet");
    EXPECT_EQ(saves_->loadGame(1), row.loads);
    if (row.loads) {
      EXPECT_NE(game_->player, hero);
      EXPECT_FALSE(game_->bNoLevel);
      EXPECT_EQ(game_->nMapId, kTown);
    } else {
      EXPECT_EQ(game_->player, hero);
      EXPECT_EQ(game_->pet, pet);
      EXPECT_EQ(game_->script, script);
      EXPECT_EQ(game_->units.size(), units);
      EXPECT_EQ(game_->varBlock[0], clock);
      EXPECT_FALSE(game_->bNoLevel);
    }
    EXPECT_TRUE(saveBytes("gameSave1") == file) << "the slot was written";
    EXPECT_TRUE(saveBytes("gameSet") == settings) << "the settings were written";
  }
  // A hero a script sent to cell (100, 100) is saved back where it stood.
  std::string onCell = town;
  putShort(onCell, p.at.heroX, 1608);
  putShort(onCell, p.at.heroX + 2, 1608);
  putSave("gameSave1", onCell);
  ASSERT_TRUE(saves_->loadGame(1));
  ASSERT_TRUE(saves_->saveGame(1));
  const std::string resaved = saveBytes("gameSave1");
  EXPECT_EQ(resaved.substr(p.at.heroX, 4), std::string("\x06\x48\x06\x48", 4));
  // The unit outside the map came back where the script put it.
  putSave("gameSave1", p.unitOutside);
  ASSERT_TRUE(saves_->loadGame(1));
  const auto* unit = static_cast<XObj*>(game_->units.at(game_->units.size() - 1));
  EXPECT_EQ(unit->tileX(), 127);
  EXPECT_EQ(unit->tileY(), 127);
  EXPECT_GE(unit->sAttr[0], p.right);
}

}  // namespace
