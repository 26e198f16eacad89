// The world map: opening, paint and touch handling.
#include "game/screens/UI_Map.h"

#include <string>

#include "game/app/CanvasStates.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/world/Game.h"

namespace {

constexpr int kMapState = 10;
// uiLayout frames: the map panel (part 1 close, part 2 the name, part
// m + 2 the point of map m) and the tab art drawn with it.
constexpr int kPanelFrame = 4;
constexpr int kTabArtFrame = 25;
constexpr int kClosePart = 1;
constexpr int kNamePart = 2;
constexpr int kFirstMapPart = 2;
// Map points that take taps (maps 1-60), and the maps a tap moves to.
constexpr int kPointCount = 60;
constexpr int kFirstPointCode = 801;
constexpr int kLastMovingCode = 845;
constexpr int kPointSize = 16;
constexpr int kCloseSize = 40;
// hudFrames frame 15: module 0 the hero's map, module 1 a quest's map.
constexpr int kMarkerFrame = 15;
constexpr int kHeroMarker = 0;
constexpr int kQuestMarker = 1;
// uiButtons frames 11-14: the cursor's four pictures, two ticks each.
constexpr int kCursorFrame = 11;
constexpr int kMapNamesText = 7;
using RVX::kBlack;
using RVX::kCentred;

}  // namespace

const int16_t UI_Map::questMapTable[UI_Map::kQuestMapCount] = {
    38, 45, 2,  2,  45, 5,  5,  5,  45, 6,  11, 45, 14, 16, 18,
    22, 38, 37, 27, 31, 37, 32, 34, 36, 4,  13, 27, 30, 45};

UI_Map::UI_Map(Game* game) : GameUI(game) {}

UI_Map* UI_Map::shared(Game* game) { return sharedScreen<UI_Map>(game); }

int UI_Map::questMap(int quest) {
  if (quest < 0 || quest >= kQuestMapCount) return -1;
  return questMapTable[quest];
}

void UI_Map::showMap(int map) {
  nShownMap = map;
  strMapName = GameCanvas::getLine(packText(pCanvas, kMapNamesText), map);
}

void UI_Map::open() {
  // A quest without a map shows the hero's map.
  const int questTarget = bQuestMode ? questMap(nQuest) : -1;
  showMap(questTarget >= 0 ? questTarget : pGame->nMapId);
}

UI_Map* UI_Map::openWithFade(Game* game) {
  UI_Map* map = shared(game);
  map->bQuestMode = false;
  map->nQuest = 0;
  map->open();
  map->startFadeIn();
  return map;
}

UI_Map* UI_Map::openQuest(Game* game, int quest) {
  Game::accessVar(game, 0, kMapState, true);
  UI_Map* map = shared(game);
  map->bQuestMode = true;
  map->nQuest = quest;
  map->bHidden = false;
  map->open();
  return map;
}

bool UI_Map::drawAtMapPoint(RVX::Graphics* g, const Vector* group, int frame, int module, int map) {
  int16_t p[2] = {};
  if (map < 0 || !layoutAnchor(kPanelFrame, map + kFirstMapPart, p)) return false;
  pCanvas->drawFrame(g, group, p[0], p[1], frame, module, nullptr, 255);
  return true;
}

void UI_Map::drawCurrentMapMarker(RVX::Graphics* g) {
  drawAtMapPoint(g, pCanvas->pUiGroup3, kMarkerFrame, kHeroMarker, pGame->nMapId);
}

void UI_Map::drawQuestMarker(RVX::Graphics* g, int map) {
  drawAtMapPoint(g, pCanvas->pUiGroup3, kMarkerFrame, kQuestMarker, map);
}

void UI_Map::paint(RVX::Graphics* g, int levelState) {
  (void)levelState;
  if (bHidden) {
    if (openTransitionDone(g, centreX(), centreY())) bHidden = false;
    return;
  }
  if (paintPanelWithArt(g, kPanelFrame, kTabArtFrame)) return;
  paintPurse(g);
  drawCurrentMapMarker(g);
  if (bQuestMode) {
    const int map = questMap(nQuest);
    if (map >= 0) drawQuestMarker(g, map);
  } else {
    for (int i = 0; i < Game::kTaskCount; ++i) {
      const int state = pGame->taskRecords[i].state;
      const int map = questMap(i);
      if ((state == 1 || state == 2) && map >= 0) drawQuestMarker(g, map);
    }
  }
  const int picture = kCursorFrame + (pGame->varBlock[0] / 2) % 4;
  drawAtMapPoint(g, pCanvas->pUiGroup2, picture, -1, nShownMap);
  int16_t p[2] = {};
  if (layoutAnchor(kPanelFrame, kNamePart, p)) {
    GameCanvas::drawString(strMapName.c_str(), p[0], p[1], g, kBlack, kCentred);
  }
}

void UI_Map::handleTouch(int code, int levelState, int touch) {
  (void)levelState;
  if (fadeInTick()) return;
  pCanvas->clearTouchZones();
  if (touch != 0) {
    centredZone(0, pCanvas->pUiGroup24, kPanelFrame, kClosePart, kCloseSize, kCloseSize, kCodeBack);
    if (!bQuestMode) {
      for (int m = 1; m <= kPointCount; ++m) {
        centredZone(m, pCanvas->pUiGroup24, kPanelFrame, m + kFirstMapPart, kPointSize, kPointSize,
                    kFirstPointCode - 1 + m);
      }
    }
  }
  // The map clicks for nothing; in quest mode the menu bar takes no taps.
  if (resolveTouch(touch, !bQuestMode, true, &code)) return;
  if (code == kCodeBack) {
    closeScreen();
  } else if (code >= kFirstPointCode && code <= kLastMovingCode) {
    showMap(code - (kFirstPointCode - 1));
  }
  pGame->nDirtyBits |= 1;
}
