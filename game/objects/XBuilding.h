#pragma once
// A building or piece of scenery standing on a map cell and looping its
// animation in place. Adds no members; its sprite belongs to the buildings'
// scene layer.
#include "game/objects/XObj.h"

class XBuilding : public XObj {
 public:
  explicit XBuilding(Game* game);
  ~XBuilding() override;

  // Places the building and makes its sprite in the buildings' layer.
  void spawnAt(int tileX, int tileY, int16_t** animTable, int packedKind, int triggerId,
               int tableId) override;
  // Steps and shows the sprite.
  void paint(RVX::Graphics* g, const int16_t* clip) override;
  // Paints per frame step: the row's divisor (low bits of nKind) + 4.
  int frameDivisor() const;
};
static_assert(sizeof(XBuilding) == sizeof(XObj), "a building adds no members");
