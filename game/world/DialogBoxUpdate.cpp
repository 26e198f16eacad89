// The dialogue box's tick: layout steps, hot zones and answers, talk
// paging, and the follow-up action of the box's mode.
#include <algorithm>

#include "engine/base/ArrayLength.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCNode.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/CanvasText.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/Graphics.h"
#include "game/runtime/TextTables.h"
#include "game/runtime/UiGroups.h"
#include "game/runtime/Vector.h"
#include "game/screens/GameUI.h"
#include "game/screens/Toast.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"
#include "game/world/MapView.h"
#include "game/world/SaveManager.h"

namespace {

constexpr int kResetPrice = 10000;  // gold that resetting points or skills costs
constexpr int kResetSkillsText = 90;  // textLines entry shown after a skill reset
constexpr int kEmptySlotLabel = 81;   // textLines entry of an empty save slot

// The pair must hold two entries: index 1 when gameLanguage is 1, else index 0.
const char* tableText(const std::string* pair) { return pair[gameLanguage == 1 ? 1 : 0].c_str(); }

// A scene node by a path of tags from the running scene; null when a step
// is missing.
e2d::CCNode* sceneNodeAt(std::initializer_list<int> tags) {
  // Example: {2, 3, 11, 1} is child tag 2 of the scene, then its child 3, then 11, then 1; a
  // missing step gives null.
  e2d::CCNode* node = e2d::CCDirector::shared()->getActiveScene();
  for (int tag : tags) {
    if (node == nullptr) return nullptr;
    node = node->findChildByTag(tag);
  }
  return node;
}

void addEmptyNode(e2d::CCNode* parent, int tag) {
  if (parent == nullptr) return;
  parent->addChildAt(e2d::CCNode::createNode(), 0, tag);
}

// Where part `part` of frame `frame` of the dialogue frame group lies when
// the frame is placed at (x, y); false when the content has no such part.
bool dialoguePart(GameCanvas* canvas, int frame, int part, int x, int y, int16_t* out) {
  return canvas->framePartPosition(nullptr, canvas->pUiGroup1, x, y, frame, part, out);
}

// Whether an event record's command position is at the end of its set.
bool atEndOfSet(const Game* game, const GameShare* event) {
  // An out-of-range set index gives a null command array, whose length is then compared against
  // the position.
  const uint32_t sets = e2d::arrayLength(game->scriptCommands);
  const int32_t* commands = event->setIndex >= 0 && static_cast<uint32_t>(event->setIndex) < sets
                                ? game->scriptCommands[event->setIndex]
                                : nullptr;
  return event->commandIndex >= static_cast<int>(e2d::arrayLength(commands));
}

}  // namespace

void DialogBox::clearAllInput() {
  // pCanvas must be non-null; callers reach this only through followUp(), after update() has
  // checked it.
  pCanvas->clearInput();
  pCanvas->clearTouch();
  pCanvas->clearTouchZones();
}

GameShare* DialogBox::contextEvent() const {
  // Only slot 0 is read, so prepare() must place the event record first for the script and price
  // modes.
  return nObjectCount > 0 ? static_cast<GameShare*>(pObjects[0]) : nullptr;
}

void DialogBox::answerScript(int waitCode) {
  Game* game = pContextGame != nullptr ? pContextGame : pGame;
  // This stores 19 through Game::accessVar, the level state named in the header, then gives the
  // event its wait code.
  if (game != nullptr) Game::accessVar(game, 0, 19, true);
  if (GameShare* event = contextEvent()) event->waitCode = waitCode;
}

// nParams[0] decides whether every step counts and nParams[1] is the line total. Example: total 3
// with nTextLine at 2 gives 3, so the skip mark is cleared, the event's wait code becomes 0 and
// its command index moves past this text.
bool DialogBox::storyStep() {
  Game* game = pContextGame;
  GameShare* event = contextEvent();
  if (game == nullptr) return false;
  const int countAlways = nParamCount > 0 ? nParams[0] : 0;
  const int lines = nParamCount > 1 ? nParams[1] : 0;
  // A step is not counted only when nParams[0] is 0, the text kind is 1 and no skip happened.
  if (!(countAlways == 0 && game->nTextKind == 1 && !game->bStorySkipped)) ++game->nTextLine;
  if (game->nTextLine < lines) return false;
  game->bStorySkipped = false;
  if (event != nullptr) {
    event->waitCode = 0;
    ++event->commandIndex;
  }
  return true;
}

void DialogBox::update(int commandCode, int touchWord) {
  if (pCanvas == nullptr) return;
  GameCanvas* canvas = pCanvas;
  const int L = canvas->nLineHeight;
  const int H = canvas->nCanvasHeight;
  const int W = canvas->nCanvasWidth;
  const int n = dialogLineCount;
  // This is kept because close() during the tick resets nFlags, and the redraw rule at the end
  // needs the flag mode the tick began with.
  const int startFlags = nFlags;

  // The page is reset every tick, so paging below moves at most one step from the first page.
  canvas->nPageTop = 0;
  switch (nLayout) {
    case 1:
      nBoxTop = static_cast<int16_t>(H - nPanelHeight - 5);
      canvas->clearInput();
      break;
    case 2:
      nBoxTop = static_cast<int16_t>(H / 2 - nBoxHeight / 2);
      prepareMarkup(dialogLines, nBoxHeight, nTextWidth, nBoxTop, nLayout);
      break;
    case 3:
      nBoxTop = static_cast<int16_t>(H - H / 4);
      break;
    case 4:
      // The scroll ends when the last line has passed the screen. In story mode, reaching the last
      // text line also shows the scene again.
      if (nScroll >= n * L + H) {
        if (nMode == kModeStory && storyStep() && pGame != nullptr && pGame->mapView != nullptr) {
          pGame->mapView->bHideScene = false;
        }
        canvas->clearInput();
        nScroll = 0;
        nAnswer = 1;
        close();
      }
      break;
    case 5:
      // Any input adds 4 to the scroll. At the end the story steps and the box closes, whatever
      // its mode.
      if (nScroll < n * L + H) {
        if (commandCode != 0 || touchWord != 0) nScroll = static_cast<int16_t>(nScroll + 4);
      } else {
        nScroll = 0;
        storyStep();
        close();
      }
      break;
    case 6:
    case 8:
      nBoxTop = 0;
      // The timer stops at 100. Only story mode closes the box there; otherwise it stays open at
      // 100, where layout 6's alpha is 0.
      if (dialogTimer < 100) ++dialogTimer;
      if (dialogTimer >= 100 && nMode == kModeStory) {
        storyStep();
        nAnswer = 1;
        close();
        dialogTimer = 0;
      }
      break;
    default:
      break;
  }

  // Input is handled only while a box is open and unanswered; a nonzero nAnswer waits for the
  // caller to close the box.
  if (dialogLines != nullptr && nAnswer == 0) {
    canvas->clearTouchZones();
    // The story of layout 5 takes the tick's input as its scroll; as an
    // answer it would close the box at the first tap.
    int answer = nLayout == 5 ? 0 : commandCode;
    if (nLayout == 5) touchWord = 0;
    if (touchWord != 0) {
      // x is in the high 16 bits and y in the low 16; for example, 0x00C80064 is (200, 100).
      const int tx = touchWord >> 16;
      const int ty = touchWord & 0xFFFF;
      int16_t p[2] = {};
      if (nChoiceCount > 0) {
        for (int i = 0; i < nChoiceCount; ++i) {
          if (!dialoguePart(canvas, 1, i + 2, W / 2, H / 2, p)) continue;
          // A touch within 100 pixels across and 15 up or down of a row only selects it. The
          // answer comes from the confirm zone on part 5, whose code is kAnswerYes.
          if (p[0] - 100 < tx && tx < p[0] + 100 && p[1] - 15 < ty && ty < p[1] + 15) {
            nSelected = static_cast<int8_t>(i);
          }
        }
        if (dialoguePart(canvas, 1, 5, W / 2, H / 2, p)) {
          canvas->setTouchZone(0, p[0] - 30, p[1] - 30, 60, 60, kAnswerYes);
        }
        answer = canvas->hitTouchZone(tx, ty);
      } else if (nFlags == kMessage) {
        if (nLayout == 1) {
          if (dialoguePart(canvas, 13, 1, W / 2, H, p)) {
            canvas->setTouchZone(0, p[0] - 50, p[1] - 50, 200, 100, kAnswerYes);
          }
          if (dialoguePart(canvas, 13, 0, W, 0, p)) {
            canvas->setTouchZone(1, p[0] - 50, p[1] - 50, 100, 100, kAnswerNo);
          }
          answer = canvas->hitTouchZone(tx, ty);
        } else if (nLayout == 4) {
          canvas->setTouchZone(0, W - 400, H - 100, 400, 100, kAnswerNo);
          canvas->setTouchZone(1, 0, 0, W, H, kAnswerStoryTap);
          answer = canvas->hitTouchZone(tx, ty);
          if (answer == kAnswerStoryTap) answer = 0;
        } else {
          // Any touch answers a plain message in the other layouts.
          answer = kAnswerTap;
        }
      } else if ((nFlags & kYesNo) != 0) {
        if (dialoguePart(canvas, 0, 2, W / 2, H / 2, p)) {
          canvas->setTouchZone(0, p[0] - 60, p[1] - 25, 120, 50, kAnswerYes);
        }
        if (dialoguePart(canvas, 0, 3, W / 2, H / 2, p)) {
          canvas->setTouchZone(1, p[0] - 60, p[1] - 25, 120, 50, kAnswerNo);
        }
        answer = canvas->hitTouchZone(tx, ty);
      }
    }

    if (answer != 0) {
      if (nChoiceCount == 0 && canvas->nPageMax > 0) {
        // Paging applies only to overflowing boxes without choices; nPageMax was set by layOut().
        canvas->nPageTop = stepCursor(canvas->nPageTop, canvas->nPageMax, answer, kCursorUpDown);
      }
      if (answer == kAnswerNo) {
        nScroll = 0;
        // With skip allowed, "no" marks the story skipped and answers 1. Otherwise mode 8 gives 4,
        // and mode 11 gets 4 and then 2 from its yes/no bit.
        if (pGame != nullptr && pGame->bStorySkipAllowed) {
          pGame->bStorySkipped = true;
          nAnswer = 1;
        } else {
          if ((nFlags & kMessageBit) != 0) nAnswer = 4;
          if ((nFlags & kYesNo) != 0) nAnswer = 2;
        }
        if (nLayout == 4 && pGame != nullptr && pGame->mapView != nullptr) {
          pGame->mapView->bHideScene = false;
        }
        if (e2d::CCNode* dim = sceneNodeAt({2, 3, 11, 1})) dim->setVisible(false);
      } else if (answer == kAnswerYes) {
        // Mode 11 ends with 1, because its confirm bit is tested after its message bit; mode 8
        // gives 4 and mode 9 gives 1.
        if ((nFlags & kMessageBit) != 0) nAnswer = 4;
        if ((nFlags & kConfirm) != 0) nAnswer = 1;
      }
      // Example: row 2 with answer 1 gives 0x201 = 513.
      if (nChoiceCount > 0) nAnswer |= nSelected << 8;
      // With 7 lines, answers page nFirstLine from 0 to 3 to 6; at 6, 9 < 7 fails and the
      // follow-up runs. The early return skips the tick's redraw bits, clock step and touch
      // clearing.
      if (nLayout == 1 && nFirstLine + 3 < n) {
        nFirstLine += 3;
        nAnswer = 0;
        return;
      }
      // The raw answer code is passed on, not nAnswer, so modes test kAnswerYes, kAnswerNo and
      // kAnswerTap.
      followUp(answer);
    }
  }

  if (pGame != nullptr) {
    pGame->nDirtyBits = static_cast<int8_t>(pGame->nDirtyBits | 1);
    Game::stepClock(pGame);
    // A box that began the tick as a plain message marks every dirty bit.
    if (startFlags == kMessage) pGame->nDirtyBits = 127;
  }
  ++canvas->nFrameCount;
  // Touch and zones are cleared so the next tick starts with no stale hits.
  canvas->clearTouch();
  canvas->clearTouchZones();
}

void DialogBox::followUp(int answer) {
  const bool yes = answer == kAnswerYes;
  const bool no = answer == kAnswerNo;
  Game* game = pContextGame != nullptr ? pContextGame : pGame;
  switch (nMode) {
    case kModeNone:
      // With no mode, any answer closes the box.
      close();
      pCanvas->clearInput();
      break;
    case kModeScriptQuestion:
      // Other codes leave the box open; nAnswer is already set, so later ticks take no further
      // input.
      if (yes || no) {
        answerScript(yes ? 1 : 2);
        close();
        pCanvas->clearInput();
      }
      break;
    case kModeResetPoints:
    case kModeResetSkills:
      if (yes) {
        // The mode is saved because close() resets nMode, and close() must come first since
        // resetSkills() opens a new box.
        const int mode = nMode;
        close();
        // Example: 12,000 gold leaves 2,000; with 9,999 the insufficient-funds screen shows and
        // nothing is reset.
        if (pCanvas->nGold >= kResetPrice) {
          pCanvas->nGold -= kResetPrice;
          if (mode == kModeResetPoints) {
            giveBackAttributePoints();
            showToast(tableText(txtPurchaseSuccess));
          } else {
            resetSkills();
          }
        } else {
          GameUI::showInsufficientFunds(1);
        }
      } else if (no) {
        close();
      }
      break;
    case kModePriceQuestion:
      if (yes) {
        // The price is the first number parameter, checked against diamonds. The wait code must be
        // given before close() empties the context and contextEvent() returns null.
        const int price = nParamCount > 0 ? nParams[0] : 0;
        GameShare* event = contextEvent();
        const bool paid = pCanvas->nDiamonds >= price;
        answerScript(paid ? 1 : 2);
        // Read before the box lets go of the event: a record that no queue
        // holds (one run at once) is freed with the box's context.
        const bool leavesQueue = game != nullptr && event != nullptr && game->eventQueue.indexOf(event) >= 0 &&
                                 atEndOfSet(game, event);
        close();
        if (paid) {
          pCanvas->nDiamonds -= price;
        } else {
          // The box is reopened in layout 2 with the "no diamonds" text after the close.
          showText(tableText(txtNoDiamonds), nullptr, 2);
        }
        if (leavesQueue) {
          if (game->script != nullptr) {
            // The saved event pointer is used here because the context has already been emptied.
            game->script->finishRecord(event);
          } else {
            game->eventQueue.remove(event);
          }
        }
      } else if (no) {
        answerScript(2);
        close();
      }
      break;
    case kModeStory:
      // Any answer advances the story and closes the box.
      storyStep();
      close();
      break;
    case kModeQuit:
      if (yes) {
        quitToTitle();
      } else if (no) {
        close();
        clearAllInput();
      }
      break;
    case kModeScriptChoice:
      if (yes || answer == kAnswerTap) {
        // Rows are passed to the script counting from 1; for example, row 0 becomes subId 1.
        if (GameShare* event = contextEvent()) event->subId = nSelected + 1;
        answerScript(5);
        close();
      } else {
        // Other codes clear the answer so the list keeps taking input.
        nAnswer = 0;
      }
      break;
    case kModeSlotLabel:
      if (yes) {
        const int slot = pCanvas->nDeleteSlot;
        const char* empty = game != nullptr ? game->textLine(kEmptySlotLabel) : "";
        // Only slots 0 to 2 are relabelled; the settings are saved even when the slot number is
        // outside that range.
        if (slot >= 0 && slot < 3) saveSlotLabels[slot] = empty;
        SaveManager::shared(game)->saveSettings();
      }
      if (yes || no) {
        close();
        pCanvas->clearInput();
      }
      break;
    default:
      break;
  }
}

void DialogBox::giveBackAttributePoints() {
  XPlayer* hero = pGame != nullptr ? pGame->player : nullptr;
  if (hero == nullptr || hero->nHp == nullptr || hero->sAttr == nullptr) return;
  // Each added point is undone. Example: 4 vitality points take 20 from nHp[1], and a current HP
  // of 300 against a new maximum of 280 drops to 280.
  const int p1 = hero->nAddedStr, p2 = hero->nAddedVit, p3 = hero->nAddedAgi, p4 = hero->nAddedSpi;
  hero->nHp[1] -= p2 * 5;
  hero->nHp[0] = std::min(hero->nHp[0], hero->nHp[1]);
  // sAttr[6] loses 10 per spirit point, and sAttr[4] is clamped to the new value as HP is above.
  hero->sAttr[6] = static_cast<int16_t>(hero->sAttr[6] - p4 * 10);
  hero->sAttr[4] = std::min(hero->sAttr[4], hero->sAttr[6]);
  hero->sAttr[7] = static_cast<int16_t>(hero->sAttr[7] - p1);
  hero->sAttr[26] = static_cast<int16_t>(hero->sAttr[26] - p4);
  hero->sAttr[9] = static_cast<int16_t>(hero->sAttr[9] - p2);
  hero->sAttr[8] = static_cast<int16_t>(hero->sAttr[8] - p3);
  // Every added point returns as a status point, and the added counts are zeroed so a second reset
  // gives back nothing.
  hero->nStatusPoints = static_cast<int16_t>(hero->nStatusPoints + p1 + p2 + p3 + p4);
  hero->nAddedStr = hero->nAddedVit = hero->nAddedAgi = hero->nAddedSpi = 0;
}

void DialogBox::resetSkills() {
  XPlayer* hero = pGame != nullptr ? pGame->player : nullptr;
  if (hero != nullptr) {
    const uint32_t slots = e2d::arrayLength(hero->pSkillSlots);
    int levels = 0;
    for (uint32_t i = 0; i < slots; ++i) {
      int16_t* slot = hero->pSkillSlots[i];
      // Value 1 of a skill slot is the skill's level.
      if (slot == nullptr || e2d::arrayLength(slot) < 2) continue;
      // Example: slot levels 3 and 2 add 5 skill points and both levels become 0.
      levels += slot[1];
      slot[1] = 0;
    }
    hero->nSkillPoints = static_cast<int16_t>(hero->nSkillPoints + levels);
    const uint32_t shortcuts = e2d::arrayLength(hero->pShortcut);
    for (uint32_t i = 0; i < shortcuts && i < 6; ++i) {
      // The first value of each of the first six shortcuts is set to -1.
      if (hero->pShortcut[i] != nullptr && e2d::arrayLength(hero->pShortcut[i]) > 0) hero->pShortcut[i][0] = -1;
    }
  }
  const char* text = pGame != nullptr ? pGame->textLine(kResetSkillsText) : "";
  // close() has already run in followUp(), so this opens a fresh box in layout 2.
  showText(text, nullptr, 2);
  if (hero != nullptr) {
    for (XPlayer::SkillToggle& toggle : hero->skillToggles) toggle = XPlayer::SkillToggle{};
  }
  pCanvas->saveProgress();
}

void DialogBox::quitToTitle() {
  GameCanvas* canvas = pCanvas;
  // Progress is saved before any state is torn down.
  canvas->saveProgress();
  menuTab = 255;
  // The canvas switches to state 100, and the design resolution is doubled from the canvas size.
  canvas->nCanvasState = 100;
  if (pGame != nullptr) {
    Game::setDesignResolution(pGame, 2 * canvas->nCanvasWidth, 2 * canvas->nCanvasHeight);
    pGame->nMapId = -1;
    pGame->bScreenOpen = false;
  }
  canvas->nPageTop = 0;
  canvas->selectMusicTrack(0);
  if (e2d::CCNode* layer = sceneNodeAt({2})) {
    // Child tags 1 to 8 under scene tag 2 are emptied. Placeholders with tags 10 and 11 are added
    // under 3 and tag 10 under 4, with a dim layer between them.
    for (int tag = 1; tag <= 8; ++tag) {
      if (e2d::CCNode* child = layer->findChildByTag(tag)) child->clearChildrenWithCleanup(true);
    }
    addEmptyNode(layer->findChildByTag(3), 10);
    addEmptyNode(layer->findChildByTag(3), 11);
    RVX::Graphics::shared()->addDimLayer();
    addEmptyNode(layer->findChildByTag(4), 10);
  }
  if (e2d::CCNode* layer = sceneNodeAt({10})) layer->clearChildrenWithCleanup(true);
  flightFlag = 0;
  // A level-end step may have asked to leave the level's page: the title
  // menu starts with no such request pending.
  canvas->bLeavePage = false;
  // The box closes last, after the scene has been rebuilt, and all input and zones are then
  // cleared.
  close();
  clearAllInput();
}
