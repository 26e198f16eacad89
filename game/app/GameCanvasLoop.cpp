// The canvas's tick: the state machine's two passes, and the music switch
// the states and the level share.
#include "game/app/CanvasStates.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/BaseMusic.h"
#include "game/runtime/GameCanvas.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"

namespace {

constexpr float kMusicVolume = 0.4f;
constexpr int kPageTextIndex = 3;
constexpr int kPageMargin = 20;
constexpr int kPageExtraLines = 5;

}  // namespace

void GameCanvas::tick() {
  ++nFrameCount;
  updateState();
  runStateSteps();
}

void GameCanvas::updateState() {
  nTouchWord = pollTouchPoint();
  nTouchWord2 = pollSecondTouch();
  // The pause and the exit question come before an open dialogue box.
  if (nCanvasState == kStatePause) {
    pauseStep(nCommandCode, nTouchWord);
    return;
  }
  if (nCanvasState == kStateExitQuestion) {
    exitQuestionStep(nCommandCode, nTouchWord);
    return;
  }
  // An open dialogue box takes the tick, unless a running guide holds the
  // level's HUD (the level then keeps its tick under the box).
  const bool hero = pGame != nullptr && pGame->player != nullptr;
  if (dialogLines != nullptr && (!hero || !pGame->bHudLocked)) {
    DialogBox::shared(pGame)->update(nCommandCode, nTouchWord);
    return;
  }
  switch (nCanvasState) {
    case kStateLoading: loadingStep(); break;
    case kStateTextPage: {
      const int lineHeight = nLineHeight > 0 ? nLineHeight : 1;
      int limit = nPageLines + kPageExtraLines - nCanvasHeight / lineHeight;
      textPageStep(limit > 0 ? limit : 0, nCommandCode, nTouchWord);
      break;
    }
    case kStateSlots: slotScreenStep(nCommandCode, nTouchWord); break;
    case kStateTitle: titleMenuStep(nCommandCode, nTouchWord); break;
    case kStateLevel: levelStep(); break;
    case kStateStart:
      bLeavePage = true;
      clearInput();
      clearTouch();
      break;
    default: break;
  }
}

void GameCanvas::runStateSteps() {
  if (nSoundCooldown > 0) --nSoundCooldown;
  switch (nCanvasState) {
    case kStateTextPage:
      if (bLeavePage) {
        nCanvasState = nReturnState;
        bLeavePage = false;
      }
      break;
    case kStateLevelLoading: levelLoadingStep(); break;
    case kStateStart:
      if (!bLeavePage) break;
      if (bFirstEntry) {
        nPageLines = wrapText(packText(this, kPageTextIndex), nCanvasWidth - kPageMargin, false, 0, true, pageLines,
                              kPageLineCapacity);
      }
      if (bMusicOn) playMusic(0);
      nCanvasState = kStateTitle;
      if (pGame != nullptr) Game::setDesignResolution(pGame, 2 * nBaseWidth, 2 * nBaseHeight);
      nPageTop = bFirstEntry ? 0 : kStateStart;
      bLeavePage = false;
      bFirstEntry = false;
      break;
    default: break;
  }
}

void GameCanvas::playMusic(int track) {
  if (!bMusicOn) return;
  if (track == -1) {
    if (pBaseMusic->MusicIsPlaying()) {
      pBaseMusic->MusicStop();
      nMusicTrack = -1;
    }
    return;
  }
  if (track == nMusicTrack) return;
  pBaseMusic->MusicStop();
  selectMusicTrack(track);
  nMusicTrack = track;
  pBaseMusic->MusicSetVolume(kMusicVolume);
  pBaseMusic->MusicPlay(true);
}

// Purchases and restores credit nothing: the game layer saves and shows the
// store's alert.
void GameCanvas::onPurchaseEvent(int, bool) {}
