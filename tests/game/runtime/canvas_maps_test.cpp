/*
 * Tests loading, reloading, refusing and unloading maps, and the per-map state arrays. The fixture
 * builds a canvas over a small pack that declares 13 maps and attaches a Game. Each test writes
 * map files built by sampleMap, then checks what loadMap copies into the game, which image ids it
 * counts, and what a refused map leaves behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/ArrayLength.h"
#include "engine/base/CCObject.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Vector.h"
#include "game/world/Game.h"
#include "tests/game/runtime/canvas_fixture.h"
#include "tools/formats/MapFile.h"

namespace {

using e2d::arrayLength;
using Values = std::vector<int64_t>;

// Copies any element type into int64 values, using the length arrayLength reports, so arrays
// compare against one literal list.
template <typename T>
Values values(const T* a) {
  Values v;
  for (uint32_t i = 0; i < arrayLength(a); ++i) v.push_back(a[i]);
  return v;
}

// A map of the given size whose header gives 16-pixel columns and 8-pixel
// rows, with some of everything.
zarnformats::MapFile sampleMap(const std::string& name, int columns = 3, int rows = 2) {
  // Tiles are numbered 100 + i in row order, so row r, column k holds 100 + r * columns + k.
  zarnformats::MapFile m;
  m.name = name;
  m.imageIds = {5, 6, 9};
  m.imageIds2 = {1};
  m.triggerSets = {{{"hello"}, {1, 2}}, {{}, {3}}, {{"a", "b"}, {}}};
  m.header = {2, 0, 8, 16, 24, 0, 16, 2, 8, 0xFC, 32, 16};  // h9 = -4
  m.cellMasks = {1, 2, 3, 4, 5};
  m.tileAttributes = {10, 11, 12, 13};
  m.buildingRows = {1};
  m.unitRows = {1};
  m.columns = columns;
  m.rows = rows;
  for (int i = 0; i < columns * rows; ++i) m.tiles.push_back(100 + i);
  return m;
}

class CanvasMapsTest : public zarntest::CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    zarnformats::ContentPack p = zarntest::smallPack();
    p.mapCount = 13;
    writePack(zarnformats::buildPack(p));
    // The Game gets the canvas and the same map count of 13 that the pack declares.
    GameCanvas& c = build();
    c.pGame = new Game(&c, 13);
    game_ = c.pGame;
  }
  void writeMap(int n, const zarnformats::MapFile& m) {
    writeFile(zarnformats::mapFileName(n), zarnformats::writeMapFile(m));
  }
  Game* game_ = nullptr;
};

TEST_F(CanvasMapsTest, AMapLoadsWithEveryItem) {
  writeMap(0, sampleMap("Field"));
  // Set beforehand so the test can check that a successful load clears it.
  canvas_->bLoadingLevel = true;
  ASSERT_TRUE(canvas_->loadMap(0, game_, true));
  EXPECT_EQ(game_->mapName, "Field");
  EXPECT_EQ(values(game_->mapImageIds), (Values{5, 6, 9}));
  EXPECT_EQ(values(game_->mapImageIds2), (Values{1}));
  ASSERT_EQ(arrayLength(game_->scriptTexts), 3u);
  ASSERT_EQ(arrayLength(game_->scriptCommands), 3u);
  EXPECT_STREQ(game_->scriptTexts[0][0], "hello");
  EXPECT_EQ(values(game_->scriptCommands[0]), (Values{1, 2}));
  EXPECT_EQ(game_->scriptTexts[1], nullptr);
  EXPECT_EQ(values(game_->scriptCommands[1]), (Values{3}));
  EXPECT_STREQ(game_->scriptTexts[2][1], "b");
  EXPECT_EQ(game_->scriptCommands[2], nullptr);
  EXPECT_EQ(game_->mapHeader[9], -4);
  EXPECT_EQ(values(game_->cellMasks), (Values{1, 2, 3, 4, 5}));
  EXPECT_EQ(values(game_->tileAttributes), (Values{10, 11, 12, 13}));
  EXPECT_EQ(values(game_->placementRows[0]), (Values{1}));
  EXPECT_EQ(values(game_->placementRows[1]), (Values{1}));
  ASSERT_EQ(arrayLength(game_->tileLayer), 2u);
  // With three columns, row 1 holds tiles 3 to 5, which are 103, 104 and 105.
  EXPECT_EQ(values(game_->tileLayer[1]), (Values{103, 104, 105}));
  // Width F*h6 + G*h9 = 3*16 + 2*(-4); height G*h8 + F*h7 = 2*8 + 3*2.
  EXPECT_EQ(game_->viewGeometry[8], 40);
  EXPECT_EQ(game_->viewGeometry[9], 22);
  EXPECT_EQ(game_->viewGeometry[10], 3);
  EXPECT_EQ(game_->viewGeometry[11], 2);
  EXPECT_EQ(game_->viewRect[2], 40);
  EXPECT_EQ(canvas_->nCurrentMap, 0);
  EXPECT_FALSE(canvas_->bLoadingLevel);
  EXPECT_EQ(canvas_->pImageRefs[5], 1);
  EXPECT_EQ(canvas_->pImageRefs[1], 0);  // the second list is not counted
}

TEST_F(CanvasMapsTest, MapFilesAreNamedByNumberAndColumnBytesAreUnsigned) {
  // A map with 144 columns stores the column byte 0x90. Read unsigned it stays 144, and the last
  // tile is 100 + 143 = 243.
  writeMap(12, sampleMap("Twelve", 144, 1));  // the column byte is 0x90
  ASSERT_TRUE(canvas_->loadMap(12, game_, true));
  EXPECT_EQ(game_->mapName, "Twelve");
  EXPECT_EQ(game_->viewGeometry[10], 144);
  EXPECT_EQ(arrayLength(game_->tileLayer[0]), 144u);
  EXPECT_EQ(game_->tileLayer[0][143], 243);
}

TEST_F(CanvasMapsTest, AMapWithoutTileAttributesKeepsThePreviousOnes) {
  writeMap(0, sampleMap("First"));
  zarnformats::MapFile second = sampleMap("Second");
  second.tileAttributes.clear();
  writeMap(1, second);
  ASSERT_TRUE(canvas_->loadMap(0, game_, true));
  ASSERT_TRUE(canvas_->loadMap(1, game_, true));
  EXPECT_EQ(game_->mapName, "Second");
  // The second map's empty attribute list leaves the first map's values 10 to 13 in place.
  EXPECT_EQ(values(game_->tileAttributes), (Values{10, 11, 12, 13}));
}

TEST_F(CanvasMapsTest, KindOneUnitRowsKeepTheirPicturesOutOfTheCount) {
  // Row 0 (kind 1) shows images 5, 6, 9 and the hit box; its marked part
  // (image 7) does not count. Row 1 is of kind 2; row 99 does not exist.
  zarnformats::MapFile m = sampleMap("Filtered");
  m.imageIds = {5, 7, 6, 9, 8};
  m.unitRows = {1, 99, 0};
  writeMap(0, m);
  ASSERT_TRUE(canvas_->loadMap(0, game_, true));
  // Filtered entries become -1 and get no reference, so only 7 and 8 are counted.
  EXPECT_EQ(values(game_->mapImageIds), (Values{-1, 7, -1, -1, 8}));
  EXPECT_EQ(canvas_->pImageRefs[7], 1);
  EXPECT_EQ(canvas_->pImageRefs[8], 1);
  EXPECT_EQ(canvas_->pImageRefs[5], 0);

  m.unitRows = {1};  // no kind-1 row: nothing filtered
  writeMap(1, m);
  ASSERT_TRUE(canvas_->loadMap(1, game_, true));
  // With no kind-1 row all five ids stay and each is counted.
  EXPECT_EQ(values(game_->mapImageIds), (Values{5, 7, 6, 9, 8}));
  EXPECT_EQ(canvas_->pImageRefs[5], 1);
  EXPECT_EQ(canvas_->pImageRefs[7], 1);
}

TEST_F(CanvasMapsTest, LoadingTheSameMapTwiceLeavesTheCounts) {
  writeMap(0, sampleMap("Field"));
  ASSERT_TRUE(canvas_->loadMap(0, game_, true));
  // Reloading the same map drops its references before counting them again, so every count ends
  // where a single load left it.
  std::vector<int> once(canvas_->pImageRefs, canvas_->pImageRefs + canvas_->imageCount());
  ASSERT_TRUE(canvas_->loadMap(0, game_, true));
  EXPECT_EQ(std::vector<int>(canvas_->pImageRefs, canvas_->pImageRefs + canvas_->imageCount()),
            once);
}

TEST_F(CanvasMapsTest, UnloadingEmptiesTheListsAndDropsTheReferences) {
  writeMap(0, sampleMap("Field"));
  ASSERT_TRUE(canvas_->loadMap(0, game_, true));
  e2d::CCObject* drawn = new e2d::CCObject();
  game_->drawList.append(drawn);
  game_->buildings.append(new e2d::CCObject());  // deleted by the unload
  game_->units.append(new e2d::CCObject());
  // The draw list is emptied without deleting its object, which the test releases itself.
  // Buildings and units are deleted. A null game is accepted.
  canvas_->unloadMap(game_);
  EXPECT_EQ(game_->drawList.size(), 0);
  EXPECT_EQ(game_->buildings.size(), 0);
  EXPECT_EQ(game_->units.size(), 0);
  EXPECT_EQ(canvas_->pImageRefs[5], 0);
  drawn->releaseRef();
  canvas_->unloadMap(nullptr);
}

TEST_F(CanvasMapsTest, MissingCutOrUnknownMapsAreRefused) {
  writeMap(0, sampleMap("Field"));
  ASSERT_TRUE(canvas_->loadMap(0, game_, true));
  int32_t** tiles = game_->tileLayer;
  for (int n : {1, -1, 13}) {  // no file; numbers outside the map list
    EXPECT_FALSE(canvas_->loadMap(n, game_, true)) << n;
    // A refused load still sets nCurrentMap to the number asked for and drops the previous map's
    // references, but the game keeps the old map's fields.
    EXPECT_EQ(canvas_->nCurrentMap, n);
  }
  EXPECT_EQ(canvas_->pImageRefs[5], 0);  // the map was dropped
  EXPECT_EQ(game_->tileLayer, tiles);    // its fields stay
  EXPECT_EQ(game_->mapName, "Field");

  // A map file cut anywhere is refused without touching the game's map.
  zarnformats::Bytes whole = zarnformats::writeMapFile(sampleMap("Cut"));
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    // Every prefix of a whole map file is written as map 2, from empty to one byte short, and each
    // must be refused.
    writeFile("resmap2.bin", zarnformats::Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)));
    EXPECT_FALSE(canvas_->loadMap(2, game_, true)) << cut;
  }
  EXPECT_EQ(game_->mapName, "Field");
  EXPECT_EQ(canvas_->pImageRefs[5], 0);
  // Loading map 0 again counts image 5 afresh, from zero back to one.
  ASSERT_TRUE(canvas_->loadMap(0, game_, true));
  EXPECT_EQ(canvas_->pImageRefs[5], 1);

  GameCanvas bare{GameCanvas::NoPacks{}};
  EXPECT_FALSE(bare.loadMap(0, game_, true));  // no map list
}

TEST_F(CanvasMapsTest, MapStatesGiveEveryMapOneBytePerTriggerSet) {
  zarnformats::MapFile m = sampleMap("A");
  writeMap(0, m);
  m.triggerSets.resize(1);
  writeMap(1, m);
  zarnformats::Bytes cut = zarnformats::writeMapFile(m);
  cut.resize(20);
  writeFile(zarnformats::mapFileName(2), cut);

  // With false no state arrays are made.
  canvas_->initMapStates(false);
  for (int i = 0; i < 13; ++i) EXPECT_EQ(game_->levelVarArrays[i], nullptr);

  game_->levelVarArrays[2] = new int8_t[4]();
  // With true each readable map gets one byte per trigger set, each set to 1: three for map 0, one
  // for map 1. Map 2's file is cut to 20 bytes, so its preset array is replaced by null.
  canvas_->initMapStates(true);
  EXPECT_EQ(values(game_->levelVarArrays[0]), (Values{1, 1, 1}));
  EXPECT_EQ(values(game_->levelVarArrays[1]), (Values{1}));
  // A cut or missing map file gives that map no states.
  EXPECT_EQ(game_->levelVarArrays[2], nullptr);
  EXPECT_EQ(game_->levelVarArrays[12], nullptr);

  int8_t* kept = game_->levelVarArrays[0];
  // A later call with false keeps the arrays already made.
  canvas_->initMapStates(false);
  EXPECT_EQ(game_->levelVarArrays[0], kept);
}

}  // namespace
