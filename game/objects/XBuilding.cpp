// Building placement and painting.
#include "game/objects/XBuilding.h"

XBuilding::XBuilding(Game* game) : XObj(game) {}

XBuilding::~XBuilding() = default;

void XBuilding::spawnAt(int, int, int16_t**, int, int, int) {}

void XBuilding::paint(RVX::Graphics*, const int16_t*) {}
