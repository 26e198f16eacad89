// Attributes of a unit from its unit table row.
#include "game/objects/XObj.h"

void XObj::initFromTable(int, int, int, bool) {}
