// The canvas's hot zones and touch points.
#include "game/runtime/GameCanvas.h"

// An id of 0 marks a zone empty, so hitTouchZone skips it.
void GameCanvas::clearTouchZones() {
  for (TouchZone& zone : touchZones) zone.id = 0;
}

// The zone is stored as corners x + w and y + h; a slot out of range is ignored.
void GameCanvas::setTouchZone(int slot, int x, int y, int w, int h, int id) {
  if (slot < 0 || slot >= kTouchZoneCount) return;
  touchZones[slot] = TouchZone{x, y, x + w, y + h, id};
}

// Returns the id of the first live zone, in slot order, that holds the point, edges included, or 0
// when none does.
int GameCanvas::hitTouchZone(int x, int y) const {
  for (const TouchZone& zone : touchZones) {
    const int32_t rect[4] = {zone.x1, zone.y1, zone.x2, zone.y2};
    if (zone.id != 0 && pointInRect(rect, x, y)) return zone.id;
  }
  return 0;
}

bool GameCanvas::pointInRect(const int32_t* rect, int x, int y) {
  return rect[0] <= x && x <= rect[2] && rect[1] <= y && y <= rect[3];
}

void GameCanvas::clearTouch() {
  nTouchX1 = -1;
  nTouchY1 = -1;
}

void GameCanvas::clearInput() { clearTouch(); }

void GameCanvas::resetTouchState() {
  nTouchCount = 0;
  nTouchX1 = nTouchY1 = 0;
  nTouchX2 = nTouchY2 = 0;
  nMovedPoint = 0;
}
