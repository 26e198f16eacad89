// One tick of an object: animation, status timers and the behaviour of its
// state.
#include "game/objects/XObj.h"

bool XObj::update(int, int) { return false; }

void XObj::traceHitBox(const int16_t*, int, bool) {}
