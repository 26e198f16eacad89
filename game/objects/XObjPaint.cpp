// Placement on the map, frame attributes, the view test, painting and the
// base death.
#include "game/objects/XObj.h"

void XObj::onDeath() {}

void XObj::paint(RVX::Graphics*, const int16_t*) {}

void XObj::spawnAt(int, int, int16_t**, int, int, int) {}

void XObj::placeAt(int, int, int16_t**, int, int, int) {}

int XObj::readFrameAttribute(int, int, int) { return 0; }

int XObj::depthKey(int) const { return 0; }

bool XObj::checkInView(const int16_t*) { return false; }

bool XObj::hitTestBox(const int16_t*) { return false; }

void XObj::paintWeaponGlow(RVX::Graphics*, const int16_t*) {}

void XObj::paintHeadMark(RVX::Graphics*, const int16_t*) {}

void XObj::paintEffect(RVX::Graphics*, const int16_t*) {}

void XObj::paintHitSpark(RVX::Graphics*, const int16_t*) {}

void XObj::paintOverlay(RVX::Graphics*, const int16_t*) {}
