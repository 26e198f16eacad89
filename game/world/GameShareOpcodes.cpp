// The trigger commands: what each opcode does to the level, the hero and
// the units. Operands that point outside what the level holds (a text past
// the set, a counter 0, a byte past the per-map arrays, a row past the
// placement rows, a gear slot past the hero's, a unit that is not there) are
// logged and the command is skipped.
#include <string>
#include <vector>

#include "engine/base/ArrayLength.h"
#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCLayerColor.h"
#include "engine/scene/CCParticleSystemQuad.h"
#include "game/app/CanvasStates.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/ObjectRecords.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/ParticleLists.h"
#include "game/runtime/TextTables.h"
#include "game/screens/UI_GAMBLE.h"
#include "game/screens/UI_Shopping.h"
#include "game/screens/UI_Task.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"
#include "game/world/MapView.h"
#include "game/world/ScriptCommand.h"
#include "game/world/WeatherParticle.h"

using script::field;
using script::Run;
using script::Step;

namespace {

// Level states the commands put the level into.
constexpr int kOfferState = 32;
// The task screen's level state: while the level is in it, the record waits with code 12.
constexpr int kTaskScreenState = 11;
// The script-running state, set as the state the task screen returns to.
constexpr int kRunScriptState = 19;
// The one map where a script in control never changes the scene.
constexpr int kLockedEntryMap = 35;
// Scene children the commands reach: the small map sprite (child 99 of
// child 10) and where engine particles go (child 10).
constexpr int kOverlayChildTag = 10;
// The small map sprite's tag inside the overlay child; markers are added to it.
constexpr int kSmallMapTag = 99;
// A choice text is split on newlines into at most 250 pieces: the first piece is the prompt and
// the rest are the options.
constexpr int kMaxChoicePieces = 250;
// Kind-50 units get a small-map marker, become solid through unit action sub-ops when a is 1, and
// are spawned with allocAttributes(false).
constexpr int kSpecialKind = 50;
// The value of cState[10] for which the turn sub-op also sets cState[48] to 7.
constexpr int kDyingState = 5;

// kNext lets runScript advance to the next command word.
Step next() { return Step::kNext; }

// Logs a command whose operands point outside the level and skips it.
Step skip(uint32_t w, const char* why) {
  // The word is logged in hex, and the run goes on as if the command had done nothing.
  e2d::engineLog("script command %08x skipped: %s", w, why);
  return Step::kNext;
}

// A null array, a negative index and an index at or past arrayLength all give false.
template <typename T>
bool inArray(const T* array, int index) {
  return array != nullptr && index >= 0 && static_cast<uint32_t>(index) < e2d::arrayLength(array);
}

// Text t of the record's set, or null when the set has no such text.
const char* setText(const Run& run, int t) {
  // Both the record's set index and the text index are bounds-checked; a null entry is returned as
  // null and callers skip on it as well.
  char*** texts = run.game->scriptTexts;
  if (!inArray(texts, run.record->setIndex)) return nullptr;
  char** set = texts[run.record->setIndex];
  return inArray(set, t) ? set[t] : nullptr;
}

// A unit of the level chosen by a selector: 1 the hero, 2 or more the first
// unit with frames in that group, otherwise none.
XObj* unitOfGroup(Game* game, int selector) {
  // A selector of 0 or less gives null. For 2 or more, units are searched in order and only units
  // with an animation table and state bytes count; cState[13] holds the group.
  if (selector == 1) return game->player;
  if (selector < 2) return nullptr;
  for (int i = 0; i < game->units.size(); ++i) {
    auto* unit = static_cast<XObj*>(game->units.at(i));
    if (unit->ppAnimTable != nullptr && unit->cState != nullptr && unit->cState[13] == selector) return unit;
  }
  return nullptr;
}

e2d::CCNode* sceneChild(int tag) {
  e2d::CCNode* scene = e2d::CCDirector::shared()->getActiveScene();
  return scene != nullptr ? scene->findChildByTag(tag) : nullptr;
}

e2d::CCNode* smallMapSprite() {
  e2d::CCNode* overlay = sceneChild(kOverlayChildTag);
  return overlay != nullptr ? overlay->findChildByTag(kSmallMapTag) : nullptr;
}

// ---- 0: show a talk text ----
Step showTalk(Run& run, uint32_t w) {
  // The talk fields come from fields 19-14 (text), 13-10 (kind), 9-4 and 3-0 (arguments); the line
  // restarts at 0, and the record waits with code 8.
  const int text = field(w, 19, 14);
  if (setText(run, text) == nullptr) return skip(w, "no such text");
  Game* game = run.game;
  game->nTextIndex = text;
  game->nTextKind = field(w, 13, 10);
  game->nTextLine = 0;
  game->textArgA = field(w, 9, 4);
  game->textArgB = field(w, 3, 0);
  return script::waitFor(run, 8);
}

// ---- 1: change the scene ----
Step changeScene(Run& run, uint32_t w) {
  // On the locked map under script control the command is ignored, even when it only stores a
  // target map.
  Game* game = run.game;
  if (game->bScriptControl && game->nMapId == kLockedEntryMap) return next();
  // Kind 0 only stores a map for a later kind-1 command; kinds 2 and 3 do nothing. Kind 1 enters
  // targetMap at column a and row b, facing c.
  const int kind = field(w, 19, 18);
  const int a = field(w, 17, 10), b = field(w, 9, 2), c = field(w, 1, 0);
  GameShare* self = run.self;
  if (kind == 0) {
    self->targetMap = a;
    return next();
  }
  if (kind != 1) return next();
  GameCanvas* canvas = game->canvas;
  // During a new-game load the hero's HUD is shown and the scene is entered at once, as it is for
  // the current map or when there is no canvas. Any other map is handed to the canvas's loading
  // state with the entry fields, after the small map is hidden and the marker reset.
  if (canvas != nullptr && canvas->nLoadKind == kLoadNewGame) {
    if (game->player != nullptr) game->player->bHudHidden = false;
    self->enterScene(self->targetMap, a, b, c);
  } else if (self->targetMap == game->nMapId || canvas == nullptr) {
    self->enterScene(self->targetMap, a, b, c);
  } else {
    if (e2d::CCNode* sprite = smallMapSprite()) sprite->setVisible(false);
    game->bSmallMapBuilt = false;
    game->nScriptMarker = -1;
    canvas->nLoadProgress = 0;
    canvas->nCanvasState = kStateLevelLoading;
    canvas->nLoadKind = kLoadScene;
    canvas->nEntryMap = self->targetMap;
    canvas->nEntryCol = a;
    canvas->nEntryRow = b;
    canvas->nEntryDir = c;
  }
  // runScript returns true for a scene change; kEnd also keeps the record out of the end-of-set
  // finish.
  run.answer = true;
  return Step::kEnd;
}

// ---- 2: countdown ----
Step countdown(Run& run, uint32_t w) {
  // The ticks are twice the 20-bit field, cut to 16 bits. For example, a field of 40000 gives
  // 80000, which becomes 14464. A record with a unit sets that unit's sAttr[2]; without a unit,
  // level variable 5 is set for map set 0 and variable 4 for any other set.
  const int ticks = (2 * field(w, 19, 0)) & 0xFFFF;
  XObj* unit = run.record->unit;
  if (unit != nullptr) {
    if (unit->sAttr == nullptr || e2d::arrayLength(unit->sAttr) < 3) return skip(w, "unit without a countdown");
    unit->sAttr[2] = static_cast<int16_t>(ticks);
  } else {
    Game::accessVar(run.game, run.record->setIndex == 0 ? 5 : 4, ticks, true);
  }
  return next();
}

// ---- 4: level and hero state ----
// Starts a hero guide: its flag, the HUD locked, step 0.
void startGuide(Game* game, bool XPlayer::*flag) {
  // A guide needs the hero: the given flag is raised, the HUD is locked and the guide starts at
  // step 0.
  XPlayer* hero = game->player;
  if (hero == nullptr) return;
  hero->*flag = true;
  game->bHudLocked = true;
  hero->nTutorialStep = 0;
}

// d values 1-3 are handled by levelState before this call; 0, 12, 16, 17 and values above 21 do
// nothing.
Step guideOrFlag(Run& run, int d) {
  Game* game = run.game;
  XPlayer* hero = game->player;
  switch (d) {
    case 4: startGuide(game, &XPlayer::bTutorial4); break;
    case 5: startGuide(game, &XPlayer::bRefineTutorial); break;
    case 6: startGuide(game, &XPlayer::bHudTutorial); break;
    case 7: startGuide(game, &XPlayer::bEquipTutorial); break;
    case 8: startGuide(game, &XPlayer::bEnchantTutorial); break;
    case 9: startGuide(game, &XPlayer::bStatusTutorial); break;
    case 10: startGuide(game, &XPlayer::bTutorial10); break;
    case 11:
      if (hero != nullptr) hero->bPetShown = true;
      break;
    case 13: startGuide(game, &XPlayer::bSkillTutorial); break;
    case 14: startGuide(game, &XPlayer::bTutorial14); break;
    case 15:
      if (game->canvas != nullptr) game->canvas->bHudHint = true;
      break;
    case 18:
      game->bHudLocked = true;
      if (game->canvas != nullptr) game->canvas->bScriptMark18 = true;
      break;
    case 19:
    case 21:
      game->bHudLocked = true;
      if (hero != nullptr) hero->nTutorialStep = 0;
      break;
    case 20:
      startGuide(game, &XPlayer::bHudTutorial);
      if (game->canvas != nullptr) game->canvas->bWaveCleared = true;
      break;
    default:
      break;
  }
  return next();
}

// Dialogue kind 12 is prepared with one parameter (5) and this record as context. kEnd with answer
// false ends the run, and the box's answer drives what follows.
Step chestQuestion(Run& run) {
  const int params[] = {5};
  void* const objects[] = {run.record};
  DialogBox* box = DialogBox::shared(run.game);
  box->prepare(run.game, params, 1, nullptr, 0, objects, 1, 12);
  const std::string text = byLanguage(txtConsumeAsk) + "5钻石" + txtOpenChestEn;
  box->showQuestion(text.c_str(), 0);
  run.answer = false;
  return Step::kEnd;
}

Step levelState(Run& run, uint32_t w) {
  Game* game = run.game;
  GameCanvas* canvas = game->canvas;
  // Field 19-17 picks the group, 16-10 gives d and 9-5 gives p. b is field 4-0 minus 15, so it
  // spans -15 to 16; for example, a field of 20 gives 5.
  const int s = field(w, 19, 17), d = field(w, 16, 10), p = field(w, 9, 5);
  const int b = field(w, 4, 0) - 15;
  switch (s) {
    case 0:  // the script timer
      // d is in seconds, and d*1000 is divided by 40 before multiplying by 30. For example, d = 2
      // gives 2000/40 = 50, then 1500.
      if (p == 1) game->nScriptTimer = d * 1000 / 40 * 30;
      // d 0 shows the timer, d 1 hides it, and any other d keeps the setting.
      if (p == 2) game->bScriptTimerShown = d == 0 ? true : (d == 1 ? false : game->bScriptTimerShown);
      // The level is told wait code 1 while the timer still runs and code 2 once it has run out.
      if (p == 3) return script::waitFor(run, game->nScriptTimer > 0 ? 1 : 2);
      if (p == 4) game->nScriptTimer = 0;
      return next();
    case 1:  // the item shop
      // p 7 only clears touch, p 5 does nothing, and any other p clears touch and opens catalogue
      // d.
      if (p == 7) {
        if (canvas != nullptr) canvas->clearTouch();
      } else if (p != 5) {
        if (canvas != nullptr) canvas->clearTouch();
        UI_Shopping::openCatalogue(game, d);
      }
      return next();
    case 2:
      if (d == 1) return script::branchTo(run, 9);
      // The record leaves the queue, but it is in runningRecords, so retire defers its deletion
      // and the rest of the set still runs.
      if (d == 2) {  // the single-item offer
        UI_GAMBLE::shared(game)->open(game->nMapId, run.record->setIndex);
        e2d::engineLog("trigger data %d", run.record->setIndex);
        game->bScreenOpen = true;
        Game::accessVar(game, 0, kOfferState, true);
        run.self->finishRecord(run.record);
        return next();
      }
      if (d == 3) return chestQuestion(run);
      return guideOrFlag(run, d);
    case 3:
      if (d == 0 && game->player != nullptr) game->player->resetState();
      if (d == 1) flightFlag = 0;
      return next();
    case 4:  // a byte of a per-map array
      if (!Game::hasVarArrayByte(game, d, p)) return skip(w, "no such level byte");
      // The byte wraps as int8: adding b = -15 to 5 gives -10.
      game->levelVarArrays[d][p] = static_cast<int8_t>(game->levelVarArrays[d][p] + b);
      return next();
    // p names counter 1-31 at index p-1. d 0 sets the counter to b and d 1 adds b, both cut to
    // uint8, so b = -15 stores 241.
    case 5:  // script counters 1-31
      if (p < 1) return skip(w, "counter 0");
      if (d == 0) game->scriptCounters[p - 1] = static_cast<uint8_t>(b);
      if (d == 1) game->scriptCounters[p - 1] = static_cast<uint8_t>(game->scriptCounters[p - 1] + b);
      return next();
    case 6:  // counter tests
      // d 0 reads and clears the flag that the tests below raised: wait code 2 if any test held,
      // otherwise 1. The tests only ever set the flag, so several tests combine as an OR until
      // this read.
      if (d == 0) {
        const bool any = game->bScriptFlag;
        game->bScriptFlag = false;
        return script::waitFor(run, any ? 2 : 1);
      }
      if (d > static_cast<int>(sizeof game->scriptCounters)) return skip(w, "no such counter");
      // p 0 tests counter d below b and p 1 tests it at least b. The counter is unsigned, so a
      // negative b never passes the p-0 test and always passes the p-1 test.
      if (p == 0 && game->scriptCounters[d - 1] < b) game->bScriptFlag = true;
      if (p == 1 && game->scriptCounters[d - 1] >= b) game->bScriptFlag = true;
      return next();
    case 7:
      // p 1 marks milestone d, p 2 waits with code 1 when nScriptCompare is at least d (otherwise
      // 2), and p 3 sets byte 5 of hero skill slot d.
      if (p == 1) Game::markMilestone(game, d, true);
      if (p == 2) return script::waitFor(run, game->nScriptCompare >= d ? 1 : 2);
      if (p == 3) {
        XPlayer* hero = game->player;
        if (hero == nullptr || !inArray(hero->pSkillSlots, d) || e2d::arrayLength(hero->pSkillSlots[d]) < 6) {
          return skip(w, "no such skill slot");
        }
        hero->pSkillSlots[d][5] = 1;
      }
      if (p == 4) {
        // The new subId (hero class + 1) changes which command subs this record matches from now
        // on.
        run.record->subId = game->nHeroClass + 1;
        return script::waitFor(run, 5);
      }
      if (p == 8 && canvas != nullptr) {
        canvas->bOverlayAnim = 1;
        // Overlay groups below 9 are raised to 9; the record waits with code 16 while the
        // animation plays.
        canvas->nOverlayGroup = d < 9 ? 9 : d;
        canvas->nOverlayArg = b;
        canvas->startOverlayAnimation(canvas->nOverlayGroup);
        return script::waitFor(run, 16);
      }
      return next();
    default:
      return next();
  }
}

// ---- 5: set up the record's unit ----
void addSmallMapMarker(Game* game, XObj* unit) {
  // Kinds 48 and 50 get a yellow marker and kind 49 an orange one; other kinds get none.
  const int kind = unit->kindNumber();
  e2d::CCColorRGBA colour{255, 255, 0, 255};
  if (kind == 49) {
    colour = {236, 158, 47, 255};
  } else if (kind != 48 && kind != kSpecialKind) {
    return;
  }
  e2d::CCNode* sprite = smallMapSprite();
  if (sprite == nullptr) return;
  e2d::CCLayerColor* marker = e2d::CCLayerColor::createWithColor(colour);
  marker->setContentSize(e2d::CCExtent(2, 2));
  // Each tile moves the marker half a step of zoom times pixels per tile; for example, 2 × 4 = 8
  // gives 4 pixels, so tile 10 sits 40 pixels from the small map's left. The y value is flipped
  // against the canvas height.
  const int step = game->nSmallMapZoom * game->nSmallMapPixelsPerTile;
  const int height = game->canvas != nullptr ? game->canvas->nCanvasHeight : 0;
  marker->setPosition(e2d::CCPos2(static_cast<float>(game->nSmallMapLeft + unit->tileX() * step / 2),
                                  static_cast<float>(height - (game->nSmallMapTop + unit->tileY() * step / 2))));
  marker->setVisible(false);
  // The marker starts hidden and takes the next free tag, which nNextMarkerTag then advances.
  sprite->addChildAt(marker, 0, game->nNextMarkerTag++);
}

// Without a unit on the record the command does nothing. Field 19-14 becomes the unit's group in
// cState[13], fields 13 and 12-2 pick the table entry, and the 2-bit field 1-0 is the state given.
Step setUpUnit(Run& run, uint32_t w) {
  XObj* unit = run.record->unit;
  if (unit == nullptr) return next();
  if (unit->cState == nullptr) return skip(w, "unit without state");
  Game* game = run.game;
  const int8_t* bytes = inArray(game->levelVarArrays, 4) ? game->levelVarArrays[4] : nullptr;
  e2d::engineLog("current ns is %d", inArray(bytes, 0) ? bytes[0] : 0);
  const int c = field(w, 1, 0);
  unit->cState[13] = static_cast<int8_t>(field(w, 19, 14));
  unit->initFromTable(field(w, 13, 13), field(w, 12, 2), 0, false);
  unit->setState(c, c, 0, false);
  addSmallMapMarker(game, unit);
  return next();
}

// ---- 6: gold or an item ----
Step giveGoods(Run& run, uint32_t w) {
  Game* game = run.game;
  XPlayer* hero = game->player;
  if (hero == nullptr || hero->cState == nullptr) return skip(w, "no hero");
  // The 2-bit selector maps 0 to item type 4, 1 to 0, 2 to 6 and 3 to 5.
  static constexpr int kTypes[4] = {4, 0, 6, 5};
  const int type = kTypes[field(w, 19, 18)];
  // The count is field 9-0 minus 500, and for type 4 the value is ten times the count. For
  // example, a field of 503 gives count 3 and value 30; other types take their value from field
  // 17-10.
  const int count = field(w, 9, 0) - 500;
  const int value = type == 4 ? count * 10 : field(w, 17, 10);
  // When giveItem reports false and there is a battle, the goods become a drop at the hero's
  // screen point instead.
  if (hero->giveItem(value, type, count, true, false) || game->battle == nullptr) return next();
  int16_t point[2] = {};
  Game::tileToScreen(game, hero->tileX(), hero->tileY(), point);
  game->battle->vDrops.append(new LootDrop{static_cast<int16_t>(value), point[0], point[1],
                                           static_cast<int16_t>(type), static_cast<int16_t>(count), point[1]});
  return next();
}

// ---- 7: experience and points ----
Step givePoints(Run& run, uint32_t w) {
  XPlayer* hero = run.game->player;
  if (hero == nullptr) return skip(w, "no hero");
  // v is 17 bits. Selector 0 adds experience, 1 adds skill points and 2 adds status points (both
  // cut to 16 bits), and 3 or more does nothing.
  const int v = field(w, 16, 0);
  switch (field(w, 19, 17)) {
    case 0: hero->addExp(v, true); break;
    case 1: hero->nSkillPoints = static_cast<int16_t>(hero->nSkillPoints + v); break;
    case 2: hero->nStatusPoints = static_cast<int16_t>(hero->nStatusPoints + v); break;
    default: break;
  }
  return next();
}

// ---- 8: object byte and removal ----
Step objectByte(Run& run, uint32_t w) {
  Game* game = run.game;
  // Field 19-12 is the per-map array, 11-5 the object id and 4-0 the value; a value of 0 leaves
  // the byte and only hides the units.
  const int map = field(w, 19, 12), id = field(w, 11, 5), v = field(w, 4, 0);
  if (!inArray(game->levelVarArrays, map) || game->levelVarArrays[map] == nullptr) return next();
  if (v > 0) {
    if (!Game::hasVarArrayByte(game, map, id)) return skip(w, "no such object byte");
    game->levelVarArrays[map][id] = static_cast<int8_t>(v);
  }
  // Units are touched only when the array is the current map's, as given by level variable 2.
  if (map != Game::accessVar(game, 2, 0, false)) return next();
  // Scripted matches are collected first and removed afterward, because removeUnit shrinks
  // game->units while the loop is still walking it.
  std::vector<XObj*> doomed;
  for (int i = 0; i < game->units.size(); ++i) {
    auto* unit = static_cast<XObj*>(game->units.at(i));
    if (unit->cState == nullptr || unit->cState[8] != id) continue;
    unit->cState[7] = -1;  // 255: not drawn
    if (unit->bScripted) doomed.push_back(unit);
  }
  for (XObj* unit : doomed) {
    e2d::engineLog("before lenth %d", game->units.size());
    if (run.record->unit == unit) run.record->unit = nullptr;
    run.self->removeUnit(unit);
    e2d::engineLog("after lenth %d", game->units.size());
  }
  return next();
}

// ---- 9: unit actions ----
void startWeather(Run& run, int a, int b) {
  Game* game = run.game;
  // b is a chance out of ten: the roll from Game::random must be below b. Type 4 always rolls 0,
  // so it needs only b of at least 1. A type of 0 or less, or particles turned off, starts
  // nothing.
  const int roll = a == 4 ? 0 : Game::random(game, 10);
  if (a <= 0 || roll >= b || !game->bParticlesOn) return;
  game->nParticleType = static_cast<uint8_t>(a);
  int fresh = 0;
  // Types 1-3 get 100 weather particles, 4 gets 5, and 5 and 7 get 1. For other types the old
  // array is kept and re-filled below.
  if (a >= 1 && a <= 3) fresh = 100;
  if (a == 4) fresh = 5;
  if (a == 5 || a == 7) fresh = 1;
  if (fresh > 0) {
    game->releaseParticles();
    game->particles = new WeatherParticle*[fresh]();
    game->nParticleCount = static_cast<uint8_t>(fresh);
  }
  // Types 8-10 add an engine particle system, centred at the top of the canvas and removed when it
  // finishes.
  if (a >= 8 && a <= 10) {
    static const char* const kPlists[3] = {"XiaYu.plist", "snow.plist", "forest.plist"};
    e2d::CCParticleSystemQuad* system = createParticles(kPlists[a - 8]);
    e2d::CCNode* overlay = sceneChild(kOverlayChildTag);
    if (system != nullptr && overlay != nullptr && game->canvas != nullptr) {
      system->setPosition(e2d::CCPos2(game->canvas->nCanvasWidth / 2.0f, game->canvas->nCanvasHeight));
      system->setRemoveWhenFinished(true);
      overlay->addChild(system);
    }
  }
  // Type 8 is also re-filled from the kept array, while 9 and 10 stop here. The count is capped by
  // the array's real length.
  if (a > 8) return;
  const int count = std::min<int>(game->nParticleCount, static_cast<int>(e2d::arrayLength(game->particles)));
  for (int i = 0; i < count; ++i) {
    delete game->particles[i];
    game->particles[i] = new WeatherParticle(16, 2, game, a);
  }
}

Step viewAndScreen(Run& run, uint32_t w, int u, int a, int b) {
  Game* game = run.game;
  MapView* view = game->mapView;
  XPlayer* hero = game->player;
  switch (u) {
    // Sub-op 0 shakes for a ticks with lock b, 1 hides the scene when a is 1, and 4 hides the
    // level when a is 1.
    case 0:
      if (view != nullptr) {
        view->nShakeTicks = static_cast<int16_t>(a);
        view->nShakeLock = static_cast<uint8_t>(b);
      }
      return next();
    case 1:
      if (view != nullptr) view->bHideScene = a == 1;
      return next();
    case 2:
      // a = 1 hides the HUD and starts the bars from height 0; any other a shows the HUD and turns
      // the bars off. Both wait with code 6, and sub-op 3 waits with code 9.
      if (a == 1) {
        if (hero != nullptr && hero->cState != nullptr && hero->hasFullSet()) hero->cState[75] = hero->cState[33];
        if (hero != nullptr) hero->bHudHidden = true;
        if (view != nullptr) {
          view->nBarHeight = 0;
          view->bBarsOn = true;
        }
      } else {
        if (hero != nullptr) hero->bHudHidden = false;
        if (view != nullptr) view->bBarsOn = false;
      }
      return script::waitFor(run, 6);
    case 3:
      return script::waitFor(run, 9);
    case 4:
      if (game->canvas != nullptr) game->canvas->bHideLevel = a == 1;
      return next();
    case 5: {
      // Tile (a, b) becomes the screen scroll target, under script control, and the record waits
      // with code 7 until the view is there.
      int16_t point[2] = {};
      Game::tileToScreen(game, a, b, point);
      game->nScrollTargetX = point[0];
      game->nScrollTargetY = point[1];
      game->bScriptControl = true;
      return script::waitFor(run, 7);
    }
    case 6:
      if (view != nullptr) {
        view->nShakeTicks = a == 1 ? MapView::kEndlessShake : 0;
        view->nShakeLock = static_cast<uint8_t>(b);
      }
      return next();
    case 7: {  // equip gear slot a with item b
      // Slot a must be below nFurnishment, hold at least 11 entries, and have an sAttr entry at 15
      // + a.
      if (hero == nullptr || a >= hero->nFurnishment || !inArray(hero->pFurnishment, a) ||
          hero->pFurnishment[a] == nullptr || e2d::arrayLength(hero->pFurnishment[a]) < 11 ||
          hero->sAttr == nullptr || e2d::arrayLength(hero->sAttr) <= static_cast<uint32_t>(15 + a)) {
        return skip(w, "no such gear slot");
      }
      hero->pFurnishment[a][0] = static_cast<int16_t>(b);
      // Entry 10 of the slot gets column 22 of data set 3, row b - 1.
      const int value = game->canvas != nullptr
                            ? GameCanvas::accessDataSetField(game->canvas->pDataSet3, b - 1, 22, 0, nullptr, false)
                            : 0;
      hero->pFurnishment[a][10] = static_cast<int16_t>(value);
      hero->sAttr[15 + a] = static_cast<int16_t>(b);
      return next();
    }
    default:
      return next();
  }
}

Step unitActions(Run& run, uint32_t w) {
  Game* game = run.game;
  // Field 19-17 picks the sub-op, 16-12 gives u (5 bits), 11-6 gives a and 5-0 gives b (6 bits
  // each).
  const int s = field(w, 19, 17), u = field(w, 16, 12), a = field(w, 11, 6), b = field(w, 5, 0);
  // The unit of group u is picked before any sub-op, also for those that
  // read u as something else: a kind-50 unit of that group with a = 1
  // starts to block whatever the sub-op.
  XObj* target = unitOfGroup(game, u);
  if (target != nullptr && u >= 2 && target->nKindNo == kSpecialKind && a == 1) target->bSolid = true;
  XPlayer* hero = game->player;
  switch (s) {
    case 0:
      if (target == nullptr || target->cState == nullptr) return skip(w, "no unit to walk");
      // When the hero is the walker (group 1) and in state 12, the hero is flagged as walking by
      // script.
      if (target->cState[13] == 1 && target->cState[10] == 12 && hero != nullptr) hero->bScriptWalk = true;
      game->bScriptControl = true;
      run.self->findPathTo(target, a, b);
      return next();
    case 1:
      // With u of 2 or more, the camera and the unit are held. The record waits with code 10,
      // which waitMovesDone serves.
      game->bScriptControl = true;
      if (u >= 2) {
        game->bCameraHeld = true;
        if (target != nullptr) target->bScriptHeld = true;
      }
      return script::waitFor(run, 10);
    case 2:
      if (target == nullptr) return skip(w, "no unit to act");
      // The actor wait is armed fresh for waitActionDone: it starts unarmed at state 0 with this
      // unit as actor, and the record waits with code 11.
      game->bScriptControl = true;
      game->bActorMoving = true;
      target->bAnimDone = 0;
      target->setState(a, a, 0, true);
      game->bActorWaitArmed = false;
      game->scriptActor = target;
      game->nActorWaitState = 0;
      return script::waitFor(run, 11);
    case 3: {
      // Tile (a, b) goes into the shared scratch point, and u is passed to spawnMagic as the magic
      // number.
      int16_t* point = run.self->scratchPoint;
      Game::tileToScreen(game, a, b, point);
      if (game->battle != nullptr) game->battle->spawnMagic(point[0], point[1], 0, u, 80, nullptr, nullptr);
      return next();
    }
    case 4:
      if (target == nullptr || target->cState == nullptr) return skip(w, "no unit to turn");
      target->setState(b, a, 0, true);
      // b 11 sets bit 0 of flightFlag, which stopHeroForTouch reads to choose state 12.
      if (b == 11) flightFlag |= 1;
      target->bAnimDone = 0;
      if (target->cState[10] == kDyingState) target->cState[48] = 7;
      return next();
    case 5:
      return viewAndScreen(run, w, u, a, b);
    case 6:
      // u 0 sets hero and HUD hiding from a and b. u 1 leaves the level: the queue is dropped
      // (deletion waits for the run's end) and kEnd returns false.
      if (u == 0 && hero != nullptr) {
        hero->bHeroHidden = a == 1;
        hero->bHudHidden = b == 1;
      }
      if (u == 1) {
        game->bNoLevel = true;
        run.self->dropQueue();
        run.answer = false;
        return Step::kEnd;
      }
      return next();
    case 7:
      if (u == 0 && game->canvas != nullptr) {
        // A track (a < 15, b = 0; a = 0 stops the music), else an effect.
        if (a < 15 && b == 0) {
          // Track number a - 1 is played; the sound number is a + 64b, so a = 5, b = 2 gives 133.
          game->canvas->playMusic(a - 1);
        } else {
          game->canvas->playSound(a + 64 * b);
        }
      }
      if (u == 1) startWeather(run, a, b);
      return next();
    default:
      return next();
  }
}

// ---- 10: tasks ----
Step tasks(Run& run, uint32_t w) {
  Game* game = run.game;
  // Field 19-16 gives h, 15-10 the task n, 9-2 the value g and 1-0 the kind k. Only h 1-4 use the
  // task record, so only they need n below kTaskCount.
  const int h = field(w, 19, 16), n = field(w, 15, 10), g = field(w, 9, 2), k = field(w, 1, 0);
  if (h >= 1 && h <= 4 && n >= Game::kTaskCount) return skip(w, "no such task");
  TaskRecord* task = n < Game::kTaskCount ? &game->taskRecords[n] : nullptr;
  switch (h) {
    case 1:
      // h 1 with g other than 1 just sets the task's state to g.
      if (g != 1) {
        task->state = static_cast<int8_t>(g);
        return next();
      }
      // The quest offer: the task screen opens (level state 11) and stays
      // open while the record waits; closing it returns to the script
      // state, whose task check goes on.
      game->nChoiceResult = static_cast<int8_t>(n);
      game->choiceSlot = -1;
      if (game->canvas != nullptr) game->canvas->nScreenReturnState = kRunScriptState;
      UI_Task::openQuestOffer(game, n);
      screenSourceByte = static_cast<uint8_t>(n);
      game->bScreenOpen = true;
      Game::accessVar(game, 0, kTaskScreenState, true);
      game->nTaskIndex = n;
      // waitCode is set directly instead of through waitFor, because the level goes to the task
      // screen's state and not to the script state.
      run.record->waitCode = 12;
      return Step::kStop;
    case 2: {
      // g 1 counts states 1 and 2 as met; any other g needs an exact state match.
      const bool met = g == 1 ? (task->state == 1 || task->state == 2) : task->state == g;
      return script::branchTo(run, met ? 9 : 10);
    }
    case 3:
      // Progress is added only while the task is in state 1 or 2, and checkTaskDone then runs on
      // it.
      if (task->state == 1 || task->state == 2) {
        task->current = static_cast<int8_t>(task->current + g);
        Game::checkTaskDone(game, n);
      }
      return next();
    case 4: {
      bool met = task->current >= task->needed;
      // Kinds 1 and 3 ask the hero's inventory (k, g, needed) instead of the task's progress.
      if (task->kind == 1 || task->kind == 3) {
        met = game->player != nullptr && game->player->hasEnough(k, g, task->needed);
      }
      return script::branchTo(run, met ? 9 : 10);
    }
    case 5: {
      if (g <= 0) return next();
      XObj* unit = nullptr;
      // n 1 is the hero; otherwise it is the first unit with an animation table whose cState[8] is
      // n. A g of 0 or less does nothing.
      if (n == 1) {
        unit = game->player;
      } else {
        for (int i = 0; i < game->units.size() && unit == nullptr; ++i) {
          auto* candidate = static_cast<XObj*>(game->units.at(i));
          if (candidate->ppAnimTable != nullptr && candidate->cState != nullptr && candidate->cState[8] == n) {
            unit = candidate;
          }
        }
      }
      if (unit != nullptr) unit->cEffectNo = static_cast<int8_t>(g);
      return next();
    }
    default:
      // Head marks: h is the flag (only 0 marks), n the target, g the list.
      if (game->battle != nullptr) game->battle->setHeadMark(0, h != 0, n, g);
      return next();
  }
}

// ---- 11: conditional question ----
Step conditionalQuestion(Run& run, uint32_t w) {
  const int t = field(w, 19, 17), k = field(w, 16, 15), id = field(w, 14, 7), n = field(w, 6, 0);
  XPlayer* hero = run.game->player;
  // n 0 asks with no requirement. Otherwise the hero must hold n of item id (kind k), or the
  // record waits with code 3 and no question is shown.
  if (!(n < 1 || (hero != nullptr && hero->hasEnough(k, id, n)))) return script::waitFor(run, 3);
  const char* text = setText(run, t);
  if (text == nullptr) return skip(w, "no such text");
  void* const objects[] = {run.record};
  DialogBox* box = DialogBox::shared(run.game);
  // Dialogue kind 7 holds this record as context; kStop leaves the record at this command while
  // the box is open.
  box->prepare(run.game, nullptr, 0, nullptr, 0, objects, 1, 7);
  box->showQuestion(text, 0);
  return Step::kStop;
}

// ---- 12: choice ----
Step choice(Run& run, uint32_t w) {
  const int t = field(w, 19, 14), m = field(w, 13, 8);
  const char* text = setText(run, t);
  if (text == nullptr) return skip(w, "no such text");
  std::vector<std::string> pieces(kMaxChoicePieces);
  // With fewer than two pieces there are no options, and the record waits with code 5. m 0 passes
  // count - 1 options; any other m passes true and a count of 0.
  const int count = GameCanvas::splitString(text, '\n', pieces.data(), kMaxChoicePieces);
  if (count < 2) return script::waitFor(run, 5);
  void* const objects[] = {run.record};
  DialogBox* box = DialogBox::shared(run.game);
  box->prepare(run.game, nullptr, 0, nullptr, 0, objects, 1, 35);
  if (m == 0) {
    box->showChoices(pieces[0].c_str(), pieces.data() + 1, false, count - 1);
  } else {
    box->showChoices(pieces[0].c_str(), pieces.data() + 1, true, 0);
  }
  return Step::kStop;
}

// ---- 13: units ----
// The animation table and packed kind of a canvas animation row.
bool animationRow(const GameCanvas* canvas, int row, int16_t*** frames, int* kind) {
  // The row must exist in both the frame lists and the kinds.
  if (canvas == nullptr || !inArray(canvas->pAnimFrameLists, row) || !inArray(canvas->pAnimKinds, row)) return false;
  *frames = canvas->pAnimFrameLists[row];
  *kind = canvas->pAnimKinds[row];
  return true;
}

Step spawnUnit(Run& run, uint32_t w, int g, int x, int y) {
  Game* game = run.game;
  // g indexes the second placement row list, and the value there is the canvas animation row.
  if (!inArray(game->placementRows[1], g)) return skip(w, "no such unit row");
  const int row = game->placementRows[1][g];
  int16_t** frames = nullptr;
  int kind = 0;
  if (!animationRow(game->canvas, row, &frames, &kind)) return skip(w, "no such animation row");
  auto* unit = new XObj(game);
  // Bits 9-4 of the kind give the kind number; for example, 0x320 gives 0x32 = 50. Such units and
  // units without frames get allocAttributes(false).
  unit->allocAttributes(!(frames == nullptr || ((kind >> 4) & 0x3F) == kSpecialKind));
  unit->spawnAt(0, 0, frames, kind, 0, row);
  unit->bScripted = true;
  game->units.append(unit);
  // y becomes the object id that objectByte and tasks sub-op 5 match in cState[8]; x becomes the
  // group that unitOfGroup reads in cState[13].
  unit->cState[8] = static_cast<int8_t>(y);
  unit->cState[13] = static_cast<int8_t>(x);
  return next();
}

Step units(Run& run, uint32_t w) {
  Game* game = run.game;
  // Field 19-16 gives the group g, 15-14 the sub-op, and 13-7 and 6-0 give x and y. s 0 acts on
  // the hero, 1 spawns, and 2 and 3 pick the unit of group g.
  const int g = field(w, 19, 16), s = field(w, 15, 14), x = field(w, 13, 7), y = field(w, 6, 0);
  if (s == 1) return spawnUnit(run, w, g, x, y);
  XObj* target = s == 0 ? game->player : unitOfGroup(game, g);
  if (target == nullptr || target->cState == nullptr || target->sAttr == nullptr) return skip(w, "no unit to place");
  if (s == 3) {
    // s 3 re-initialises the unit from table entry y and gives it state x, without moving it.
    target->initFromTable(1, y, 0, false);
    target->setState(x, x, 0, false);
    return next();
  }
  if (s == 2) {
    // s 2 also stores the tile in bytes 2 and 3; both s 0 and s 2 then set bytes 0 and 1 and write
    // the screen point into sAttr.
    target->cState[2] = static_cast<int8_t>(x);
    target->cState[3] = static_cast<int8_t>(y);
  }
  target->cState[0] = static_cast<int8_t>(x);
  target->cState[1] = static_cast<int8_t>(y);
  Game::tileToScreen(game, x, y, target->sAttr);
  return next();
}

// ---- 14: the hero reacts to the record's unit ----
Step react(Run& run, uint32_t w) {
  Game* game = run.game;
  XPlayer* hero = game->player;
  XObj* unit = run.record->unit;
  if (hero == nullptr || hero->sAttr == nullptr || unit == nullptr || unit->sAttr == nullptr) {
    return skip(w, "no unit to react to");
  }
  uint8_t directions[5] = {};
  // directionsToward fills the buffer from the unit's screen point in sAttr, and the hero takes
  // the first direction.
  hero->directionsToward(directions, unit->sAttr[0], unit->sAttr[1]);
  const int s = field(w, 19, 17);
  // A kind of 0 lets Game::random pick the kind; field 16-5 and field 4-0 give the value and the
  // byte.
  hero->nReactionKind = s != 0 ? s : Game::random(game, 3) + 1;
  hero->nReactionValue = field(w, 16, 5);
  hero->nReactionByte = static_cast<int8_t>(field(w, 4, 0));
  hero->reactionTarget = unit;
  hero->setState(directions[0], directions[0], 2, false);
  return next();
}

}  // namespace

Step script::runCommand(Run& run, uint32_t w) {
  // Field 23-20 is the opcode. Opcode 3 writes a per-map byte through accessVarArray without any
  // bounds check here.
  switch (field(w, 23, 20)) {
    case 0: return showTalk(run, w);
    case 1: return changeScene(run, w);
    case 2: return countdown(run, w);
    case 3:
      Game::accessVarArray(run.game, field(w, 19, 12), field(w, 11, 5), field(w, 4, 0), true);
      return next();
    case 4: return levelState(run, w);
    case 5: return setUpUnit(run, w);
    case 6: return giveGoods(run, w);
    case 7: return givePoints(run, w);
    case 8: return objectByte(run, w);
    case 9: return unitActions(run, w);
    case 10: return tasks(run, w);
    case 11: return conditionalQuestion(run, w);
    case 12: return choice(run, w);
    case 13: return units(run, w);
    case 14: return react(run, w);
    default: return next();  // 15 does nothing
  }
}
