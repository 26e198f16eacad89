// The walk and dash steps of the per-tick update.
#include "game/objects/XObj.h"

XObj::WalkOutcome XObj::walkStep() { return WalkOutcome::kGoOn; }

void XObj::dashStep() {}
