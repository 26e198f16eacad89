// The level tick: timers, the level-state table, the queued script events
// and their waits, free play, the slow-motion ramp, the falling loot and the
// moving messages.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/actions/CCScheduler.h"
#include "engine/base/ArrayLength.h"
#include "engine/director/CCDirector.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/ObjectFrames.h"
#include "game/objects/ObjectRecords.h"
#include "game/objects/XObj.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/runtime/RuntimeUtils.h"
#include "game/screens/GameUI.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"
#include "game/world/MapView.h"

namespace {

// The rating reward's thanks, shown in this one language.
constexpr char kRatingThanks[] = "感谢您的评价，您已经获得了50钻石的奖励！";

void setSchedulerSpeed(float factor) {
  e2d::CCScheduler* scheduler = e2d::CCDirector::shared()->getScheduler();
  if (scheduler) scheduler->setSpeedFactor(factor);
}

// The record goes on from its next command on the next tick.
void markDone(GameShare* record) {
  record->waitCode = 0;
  record->commandIndex += 1;
}

int levelState(Game* game) { return Game::accessVar(game, 0, 0, false); }
void setLevelState(Game* game, int state) { Game::accessVar(game, 0, state, true); }

int returnState(Game* game) { return game->canvas ? game->canvas->nScreenReturnState : 4; }
void setReturnState(Game* game, int state) {
  if (game->canvas) game->canvas->nScreenReturnState = static_cast<int8_t>(state);
}

int screenHeight(Game* game) { return game->canvas ? game->canvas->nCanvasHeight : 0; }

bool dialogOpen() { return dialogLines != nullptr; }

// The text of the record's trigger set, or null.
const char* recordText(Game* game, const GameShare* record, int index) {
  char*** sets = game->scriptTexts;
  if (record->setIndex < 0 || static_cast<uint32_t>(record->setIndex) >= e2d::arrayLength(sets))
    return nullptr;
  char** texts = sets[record->setIndex];
  if (!texts || index < 0 || static_cast<uint32_t>(index) >= e2d::arrayLength(texts)) return nullptr;
  return texts[index];
}

// Opens the dialogue box over the record's text; the box's story step
// moves the record on once it is answered.
void openBox(Game* game, GameShare* record, int count, const char* line, int layout,
             bool arrived = false, const int16_t* portrait = nullptr) {
  DialogBox* box = DialogBox::shared(game);
  const int ints[2] = {arrived ? 1 : 0, count};
  void* const objects[1] = {record};
  box->prepare(game, ints, 2, nullptr, 0, objects, 1, 21);
  box->showText(line, portrait, layout);
}

// Portrait p of a story line: list p - 1 of the portrait row (the first
// object row of kind 51), or the hero class's list for 88; none for 0 or a
// list the row does not have.
const int16_t* storyPortrait(Game* game, int p) {
  constexpr int kPortraitKind = 51;
  constexpr int kHeroPortrait = 88;
  if (p <= 0) return nullptr;
  const int row = objframes::rowOfKind(game, kPortraitKind);
  return objframes::rowList(game, row, p == kHeroPortrait ? game->nHeroClass : p - 1);
}

// Reads `width` digits off the front of the text; 0 when they are missing.
int takeDigits(std::string& text, size_t width) {
  if (text.size() < width) width = text.size();
  int value = std::atoi(text.substr(0, width).c_str());
  text.erase(0, width);
  return value;
}

// A story line: '@' talk mark, speaker side, portrait; then (after '@' or
// '^') an optional '$' target group; then "name:text". Answers whether the
// line may go on (it shows nothing, or the view has reached its speakers).
bool showStoryLine(Game* game, GameShare* record, int kind, int count, std::string line) {
  if (line.empty() || (line[0] != '@' && line[0] != '^')) return true;
  const bool talk = line[0] == '@';
  line.erase(0, 1);
  const int16_t* portrait = nullptr;
  DialogBox* box = DialogBox::shared(game);
  int mark = 0;
  if (talk) {
    mark = takeDigits(line, 1);
    box->nSpeakerSide = static_cast<int8_t>(takeDigits(line, 1));
    portrait = storyPortrait(game, takeDigits(line, 2));
  }
  // A line without speakers to pan to counts as arrived, so that a talk
  // step never waits for a pan that cannot happen.
  bool arrived = true;
  if (!line.empty() && line[0] == '$') {
    line.erase(0, 1);
    int group = line.size() >= 2 ? std::atoi(line.substr(0, 2).c_str()) : 0;
    if (group >= 10 && group <= 99) {
      line.erase(0, 2);
    } else {
      group = takeDigits(line, 1);
    }
    std::vector<XObj*> targets;
    if (group == 1 || group == 88) {
      if (game->player) targets.push_back(game->player);
    } else if (group != 0) {
      for (int i = 0; i < game->units.size(); ++i) {
        auto* unit = static_cast<XObj*>(game->units.at(i));
        if (unit && unit->cState && unit->cState[13] == group) targets.push_back(unit);
      }
    }
    if (!targets.empty()) arrived = false;
    for (XObj* target : targets) {
      if (mark > 0) target->nTalkMark = static_cast<int8_t>(mark);
      if (game->script && target->sAttr &&
          game->script->panStep(game->nViewX, game->nViewY, target->sAttr[0], target->sAttr[1], 32))
        arrived = true;
    }
  }
  const size_t colon = line.find(':');
  if (colon != std::string::npos) {
    box->strSpeakerName = line.substr(0, colon);
    line.erase(0, colon + 1);
  }
  game->bStorySkipAllowed = true;
  if (arrived || kind != 1) openBox(game, record, count, line.c_str(), kind, arrived, portrait);
  return arrived;
}

// Wait code 8: shows the record's text line by line.
void showText(Game* game, GameShare* record) {
  const int kind = game->nTextKind;
  int count = 1;
  std::vector<std::string> lines(250);
  if (kind != 6) {
    const char* text = recordText(game, record, game->nTextIndex);
    if (!text || !*text) return;  // an empty text keeps the record waiting
    count = GameCanvas::splitString(text, '\n', lines.data(), static_cast<int>(lines.size()));
  }
  const int index = game->nTextLine;
  const char* line = index >= 0 && index < count ? lines[index].c_str() : "";
  bool arrived = true;
  switch (kind) {
    case 1:
      if (game->bStorySkipped) break;
      arrived = showStoryLine(game, record, kind, count, line);
      break;
    case 2:
      arrived = showStoryLine(game, record, kind, count, line);
      break;
    case 3:
      openBox(game, record, count, line, 4);
      if (game->mapView) game->mapView->bHideScene = true;
      break;
    case 4:
    case 5:
      openBox(game, record, count, line, kind + 1);
      break;
    case 6:
      openBox(game, record, count, "1$2", 8);
      break;
    case 7:
      Game::addNotice(game, line);
      break;
    default:
      break;
  }
  if (dialogOpen() || (!arrived && kind == 1 && !game->bStorySkipped)) return;
  game->nTextLine += 1;
  if (game->nTextLine >= count) {
    game->bStorySkipped = false;
    markDone(record);
  }
}

// Wait code 12: brings the task the script names up to date.
void checkTask(Game* game, GameShare* record) {
  taskCheckFlag = 1;
  if (game->nChoiceResult != -1) {
    setReturnState(game, 4);
    markDone(record);
    return;
  }
  if (game->nTaskIndex >= 0 && game->nTaskIndex < Game::kTaskCount) {
    TaskRecord& task = game->taskRecords[game->nTaskIndex];
    if (task.state == 1) {
      if (task.kind == 1 || task.kind == 3) {
        int first = game->player ? game->player->nItemRows : 0;
        task.current = static_cast<int8_t>(
            task.kind == 1 ? Game::countOwned(game, task.id + first, false, false)
                           : Game::countOwned(game, task.id, true, true));
        Game::checkTaskDone(game, game->nTaskIndex);
      } else {
        task.current = 0;
      }
    }
  }
  setReturnState(game, 4);
  markDone(record);
  taskCheckFlag = 0;
}

// The tail of every tick that changed something: the draw list and the
// messages moving up.
void tickTail(Game* game) {
  if (game->nDirtyBits == 0) return;
  if (game->nDirtyBits & 2) {
    game->drawList.removeAll();
    if (game->player) Game::insertIntoDrawList(game, game->player);
    if (game->player && game->player->bPetOut && game->pet) Game::insertIntoDrawList(game, game->pet);
    for (int i = 0; i < game->units.size(); ++i) {
      if (auto* unit = static_cast<XObj*>(game->units.at(i))) Game::insertIntoDrawList(game, unit);
    }
  }
  const int height = screenHeight(game);
  Vector* texts = game->player ? game->player->vPickupTexts : nullptr;
  if (texts && texts->size() > 0) {
    auto* first = static_cast<PickupText*>(texts->at(0));
    if (first && first->y > height - 80) {
      first->y -= 2;
    } else {
      texts->removeAt(0);
      delete first;
    }
  }
  for (int i = 0; i < game->messages.size();) {
    auto* notice = static_cast<Notice*>(game->messages.at(i));
    game->nDirtyBits |= 1;
    if (notice->y > height - 130) {
      notice->y -= 2;
      ++i;
    } else {
      game->messages.removeAt(i);
      delete notice;
    }
  }
}

}  // namespace

LevelScreen Game::levelScreens[Game::kLevelStateCount];

namespace {
// The screens of the level states with the menu tab each sets, and the
// screen classes bound to them; filled once, before any tick runs.
const bool screenTableReady = [] {
  struct Row {
    int state, tab;
    bool paintSetsTab;
  };
  const Row rows[] = {{6, 0, true},   {7, 1, true},   {8, 2, true},   {10, -1, false},
                      {11, 3, false}, {14, 6, true},  {15, -1, false}, {17, -1, false},
                      {23, -1, false}, {24, 10, false}, {30, -1, false}, {31, -1, false},
                      {32, -1, false}, {34, -1, false}, {36, -1, false}};
  for (const Row& row : rows) {
    LevelScreen& screen = Game::levelScreens[row.state];
    screen.isScreen = true;
    screen.menuTab = row.tab;
    screen.paintSetsTab = row.paintSetsTab;
  }
  bindLevelScreens();
  return true;
}();
}  // namespace

void Game::stepClock(Game* game) {
  const uint32_t next = static_cast<uint32_t>(game->varBlock[0]) + 1u;
  game->varBlock[0] = static_cast<int32_t>(next & static_cast<uint32_t>(INT32_MAX));
}

bool Game::update(Game* game, int commandCode, int touchWord) {
  if (game->bNoLevel) return true;
  if (game->canvas != nullptr && game->canvas->bRatingNotice) {
    DialogBox::shared(game)->showText(kRatingThanks, nullptr, 2);
    game->canvas->bRatingNotice = false;
  }
  if (dialogOpen()) return false;
  countDown(game->nTouchCooldown);
  countDown(game->nRewardCooldown);
  if (GameCanvas* canvas = game->canvas) {
    // A boss's rise effect lasts while its counter runs.
    if (canvas->cBossRise != 0) {
      countDown(canvas->nBossRiseTicks);
      if (canvas->nBossRiseTicks < 1) canvas->cBossRise = 0;
    }
    if (canvas->nDiamonds < 0) canvas->nDiamonds = 0;
    if (canvas->nGold < 0) canvas->nGold = 0;
  }
  stepClock(game);
  const int state = levelState(game);
  if (state != 4) {
    setSchedulerSpeed(1.0f);
    if (game->player) game->player->bPadActive = 255;
  }
  if (game->player) countDown(game->player->nSpecialCooldown);
  switch (state) {
    case 1:
    case 2:
      if (game->script) game->script->fireEvent(1, true);
      for (int i = 0; i < game->units.size(); ++i) {
        auto* unit = static_cast<XObj*>(game->units.at(i));
        if (unit && unit->ppAnimTable) unit->fireTrigger(1);
      }
      game->nDirtyBits |= 3;
      setLevelState(game, 16);
      break;
    case 3:
      setLevelState(game, 16);
      break;
    case 4:
      if (freePlay(game, commandCode, touchWord)) return false;
      break;
    case 5:
      return false;
    case 16: {
      auto* record = new GameShare(1, 12, Game::accessVarArray(game, game->nMapId, 1, 0, false),
                                   nullptr);
      record->game = game;
      game->eventQueue.append(record);
      setReturnState(game, 4);
      setLevelState(game, 19);
      break;
    }
    case 19:
      runQueuedEvents(game);
      break;
    default:
      if (state > 0 && state < kLevelStateCount && levelScreens[state].isScreen) {
        const LevelScreen& entry = levelScreens[state];
        if (entry.menuTab >= 0) menuTab = static_cast<uint8_t>(entry.menuTab);
        void* screen = entry.shared ? entry.shared(game) : nullptr;
        if (screen && entry.handleTouch) entry.handleTouch(screen, commandCode, state, touchWord);
      }
      break;
  }
  tickTail(game);
  return false;
}

void Game::runQueuedEvents(Game* game) {
  const int count = game->eventQueue.size();
  if (count == 0) {
    setLevelState(game, returnState(game));
    return;
  }
  auto* record = static_cast<GameShare*>(game->eventQueue.at(count - 1));
  static const int kQueuedTypes[5] = {9, 10, 13, 14, 11};
  const int code = record->waitCode;
  switch (code) {
    case 0:
      if (game->script) game->script->runScript(record);
      break;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: {
      auto* next = new GameShare(record->setIndex, kQueuedTypes[code - 1], record->subId,
                                 record->unit);
      next->game = game;
      game->eventQueue.append(next);
      markDone(record);
      break;
    }
    case 6:
      game->nDirtyBits |= 1;
      if (game->mapView &&
          (game->mapView->bBarsOn ? game->mapView->nBarHeight >= 40 : game->mapView->nBarHeight == 0))
        markDone(record);
      break;
    case 7:
      if (game->script && game->script->panStep(game->nViewX, game->nViewY, game->nScrollTargetX,
                                                game->nScrollTargetY, 16)) {
        game->bScriptControl = false;
        markDone(record);
      }
      break;
    case 8:
      showText(game, record);
      break;
    case 9:
      markDone(record);
      break;
    case 10:
      if (game->script && game->script->waitMovesDone()) {
        for (int i = 0; i < game->units.size(); ++i) {
          auto* unit = static_cast<XObj*>(game->units.at(i));
          if (unit && unit->ppAnimTable) unit->bScriptHeld = false;
        }
        if (game->player) {
          game->player->bScriptHeld = false;
          game->player->bScriptWalk = false;
        }
        game->nDirtyBits |= 2;
        game->bCameraHeld = false;
        game->bScriptControl = false;
        markDone(record);
      }
      break;
    case 11:
      if (game->script && game->script->waitActionDone()) {
        game->bActorMoving = false;
        game->bScriptControl = false;
        // The actor's next scripted action waits for its own end.
        if (game->scriptActor != nullptr) game->scriptActor->bAnimDone = 0;
        markDone(record);
      }
      break;
    case 12:
      checkTask(game, record);
      break;
    case 16:
      // The overlay is played from here, a frame step a tick, until its
      // last frame clears the flag; the next tick goes on.
      if (game->canvas && game->canvas->bOverlayAnim) {
        // Without a running scene there is nothing to draw into; the
        // overlay still steps through its frames.
        RVX::Graphics* port =
            e2d::CCDirector::shared()->getActiveScene() != nullptr ? RVX::Graphics::shared() : nullptr;
        game->canvas->drawOverlayAnimation(port, true);
        break;
      }
      markDone(record);
      break;
    default:
      break;  // the record keeps waiting
  }
}

void Game::addNotice(Game* game, const char* text) {
  auto* notice = new Notice;
  notice->text = text ? text : "";
  int lineHeight = game->canvas ? game->canvas->nLineHeight : 0;
  notice->y = screenHeight(game) - 30 + game->messages.size() * lineHeight;
  game->messages.append(notice);
}

void Game::rampTimeScale(Game* game) {
  // Ticks spent in each stage of the ramp.
  static int slowTicks = 0, middleTicks = 0, lateTicks = 0;
  float scale = game->fTimeScale;
  if (scale == 1.0f || scale <= 0.0f) {
    setSchedulerSpeed(1.0f);
    game->bScriptControl = false;
    return;
  }
  setSchedulerSpeed(scale);
  double s = scale;
  if (s < 0.3) {
    if (++slowTicks > 10) {
      game->fTimeScale += 0.3f;
      slowTicks = 0;
    }
  } else if (s < 0.7) {
    if (++middleTicks > 5) {
      game->fTimeScale += 0.3f;
      middleTicks = 0;
    }
  } else if (s < 1.0) {
    if (++lateTicks > 5) {
      game->fTimeScale = 1.0f;
      lateTicks = 0;
    }
  } else {
    game->fTimeScale = 1.0f;
  }
}

void Game::ageDrops(Game* game) {
  if (!game->battle) return;
  Vector& drops = game->battle->vDrops;
  for (int i = 0; i < drops.size(); ++i) {
    auto* drop = static_cast<LootDrop*>(drops.at(i));
    if (drop && drop->y <= drop->landingY) drop->y = static_cast<int16_t>(drop->y + 10);
  }
}
