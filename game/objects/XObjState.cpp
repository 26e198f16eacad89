// Action states: which animation a state shows and what entering it resets.
#include "game/objects/XObj.h"

void XObj::setState(int, int, int, bool) {}
