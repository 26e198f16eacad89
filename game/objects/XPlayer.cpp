// The hero's members, construction and destruction, death and revival.
#include "game/objects/XPlayer.h"

#include "engine/base/ArrayLength.h"
#include "engine/scene/CCNode.h"
#include "game/objects/ObjectFrames.h"
#include "game/objects/StateCodes.h"
#include "game/objects/TableCells.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Vector.h"
#include "game/screens/UI_Huodong.h"
#include "game/world/Game.h"
#include "game/world/SaveManager.h"

uint8_t& flyMode = flightFlag;
uint8_t prevMenuTab = 0;

namespace {

constexpr int kStateIdle = objtick::kIdle;
// Ticks of nProtectTicks granted by both revival paths: onDeath's stage revive and reviveInPlace.
constexpr int kReviveProtection = 200;
constexpr int kLevelStateFreePlay = 4;
// Level state 31 opens the revive offer, and level state 4 is where its screen returns.
constexpr int kLevelStateReviveOffer = 31;
// The hero's row of the unit table.
constexpr int kHeroUnitRow = 0;

// Both the outer array and every record are value-initialised, so new records start all zero.
int16_t** newRecords(int count, int length) {
  int16_t** records = new int16_t*[count]();
  for (int i = 0; i < count; ++i) records[i] = new int16_t[length]();
  return records;
}

// Frees as many records as e2d::arrayLength reports for the outer array, then frees the array
// itself.
template <typename T>
void deleteRecordArray(T** records) {
  for (uint32_t i = 0; i < e2d::arrayLength(records); ++i) delete[] records[i];
  delete[] records;
}

// Each list element is an int16_t array. The list is emptied before it is deleted, so it holds no
// dangling pointers.
void deleteShortRecords(Vector* list) {
  if (list == nullptr) return;
  for (int i = 0; i < list->size(); ++i) delete[] static_cast<int16_t*>(list->at(i));
  list->removeAll();
  delete list;
}

}  // namespace

XPlayer::XPlayer(Game* game) : XObj(game) {
  pBag = new Vector;
  pDepot = new Vector;
  nShortcut = kShortcutCount;
  nEquipRecordLen = kEquipRecordLen;
  nDepotRecordLen = kDepotRecordLen;
  nFurnishment = kGearSlotCount;
  pFurnishment = newRecords(kGearSlotCount, kEquipRecordLen);
  nGemRowBase = 8;
  nEnchantRowBase = 35;
  nExp = new int32_t[2]();
  vPickupTexts = new Vector;
  rEnemyBar = new int32_t[6]();
  sBaseAttr = new int16_t[4]();
  sSavedShorts = new int16_t[4]();
  nBossBarDuration = 600;
  nEliteBarDuration = 50;
  nSideStepDir = 255;
  nFlyTries = 10;
  pWaypoints = new int8_t*[2]();
  // Both waypoint records start with their unlocked byte at 1.
  const int8_t waypoints[2][kWaypointRecordLen] = {{22, 17, 15, 1},
                                                   {static_cast<int8_t>(167), 17, 14, 1}};
  for (int i = 0; i < 2; ++i) {
    pWaypoints[i] = new int8_t[kWaypointRecordLen];
    for (int k = 0; k < kWaypointRecordLen; ++k) pWaypoints[i][k] = waypoints[i][k];
  }
  nSavedIntA = 0;
  nSavedIntB = 50;
  bPadActive = 255;
  nSkillButton = 255;
  nDirKey = -1;
  nActionKey = -1;
  cPetSide = 47;

  pCanvas = game != nullptr ? game->canvas : nullptr;
  nBagCapacity = 32000;
  if (pCanvas != nullptr) {
    // The equipment look of the hero's sprites reads the worn gear.
    pCanvas->equipmentSlotReader = &XPlayer::gearSlotItem;
    // The pad centre on the canvas changes only when framePartPosition finds the point. Otherwise
    // the canvas keeps its previous value.
    int16_t point[2] = {0, 0};
    if (pCanvas->framePartPosition(nullptr, pCanvas->pUiGroup3, 0, pCanvas->nCanvasHeight, 0, 12,
                                   point)) {
      pCanvas->padCentre[0] = point[0];
      pCanvas->padCentre[1] = point[1];
    }
  }
  allocAttributes(true);
  pSpecialAnchor = new int16_t[2]();
}

XPlayer::~XPlayer() {
  delete[] pSpecialAnchor;
  deleteShortRecords(pBag);
  deleteShortRecords(pDepot);
  if (vPickupTexts != nullptr) {
    // Pickup texts are PickupText objects rather than short arrays, so they need their own loop
    // instead of deleteShortRecords.
    for (int i = 0; i < vPickupTexts->size(); ++i)
      delete static_cast<PickupText*>(vPickupTexts->at(i));
    delete vPickupTexts;
  }
  deleteRecordArray(pFurnishment);
  deleteRecordArray(pStacks);
  deleteRecordArray(pTreasures);
  deleteRecordArray(pKit);
  deleteRecordArray(pShortcut);
  deleteRecordArray(pWaypoints);
  delete[] pScrollList;
  delete[] pGemList;
  delete[] nExp;
  delete[] rEnemyBar;
  delete[] sBaseAttr;
  delete[] sSavedShorts;
}

void XPlayer::onDeath() {
  clearBuffs();
  GameCanvas* canvas = pCanvas;
  // The stage revive flag is consumed here, so it covers one death only. That path stands the hero
  // up at once with protection. The other path marks the hero down and opens the revive offer
  // screen with its video option.
  if (canvas != nullptr && canvas->bStageRevive) {
    canvas->bStageRevive = false;
    setState(cState[9], cState[11], kStateIdle, false);
    if (pGame != nullptr) pGame->bHeroDown = false;
    nProtectTicks = kReviveProtection;
    reviveInPlace();
    if (pGame != nullptr) pGame->cSkillCue = 0;
  } else if (pGame != nullptr) {
    pGame->bHeroDown = true;
    if (canvas != nullptr) canvas->bRevivePrompt = false;
    pGame->bScreenOpen = true;
    Game::accessVar(pGame, 0, kLevelStateReviveOffer, true);
    UI_Huodong::shared(pGame)->bVideoOffered = true;
    if (canvas != nullptr) canvas->nScreenReturnState = kLevelStateFreePlay;
  }
  // Both paths remove the tagged child 2 from scene layer 10.
  if (e2d::CCNode* layer = objframes::sceneNode({10})) layer->removeTaggedChild(2);
}

void XPlayer::resetState() {
  // Every skill slot's level ([1]) drops to 0; slot 0 is raised back to 1 further down.
  for (uint32_t i = 0; i < e2d::arrayLength(pSkillSlots); ++i) {
    if (pSkillSlots[i] != nullptr) pSkillSlots[i][1] = 0;
  }
  // Zeroes combat values 0-14 and attributes 12 and 25, which worn gear, refines and affixes add
  // to.
  for (int i = 0; i < 15; ++i) sCombat[i] = 0;
  sAttr[12] = 0;
  sAttr[25] = 0;

  delete[] rEnemyBar;
  rEnemyBar = new int32_t[6]();
  deleteRecordArray(pShortcut);
  pShortcut = newRecords(kShortcutCount, kShortcutRecordLen);
  // State byte 13 is the hero's side.
  cState[13] = 1;
  initFromTable(1, kHeroUnitRow, 0, false);
  nBagUsed = 0;

  // Slot 0 is read before its level is restored. A missing or too-short slot gives cooldown 0.
  const int16_t* slot0 = skillSlot(0);
  const int16_t cooldown = slot0 != nullptr ? slot0[2] : 0;
  int16_t* first = pShortcut[0];
  first[0] = 0;
  first[1] = 0;
  first[2] = first[4] = cooldown;
  first[3] = static_cast<int16_t>(tables::number(tables::shortcutTable(pCanvas), 0, 3));
  first[5] = static_cast<int16_t>(tables::number(tables::skillTable(pCanvas), 0, 30));
  // Fields 0-5 of records 1-3 are set to -1, which leaves HUD skill buttons 1-3 empty. Only record
  // 0 holds a skill.
  for (int k = 1; k <= 3; ++k) {
    for (int i = 0; i <= 5; ++i) pShortcut[k][i] = -1;
  }

  if (int16_t* slot = skillSlot(0)) slot[1] = 1;
  nWaypoint = 0;
  nExp[0] = 0;
  nExp[1] = 100;
  bPetAssist = false;
  bReservedA = false;
  nSavedIntA = 0;
  nSavedIntB = 50;
  if (pCanvas != nullptr) {
    for (int group = 0; group < 4; ++group) pCanvas->switchImageVariant(group, 0);
  }
  clearBuffs();
}

void XPlayer::reviveInPlace() {
  if (pCanvas != nullptr) pCanvas->bRevivePrompt = false;
  setState(cState[9], cState[11], kStateIdle, false);
  if (pGame != nullptr) {
    pGame->bHeroDown = false;
    // The protection goes through pGame->player, so it reaches this object only when it is the
    // game's player.
    if (pGame->player != nullptr) pGame->player->nProtectTicks = kReviveProtection;
    SaveManager::shared(pGame)->saveSettings();
  }
  // The floating numbers stay with their owner's list until the list is
  // emptied here; they are deleted, as every record that leaves a list is.
  clearFloatingTexts();
  // Only combat values 9-13 are cleared here. Values 0-8 carry gear and set bonuses, and value 14
  // carries an affix, so those survive the revival.
  for (int i = 9; i <= 13; ++i) sCombat[i] = 0;
  cState[45] = 0;
  // Each current value is copied from its maximum: state byte 75 from 33, 24 from 34, hit points
  // [0] from [1], and attribute 4 from 6.
  cState[75] = cState[33];
  cState[24] = cState[34];
  nHp[0] = nHp[1];
  sAttr[4] = sAttr[6];
}

void XPlayer::clearBuffs() {
  for (Buff& buff : buffs) {
    buff.active = 0;
    buff.ticks = 0;
  }
}

void XPlayer::unlockWaypoint(int map) {
  for (uint32_t i = 0; i < e2d::arrayLength(pWaypoints); ++i) {
    int8_t* record = pWaypoints[i];
    // The first record whose map byte matches is unlocked and becomes nWaypoint. With no match,
    // nothing changes.
    if (record == nullptr || record[0] != map) continue;
    record[3] = 1;
    nWaypoint = static_cast<int8_t>(i);
    return;
  }
}

int XPlayer::respawnMapId() {
  // For example, map 5 gives 2 and map 20 gives 1. Map 19 gives 1 only with bSecondTown set. With
  // no game, the map counts as 0 and the result is 2.
  const int map = pGame != nullptr ? pGame->nMapId : 0;
  if (map < 19) return 2;
  if (map == 19) return pCanvas != nullptr && pCanvas->bSecondTown ? 1 : 2;
  return 1;
}

void XPlayer::notifyMenu(int) {}

bool XPlayer::canWalkInState(int state) {
  // States 11 and 12 are the flying move and hover.
  return state == 0 || state == 1 || state == 11 || state == 12;
}

bool XPlayer::canAttack() { return true; }

bool XPlayer::isBasicSkill(int id) { return id < 5; }

int XPlayer::cooldownMastery() {
  // The level of skill slot 6. A missing slot or a level below 1 gives 0, and level 3 gives 3.
  const int16_t* slot = skillSlot(6);
  const int level = slot != nullptr ? slot[1] : 0;
  return level < 1 ? 0 : level;
}

int XPlayer::manaCost(int id) {
  // Column 3 of the skill table, with negative entries treated as free.
  const int cost = tables::number(tables::skillTable(pCanvas), id, 3);
  return cost < 0 ? 0 : cost;
}

int XPlayer::maxOf(int a, int b) { return a > b ? a : b; }

int XPlayer::zero() { return 0; }

void XPlayer::showEffectNode() {
  if (e2d::CCNode* node = objframes::sceneNode({2, 3, 11, 1})) node->setVisible(true);
}

int16_t* XPlayer::skillSlot(int id) const {
  // Rejects ids outside the slot array and records shorter than kSkillSlotLen. Callers may then
  // index any field below that length.
  if (id < 0 || static_cast<uint32_t>(id) >= e2d::arrayLength(pSkillSlots)) return nullptr;
  int16_t* slot = pSkillSlots[id];
  if (slot == nullptr || e2d::arrayLength(slot) < static_cast<uint32_t>(kSkillSlotLen)) {
    return nullptr;
  }
  return slot;
}

// Static, so the canvas can hold it as a plain function pointer. A null hero or an out-of-range
// slot reads as 0, the empty slot.
int XPlayer::gearSlotItem(const XPlayer* hero, int slot) {
  if (hero == nullptr || slot < 0 ||
      static_cast<uint32_t>(slot) >= e2d::arrayLength(hero->pFurnishment)) {
    return 0;
  }
  const int16_t* record = hero->pFurnishment[slot];
  return record != nullptr ? record[0] : 0;
}
