/*
 * Checks the world Game on its own: a new game's defaults, the text lines cut from canvas text 8,
 * the packed variable block and per-map arrays, task completion, random numbers, and the map
 * geometry of tile and screen conversion, direction offsets, view placement and cell fields. Maps
 * come from the world fixture's CraftedMap, header and installMap helpers, and most games here run
 * without a canvas.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/base/ArrayLength.h"
#include "game/runtime/GameCanvas.h"
#include "game/world/Game.h"
#include "tests/game/world/world_fixture.h"

namespace {

using zarntest::CraftedMap;

// A columns x rows map of the given projection put into the game.
void craft(Game& game, std::vector<int8_t> header, int columns, int rows) {
  CraftedMap m;
  m.header = std::move(header);
  m.columns = columns;
  m.rows = rows;
  zarntest::installMap(game, m);
}

std::vector<int8_t> flat16() { return zarntest::header(0, 16, 0, 16, 0, 16, 16); }

TEST(GameTest, ConstructionDefaults) {
  Game game(nullptr, 4);
  EXPECT_EQ(game.nTileScaleX, 16);
  EXPECT_EQ(game.nTileScaleY, 16);
  EXPECT_EQ(game.nDirtyBits, 127);
  EXPECT_TRUE(game.bNoLevel);
  EXPECT_EQ(game.nMapId, -1);
  EXPECT_EQ(game.statusDurations[0], 40);
  EXPECT_EQ(game.statusDurations[1], 15);
  EXPECT_EQ(game.statusDurations[2], 20);
  EXPECT_EQ(game.nChoiceResult, -1);
  EXPECT_EQ(game.choiceSlot, -1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(game.slotLevels[i], -1);
    EXPECT_EQ(game.slotExtra[i], -1);
    EXPECT_EQ(game.slotMaps[i], -1);
  }
  EXPECT_TRUE(game.bParticlesOn);
  EXPECT_EQ(game.autoPotionPercent[0], 50);
  EXPECT_EQ(game.autoPotionPercent[1], 50);
  EXPECT_EQ(game.nSmallMapPixelsPerTile, 2);
  EXPECT_EQ(game.nSmallMapZoom, 1);
  EXPECT_EQ(game.nSettingsShort, 1);
  EXPECT_FLOAT_EQ(game.fTimeScale, 1.0f);
  EXPECT_EQ(e2d::arrayLength(game.levelVarArrays), 4u);
  // Four straight steps come first, then the four diagonals; in the offset test direction 0 adds
  // to y and direction 1 adds to x, following this order.
  const int16_t expected[8][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0},
                                  {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
  EXPECT_EQ(std::memcmp(game.directions, expected, sizeof expected), 0);
  for (const TaskRecord& t : game.taskRecords) EXPECT_EQ(t.state, 0);
  EXPECT_EQ(game.textLines, nullptr);
}

TEST(GameTest, TextLinesAreCanvasText8SplitAtLineBreaks) {
  GameCanvas canvas{GameCanvas::NoPacks{}};
  canvas.nCanvasWidth = 568;
  canvas.nCanvasHeight = 320;
  GameCanvas::deleteArray(canvas.pTexts, kArrayStrings);
  canvas.pTexts = new char*[9]();
  for (int i = 0; i < 9; ++i) {
    const char* text = i == 8 ? "one\ntwo\n\nfour" : "x";
    canvas.pTexts[i] = new char[std::strlen(text) + 1]();
    std::strcpy(canvas.pTexts[i], text);
  }
  Game game(&canvas, 2);
  // Text 8 splits at each line break into four lines, and the two adjacent breaks give an empty
  // third line.
  ASSERT_EQ(e2d::arrayLength(game.textLines), 4u);
  EXPECT_STREQ(game.textLines[0], "one");
  EXPECT_STREQ(game.textLines[2], "");
  EXPECT_STREQ(game.textLines[3], "four");
  EXPECT_EQ(game.viewRect[2], 568);
  EXPECT_EQ(game.screenRect[3], 320);
  // Lookups by number: a line, an empty line, then numbers past either end
  // and a missing line read as "".
  EXPECT_STREQ(game.textLine(1), "two");
  EXPECT_STREQ(game.textLine(2), "");
  delete[] game.textLines[3];
  game.textLines[3] = nullptr;
  for (int n : {-1, 3, 4, 81}) EXPECT_STREQ(game.textLine(n), "") << n;
}

TEST(GameTest, WithoutTextLinesEveryLineIsEmpty) {
  GameCanvas canvas{GameCanvas::NoPacks{}};
  Game game(&canvas, 1);
  ASSERT_EQ(game.textLines, nullptr);
  EXPECT_STREQ(game.textLine(0), "");
}

TEST(GameTest, VariablesShareTheirHalvesAndKeepTheirNeighbours) {
  struct Case {
    int writeIndex, value, readIndex, expected;
  };
  // Indexes 4 to 7 are 16-bit fields over two halves, so 0x12345 written to 4 reads back as
  // 0x2345; 200 reading back from 3 shows the byte fields are read unsigned.
  const Case cases[] = {
      {4, 1234, 6, 1234},     // 4 and 6 share the low half
      {5, 777, 7, 777},       // 5 and 7 the high half
      {0, 19, 0, 19},
      {3, 200, 3, 200},
      {4, 0x12345, 4, 0x2345},  // cut to 16 bits
  };
  for (const Case& c : cases) {
    Game game(nullptr, 1);
    Game::accessVar(&game, c.writeIndex, c.value, true);
    EXPECT_EQ(Game::accessVar(&game, c.readIndex, 0, false), c.expected)
        << "write " << c.writeIndex << " read " << c.readIndex;
  }

  Game game(nullptr, 1);
  game.varBlock[1] = 0x44332211;
  // Variable 0 is the low byte of varBlock[1]: writing 19 turns 0x44332211 into 0x44332213, and
  // the write answers 0.
  EXPECT_EQ(Game::accessVar(&game, 0, 19, true), 0);
  EXPECT_EQ(game.varBlock[1], 0x44332213);
  // A value too wide for its field leaves the neighbour alone.
  Game::accessVar(&game, 5, 9, true);
  Game::accessVar(&game, 4, 0x12345, true);
  EXPECT_EQ(Game::accessVar(&game, 5, 0, false), 9);
  // Writing 0x1FF to variable 1 leaves variable 2, the byte holding 0x33, unchanged.
  Game::accessVar(&game, 1, 0x1FF, true);
  EXPECT_EQ(Game::accessVar(&game, 2, 0, false), 0x33);
  EXPECT_EQ(Game::accessVar(&game, 8, 1, true), 0);
  EXPECT_EQ(game.varBlock[0], 0);
}

TEST(GameTest, MapArraysAnswer7WhenNothingIsThere) {
  Game game(nullptr, 3);
  game.levelVarArrays[1] = new int8_t[7]();
  // Variable 2 holds the current map, and map -1 stands for it in the calls below.
  Game::accessVar(&game, 2, 1, true);  // current map 1
  EXPECT_EQ(Game::accessVarArray(&game, -1, 2, -5, true), 0);
  EXPECT_EQ(Game::accessVarArray(&game, 1, 2, 0, false), -5);
  struct Case {
    int map, position, expected;
  };
  // Every failed lookup answers 7: a position equal to the length or negative, a map without an
  // array, or a map past the three slots this game was built with; position 6 is the last byte and
  // reads 0.
  const Case cases[] = {
      {-1, 7, 7},   // position = length
      {-1, -1, 7},
      {0, 0, 7},    // no array
      {3, 0, 7},    // past the map list
      {200, 0, 7},
      {-1, 6, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Game::accessVarArray(&game, c.map, c.position, 0, false), c.expected)
        << c.map << ", " << c.position;
  }
  // A current map outside the list.
  Game::accessVar(&game, 2, 9, true);
  EXPECT_EQ(Game::accessVarArray(&game, -1, 0, 0, false), 7);
}

TEST(GameTest, TaskDoneOnceAndTheNoticeOnlyFromZero) {
  Game game(nullptr, 1);
  // In the order state, kind, id, target, current, state 1 with current 1 below the target of 2
  // leaves the task open.
  game.taskRecords[3] = TaskRecord{1, 3, 10, 2, 1};
  Game::checkTaskDone(&game, 3);
  EXPECT_EQ(game.taskRecords[3].state, 1);
  game.taskRecords[3].current = 2;
  Game::checkTaskDone(&game, 3);
  EXPECT_EQ(game.taskRecords[3].state, 2);
  // Reaching the target sets state 2 and starts the notice at 9 ticks; a task that is done is not
  // counted again.
  EXPECT_EQ(game.nTaskDoneTicks, 9);
  game.nTaskDoneTicks = 4;
  Game::checkTaskDone(&game, 3);
  EXPECT_EQ(game.taskRecords[3].state, 2);
  EXPECT_EQ(game.nTaskDoneTicks, 4);
  game.taskRecords[4] = TaskRecord{1, 3, 10, 2, 5};
  Game::checkTaskDone(&game, 4);
  // Task 4 is already past its target, but a notice still running at 4 ticks is not restarted.
  EXPECT_EQ(game.nTaskDoneTicks, 4);
  Game::checkTaskDone(&game, 70);  // outside the records: nothing
  Game::checkTaskDone(&game, -1);
}

TEST(GameTest, RandomAndFreePlay) {
  Game game(nullptr, 1);
  EXPECT_EQ(Game::random(&game, 0), 0);
  for (int i = 0; i < 20; ++i) {
    int v = Game::random(&game, 3);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 3);
  }
  EXPECT_TRUE(Game::notInFreePlay(&game));
  Game::accessVar(&game, 0, 4, true);
  EXPECT_FALSE(Game::notInFreePlay(&game));
}

// --- geometry

TEST(GameGeometryTest, TilesRoundTripOnFlatAndProjectedMaps) {
  struct Case {
    const char* name;
    std::vector<int8_t> header;
    int columns, rows;
  };
  const Case cases[] = {
      {"kind 0, 16 px", zarntest::header(0, 16, 0, 16, 0, 16, 16), 10, 8},
      {"kind 2", zarntest::header(2, 22, 11, 11, 22, 44, 22), 9, 7},
  };
  for (const Case& c : cases) {
    Game game(nullptr, 1);
    CraftedMap m;
    m.header = c.header;
    m.columns = c.columns;
    m.rows = c.rows;
    zarntest::installMap(game, m);
    for (int row = 0; row < c.rows; ++row) {
      for (int col = 0; col < c.columns; ++col) {
        int16_t pixel[2], tile[2];
        Game::tileToScreen(&game, col, row, pixel);
        // Each tile is converted to pixels and back with tile units asked for, and it must come
        // back to itself on both the flat map and the kind 2 map.
        Game::screenToTile(&game, pixel[0], pixel[1], tile, true);
        EXPECT_EQ(tile[0], col) << c.name << " (" << col << ", " << row << ")";
        EXPECT_EQ(tile[1], row) << c.name << " (" << col << ", " << row << ")";
      }
    }
  }
}

TEST(GameGeometryTest, ShiftedKindPutsTheFirstTileAtAWholeTileWidth) {
  Game game(nullptr, 1);
  craft(game, zarntest::header(5, 22, 11, 11, 22, 44, 22), 4, 4);
  // With no output buffer the result is game.viewGeometry itself, so it has to be read before the
  // next geometry call.
  int16_t* p = Game::tileToScreen(&game, 0, 0, nullptr);
  EXPECT_EQ(p, game.viewGeometry);
  EXPECT_EQ(p[0], 44);
  // Every row gets the shift, whatever its number.
  EXPECT_EQ(Game::tileToScreen(&game, 0, 1, nullptr)[0], 44 + 22);
}

TEST(GameGeometryTest, ScreenToTileEdges) {
  Game game(nullptr, 1);
  craft(game, flat16(), 4, 4);
  int16_t out[2];
  // Pixel -3 lies left of column 0 and gives -1 rather than 0, so the division rounds down; y 20
  // gives row 1.
  Game::screenToTile(&game, -3, 20, out, true);
  EXPECT_EQ(out[0], -1);
  EXPECT_EQ(out[1], 1);
  // Logic units: tile index times the scale plus the fraction.
  game.nTileScaleX = 16;
  game.nTileScaleY = 16;
  Game::screenToTile(&game, 40, 20, out, false);
  EXPECT_EQ(out[0], 40);
  EXPECT_EQ(out[1], 20);
  // A projection without inverse answers -1.
  game.mapHeader[6] = 0;
  game.mapHeader[8] = 0;
  Game::screenToTile(&game, 40, 20, out, true);
  EXPECT_EQ(out[0], -1);
  EXPECT_EQ(out[1], -1);
}

TEST(GameGeometryTest, OffsetByDirectionThroughTheProjection) {
  Game game(nullptr, 1);
  craft(game, flat16(), 4, 4);
  struct Case {
    int distance, direction, x, y;
  };
  const Case cases[] = {
      {10, 0, 100, 110}, {10, 1, 110, 100}, {10, 2, 100, 90}, {10, 3, 90, 100},
      {10, 4, 107, 107},  // 10 / sqrt 2 = 7.07, truncated
      {10, 6, 93, 93},   {10, 9, 107, 100},  // 9: scaled as a diagonal, then direction 1
  };
  for (const Case& c : cases) {
    int16_t* p = Game::offsetByDirection(&game, 100, 100, c.distance, c.direction);
    EXPECT_EQ(p[0], c.x) << "direction " << c.direction;
    EXPECT_EQ(p[1], c.y) << "direction " << c.direction;
  }
  game.mapHeader[11] = 0;
  int16_t* p = Game::offsetByDirection(&game, 5, 6, 10, 1);
  EXPECT_EQ(p[0], 5);
  EXPECT_EQ(p[1], 6);
}

class PlaceViewTest : public ::testing::Test {
 protected:
  // The screen is 568 by 320 and the view has the same height; map(width, height) builds a flat
  // map of width / 16 columns, so 640 by 400 is 40 by 25 tiles.
  void SetUp() override {
    game_.screenRect[2] = 568;
    game_.screenRect[3] = 320;
    game_.viewRect[3] = 320;
  }
  void map(int width, int height) {
    CraftedMap m;
    m.header = zarntest::header(0, 16, 0, 16, 0, 16, 16);
    m.columns = width / 16;
    m.rows = height / 16;
    zarntest::installMap(game_, m);
  }
  Game game_{nullptr, 1};
};

TEST_F(PlaceViewTest, ClampsToTheMapAndAnswersWhetherItMoved) {
  map(640, 400);
  game_.nDirtyBits = 0;
  // Aiming at the bottom-right corner clamps the offsets to 568 - 640 = -72 and 320 - 400 = -80,
  // and the move sets dirty bit 1.
  EXPECT_TRUE(Game::placeView(&game_, 640, 400, false, false));
  EXPECT_EQ(game_.viewGeometry[6], -72);
  EXPECT_EQ(game_.viewGeometry[7], -80);
  EXPECT_EQ(game_.nDirtyBits, 1);
  // Visible range of a flat map: columns 4 .. 40, rows 5 .. 25.
  EXPECT_EQ(game_.viewGeometry[2], 4);
  EXPECT_EQ(game_.viewGeometry[3], 5);
  EXPECT_EQ(game_.viewGeometry[4], 40);
  EXPECT_EQ(game_.viewGeometry[5], 25);
  EXPECT_FALSE(Game::placeView(&game_, 640, 400, false, false));
  EXPECT_TRUE(Game::placeView(&game_, 640, 400, false, true));
}

TEST_F(PlaceViewTest, NarrowMapIsCentredByTheSecondClamp) {
  map(480, 320);
  EXPECT_TRUE(Game::placeView(&game_, 240, 160, false, false));
  // The 480 pixel map is 88 pixels narrower than the screen, which gives an x offset of 88; its
  // height equals the screen, so y stays 0.
  EXPECT_EQ(game_.viewGeometry[6], 88);
  EXPECT_EQ(game_.viewGeometry[7], 0);
}

TEST_F(PlaceViewTest, FromTileUsesTheTileCentre) {
  map(640, 400);
  // The view stays at the corner: nothing changed.
  EXPECT_FALSE(Game::placeView(&game_, 1, 1, true, false));
  EXPECT_EQ(game_.viewGeometry[6], 0);
  EXPECT_EQ(game_.viewGeometry[0], 24);  // the scratch point holds the tile's centre
  EXPECT_EQ(game_.viewGeometry[1], 24);
}

TEST(GameCellTest, FieldsMasksAndAttributes) {
  Game game(nullptr, 1);
  CraftedMap m;
  m.header = zarntest::header(0, 16, 0, 16, 0, 16, 16);
  m.columns = 1;
  m.rows = 1;
  m.tileAttributes = {7, 0x0F, 8, 0x0003};
  zarntest::installMap(game, m);
  int32_t c = zarntest::cell(2, 3, 4, 5);
  EXPECT_EQ(game.cellField(c, Game::kCellTile), 2);
  EXPECT_EQ(game.cellField(c, Game::kCellBuilding), 3);
  EXPECT_EQ(game.cellField(c, Game::kCellUnit), 4);
  EXPECT_EQ(game.cellField(c, Game::kCellValue), 5);
  EXPECT_EQ(game.cellField(c, 5), 0);
  game.mapHeader[2] = 40;  // not a bit position
  EXPECT_EQ(game.cellField(c, Game::kCellBuilding), 0);
  EXPECT_EQ(game.tileModule(1), 7);
  EXPECT_EQ(game.tileAttribute(2), 3);
  EXPECT_EQ(game.tileAttribute(3), -1);
  EXPECT_EQ(game.tileAttribute(0), -1);
  EXPECT_EQ(game.columnCount(), 1);
  EXPECT_EQ(game.rowCount(), 1);
}

}  // namespace
