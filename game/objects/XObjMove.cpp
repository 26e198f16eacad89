// Movement, facing, blocking and the object's triggers.
#include "game/objects/XObj.h"

void XObj::moveBy(int, int) {}

void XObj::directionsToward(uint8_t*, int16_t, int16_t) {}

bool XObj::hasTrigger(int) { return false; }

bool XObj::fireTrigger(int) { return false; }
