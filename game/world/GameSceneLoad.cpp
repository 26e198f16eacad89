// Loading a scene: the map file, the hero and pet on their tile, the map's
// units, trigger cells and buildings, and the view, effect pool, path
// finder and baked tiles of the new map.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/base/ArrayLength.h"
#include "engine/base/CCLog.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/Magic.h"
#include "game/objects/StateCodes.h"
#include "game/objects/XBuilding.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"
#include "game/world/MapView.h"
#include "game/world/PathFinder.h"

namespace {

using objtick::kPetKind;
constexpr int kFlightState = objtick::kHover;
// The map whose scene skips the view, effect pool and path finder set-up.
constexpr int kBareMap = 136;
// The canvas text of the missing-map message ("%0" is the map number).
constexpr int kMissingMapText = 10;
// The dialogue box's plain framed message.
constexpr int kPlainBoxLayout = 0;
constexpr int kEffectPoolSize = 100;

// The canvas's animation row: its frame lists and packed kind. False for a
// row the canvas's tables do not hold.
bool animationRow(const GameCanvas* canvas, int row, int16_t*** frames, int* kind) {
  uint32_t rows = std::min(e2d::arrayLength(canvas->pAnimFrameLists),
                           e2d::arrayLength(canvas->pAnimKinds));
  if (row < 0 || static_cast<uint32_t>(row) >= rows) return false;
  *frames = canvas->pAnimFrameLists[row];
  *kind = canvas->pAnimKinds[row];
  return true;
}

// Entry i of a placement list; -1 when the list does not hold it.
int placementRow(const int16_t* rows, int i) {
  return i >= 0 && static_cast<uint32_t>(i) < e2d::arrayLength(rows) ? rows[i] : -1;
}

// The loaded map's logic units per tile.
void setTileScales(Game* game) {
  int scaleX = 0, scaleY = 0;
  Game::tileScalesOf(game->mapHeader, &scaleX, &scaleY);
  game->nTileScaleX = static_cast<int8_t>(scaleX);
  game->nTileScaleY = static_cast<int8_t>(scaleY);
}

// Whether a loaded map can be played: cells, a projection with an inverse,
// tile sizes and scales above 0, and a pixel size that fits 16 bits.
bool mapUsable(Game* game) {
  const int8_t* h = game->mapHeader;
  int columns = game->columnCount(), rows = game->rowCount();
  if (columns <= 0 || rows <= 0) return false;
  if (h[6] * h[8] + h[7] * h[9] == 0 || h[10] <= 0 || h[11] <= 0) return false;
  int width = columns * h[6] + rows * h[9];
  int height = rows * h[8] + columns * h[7];
  if (width <= 0 || height <= 0 || width > INT16_MAX || height > INT16_MAX) return false;
  return game->nTileScaleX > 0 && game->nTileScaleY > 0;
}

// The pet's row: the first of the map's unit rows whose kind is the pet kind
// (the first entry when none is).
int petRowOf(Game* game, const int16_t* unitRows) {
  for (uint32_t i = 0; i < e2d::arrayLength(unitRows); ++i) {
    int16_t** frames = nullptr;
    int kind = 0;
    if (animationRow(game->canvas, unitRows[i], &frames, &kind) && ((kind >> 4) & 0x3F) == kPetKind) {
      return unitRows[i];
    }
  }
  return placementRow(unitRows, 0);
}

// The hero and the pet on the entry tile. Without one (a loaded slot) both
// keep their loaded places and only take their rows' frames and kinds: a
// loaded pet without frames would never be drawn.
void placeHeroAndPet(Game* game, int tileX, int tileY, int direction) {
  XPlayer* hero = game->player;
  const int16_t* unitRows = game->placementRows[1];
  if (!hero || e2d::arrayLength(unitRows) == 0) return;
  int row = placementRow(unitRows, game->nHeroClass);
  int16_t** frames = nullptr;
  int kind = 0;
  if (!animationRow(game->canvas, row, &frames, &kind)) {
    e2d::engineLog("hero row %d of map %d has no animation", row, game->nMapId);
    return;
  }
  if (tileX < 0) {
    hero->ppAnimTable = frames;
    hero->nKind = kind;
  } else {
    hero->spawnAt(tileX, tileY, frames, kind, 0, row);
    hero->setState(direction, direction, (flightFlag & 1) ? kFlightState : 0, false);
  }
  XPet* pet = game->pet;
  if (!pet || !pet->cState) return;
  const int petRow = petRowOf(game, unitRows);
  if (!animationRow(game->canvas, petRow, &frames, &kind)) return;
  if (tileX < 0) {
    pet->ppAnimTable = frames;
    pet->nKind = kind;
    return;
  }
  pet->cState[44] = 0;
  pet->placeAt(tileX, tileY, frames, kind, 0, petRow);
  pet->setState(direction, direction, 0, false);
}

// Whether a unit cell of a random-skip map is left out this time.
bool skipRandomUnit(Game* game, int map, int value, int tileX) {
  bool randomCell = ((map == 47 || map == 49) && value == 4) || (map == 50 && value == 5);
  return randomCell && tileX != -1 && Game::random(game, 10) < 7;
}

// The units, trigger cells and buildings of the map's cells.
void spawnCells(Game* game, int map, int tileX) {
  const GameCanvas* canvas = game->canvas;
  int rows = game->rowCount();
  for (int k = 0; k < rows; ++k) {
    const int32_t* cells = game->tileLayer[k];
    int columns = static_cast<int>(e2d::arrayLength(cells));
    for (int l = 0; l < columns; ++l) {
      int building = game->cellField(cells[l], Game::kCellBuilding);
      int unitId = game->cellField(cells[l], Game::kCellUnit);
      int value = game->cellField(cells[l], Game::kCellValue);
      if (building < 1 && unitId < 1 && value < 1) continue;
      int16_t** frames = nullptr;
      int kind = 0;
      if (unitId > 0 && value > 0) {
        e2d::engineLog("idObj is %d", unitId);
        e2d::engineLog("idData is %d", value);
        int row = placementRow(game->placementRows[1], unitId - 1);
        if (!animationRow(canvas, row, &frames, &kind)) {
          e2d::engineLog("cell (%d, %d): unit %d has no animation row", l, k, unitId);
        } else if (!skipRandomUnit(game, map, value, tileX)) {
          auto* unit = new XObj(game);
          unit->allocAttributes(frames != nullptr);
          unit->spawnAt(l, k, frames, kind, value, row);
          game->units.append(unit);
        }
      } else if (unitId == 0 && value > 0) {
        auto* trigger = new XObj(game);
        trigger->allocAttributes(false);
        trigger->spawnAt(l, k, nullptr, 0, value, 0);
        game->units.append(trigger);
      }
      if (building > 0) {
        int row = placementRow(game->placementRows[0], building - 1);
        if (!animationRow(canvas, row, &frames, &kind)) {
          e2d::engineLog("cell (%d, %d): building %d has no animation row", l, k, building);
          continue;
        }
        auto* b = new XBuilding(game);
        b->allocAttributes(frames != nullptr);
        b->spawnAt(l, k, frames, kind, value, row);
        b->cState[7] = 0;
        game->buildings.append(b);
      }
    }
  }
}

// The map's objects replace the old ones; the per-map array is made on the
// first visit.
void replaceObjects(Game* game, int map, int tileX) {
  game->drawList.removeAll();
  game->buildings.deleteAll();
  game->units.deleteAll();
  // Nothing may name a deleted unit.
  game->lastTarget = nullptr;
  game->scriptActor = nullptr;
  game->pEffectTarget = nullptr;
  if (static_cast<uint32_t>(map) < e2d::arrayLength(game->levelVarArrays)) {
    int8_t*& states = game->levelVarArrays[map];
    if (states) {
      Game::accessVar(game, 0, 1, true);
    } else {
      uint32_t count = std::max(1u, e2d::arrayLength(game->scriptCommands));
      states = new int8_t[count];
      std::fill(states, states + count, int8_t{1});
      Game::accessVar(game, 0, 2, true);
    }
  }
  spawnCells(game, map, tileX);
}

// View, scene flags, effect pool and path finder of the new map.
void setUpView(Game* game, int map) {
  if (!game->mapView) game->mapView = new MapView(game);
  game->mapView->reset();
  Game::clearSceneFlags(game);
  if (game->player) game->player->unlockWaypoint(map);
  if (game->battle) {
    game->battle->clearDrops();
    game->battle->clearEffects();
    for (int i = 0; i < kEffectPoolSize; ++i) game->battle->vEffects.append(new Magic(game));
  }
  game->bBoxShown = false;
  if (map >= 0 && map < Game::kMapVisitedCount) game->mapVisited[map] = 1;
  delete game->pathFinder;
  game->pathFinder = new PathFinder(game, 0, 0, 0, 0, game->directions, game->columnCount(),
                                    game->rowCount());
  game->pathFinder->buildGrid(game->tileLayer);
}

}  // namespace

// The missing-map message, shown to the player as a plain box and logged,
// and said once on standard error with what is wrong with the map file.
void Game::reportUnloadableMap(Game* game, int map, const std::string& why) {
  std::fprintf(stderr, "zarn: map %d cannot be loaded: %s\n", map, why.c_str());
  std::string number = std::to_string(map);
  const char* args[] = {number.c_str()};
  const GameCanvas* canvas = game->canvas;
  const char* text = canvas && e2d::arrayLength(canvas->pTexts) > kMissingMapText
                         ? canvas->pTexts[kMissingMapText]
                         : nullptr;
  std::string message = GameCanvas::formatText(text ? text : "map %0", args, 1);
  e2d::engineLog("%s", message.c_str());
  DialogBox::shared(game)->showText(message.c_str(), nullptr, kPlainBoxLayout);
  game->bNoLevel = true;
}

void Game::tileScalesOf(const int8_t* header, int* scaleX, int* scaleY) {
  const int width = header[10], height = header[11];
  int x = width, y = height;
  switch (header[0]) {
    case 2: x = y = width * 24 / 44; break;
    case 3: x = y = width * 24 / 42; break;
    case 4: x = y = width * 24 / 33; break;
    case 5: x = y = width; break;
    default: break;
  }
  *scaleX = static_cast<int8_t>(x);
  *scaleY = static_cast<int8_t>(y);
}

bool Game::loadScene(Game* game, int map, int tileX, int tileY, int direction, bool keepObjects) {
  XPlayer* hero = game->player;
  if (hero && hero->bResetPending) {
    hero->bResetPending = false;
    hero->resetState();
  }
  if (hero && hero->cState && e2d::arrayLength(hero->cState) > 75) {
    hero->cState[75] = hero->cState[33];
    hero->cState[24] = hero->cState[34];
  }
  if (hero && hero->vPickupTexts) {
    // The hero's list owns its texts.
    for (int i = 0; i < hero->vPickupTexts->size(); ++i) {
      delete static_cast<PickupText*>(hero->vPickupTexts->at(i));
    }
    hero->vPickupTexts->removeAll();
  }
  game->messages.deleteAll<Notice>();  // the level owns its messages

  game->nMapId = static_cast<int16_t>(map);
  if (game->canvas && game->canvas->isSafeMap()) flightFlag = 0;
  game->nParticleCount = 0;

  bool loaded = game->canvas && game->canvas->loadMap(map, game, true);
  if (loaded) setTileScales(game);
  if (!loaded || !mapUsable(game)) {
    std::string why = "no resource packs";
    if (game->canvas && !loaded) why = game->canvas->mapProblem();
    if (loaded) {
      why = std::string(languageFolder()) + GameCanvas::mapFileName(map) +
            " gives a map whose size or projection cannot be drawn";
    }
    reportUnloadableMap(game, map, why);
    return false;
  }

  accessVar(game, 2, map, true);
  game->varBlock[2] = 0;
  // Whatever froze the objects of the last scene does not outlive it.
  game->bFreezeObjects = false;
  placeHeroAndPet(game, tileX, tileY, direction);
  if (!keepObjects) replaceObjects(game, map, tileX);
  if (map != kBareMap) setUpView(game, map);
  if (game->mapView) game->mapView->bakeTileLayer();
  buildSmallMap(game);
  return true;
}
