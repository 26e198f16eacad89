#include "game/world/Game.h"

#include <algorithm>

#include "engine/base/ArrayLength.h"
#include "game/runtime/GameCanvas.h"

Game::Game(GameCanvas* owner, int mapCount) : canvas(owner) {
  viewRect[2] = owner ? owner->nCanvasWidth : 0;
  viewRect[3] = owner ? owner->nCanvasHeight : 0;
  levelVarArrays = new int8_t*[std::max(0, mapCount)]();
}

Game::~Game() {
  releaseMap();
  for (uint32_t i = 0; i < e2d::arrayLength(levelVarArrays); ++i) delete[] levelVarArrays[i];
  delete[] levelVarArrays;
  drawList.removeAll();
  buildings.deleteAll();
  units.deleteAll();
}

void Game::markMilestone(Game* game, int number, bool flag) {
  (void)game;
  (void)number;
  (void)flag;
}

void Game::releaseMap() {
  delete[] mapImageIds;
  delete[] mapImageIds2;
  delete[] cellMasks;
  delete[] tileAttributes;
  for (int16_t*& rows : placementRows) {
    delete[] rows;
    rows = nullptr;
  }
  for (uint32_t i = 0; i < e2d::arrayLength(scriptTexts); ++i) {
    GameCanvas::deleteArray(scriptTexts[i], kArrayStrings);
  }
  delete[] scriptTexts;
  for (uint32_t i = 0; i < e2d::arrayLength(scriptCommands); ++i) delete[] scriptCommands[i];
  delete[] scriptCommands;
  for (uint32_t i = 0; i < e2d::arrayLength(tileLayer); ++i) delete[] tileLayer[i];
  delete[] tileLayer;
  mapImageIds = mapImageIds2 = nullptr;
  cellMasks = nullptr;
  tileAttributes = nullptr;
  scriptTexts = nullptr;
  scriptCommands = nullptr;
  tileLayer = nullptr;
}
