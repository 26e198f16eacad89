// The canvas's paint by state. Least body until the state painting exists.
#include "game/runtime/GameCanvas.h"

void GameCanvas::paint(RVX::Graphics*) {}
