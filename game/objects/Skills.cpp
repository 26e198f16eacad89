// Skill rows copied into a caster's state bytes, the hero's cast, the
// passive skill bonuses and the scene effects of skills and hits.
#include "engine/actions/CCEaseIn.h"
#include "engine/actions/CCMoveTo.h"
#include "engine/actions/CCScaleTo.h"
#include "engine/actions/CCSequence.h"
#include "engine/scene/CCNode.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/CombatRules.h"
#include "game/objects/ObjectFrames.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/world/Game.h"

namespace {

using combat::skillColumn;

// The action state a cast enters (kSkill in StateCodes.h).
constexpr int kSkillState = 14;
// Tag of the scene's child layer that is shaken, pulsed and used as the root of the effect-node
// path.
constexpr int kGameLayerTag = 2;
// The skill toggles kept by the hero, in skillToggles order.
constexpr int kToggleSkills[3] = {8, 18, 27};

// The columns a hero and a pet skill share, in the order they are written.
void copySharedColumns(XObj& caster, int row) {
  int8_t* s = caster.cState;
  const Game* g = caster.pGame;
  s[61] = static_cast<int8_t>(skillColumn(g, row, 14));
  // Set to 1 whatever the row holds.
  s[65] = 1;
  s[66] = static_cast<int8_t>(skillColumn(g, row, 31));
  s[80] = static_cast<int8_t>(skillColumn(g, row, 32));
  s[81] = static_cast<int8_t>(skillColumn(g, row, 27));
}

void copyTrailingColumns(XObj& caster, int row) {
  int8_t* s = caster.cState;
  const Game* g = caster.pGame;
  s[69] = static_cast<int8_t>(skillColumn(g, row, 19));
  s[71] = static_cast<int8_t>(skillColumn(g, row, 21));
  s[72] = static_cast<int8_t>(skillColumn(g, row, 22));
  // Mode 6 in column 15 forces byte 72 to 1, overriding column 22.
  if ((skillColumn(g, row, 15) & 0xFF) == 6) s[72] = 1;
  s[73] = static_cast<int8_t>(skillColumn(g, row, 23));
  for (int i = 0; i < 3; ++i) s[76 + i] = static_cast<int8_t>(skillColumn(g, row, 24 + i));
}

void copyFinalColumns(XObj& caster, int row) {
  int8_t* s = caster.cState;
  const Game* g = caster.pGame;
  s[83] = static_cast<int8_t>(skillColumn(g, row, 28));
  const int lunge = skillColumn(g, row, 16);
  // Any positive lunge is stored as 5, and zero or negative values pass through unchanged; for
  // example, 12 gives 5 and -3 gives -3.
  s[67] = static_cast<int8_t>(lunge > 0 ? 5 : lunge);
  s[84] = static_cast<int8_t>(skillColumn(g, row, 17));
  s[85] = static_cast<int8_t>(skillColumn(g, row, 18));
  // Columns 35..41 fill bytes 86..92. castSkill writes bytes 86 and 87 after this copy, so for
  // cues up to 10 its values are the ones that remain.
  for (int i = 0; i < 7; ++i) s[86 + i] = static_cast<int8_t>(skillColumn(g, row, 35 + i));
  s[93] = static_cast<int8_t>(skillColumn(g, row, 42));
}

// Rows whose effects play their repeats.
bool repeatsEffects(int row) { return (row >= 0 && row <= 3) || (row >= 9 && row <= 11) || row == 20; }

// The skill's position in kToggleSkills selects its entry of skillToggles; skills not listed count
// as off.
bool toggleOn(const XPlayer& hero, int skill) {
  for (int i = 0; i < 3; ++i) {
    if (kToggleSkills[i] == skill) return hero.skillToggles[i].active != 0;
  }
  return false;
}

e2d::CCActionInterval* easedMove(float seconds, float y) {
  // CCMoveTo goes to the absolute point (0, y), so the steps of a sequence land on fixed offsets
  // rather than adding up.
  return e2d::CCEaseIn::createWithRate(e2d::CCMoveTo::createWithDestination(seconds, {0, y}), 0.05f);
}

}  // namespace

bool BattleSystem::castSkill(XObj* caster, const int16_t* slot, int direction, int button, int cue) {
  (void)button;
  auto* hero = static_cast<XPlayer*>(caster);
  if (hero == nullptr || slot == nullptr || !hero->hasFullSet() || !hero->canAttack()) return false;
  const int state = hero->cState[10];
  // Only idle, walk, attack, alert and look-around may start a cast; for example, a hurt (8) or
  // dying (5) hero gets false and nothing is written.
  if (state != 0 && state != 1 && state != 3 && state != 4 && state != 7) return false;
  if (pBattleGame != nullptr) pBattleGame->cSkillCue = static_cast<int8_t>(cue);
  // slot[3] is used as the skill row whose columns are copied into the state bytes.
  hero->prepareSkill(slot[3], false);
  hero->setState(direction, direction, kSkillState, false);
  // A cue of 10 or less sets byte 86 and stores cue + 22 in byte 87; for example, cue 4 gives 26.
  // Larger cues keep the copied columns.
  if (cue <= 10) {
    hero->cState[86] = 1;
    hero->cState[87] = static_cast<int8_t>(cue + 22);
  }
  return true;
}

void XPlayer::prepareSkill(int row, bool flag) {
  (void)flag;
  if (!hasFullSet()) return;
  copySharedColumns(*this, row);
  // A nonzero low byte of column 15 raises flag 68 and is stored in byte 70; a zero mode leaves
  // byte 70 as it was.
  const int mode = skillColumn(pGame, row, 15) & 0xFF;
  cState[68] = static_cast<int8_t>(mode != 0 ? 1 : 0);
  if (mode != 0) cState[70] = static_cast<int8_t>(mode);
  copyTrailingColumns(*this, row);
  cState[82] = static_cast<int8_t>(repeatsEffects(row) ? 1 : 0);
  copyFinalColumns(*this, row);
  // Fixed values are written after all row columns, so the row cannot change them.
  cState[95] = 2;
  cState[96] = 1;
  cState[97] = 2;
  cState[100] = 2;
}

void XPet::prepareSkill(int n) {
  if (!hasFullSet()) return;
  // Pet skills sit 12 rows after their number; for example, n = 0 reads row 12.
  const int row = n + 12;
  copySharedColumns(*this, row);
  cState[68] = 1;
  // n = 12 (row 24) gets mode 1 and any other n gets mode 5. Bytes 82 and 95..100 are not written
  // for a pet.
  cState[70] = static_cast<int8_t>(n == 12 ? 1 : 5);
  copyTrailingColumns(*this, row);
  copyFinalColumns(*this, row);
}

int XPlayer::skillEvasionBonus() { return combat::heroSkillLevel(this, 5); }

int XPlayer::skillDamageBonus() { return combat::heroSkillLevel(this, 7) * 5; }

// The passive level of skill 15 plus, while toggle skill 8 is on, five per level of skill 8; for
// example, levels 3 and 2 with the toggle on give 3 + 10 = 13.
int XPlayer::skillAttackBonus() {
  return combat::heroSkillLevel(this, 15) + (toggleOn(*this, 8) ? combat::heroSkillLevel(this, 8) * 5 : 0);
}

int XPlayer::skillCritBonus() {
  return combat::heroSkillLevel(this, 16) + (toggleOn(*this, 18) ? combat::heroSkillLevel(this, 18) * 5 : 0);
}

int XPlayer::skillCritDamageBonus() { return combat::heroSkillLevel(this, 17) * 5; }

int XPlayer::skillDefenceBonus() { return combat::heroSkillLevel(this, 24) * 5; }

int XPlayer::skillHitRollBonus() { return combat::heroSkillLevel(this, 25); }

int XPlayer::skillStatusBonus() { return combat::heroSkillLevel(this, 26); }

// Reduction applies only while toggle 27 is on; otherwise it is 0 at any level.
int XPlayer::skillDamageReduction() { return toggleOn(*this, 27) ? combat::heroSkillLevel(this, 27) * 5 : 0; }

void XPlayer::shakeScreen() {
  e2d::CCNode* layer = objframes::sceneNode({kGameLayerTag});
  if (layer == nullptr) return;
  // The layer goes to y offset 4, then -4, then back to 0, over 0.12 s in all.
  layer->startAction(e2d::CCSequence::createFromList(easedMove(0.05f, 4), easedMove(0.05f, -4),
                                                     easedMove(0.02f, 0)));
}

void XPlayer::pulseScene() {
  e2d::CCNode* layer = objframes::sceneNode({kGameLayerTag});
  if (layer == nullptr) return;
  // Scales up by 5% and back over 0.2 s.
  layer->startAction(e2d::CCSequence::createFromPair(e2d::CCScaleTo::createUniform(0.1f, 1.05f),
                                                     e2d::CCScaleTo::createUniform(0.1f, 1.0f)));
}

void XPlayer::hideEffectNode() {
  // Descends through tags 2, 3, 11 and 1; if any node is missing, nothing is hidden.
  e2d::CCNode* node = objframes::sceneNode({kGameLayerTag, 3, 11, 1});
  if (node != nullptr) node->setVisible(false);
}
