// The canvas's touch state and the hot-zone table.
#include "game/runtime/GameCanvas.h"

TouchZone touchZones[kTouchZoneCount] = {};

void GameCanvas::clearTouchZones() {
  for (TouchZone& zone : touchZones) zone.id = 0;
}

void GameCanvas::clearTouch() {
  nTouchX1 = -1;
  nTouchY1 = -1;
}

void GameCanvas::clearInput() { clearTouch(); }
