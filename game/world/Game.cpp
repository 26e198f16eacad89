// The level controller's life, its level variables and its task records.
#include "game/world/Game.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/ArrayLength.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/RuntimeUtils.h"
#include "game/screens/GameUI.h"
#include "game/world/DialogBox.h"
#include "game/world/GameShare.h"
#include "game/world/MapView.h"
#include "game/world/PathFinder.h"
#include "game/world/SaveManager.h"
#include "game/world/WeatherParticle.h"

uint8_t flightFlag = 0;
uint8_t screenSourceByte = 0;
uint8_t menuTab = 0;
uint8_t taskCheckFlag = 0;

namespace {

// The canvas text that holds the level's fixed lines.
constexpr int kTextLinesText = 8;
// Pieces the lines are split into at most.
constexpr int kMaxTextLines = 250;

// Canvas text 8 split at line breaks, as a string array of exactly that
// many pieces; null when the canvas has no such text.
char** splitTextLines(const GameCanvas* canvas) {
  if (!canvas || e2d::arrayLength(canvas->pTexts) <= static_cast<uint32_t>(kTextLinesText)) {
    return nullptr;
  }
  const char* text = canvas->pTexts[kTextLinesText];
  if (!text) return nullptr;
  std::vector<std::string> pieces(kMaxTextLines);
  int n = GameCanvas::splitString(text, '\n', pieces.data(), kMaxTextLines);
  char** lines = new char*[n]();
  for (int i = 0; i < n; ++i) {
    lines[i] = new char[pieces[i].size() + 1]();
    std::copy(pieces[i].begin(), pieces[i].end(), lines[i]);
  }
  return lines;
}

}  // namespace

Game::Game(GameCanvas* owner, int mapCount) : canvas(owner) {
  int16_t width = owner ? owner->nCanvasWidth : 0;
  int16_t height = owner ? owner->nCanvasHeight : 0;
  viewRect[2] = screenRect[2] = width;
  viewRect[3] = screenRect[3] = height;
  levelVarArrays = new int8_t*[std::max(0, mapCount)]();
  textLines = splitTextLines(owner);
}

const char* Game::textLine(int n) const {
  if (n < 0 || static_cast<uint32_t>(n) >= e2d::arrayLength(textLines) || textLines[n] == nullptr) return "";
  return textLines[n];
}

Game::~Game() {
  // The box and the screens made for this level point at it: they go first,
  // while what they release on closing is still here.
  DialogBox::releaseFor(this);
  GameUI::releaseSharedScreens(this);
  SaveManager::releaseFor(this);
  releaseMap();
  for (uint32_t i = 0; i < e2d::arrayLength(levelVarArrays); ++i) delete[] levelVarArrays[i];
  delete[] levelVarArrays;
  GameCanvas::deleteArray(textLines, kArrayStrings);
  releaseParticles();
  drawList.removeAll();
  buildings.deleteAll();
  units.deleteAll();
  eventQueue.deleteAll<GameShare>();
  // The screens the HUD made on demand belong to the list.
  GameUI::releaseExtraScreens(this);
  messages.deleteAll<Notice>();
  delete player;
  delete pet;
  delete battle;
  delete script;
  script = nullptr;  // objects freed after it must not reach it
  delete pathFinder;
  delete mapView;
}

int Game::accessVar(Game* game, int index, int value, bool write) {
  if (index < 0 || index > 7) return 0;
  uint32_t& word = reinterpret_cast<uint32_t&>(game->varBlock[index < 4 ? 1 : 2]);
  // Bytes for 0-3; 4 and 6 share the low half of word 2, 5 and 7 the high.
  int shift = index < 4 ? 8 * index : (16 * index) % 32;
  uint32_t mask = index < 4 ? 0xFFu : 0xFFFFu;
  if (!write) return static_cast<int>((word >> shift) & mask);
  // A value wider than its field would spill into its neighbours: cut it.
  word = (word & ~(mask << shift)) | ((static_cast<uint32_t>(value) & mask) << shift);
  return 0;
}

int Game::accessVarArray(Game* game, int map, int position, int value, bool write) {
  constexpr int kInvalid = 7;
  if (map < 0) map = accessVar(game, 2, 0, false);
  if (static_cast<uint32_t>(map) >= e2d::arrayLength(game->levelVarArrays)) return kInvalid;
  int8_t* bytes = game->levelVarArrays[map];
  if (!bytes || position < 0 || static_cast<uint32_t>(position) >= e2d::arrayLength(bytes)) {
    return kInvalid;
  }
  if (!write) return bytes[position];
  bytes[position] = static_cast<int8_t>(value);
  return 0;
}

int Game::random(Game* game, int n) {
  (void)game;
  return n > 0 ? randomBelow(n) : 0;
}

bool Game::notInFreePlay(Game* game) { return accessVar(game, 0, 0, false) != 4; }

void Game::checkTaskDone(Game* game, int index) {
  if (index < 0 || index >= kTaskCount) return;
  TaskRecord& task = game->taskRecords[index];
  if (task.state != 1 || task.current < task.needed) return;
  task.state = 2;
  if (game->nTaskDoneTicks == 0) game->nTaskDoneTicks = 9;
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

void Game::releaseParticles() {
  for (uint32_t i = 0; i < e2d::arrayLength(particles); ++i) delete particles[i];
  delete[] particles;
  particles = nullptr;
  nParticleCount = 0;
}
