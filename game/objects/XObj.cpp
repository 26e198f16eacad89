/*
 * Holds a map object's model. The constructor takes the Game's trigger interpreter and combat
 * bookkeeping, makes three empty owned lists and sets default frame data. allocAttributes must
 * then build either the full or the light attribute set, and hasFullSet later tells them apart by
 * the number of state bytes. The destructor first clears every level slot that names the object,
 * then frees its arrays, skill slots, action table and list records. makeAnimationSprite hands the
 * object's sprite to a scene layer.
 */
#include "game/objects/XObj.h"

#include <string>

#include "engine/base/ArrayLength.h"
#include "engine/scene/CCLabelTTF.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/ObjectFrames.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/CcedSprite.h"
#include "game/runtime/Vector.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"

namespace {

// Empties a list of records of one type, deleting each record once.
template <typename Record>
void deleteRecords(Vector* list) {
  if (list == nullptr) return;
  // The cast to Record makes the delete run that type's destructor; removeAll then leaves the list
  // empty rather than full of freed pointers.
  for (int i = 0; i < list->size(); ++i) delete static_cast<Record*>(list->at(i));
  list->removeAll();
}

}  // namespace

XObj::XObj(Game* game) : pGame(game) {
  if (game != nullptr) {
    pShare = game->script;
    pBattle = game->battle;
  }
  vActionQueue = new Vector;
  vFloatingTexts = new Vector;
  vPath = new Vector;
  sFrameBoxes = new int16_t[4]();
  pHitBox = new int8_t[4]();
  cFrameStep = 1;
  nTint = e2d::makeColorRGB(255, 255, 255);
}

XObj::~XObj() {
  // Runs before anything is freed, so no level slot, script record or effect still points at this
  // object while its members go away.
  forgetInLevel();
  delete[] nHp;
  releaseSkillSlots();
  delete[] sAttr;
  delete[] cState;
  delete[] sCombat;
  delete[] sFrameBoxes;
  delete[] pHitBox;
  delete[] pLoadedHeadMark;
  releaseActionTable();
  // The lists must be emptied before the Vector objects are deleted, because the records they hold
  // are owned and reached only through them.
  clearActionQueue();
  clearFloatingTexts();
  clearPath();
  delete vActionQueue;
  delete vFloatingTexts;
  delete vPath;
  // Gives up the single reference the object keeps on its label.
  if (pNameLabel != nullptr) pNameLabel->releaseRef();
}

void XObj::drawSelf() {}

void XObj::forgetInLevel() {
  if (pGame == nullptr) return;
  if (pGame->pEffectTarget == this) pGame->pEffectTarget = nullptr;
  // A script record must not reach a freed unit, even one whose own run is
  // going on (a scene load frees every unit).
  if (pGame->script != nullptr) pGame->script->forgetUnit(this);
  // Effects this object cast end with it instead of keeping its address.
  if (pGame->battle != nullptr) pGame->battle->forgetCaster(this);
  // A hero or pet that goes first must not be reached by the units after it.
  if (pGame->player == this) pGame->player = nullptr;
  if (pGame->pet == this) pGame->pet = nullptr;
  // Read after the hero slot may have been cleared, so when this object is the hero its own
  // reaction target is not checked.
  XPlayer* hero = pGame->player;
  if (hero != nullptr && hero->reactionTarget == this) hero->reactionTarget = nullptr;
  if (pGame->scriptActor == this) pGame->scriptActor = nullptr;
  if (pGame->lastTarget == this) pGame->lastTarget = nullptr;
}

void XObj::allocAttributes(bool full) {
  if (full) {
    nHp = new int32_t[3]();
    sAttr = new int16_t[28]();
    cState = new int8_t[101]();
    sCombat = new int16_t[15]();
    pSkillSlots = new int16_t*[kSkillSlotCount]();
    for (int i = 0; i < kSkillSlotCount; ++i) pSkillSlots[i] = new int16_t[kSkillSlotLen]();
  } else {
    sAttr = new int16_t[3]();
    cState = new int8_t[kLightStateBytes]();
  }
  bScripted = false;
  // 255 stored in an int8_t reads back as -1, so isInactive's test of byte 7 being below 0 holds
  // until an animation is chosen.
  cState[7] = static_cast<int8_t>(255);
}

// The full set's 101 bytes give true and the light set's 14 give false.
bool XObj::hasFullSet() const { return e2d::arrayLength(cState) > kLightStateBytes; }

bool XObj::isInactive(bool nonCreatures) const {
  if (cState == nullptr || cState[7] < 0 || cState[10] == 5) return true;
  return nonCreatures && kindNumber() > 44;
}

int XObj::packColour(int r, int g, int b) {
  // For example, r 0x12, g 0x345, b 0x78 give 0x12 | 0x4500 | 0x780000, which is 0x784512; the
  // 16-bit cut keeps only g's low byte.
  return (r & 0xFF) | ((g << 8) & 0xFFFF) | ((b & 0xFF) << 16);
}

bool XObj::isCreatureKind() const {
  const int kind = kindNumber();
  // Worked example: nKind 0x25 gives (0x25 >> 4) & 0x3F = 2, which counts as a creature.
  return kind >= 2 && kind <= 44;
}

void XObj::clearActionQueue() { deleteRecords<ActionRecord>(vActionQueue); }
void XObj::clearFloatingTexts() { deleteRecords<FloatingText>(vFloatingTexts); }
void XObj::clearPath() { deleteRecords<PathPoint>(vPath); }

void XObj::releaseActionTable() {
  for (uint32_t i = 0; i < e2d::arrayLength(pActionTable); ++i) delete[] pActionTable[i];
  delete[] pActionTable;
  pActionTable = nullptr;
}

void XObj::releaseSkillSlots() {
  for (uint32_t i = 0; i < e2d::arrayLength(pSkillSlots); ++i) delete[] pSkillSlots[i];
  delete[] pSkillSlots;
  pSkillSlots = nullptr;
}

bool XObj::isPlayer() const {
  return pGame != nullptr && pGame->player == this;
}

bool XObj::isPet() const {
  return pGame != nullptr && pGame->pet == this;
}

int XObj::handleInput(int command, bool advanced, int touch) {
  (void)command;
  (void)advanced;
  (void)touch;
  return 0;
}

bool XObj::stepForward(int mode, int state) {
  (void)mode;
  (void)state;
  return false;
}

int XObj::screenX() const {
  // Worked example: a map x of 100 with view entry 6 at -40 gives 60; with no Game the map
  // position is returned unchanged.
  return sAttr[0] + (pGame != nullptr ? pGame->viewGeometry[6] : 0);
}

int XObj::screenY() const {
  return sAttr[1] + (pGame != nullptr ? pGame->viewGeometry[7] : 0);
}

void XObj::makeAnimationSprite(int layerTag) {
  e2d::CCNode* layer = objframes::sceneNode({2, layerTag});
  // Cleared first, so a missing layer never leaves a pointer to an earlier sprite.
  pSprite = nullptr;
  if (layer == nullptr) return;
  // Worked example: nTableId 12 loads "12.cedS".
  const std::string file = std::to_string(nTableId) + ".cedS";
  CCED_Sprite* sprite = new CCED_Sprite(file.c_str());
  sprite->releaseLater();
  sprite->setPosition(e2d::CCPos2(sAttr[0], sAttr[1]));
  sprite->setVisible(false);
  layer->addChildWithZ(sprite, sAttr[1]);
  pSprite = sprite;
}
