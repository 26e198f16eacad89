// The canvas's menu states: the first tick's loading, the title menu and
// its commands, the text page, the save-slot screen, the pause and the exit
// question, each registering the zones of what it shows.
#include <string>

#include "engine/base/ArrayLength.h"
#include "engine/base/CCLog.h"
#include "game/app/CanvasStates.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/Graphics.h"
#include "game/runtime/TextTables.h"
#include "game/runtime/Vector.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"
#include "game/world/SaveManager.h"

namespace {

constexpr int kMapOffsetTable = 5;
constexpr int kClickSound = 37;
constexpr int kFullRepaint = 127;

// Title menu codes and the slot screen's.
constexpr int kCodeStart = 101, kCodeMusic = 102, kCodePage = 103, kCodeExtra = 104;
constexpr int kCodeFirstSlot = 100, kCodeFirstDelete = 103;

// Registers a zone of w x h whose corner lies (dx, dy) from part `part` of
// frame `frame` of a UI group placed at (x, y); no zone when the frame has
// no such part.
void zoneAtPart(GameCanvas* canvas, const Vector* group, int frame, int part, int x, int y, int slot,
                int dx, int dy, int w, int h, int code) {
  int16_t p[2];
  if (!canvas->framePartPosition(nullptr, group, x, y, frame, part, p)) return;
  canvas->setTouchZone(slot, p[0] + dx, p[1] + dy, w, h, code);
}

// Clears the tick's input so that one touch acts once.
void useUpInput(GameCanvas* canvas) {
  canvas->clearInput();
  canvas->clearTouch();
}

}  // namespace

// The label an empty slot carries is line 81 of the level's texts, in the
// language of the run that wrote it.
bool saveSlotInUse(const GameCanvas* canvas, int slot) {
  Game* game = canvas->pGame;
  if (game == nullptr) return !saveSlotLabels[slot].empty();
  return !SaveManager::shared(game)->isEmptyLabel(saveSlotLabels[slot]);
}

void GameCanvas::loadingStep() {
  loadUiGroup(2, pUiGroup2, false);
  nFrameCount = 0;
  loadUiGroups();
  clearInput();
  nCanvasState = kStateStart;
  const int maps = static_cast<int>(e2d::arrayLength(offsetTable(kMapOffsetTable)));
  if (pGame == nullptr) pGame = new Game(this, maps);
  pSaveManager = SaveManager::shared(pGame);
  pSaveManager->resetSlotLabels();
  pSaveManager->loadSettings();
  preloadSounds();
  bFirstEntry = true;
  clearTouch();
  RVX::Graphics::shared()->addDimLayer();
}

void GameCanvas::titleMenuStep(int commandCode, int touchWord) {
  if (touchWord != 0) {
    const int w = nCanvasWidth, h = nCanvasHeight;
    zoneAtPart(this, pUiGroup4, 0, 0, w / 2, h, 0, -50, -30, 100, 60, kCodeStart);
    zoneAtPart(this, pUiGroup4, 0, 1, 0, 0, 1, -50, -30, 100, 60, kCodeMusic);
    zoneAtPart(this, pUiGroup4, 0, 2, 0, 0, 2, -50, -30, 100, 60, kCodePage);
    zoneAtPart(this, pUiGroup4, 0, 3, 0, 0, 3, -50, -30, 100, 60, kCodeExtra);
  }
  const int code = inputCode(this, commandCode, touchWord);
  switch (code) {
    case kCodeStart: menuCommand(0, 0); break;
    case kCodeMusic:
      // The switch lasts for this run; the settings record keeps its own.
      if (bMusicOn) {
        playMusic(-1);
        bMusicOn = false;
      } else {
        bMusicOn = true;
        playMusic(0);
      }
      break;
    case kCodePage: menuCommand(2, 0); break;
    case kCodeExtra: menuCommand(4, 0); break;
    default: break;
  }
  if (code != 0) {
    useUpInput(this);
    clearTouchZones();
  }
}

int GameCanvas::menuCommand(int item, int argument) {
  switch (item) {
    case 0: {
      if (pGame != nullptr) Game::setDesignResolution(pGame, nBaseWidth, nBaseHeight);
      pSaveManager = SaveManager::shared(pGame);
      bool anyInUse = false;
      for (int slot = 0; slot < 3; ++slot) anyInUse = anyInUse || saveSlotInUse(this, slot);
      if (anyInUse) {
        nReturnState = nCanvasState;
        nCanvasState = kStateSlots;
        nSlotMode = 0;
        nPageTop = 0;
      } else {
        nCanvasState = kStateLevelLoading;
        nLoadKind = kLoadNewGame;
        if (pGame != nullptr) Game::setDesignResolution(pGame, nBaseWidth, nBaseHeight);
        nLoadProgress = 0;
      }
      bLeavePage = false;
      break;
    }
    case 2:
      if (argument == 0 || argument == 1) {
        nReturnState = nCanvasState;
        nCanvasState = kStateTextPage;
        nPageTop = 0;
      }
      break;
    case 4:
      // The extra page has nothing behind it.
      break;
    default: break;
  }
  return 0;
}

void GameCanvas::textPageStep(int limit, int commandCode, int touchWord) {
  nPageMax = static_cast<int16_t>(limit);
  setTouchZone(0, nCanvasWidth - 100, nCanvasHeight - 100, 100, 100, kCodeBack);
  const int code = inputCode(this, commandCode, touchWord);
  if (code == 0) return;
  if (code == -8 || code == kCodeBack || code == kCodeConfirm || code == -5 || code == 105) {
    bLeavePage = true;
    useUpInput(this);
    if (pGame != nullptr) pGame->nDirtyBits = kFullRepaint;
  }
}

void GameCanvas::slotScreenStep(int, int touchWord) {
  if (touchWord == 0) return;
  const int cx = nCanvasWidth / 2, cy = nCanvasHeight / 2;
  zoneAtPart(this, pUiGroup4, 1, 5, cx, cy, 0, -30, -30, 60, 60, kCodeBack);
  for (int s = 0; s < 3; ++s) {
    zoneAtPart(this, pUiGroup4, 1, 1 + s, cx, cy, 1 + s, -40, -65, 80, 130, kCodeFirstSlot + s);
    zoneAtPart(this, pUiGroup4, 1, 6 + s, cx, cy, 4 + s, -40, -15, 80, 30, kCodeFirstDelete + s);
  }
  const int code = inputCode(this, 0, touchWord);
  if (code == 0) return;
  playSound(kClickSound);
  useUpInput(this);
  if (code == kCodeBack) {
    nCanvasState = kStateTitle;
    if (pGame != nullptr) {
      Game::setDesignResolution(pGame, 2 * nBaseWidth, 2 * nBaseHeight);
      pGame->nDirtyBits = kFullRepaint;
    }
    useUpInput(this);
  } else if (code >= kCodeFirstSlot && code < kCodeFirstSlot + 3) {
    const int slot = code - kCodeFirstSlot;
    if (slot != nSelectedSlot) {
      nSelectedSlot = slot;
      return;
    }
    const bool inUse = saveSlotInUse(this, nSelectedSlot);
    nLoadProgress = 0;
    nCanvasState = kStateLevelLoading;
    nLoadKind = inUse ? kLoadSlot : kLoadNewGame;
    if (pGame != nullptr) Game::setDesignResolution(pGame, nBaseWidth, nBaseHeight);
    bLeavePage = false;
  } else if (code >= kCodeFirstDelete && code < kCodeFirstDelete + 3) {
    nDeleteSlot = code - kCodeFirstDelete;
    DialogBox* box = DialogBox::shared(pGame);
    box->prepare(pGame, nullptr, 0, nullptr, 0, nullptr, 0, DialogBox::kModeSlotLabel);
    box->showQuestion(byLanguage(txtDeleteSave).c_str(), 0);
  }
}

void GameCanvas::pauseStep(int commandCode, int touchWord) {
  setTouchZone(0, 0, 0, nCanvasWidth, nCanvasHeight, kCodeConfirm);
  if (inputCode(this, commandCode, touchWord) == kCodeConfirm) {
    nCanvasState = nResumeState;
    checkNewServerDay();
    isServerDayKnown();
  }
  useUpInput(this);
  clearTouchZones();
}

void GameCanvas::exitQuestionStep(int commandCode, int touchWord) {
  const int cx = nCanvasWidth / 2, cy = nCanvasHeight / 2;
  zoneAtPart(this, pUiGroup1, 0, 2, cx, cy, 0, -60, -25, 120, 50, kCodeConfirm);
  zoneAtPart(this, pUiGroup1, 0, 3, cx, cy, 1, -60, -25, 120, 50, kCodeBack);
  // Yes has nothing behind it: the question stays open.
  if (inputCode(this, commandCode, touchWord) == kCodeBack) nCanvasState = nResumeState;
  useUpInput(this);
  clearTouchZones();
}

void GameCanvas::enterForeground() {
  isServerDayKnown();
  checkNewServerDay();
  resetTouchState();
  if (pGame == nullptr) return;
  if (nCanvasState != kStatePause && nCanvasState != kStateExitQuestion) {
    e2d::engineLog("not pause, set pause");
    nResumeState = nCanvasState;
    nCanvasState = kStatePause;
  } else if (nCanvasState == kStateExitQuestion) {
    // The question's own return state stays: the pause's tap goes there.
    nCanvasState = kStatePause;
  }
}
