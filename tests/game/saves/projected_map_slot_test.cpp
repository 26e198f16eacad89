// A slot on a projected map whose tile centres lie outside its logic edge:
// where a scene entry puts the hero, the slot it saves there loads again.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/ArrayLength.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/world/Game.h"
#include "game/world/SaveManager.h"
#include "tests/game/runtime/canvas_fixture.h"
#include "tests/game/saves/save_fixture.h"
#include "tests/support/port_fixture.h"
#include "tools/formats/MapFile.h"

namespace {

constexpr int kMap = 1;
// Animation rows of the pack: the hero, the pet.
constexpr int kHeroRow = 0, kPetRow = 1;

class ProjectedMapSlotTest : public zarntest::CanvasTestOn<zarntest::PortTest> {
 protected:
  void SetUp() override {
    CanvasTestOn::SetUp();
    zarnformats::ContentPack p = zarntest::smallPack();
    p.animRows = {{zarnformats::animKindWord(1), {{0}}}, {zarnformats::animKindWord(47), {{0}}}};
    writePack(zarnformats::buildPack(p));
    // A kind-2 map of 10 x 20 tiles, 24 logic units a tile (240 x 480), whose
    // projection puts a tile's centre at x = 22 (column + row) + 22 and
    // y = 11 row + 11 (9 - column) + 11: tile (0, 19) at (440, 319).
    zarnformats::MapFile m;
    m.name = "projected";
    m.triggerSets = {{{}, {}}};
    m.header = {2, 0, 8, 16, 24, 0, 22, 11, 11, 22, 44, 22};
    m.cellMasks = {255, 255, 255, 255, 255};
    m.tileAttributes = {0, 0};
    m.unitRows = {kHeroRow, kPetRow};
    m.columns = 10;
    m.rows = 20;
    m.tiles.assign(200, 1);
    for (int n = 0; n < p.mapCount; ++n) writeFile(zarnformats::mapFileName(n), zarnformats::writeMapFile(m));
    GameCanvas& c = build();
    c.pGame = new Game(&c, static_cast<int>(p.mapCount));
    game_ = c.pGame;
    saves_ = SaveManager::shared(game_);
  }
  void TearDown() override {
    flightFlag = 0;
    for (std::string& label : saveSlotLabels) label.clear();
    CanvasTestOn::TearDown();
  }

  Game* game_ = nullptr;
  SaveManager* saves_ = nullptr;
};

TEST_F(ProjectedMapSlotTest, AHeroOnATileCentreOutsideTheLogicEdgeIsSavedAndLoadsThere) {
  zarntest::startHeroLevel(game_, kMap, 0, 19);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(game_->nTileScaleX, 24);
  ASSERT_EQ(game_->columnCount() * game_->nTileScaleX, 240);
  ASSERT_EQ(game_->player->sAttr[0], 440);
  ASSERT_EQ(game_->player->sAttr[1], 319);
  ASSERT_TRUE(saves_->saveGame(1));
  const std::string saved = zarntest::readFile(savePath("gameSave1"));

  ASSERT_TRUE(saves_->loadGame(1));
  EXPECT_FALSE(game_->bNoLevel);
  EXPECT_EQ(game_->player->sAttr[0], 440);
  EXPECT_EQ(game_->player->sAttr[1], 319);
  int16_t level = 0, heroClass = 0, map = 0;
  EXPECT_TRUE(saves_->readSlotSummary(1, &level, &heroClass, &map)) << "labelled used without settings";

  // Far outside every cell a scene can name, the same slot is refused.
  game_->player->sAttr[0] = -32600;
  ASSERT_TRUE(saves_->saveGame(1));
  const std::string far = zarntest::readFile(savePath("gameSave1"));
  ASSERT_NE(far, saved);
  XPlayer* hero = game_->player;
  EXPECT_FALSE(saves_->loadGame(1));
  EXPECT_EQ(game_->player, hero);
  EXPECT_FALSE(saves_->readSlotSummary(1, &level, &heroClass, &map));
}

}  // namespace
