// The demo maps' exits and arrival cells on the screen as the game itself
// places its view and its HUD: with the view scrolled to the cell, on every
// canvas the program picks, no touch zone of the HUD and not the move pad's
// picture covers it. Every exit is marked: its tile is not the map's ground.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/base/ArrayLength.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/world/Game.h"
#include "tests/support/demo_content.h"
#include "tests/support/demo_maps.h"

namespace {

const int kMaps[] = {zarntest::kDemoVillageMap, zarntest::kDemoTownMap, zarntest::kDemoFieldMap};
constexpr int kTouch = 4, kScene = 1;  // event type, opcode

using Cells = std::map<int, std::set<std::pair<int, int>>>;

struct Canvas {
  int w, h;
};
const Canvas kCanvases[] = {{448, 320}, {480, 320}, {522, 392}, {568, 320}, {620, 320}};

class ExitClearanceTest : public zarntest::DemoContentTest {
 protected:
  // A new game's level on a canvas of the given size.
  void open(const Canvas& c) {
    canvas_ = new GameCanvas();
    canvas_->nCanvasWidth = c.w;
    canvas_->nCanvasHeight = c.h;
    canvas_->loadUiGroups();
    canvas_->ensureSharedResources();
    game_ = new Game(canvas_, static_cast<int>(e2d::arrayLength(canvas_->offsetTable(5))));
    canvas_->pGame = game_;
    canvas_->nLoadKind = 1;  // the prologue enters its map at once
    ASSERT_TRUE(Game::startNewGame(game_));
  }
  void close() {
    delete canvas_;
    canvas_ = nullptr;
    game_ = nullptr;
  }
  // The exits of the loaded map (cells whose trigger set changes the scene on
  // a touch), and the cells its scripts enter maps at, into `arrivals`.
  std::set<std::pair<int, int>> scan(Cells& arrivals) {
    std::set<std::pair<int, int>> exits;
    std::set<int> exitSets;
    int32_t** sets = game_->scriptCommands;
    for (uint32_t s = 0; s < e2d::arrayLength(sets); ++s) {
      int target = -1;
      for (uint32_t i = 0; sets[s] != nullptr && i < e2d::arrayLength(sets[s]); ++i) {
        const auto w = static_cast<uint32_t>(sets[s][i]);
        if ((w >> 20 & 15) != kScene) continue;
        if ((w >> 28) == kTouch) exitSets.insert(static_cast<int>(s));
        if ((w >> 18 & 3) == 0) target = static_cast<int>(w >> 10 & 255);
        if ((w >> 18 & 3) == 1 && target >= 0)
          arrivals[target].insert({static_cast<int>(w >> 10 & 255), static_cast<int>(w >> 2 & 255)});
      }
    }
    for (int y = 0; y < game_->rowCount(); ++y)
      for (int x = 0; x < game_->columnCount(); ++x) {
        const int32_t cell = game_->tileLayer[y][x];
        if (game_->cellField(cell, Game::kCellUnit) == 0 && exitSets.count(game_->cellField(cell, Game::kCellValue)))
          exits.insert({x, y});
      }
    return exits;
  }
  // What of the HUD covers cell (x, y) of the loaded map with the view
  // scrolled to it; "" when nothing does.
  std::string cover(int x, int y) {
    int16_t centre[2];
    Game::tileToScreen(game_, x, y, centre);
    Game::placeView(game_, centre[0], centre[1], false, true);
    const int tile = game_->mapHeader[10];
    const int left = x * tile + game_->viewGeometry[6], top = y * tile + game_->viewGeometry[7];
    XPlayer* hero = game_->player;
    hero->commandAtTouch(-1000, -1000);  // registers the HUD's zones
    for (int py = top; py < top + tile; ++py)
      for (int px = left; px < left + tile; ++px)
        if (const int code = canvas_->hitTouchZone(px, py)) return "zone " + std::to_string(code);
    // The pad's picture: part 12 of the HUD's frame 0, at the bottom left.
    const int16_t* hud = GameCanvas::groupFrameIds(canvas_->pUiGroup3);
    GameCanvas::FramePart part{};
    if (hud != nullptr && canvas_->framePart(hud[0], 12, &part)) {
      int16_t pad[4] = {};
      canvas_->moduleBounds(part.dx, canvas_->nCanvasHeight + part.dy, part.module, pad);
      if (left < pad[2] && pad[0] < left + tile && top < pad[3] && pad[1] < top + tile) return "the move pad";
    }
    return "";
  }

  GameCanvas* canvas_ = nullptr;
  Game* game_ = nullptr;
};

TEST_F(ExitClearanceTest, ExitsAndArrivalCellsStayOffTheHudOnEveryCanvas) {
  for (const Canvas& c : kCanvases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    open(c);
    if (HasFatalFailure()) return;
    Cells exits, arrivals;
    for (int m : kMaps) {
      ASSERT_TRUE(Game::loadScene(game_, m, 5, 12, 1, false));
      exits[m] = scan(arrivals);
      EXPECT_FALSE(exits[m].empty()) << "map " << m << " has an exit";
    }
    int looked = 0;
    for (int m : kMaps) {
      ASSERT_TRUE(Game::loadScene(game_, m, 5, 12, 1, false));
      std::map<int, int> tiles;
      for (int y = 0; y < game_->rowCount(); ++y)
        for (int x = 0; x < game_->columnCount(); ++x) ++tiles[game_->cellField(game_->tileLayer[y][x], Game::kCellTile)];
      int ground = 0, most = 0;
      for (const auto& [tile, count] : tiles)
        if (count > most) ground = tile, most = count;
      for (const auto& [x, y] : exits[m])
        EXPECT_NE(game_->cellField(game_->tileLayer[y][x], Game::kCellTile), ground)
            << "map " << m << " exit (" << x << ", " << y << ") looks like the ground";
      for (Cells* cells : {&exits, &arrivals})
        for (const auto& [x, y] : (*cells)[m]) {
          EXPECT_EQ(cover(x, y), "") << "map " << m << " cell (" << x << ", " << y << ")";
          ++looked;
        }
    }
    EXPECT_GE(looked, 11 + 4) << "eleven exit cells, four arrivals";
    close();
  }
}

}  // namespace
