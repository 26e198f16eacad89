// The hero's controls: the virtual pad, the HUD's touch zones and commands,
// and the flying step.
#include <cmath>

#include "engine/base/ArrayLength.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCParticleSystemQuad.h"
#include "game/app/BaseSence.h"
#include "game/app/CanvasStates.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/ObjectFrames.h"
#include "game/objects/StateCodes.h"
#include "game/objects/TableCells.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/ParticleLists.h"
#include "game/runtime/ShellServices.h"
#include "game/runtime/TextTables.h"
#include "game/runtime/Vector.h"
#include "game/screens/UI_GAMBLE.h"
#include "game/screens/UI_Goods.h"
#include "game/screens/UI_Huodong.h"
#include "game/screens/UI_IAP.h"
#include "game/screens/UI_Map.h"
#include "game/screens/UI_Pause.h"
#include "game/screens/UI_SelectStage.h"
#include "game/screens/UI_Skill.h"
#include "game/screens/UI_Status.h"
#include "game/screens/UI_Task.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"

namespace {

// Touches 200 pixels or more from the pad centre are not pad input; the check compares squared
// distances.
constexpr int kPadRadius = 200;
// Both bounds are compared with atan's result in radians, splitting each side into a horizontal
// band, two diagonal bands and a vertical remainder.
constexpr double kBandNarrow = 0.3925;
constexpr double kBandWide = 1.1775;

// Pad key codes.
constexpr int kKeyDown = 108, kKeyRight = 106, kKeyUp = 102, kKeyLeft = 104;
// Diagonals use negative codes; keyDirection maps them to directions 4 to 7.
constexpr int kKeyDownRight = -13, kKeyUpRight = -10, kKeyUpLeft = -11, kKeyDownLeft = -12;

// Level states the commands open.
enum LevelState {
  // The state every command sets as the return state, so closing a screen goes back to play.
  kFreePlay = 4,
  kStatusScreen = 6,
  kGoodsScreen = 7,
  kSkillScreen = 8,
  kWorldMap = 10,
  kQuestLog = 11,
  kRunEvents = 19,
  kPackOffer = 23,
  kInAppShop = 30,
  kReviveOffer = 31,
  kItemOffer = 32,
  kDailyReward = 34,
  kVideoRewards = 36,
};

using objtick::kAttack;
using objtick::kDying;
using objtick::kFly;
using objtick::kHover;
using objtick::kIdle;
using objtick::kWalk;
// The special state shows the gesture state.
constexpr int kSpecial = objtick::kGesture;

constexpr int kClickSound = 37;
constexpr int kOpeningSound = 36;
constexpr int kPotionPayId = 13;
// Ticks set after a fly toggle; command 51 is ignored until the counter is back to 0.
constexpr int kFlyCooldown = 20;
constexpr int kSpecialLength = 300;

// The direction a pad key moves the hero; -1 for other keys.
int keyDirection(int key) {
  // Each cardinal direction accepts two codes. stepForward uses direction % 4, so a diagonal moves
  // along one axis, e.g. 5 becomes 1.
  switch (key) {
    case kKeyDown: case -2: return 0;
    case kKeyRight: case -4: return 1;
    case kKeyUp: case -15: return 2;
    case kKeyLeft: case -3: return 3;
    case kKeyDownRight: return 4;
    case kKeyUpRight: return 5;
    case kKeyUpLeft: return 6;
    case kKeyDownLeft: return 7;
    default: return -1;
  }
}

// A point of a HUD frame's parts placed at a corner; false when the frame
// has no such part.
bool hudPoint(const GameCanvas* canvas, int frame, int part, int x, int y, int16_t* out) {
  return canvas->framePartPosition(nullptr, canvas->pUiGroup3, x, y, frame, part, out);
}

struct Zone {
  // The HUD frame and part whose position marks the zone's centre, or kOnPortrait.
  int frame, part;
  bool right, bottom;  // corner the part is placed at
  // Side of the square zone centred on the part's point.
  int size;
  // Returned by hitTouchZone and then handled by runCommand or as an action key.
  int code;
};

// The frame of the status zone's entry: it lies on the portrait, wherever
// the HUD draws it, so a tap on the portrait opens the status screen on
// every canvas.
constexpr int kOnPortrait = -1;

// The HUD's touch zones, slot by slot (the world map's follows them, over
// the small map's picture).
constexpr Zone kZones[10] = {
    {0, 4, true, true, 40, 101},   {0, 5, true, true, 40, 103},  {0, 6, true, true, 40, 107},
    {0, 7, true, true, 40, 109},   {0, 10, true, true, 120, 105}, {0, 8, true, true, 80, 15},
    {0, 9, true, true, 80, 16},    {kOnPortrait, 0, false, false, 68, 507}, {0, 11, true, true, 44, 51},
    {42, 0, true, false, 80, 55},
};

}  // namespace

int XPlayer::joystickCommand(int x, int y, bool strict) {
  int16_t centre[2] = {0, 0};
  // Without a canvas the centre stays at (0, 0).
  if (pCanvas != nullptr) hudPoint(pCanvas, 0, 12, 0, pCanvas->nCanvasHeight, centre);
  // Forcing dx to 1 when the touch is level with the centre keeps the later division from dividing
  // by zero.
  const int dx = x == centre[0] ? 1 : x - centre[0];
  const int dy = y - centre[1];
  const int64_t d2 = static_cast<int64_t>(dx) * dx + static_cast<int64_t>(dy) * dy;
  const int t = strict ? 0 : 1;
  // The strict test only needs a non-zero distance, which forced dx always gives; the loose one
  // needs a squared distance above 1. Both reject anything outside the radius.
  if (!(d2 < static_cast<int64_t>(kPadRadius) * kPadRadius && d2 > t * t)) return 0;
  const double angle = std::atan(static_cast<double>(dy / dx));
  // 1 marks the pad as held: endButtonCommand then keeps the touch, and handleInput keeps a walk
  // going.
  bPadActive = 1;
  int key;
  // HUD y grows downward, so a positive angle with dx >= 0 is down-right and with dx < 0 is
  // up-left. For example dx = 10, dy = 100 gives quotient 10 and an angle above 1.1775, so
  // kKeyDown.
  if (-kBandNarrow <= angle && angle <= kBandNarrow) {
    key = dx >= 0 ? kKeyRight : kKeyLeft;
  } else if (kBandNarrow <= angle && angle <= kBandWide) {
    key = dx >= 0 ? kKeyDownRight : kKeyUpLeft;
  } else if (-kBandWide <= angle && angle <= -kBandNarrow) {
    key = dx >= 0 ? kKeyUpRight : kKeyDownLeft;
  } else {
    key = dy >= 0 ? kKeyDown : kKeyUp;
  }
  // atan only yields angles facing right, so flipping both components for dx < 0 turns the stored
  // vector toward the touch.
  const double sign = dx >= 0 ? 1.0 : -1.0;
  fPadCos = static_cast<float>(sign * std::cos(angle));
  fPadSin = static_cast<float>(sign * std::sin(angle));
  return key;
}

int XPlayer::commandAtTouch(int x, int y) {
  if (pCanvas == nullptr) return 0;
  GameCanvas* canvas = pCanvas;
  // The zones are cleared before the lock check, so a locked HUD leaves no zones to hit.
  canvas->clearTouchZones();
  if (pGame != nullptr && pGame->bHudLocked) return 0;
  const int w = canvas->nCanvasWidth;
  const int h = canvas->nCanvasHeight;
  int slot = 0;
  for (const Zone& zone : kZones) {
    int16_t point[2] = {0, 0};
    // A layout without the part registers no zone for it.
    const bool placed = zone.frame == kOnPortrait
                            ? portraitPoint(point)
                            : hudPoint(canvas, zone.frame, zone.part, zone.right ? w : 0, zone.bottom ? h : 0, point);
    if (placed) {
      canvas->setTouchZone(slot, point[0] - zone.size / 2, point[1] - zone.size / 2, zone.size,
                           zone.size, zone.code);
    }
    // The slot advances even for an unplaced zone, so each kZones entry keeps its own slot number.
    ++slot;
  }
  if (pGame != nullptr) {
    // Slot 10 covers the small map; its code 67 opens the world map.
    const SmallMapPlace::Area map = Game::smallMapArea(pGame);
    canvas->setTouchZone(slot, map.left, map.top, map.width, map.height, 67);
  }
  const int code = canvas->hitTouchZone(x, y);
  // A touch outside every zone is tried as a strict pad touch, giving a key code or 0.
  return code != 0 ? code : joystickCommand(x, y, true);
}

void XPlayer::clearAllInput() {
  // No null check, unlike most methods here; callers need a canvas.
  pCanvas->clearInput();
  pCanvas->clearTouch();
  pCanvas->clearTouchZones();
}

void XPlayer::endButtonCommand() {
  if (pGame != nullptr) pGame->nDirtyBits |= 1;
  pCanvas->clearInput();
  // While the pad is held, pressing a button does not drop the touch the pad is using.
  if (bPadActive != 1) pCanvas->clearTouch();
  pCanvas->clearTouchZones();
}

void XPlayer::openScreenState(int levelState) {
  // Setting variable 0 to the level state switches the level; bScreenOpen also stops paint() after
  // its first effects.
  Game::accessVar(pGame, 0, levelState, true);
  pCanvas->nScreenReturnState = kFreePlay;
  pGame->bScreenOpen = true;
}

void XPlayer::openMenu(int levelState, int tab) {
  pCanvas->playSound(kClickSound);
  showEffectNode();
  // A negative tab leaves menuTab unchanged.
  if (tab >= 0) menuTab = static_cast<uint8_t>(tab);
  openScreenState(levelState);
  pCanvas->clearInput();
}

int XPlayer::firstHeldPotion(int firstRow) const {
  // Searches the four rows from the highest down, e.g. 3, 2, 1, 0 for row 0, and returns -1 when
  // none holds a count of at least 1.
  for (int row = firstRow + 3; row >= firstRow; --row) {
    if (static_cast<uint32_t>(row) >= e2d::arrayLength(pStacks) || pStacks[row] == nullptr) continue;
    if (pStacks[row][2] >= 1) return row;
  }
  return -1;
}

void XPlayer::usePotionButton(int firstRow) {
  const int row = firstHeldPotion(firstRow);
  if (row >= 0) {
    drinkPotion(row, false);
  } else {
    // With no potion held, the button starts the potion payment instead.
    pCanvas->startPayment(kPotionPayId);
  }
  endButtonCommand();
}

// Returns true only for a fly toggle and for a daily reward without a server day; handleInput then
// skips movement and actions for that call.
bool XPlayer::runCommand(int command) {
  GameCanvas* canvas = pCanvas;
  Game* game = pGame;
  switch (command) {
    case 15: usePotionButton(0); break;
    case 16: usePotionButton(4); break;
    // Returns to the respawn map at column 8, row 16, facing 1. The overlay node is detached
    // before the scene layer's children are cleared.
    case 20: {
      canvas->bHudByte = false;
      canvas->bStagePanel = false;
      if (pOverlayNode != nullptr) {
        pOverlayNode->detachFromParent();
        pOverlayNode = nullptr;
      }
      if (e2d::CCNode* layer = objframes::sceneNode({10})) layer->clearChildren();
      canvas->beforeStateReset();
      canvas->nLoadProgress = 0;
      canvas->nCanvasState = kStateLevelLoading;
      canvas->nLoadKind = kLoadScene;
      canvas->nEntryMap = respawnMapId();
      canvas->nEntryCol = 8;
      canvas->nEntryRow = 16;
      canvas->nEntryDir = 1;
      break;
    }
    case 49:
      // Replays the last stage, unless the stage panel is up.
      if (!canvas->bStagePanel) {
        UI_SelectStage* stages = UI_SelectStage::shared(game);
        stages->startStage(stages->nStageNumber);
      }
      break;
    case 50:
      Game::accessVar(game, 0, kItemOffer, true);
      showEffectNode();
      UI_GAMBLE::shared(game);
      canvas->nScreenReturnState = kFreePlay;
      game->bScreenOpen = true;
      canvas->clearInput();
      break;
    case 51:
      // The cooldown blocks repeated toggles.
      if (nFlyCooldown > 0) break;
      if (pBattle != nullptr) pBattle->toggleFly(cState[10]);
      clearAllInput();
      nFlyCooldown = kFlyCooldown;
      // Returning true ends handleInput for this call, so no move runs on the toggle frame.
      return true;
    case 52:
      if (!canvas->bShopOpen || canvas->bOfferLock) break;
      if (canvas->bFirstPackBought && canvas->bSecondPackBought) break;
      canvas->playSound(kClickSound);
      // Offers the second pack once the first is bought; with both bought, the command does
      // nothing.
      canvas->packVariant = canvas->bFirstPackBought ? 1 : 0;
      openScreenState(kPackOffer);
      UI_SelectStage::shared(game)->open();
      break;
    case 53:
      if (canvas->bOfferLock || game->nRewardCooldown > 0) break;
      // The video plays only with a known server day; the input is cleared either way.
      if (canvas->isServerDayKnown()) {
        BaseSence::showRewardVideo();
        canvas->nVideoRewardKind = 2;
        // Any positive nRewardCooldown makes handleInput return at once.
        game->nRewardCooldown = 20;
      }
      clearAllInput();
      break;
    case 55:
      if (canvas->bOfferLock) break;
      if (!isKnownServerDay(serverDay)) {
        DialogBox::shared(game)->showText(byLanguage(txtNeedNetwork).c_str(), nullptr, 2);
        return true;
      }
      canvas->checkNewServerDay();
      openScreenState(kDailyReward);
      UI_Pause::shared(game)->reset();
      game->nTouchCooldown = 8;
      break;
    case 56:
      if (canvas->bOfferLock || !canvas->bVideoFlag || canvas->nVideoEntry == -1) break;
      Game::accessVar(game, 0, kVideoRewards, true);
      canvas->nVideoReturnState = kFreePlay;
      game->nTouchCooldown = 10;
      break;
    // The only command here that clears bOfferLock, which the offer commands check.
    case 65:
      canvas->bOfferLock = false;
      clearAllInput();
      break;
    case 66:
      if (game->nRewardCooldown > 0) break;
      canvas->nVideoRewardKind = 4;
      BaseSence::showRewardVideo();
      game->nRewardCooldown = 10;
      clearAllInput();
      break;
    case 67:
      canvas->playSound(kClickSound);
      openScreenState(kWorldMap);
      UI_Map::openWithFade(game);
      clearAllInput();
      break;
    case 200:
      if (!canvas->bShopOpen) break;
      canvas->nOpenerState = kFreePlay;
      Game::accessVar(game, 0, kInAppShop, true);
      showEffectNode();
      prevMenuTab = menuTab;
      menuTab = 25;
      // A screen object of its own, kept in the list and never shown.
      GameUI::releaseExtraScreens(game);
      game->extraScreens.append(new UI_IAP(game));
      game->bScreenOpen = true;
      canvas->clearInput();
      break;
    case 201:
      if (canvas->bOfferLock || !canvas->bShopOpen) break;
      openScreenState(kInAppShop);
      UI_IAP::shared(game)->openFromHud();
      canvas->clearInput();
      break;
    case 307:
      canvas->nOpenerState = kFreePlay;
      Game::accessVar(game, 0, kReviveOffer, true);
      GameUI::releaseExtraScreens(game);
      showEffectNode();
      prevMenuTab = menuTab;
      // menuTab's previous value is kept in prevMenuTab, as in command 200.
      menuTab = 30;
      // Its own instance, kept only in the list: the level shows the shared one.
      game->extraScreens.append(new UI_Huodong(game));
      canvas->clearInput();
      break;
    // Commands 501 to 503 open their screens on tabs 0, 1 and 2.
    case 501:
      openMenu(kStatusScreen, 0);
      UI_Status::openWithFade(game);
      break;
    case 502:
      openMenu(kGoodsScreen, 1);
      UI_Goods::openWithFade(game);
      break;
    case 503:
      openMenu(kSkillScreen, 2);
      UI_Skill::showWithFade(game);
      break;
    // The portrait zone's code: it opens the status screen without openMenu, so the tab and effect
    // node stay unchanged and another sound plays.
    case 507:
      canvas->playSound(kOpeningSound);
      openScreenState(kStatusScreen);
      UI_Status::openWithFade(game);
      canvas->clearInput();
      break;
    case 508:
      Game::askQuit(game);
      canvas->clearInput();
      break;
    case 509:
    case 511:
      openMenu(kQuestLog, -1);
      UI_Task::openWithFade(game);
      break;
    case 520:
      openMenu(kDailyReward, -1);
      UI_Pause::shared(game);
      break;
    default: break;
  }
  return false;
}

bool XPlayer::runSkillButton(int k) {
  // Cleared for slot 0 before any check, so pressing the first button ends the tutorial even when
  // nothing is cast.
  if (k == 0) bSkillTutorial = false;
  int16_t* shortcut = static_cast<uint32_t>(k) < e2d::arrayLength(pShortcut) ? pShortcut[k] : nullptr;
  // Returns false for a missing shortcut, an unknown id or a cooling skill, and true otherwise,
  // even when mana is short.
  if (shortcut == nullptr) return false;
  const int id = shortcut[0];
  // An id the slots or the skill rows do not hold does nothing.
  int16_t* slot = skillSlot(id);
  if (id < 0 || slot == nullptr || id >= tables::rowCount(tables::skillTable(pCanvas))) return false;
  if (shortcut[4] < shortcut[2]) return false;
  const int cost = manaCost(id);
  if (sAttr[4] >= cost) {
    nSkillButton = static_cast<uint8_t>(k);
    // Mana, cooldown and the last-cast id change only when castSkill reports success.
    if (pBattle != nullptr && pBattle->castSkill(this, slot, cState[9], k + 1, 0)) {
      cState[46] = static_cast<int8_t>(id);
      sAttr[4] = static_cast<int16_t>(sAttr[4] - cost);
      const int mastery = isBasicSkill(id) ? cooldownMastery() : 0;
      // With cooldown 5 and mastery 1 the timer becomes 4 * 1000 / 40 = 100; handleInput marks the
      // skill ready when the timer reaches 0.
      nSkillTimer[k] = maxOf(shortcut[2] - mastery, 1) * 1000 / 40;
      shortcut[4] = 0;
    }
  } else if (pGame != nullptr && pGame->messages.size() == 0) {
    Game::addNotice(pGame, byLanguage(txtNoMana).c_str());
  }
  return true;
}

void XPlayer::startSpecialState() {
  // Needs a charge and no running special state; each start uses one charge.
  if (nSpecialCharges <= 0 || bSpecialActive) return;
  --nSpecialCharges;
  setState(cState[9], cState[9], kSpecial, false);
  bSpecialActive = true;
  nSpecialTicks = nSpecialLength = kSpecialLength + zero();
  nSpecialCooldown = 14;
  // The anchor is part 43 of frame 0 at the origin; the particles sit 188 pixels right of it.
  hudPoint(pCanvas, 0, 43, 0, 0, pSpecialAnchor);
  e2d::CCNode* layer = objframes::sceneNode({10});
  e2d::CCParticleSystemQuad* particles =
      layer != nullptr ? createParticles("loading.plist") : nullptr;
  pSpecialNode = particles;
  if (particles != nullptr) {
    particles->setPosition(e2d::CCPos2(static_cast<float>(pSpecialAnchor[0] + 188),
                                       static_cast<float>(pCanvas->nCanvasHeight - pSpecialAnchor[1])));
    layer->addChildAt(particles, 0, 10);
  }
  setScale(1.1f + 0.2f);
  clearAllInput();
}

// Runs every frame in a fixed order: locks, skill refills, release handling, touch decoding,
// commands, then action keys and movement. touch packs x in the high 16 bits and y in the low
// ones, e.g. (300 << 16) | 200 is (300, 200).
int XPlayer::handleInput(int command, bool advanced, int touch) {
  Game* game = pGame;
  GameCanvas* canvas = pCanvas;
  if (game == nullptr || canvas == nullptr) return 0;
  if (game->bHudLocked || game->nRewardCooldown >= 1) return 0;
  if (nEliteBarTicks > 0) --nEliteBarTicks;
  for (int i = 0; i < 6 && static_cast<uint32_t>(i) < e2d::arrayLength(pShortcut); ++i) {
    int16_t* shortcut = pShortcut[i];
    // A cooling skill whose timer reached 0 gets its progress set back to its length, which makes
    // it ready for runSkillButton and removes the HUD sector.
    if (shortcut != nullptr && shortcut[0] >= 0 && shortcut[4] < shortcut[2] && nSkillTimer[i] == 0) {
      shortcut[4] = shortcut[2];
    }
  }
  // Nothing is pressed: the touch state is reset and bPadActive becomes 255 as the released
  // marker.
  if (command == 0 && touch == 0 && canvas->nTouchCount == 0) {
    game->nDirtyBits |= 1;
    canvas->nTouchX1 = canvas->nTouchY1 = canvas->nTouchX2 = canvas->nTouchY2 = 0;
    canvas->nTouchCount = 0;
    canvas->nMovedPoint = 0;
    bPadActive = 255;
    // A walk a script gives the hero runs on without a finger, whatever
    // has let go of the script's hold meanwhile: the hero stands only when
    // the path is done.
    const bool scriptedWalk = vPath != nullptr && vPath->size() > 0;
    // The drop to idle happens only when advanced is set, and never while a scripted path remains.
    if (advanced && cState[10] != kIdle && cState[10] != kHover && !scriptedWalk) {
      setState(cState[9], cState[11], kIdle, false);
    }
    // A flying hero is flagged to hover; stepForward then switches it to the hover state.
    if (cState[10] == kFly) bHovering = 1;
    return 0;
  }
  if (touch != 0) command = commandAtTouch(touch >> 16, touch & 0xFFFF);
  if (runCommand(command)) return 0;

  // A dying hero, a positive value in either combat field or any state other than free play blocks
  // actions and movement, though commands have already run.
  if (cState[10] == kDying || sCombat[9] >= 1 || sCombat[11] >= 1 || Game::notInFreePlay(game)) {
    return 0;
  }
  int d = -1;
  const int keyDir = keyDirection(nDirKey);
  if (keyDir >= 0 && canWalkInState(cState[10])) d = keyDir;

  const bool flying = cState[10] == kFly || cState[10] == kHover;
  bool armed = false;
  // 101, 103, 107 and 109 are the skill zones' codes, and 105 is the large zone at part 10, which
  // attacks.
  switch (nActionKey) {
    case -5:
    case 105:
      if (flying) break;
      armed = armAttack();
      break;
    case 12: canvas->saveProgress(); break;
    case 101:
    case 103:
    case 107:
    case 109: {
      if (flying) break;
      const int k = nActionKey == 101 ? 0 : nActionKey == 103 ? 1 : nActionKey == 107 ? 2 : 3;
      runSkillButton(k);
      endButtonCommand();
      break;
    }
    case 205: startSpecialState(); break;
    default: break;
  }

  if (armed) {
    const int state = cState[10];
    if (state == kIdle || state == kWalk) {
      cState[12] = 0;
      cState[44] = 0;
      setState(cState[9], cState[11], kAttack, false);
      game->nDirtyBits |= 1;
    } else if (state == kAttack && cState[6] > currentFrameCount() - 2) {
      if (bAwaitingCombo) {
        ++cState[12];
        bAwaitingCombo = 0;
      }
      // Class 0's combo wraps to 0 after step 2.
      if (game->nHeroClass == 0 && cState[12] > 2) cState[12] = 0;
      game->nDirtyBits |= 1;
    }
  }

  // stepForward reads this; -1 keeps the hero in place.
  nMoveDir = d;
  const int c = cState[10];
  if (d >= 0 && canWalkInState(c)) {
    // The pad takes over from a scripted walk.
    clearPath();
    bHovering = 0;
    if (cState[9] != d) setState(d, d, c, false);
    if (c != kWalk && c != kFly) {
      // cState[6] = 1 starts the new walk or fly animation afresh.
      setState(d, d, flyMode ? kFly : kWalk, false);
      cState[6] = 1;
      game->nDirtyBits |= 1;
    }
    // Without a held pad, a walk started here drops to idle the same call, so a key changes only
    // the facing.
    if (bPadActive != 1 && cState[10] == kWalk) setState(d, d, kIdle, false);
  }
  // With no direction, a walking hero stops.
  if (d == -1 && cState[10] == kWalk) setState(cState[9], cState[11], kIdle, false);
  return 0;
}

bool XPlayer::armAttack() {
  bHasAttacked = true;
  Game* game = pGame;
  // The tile ahead, cState[24] along the facing; an object there with trigger 7 that is not kind
  // 36 gets its event queued and no attack is armed.
  const int16_t* p = Game::offsetByDirection(game, sAttr[0], sAttr[1], cState[24], cState[9]);
  const int px = p[0], py = p[1];
  XObj* b = Game::findBlocker(game, px, py, this, true, nullptr, 3);
  if (b != nullptr && b != this && b->ppAnimTable != nullptr && b->kindNumber() != 36 &&
      b->hasTrigger(7)) {
    const int trigger = static_cast<uint8_t>(b->cState[8]);
    const int sub = Game::accessVarArray(game, -1, trigger, 0, false);
    game->eventQueue.append(new GameShare(trigger, 7, sub, b));
    pCanvas->nScreenReturnState = kFreePlay;
    Game::accessVar(game, 0, kRunEvents, true);
    return false;
  }
  // Returns true only when canAttack allows it; bHasAttacked is set even when it does not.
  if (!canAttack()) return false;
  pCanvas->clearTouchZones();
  return true;
}

int XPlayer::currentFrameCount() const {
  // The index is read as an unsigned byte, so a negative value lands at 128 to 255 and then fails
  // the bounds check, giving 0 frames.
  const int index = static_cast<uint8_t>(cState[7]);
  if (ppAnimTable == nullptr || static_cast<uint32_t>(index) >= e2d::arrayLength(ppAnimTable)) return 0;
  return static_cast<int>(e2d::arrayLength(ppAnimTable[index]));
}

bool XPlayer::stepForward(int mode, int state) {
  (void)state;
  Game* game = pGame;
  if (game == nullptr) return false;
  // Moves twice cState[24] per step; leaving hover zeroes the distance, so that call does not
  // move.
  int dist = 2 * cState[24];
  if (bHovering) {
    setState(cState[9], cState[11], kHover, false);
    bHovering = 0;
    dist = 0;
  }
  // Without a direction the hero stays where it is.
  if (nMoveDir == -1) return false;
  // Uses the facing % 4, so diagonals move along one axis.
  const int16_t* p = Game::offsetByDirection(game, sAttr[0], sAttr[1], dist, cState[9] % 4);
  const int px = p[0], py = p[1];
  XObj* b = Game::findBlocker(game, px, py, this, true, nullptr, 3);
  // In mode 1, touching an object with trigger 4 queues its event and switches to the event state;
  // true means the step is handled.
  if (b != nullptr && b != this && mode == 1) {
    if (b->ppAnimTable == nullptr) return true;
    if (b->hasTrigger(4)) {
      const int trigger = static_cast<uint8_t>(b->cState[8]);
      const int sub = Game::accessVarArray(game, -1, trigger, 0, false);
      game->eventQueue.append(new GameShare(trigger, 4, sub, b));
      if (pCanvas != nullptr) pCanvas->nScreenReturnState = kFreePlay;
      Game::accessVar(game, 0, kRunEvents, true);
      return true;
    }
  }
  // Any other blocker stops the step without moving.
  if (b != nullptr) return false;
  // The pixel position and the tile are updated together, so they stay consistent; bit 2 of
  // nDirtyBits marks the move.
  sAttr[0] = static_cast<int16_t>(px);
  sAttr[1] = static_cast<int16_t>(py);
  int16_t tile[2] = {};
  Game::screenToTile(game, px, py, tile, true);
  cState[0] = static_cast<int8_t>(tile[0]);
  cState[1] = static_cast<int8_t>(tile[1]);
  game->nDirtyBits |= 2;
  return false;
}
