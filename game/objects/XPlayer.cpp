// The hero's members, construction and destruction, death and revival.
#include "game/objects/XPlayer.h"

#include "engine/base/ArrayLength.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Vector.h"
#include "game/world/Game.h"

uint8_t& flyMode = flightFlag;
uint8_t prevMenuTab = 0;

namespace {

int16_t** newRecords(int count, int length) {
  int16_t** records = new int16_t*[count]();
  for (int i = 0; i < count; ++i) records[i] = new int16_t[length]();
  return records;
}

template <typename T>
void deleteRecordArray(T** records) {
  for (uint32_t i = 0; i < e2d::arrayLength(records); ++i) delete[] records[i];
  delete[] records;
}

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

void XPlayer::onDeath() {}

void XPlayer::resetState() {}

void XPlayer::reviveInPlace() {}

void XPlayer::clearBuffs() {}

void XPlayer::unlockWaypoint(int) {}

int XPlayer::respawnMapId() { return 0; }

void XPlayer::notifyMenu(int) {}

bool XPlayer::canWalkInState(int) { return false; }

bool XPlayer::canAttack() { return true; }

bool XPlayer::isBasicSkill(int) { return false; }

int XPlayer::cooldownMastery() { return 0; }

int XPlayer::manaCost(int) { return 0; }

int XPlayer::maxOf(int a, int b) { return a > b ? a : b; }

int XPlayer::zero() { return 0; }

void XPlayer::showEffectNode() {}
