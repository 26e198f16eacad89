// The map view's object side: following a unit and painting buildings,
// units and effects in map order.
#include "engine/base/ArrayLength.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/Magic.h"
#include "game/objects/StateCodes.h"
#include "game/objects/XPlayer.h"
#include "game/world/Game.h"
#include "game/world/MapView.h"

namespace {

constexpr int kFlyState = objtick::kFly;
constexpr int kHoverState = objtick::kHover;

// A thing at (col, row) is reached by the bake-order walk at cell (c, r):
// it lies on an earlier row, or on this row at or right of this column.
bool reached(int col, int row, int c, int r) { return row < r || (row == r && col >= c); }

int tileCol(const XObj* u) { return u->cState ? static_cast<uint8_t>(u->cState[0]) : 0; }
int tileRow(const XObj* u) { return u->cState ? static_cast<uint8_t>(u->cState[1]) : 0; }

// The script hides the hero's overlays.
bool overlaysSuppressed(const XPlayer* hero) { return hero->bHeroHidden; }

}  // namespace

void MapView::follow(XObj* unit) {
  if (!unit || !unit->sAttr || !unit->cState || e2d::arrayLength(unit->cState) <= 34) return;
  followPoint(unit->sAttr[0], unit->sAttr[1], unit->cState[34]);
}

void MapView::drawObjects(RVX::Graphics* port) {
  Game* game = pGame;
  if (!game || !game->tileLayer) return;
  const int16_t* clip = game->viewRect;
  XPlayer* hero = game->player;
  for (int i = 0; i < game->buildings.size(); ++i) {
    auto* building = static_cast<XObj*>(game->buildings.at(i));
    if (building) building->paint(port, clip);
  }

  Vector& drawList = game->drawList;
  Vector* effects = game->battle ? &game->battle->vEffects : nullptr;
  int columns = game->columnCount(), rows = game->rowCount();
  int unitCursor = 0, effectCursor = 0;
  for (int r = 0; r < rows; ++r) {
    for (int c = columns - 1; c >= 0; --c) {
      for (; unitCursor < drawList.size(); ++unitCursor) {
        auto* unit = static_cast<XObj*>(drawList.at(unitCursor));
        if (!reached(tileCol(unit), tileRow(unit), c, r)) break;
        unit->paint(port, clip);
        if (unit == hero && overlaysSuppressed(hero)) continue;
        unit->paintHeadMark(port, clip);
        unit->paintEffect(port, clip);
        if (unit == hero) unit->paintOverlay(port, clip);
      }
      while (effects && effectCursor < effects->size()) {
        auto* effect = static_cast<Magic*>(effects->at(effectCursor));
        const int8_t* record = effect && effect->rEffect ? effect->rEffect->bytes : nullptr;
        // A free record holds the walk up until the next cell.
        if (!record || static_cast<uint8_t>(record[3]) == 255) {
          ++effectCursor;
          break;
        }
        if (!reached(static_cast<uint8_t>(record[0]), static_cast<uint8_t>(record[1]), c, r)) break;
        effect->paint(port, clip);
        ++effectCursor;
      }
    }
  }

  unitCursor = 0;
  for (int r = 0; r < rows; ++r) {
    for (int c = columns - 1; c >= 0; --c) {
      for (; unitCursor < drawList.size(); ++unitCursor) {
        auto* unit = static_cast<XObj*>(drawList.at(unitCursor));
        if (!reached(tileCol(unit), tileRow(unit), c, r)) break;
        if (unit != hero || !overlaysSuppressed(hero)) unit->paintHitSpark(port, clip);
      }
    }
  }

  if (hero && hero->cState) {
    int state = hero->cState[10];
    if (state == kFlyState || (state == kHoverState && !overlaysSuppressed(hero))) {
      hero->paint(port, clip);
      hero->paintOverlay(port, clip);
    }
  }
}
