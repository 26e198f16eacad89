// The hero's skill rows, passive skill bonuses and the scene effects of
// skills and hits.
#include "game/objects/XPlayer.h"

void XPlayer::prepareSkill(int, bool) {}

int XPlayer::skillEvasionBonus() { return 0; }

int XPlayer::skillDamageBonus() { return 0; }

int XPlayer::skillAttackBonus() { return 0; }

int XPlayer::skillCritBonus() { return 0; }

int XPlayer::skillCritDamageBonus() { return 0; }

int XPlayer::skillDefenceBonus() { return 0; }

int XPlayer::skillHitRollBonus() { return 0; }

int XPlayer::skillStatusBonus() { return 0; }

int XPlayer::skillDamageReduction() { return 0; }

void XPlayer::shakeScreen() {}

void XPlayer::pulseScene() {}

void XPlayer::hideEffectNode() {}
