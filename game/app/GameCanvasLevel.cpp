// The level's two canvas states: the loading of a new game, a saved slot or
// a scene change over 51 ticks (state 104), and the level itself (101) with
// the tutorial guides' hot zones before the level's tick.
#include <string>

#include "engine/scene/CCNode.h"
#include "game/app/CanvasStates.h"
#include "game/app/MapMusic.h"
#include "game/objects/ObjectFrames.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/Graphics.h"
#include "game/runtime/Vector.h"
#include "game/screens/UI_Pause.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"
#include "game/world/MapView.h"
#include "game/world/SaveManager.h"

namespace {

constexpr int kProgressStep = 2;
constexpr int kLevelSceneStart = 2;
constexpr int kLevelDailyReward = 34;
constexpr int kTripsForOffer = 3;
constexpr int kVideoOfferKinds = 3;
constexpr int kSlotFailText = 4;

// The notice of a slot that could not be loaded, as a one-line box.
void showSlotFailNotice(GameCanvas* canvas) {
  canvas->bSlotFailNotice = false;
  const std::string message = GameCanvas::getLine(packText(canvas, kSlotFailText), 2);
  DialogBox::shared(canvas->pGame)->showText(message.c_str(), nullptr, 3);
}

// Every kind of loading ends the same way: the level state, the loading
// reset, the scene shown.
void enterLevel(GameCanvas* canvas, Game* game) {
  canvas->nCanvasState = kStateLevel;
  canvas->nLoadProgress = 0;
  canvas->nLoadKind = 0;
  if (game->mapView != nullptr) game->mapView->bHideScene = false;
}

// The map's track, or none for a map number the table has no row for (no
// scene was entered).
void playMapMusic(GameCanvas* canvas, int map) {
  if (map >= 0 && map < kMapMusicCount) canvas->playMusic(mapMusicTracks[map]);
}

// The hero's worn pieces in gear slots 0, 1, 2 and 4 choose the pictures of
// variant lists 0-3.
void applyEquipmentLooks(GameCanvas* canvas, const XPlayer* hero) {
  constexpr int kLookSlots[4] = {0, 1, 2, 4};
  constexpr int kVariantColumn = 23;
  for (int list = 0; list < 4; ++list) {
    const int item = XPlayer::gearSlotItem(hero, kLookSlots[list]);
    if (item == 0) continue;
    const int variant =
        GameCanvas::accessDataSetField(canvas->pDataSet3, item - 1, kVariantColumn, 0, nullptr, false);
    canvas->switchImageVariant(list, variant);
  }
}

// A slot loaded: the level starts at scene start with the hero standing,
// at least half its hit points, the daily reward on a new day and a video
// bonus on offer.
void startLoadedSlot(GameCanvas* canvas, Game* game) {
  Game::accessVar(game, 0, kLevelSceneStart, true);
  XPlayer* hero = game->player;
  applyEquipmentLooks(canvas, hero);
  hero->setState(hero->cState[9], hero->cState[11], 0, false);
  if (hero->nHp != nullptr && hero->nHp[0] <= hero->nHp[1] / 2) hero->nHp[0] = hero->nHp[1] / 2;
  canvas->isServerDayKnown();
  if (canvas->checkNewServerDay()) {
    UI_Pause::shared(game)->reset();
    Game::accessVar(game, 0, kLevelDailyReward, true);
    canvas->nScreenReturnState = kLevelFreePlay;
    game->bScreenOpen = true;
  }
  canvas->bOffersOn = true;
  canvas->bVideoOffer = true;
  canvas->nVideoOfferKind = Game::random(game, kVideoOfferKinds);
}

void addPlainNode(e2d::CCNode* parent, int z, int tag) {
  if (parent != nullptr) parent->addChildAt(e2d::CCNode::createNode(), z, tag);
}

// The layers the level drew into start over empty for the menus.
void renewLayerTree() {
  if (e2d::CCNode* container = objframes::sceneNode({2})) {
    for (int tag = 1; tag <= 8; ++tag) {
      if (e2d::CCNode* layer = container->findChildByTag(tag)) layer->clearChildrenWithCleanup(true);
    }
    addPlainNode(container->findChildByTag(3), 0, 10);
    addPlainNode(container->findChildByTag(3), 0, 11);
    RVX::Graphics::shared()->addDimLayer();
    addPlainNode(container->findChildByTag(4), 0, 10);
    addPlainNode(container->findChildByTag(1), 100, 10);
    addPlainNode(container->findChildByTag(1), 101, 11);
  }
  if (e2d::CCNode* layer = objframes::sceneNode({10})) layer->clearChildrenWithCleanup(true);
}

// The level is over: back to the title menu.
void endLevel(GameCanvas* canvas) {
  Game* game = canvas->pGame;
  menuTab = 255;
  canvas->nCanvasState = kStateTitle;
  Game::setDesignResolution(game, 2 * canvas->nBaseWidth, 2 * canvas->nBaseHeight);
  canvas->loadUiGroup(22, canvas->pUiGroup22b, true);
  canvas->nPageTop = 0;
  canvas->playMusic(0);
  renewLayerTree();
  flightFlag = 0;
  game->bScreenOpen = false;
  canvas->bLeavePage = false;
  canvas->clearInput();
  canvas->clearTouch();
  canvas->clearTouchZones();
  RVX::Graphics::shared()->resetFontSize();
  if (canvas->bSlotFailNotice) showSlotFailNotice(canvas);
}

}  // namespace

void GameCanvas::levelLoadingStep() {
  Game* game = pGame;
  if (game == nullptr) return;
  const int p = nLoadProgress;
  switch (nLoadKind) {
    case kLoadNewGame:
      if (p == 4) {
        bLoadingLevel = true;
        game->nHeroClass = 0;
        game->nSaveSlot = nSelectedSlot;
      } else if (p == 90) {
        bHudHint = false;
        Game::startNewGame(game);
      } else if (p == 100) {
        playMapMusic(this, game->nMapId);
        pSaveManager = SaveManager::shared(game);
        pSaveManager->loadSettings();
        enterLevel(this, game);
        bLoadingLevel = false;
        bOffersOn = true;
      }
      break;
    case kLoadSlot:
      if (p == 4) {
        game->nSaveSlot = nSelectedSlot;
      } else if (p == 60) {
        pSaveManager = SaveManager::shared(game);
        if (pSaveManager->loadGame(nSelectedSlot + 1)) {
          pSaveManager->loadSettings();
        } else if (nReturnState == kStateTitle) {
          // The box may already hold the load's own message (a map that
          // could not be loaded): the notice then waits for the level's end.
          if (dialogLines != nullptr) {
            bSlotFailNotice = true;
          } else {
            showSlotFailNotice(this);
          }
        } else {
          game->bNoLevel = true;
        }
      } else if (p == 100) {
        playMusic(0);
        enterLevel(this, game);
        // A slot that failed to load before any level existed has no hero,
        // and one whose map failed has no level: the level only shows the
        // message and then ends.
        if (game->player != nullptr && !game->bNoLevel) startLoadedSlot(this, game);
      }
      break;
    case kLoadScene:
      if (p == 50) {
        if (game->script != nullptr) game->script->enterScene(nEntryMap, nEntryCol, nEntryRow, nEntryDir);
      } else if (p == 100) {
        enterLevel(this, game);
        isServerDayKnown();
        if (bOffersOn && ++nTrips == kTripsForOffer) {
          bVideoOffer = true;
          nVideoOfferKind = Game::random(game, kVideoOfferKinds);
        }
      }
      break;
    default: break;
  }
  nLoadProgress += kProgressStep;
}

void GameCanvas::levelStep() {
  if (pGame == nullptr) return;
  guideInputStep();
  if (Game::update(pGame, nCommandCode, nTouchWord)) endLevel(this);
}
