// Building placement and painting. A building's frames advance every
// (row's divisor + 4) paints; the divisor is kept apart from the packed
// kind, whose kind bits stay as the row gives them.
#include "game/objects/XBuilding.h"

#include "engine/base/ArrayLength.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/CcedSprite.h"
#include "game/runtime/Graphics.h"
#include "game/world/Game.h"
#include "game/world/MapView.h"

namespace {

// Kind numbers of buildings that stay drawn out of view.
bool drawnOutOfView(int kind) { return kind == 6 || kind == 7 || kind == 8; }

void hide(CCED_Sprite* sprite) {
  if (sprite != nullptr) sprite->setVisible(false);
}

}  // namespace

XBuilding::XBuilding(Game* game) : XObj(game) {}

XBuilding::~XBuilding() = default;

// The low nibble plus 4, so nKind 0x23 gives 3 + 4 = 7 paints per frame.
int XBuilding::frameDivisor() const { return (nKind & 0xF) + 4; }

void XBuilding::spawnAt(int tileX, int tileY, int16_t** animTable, int packedKind, int triggerId,
                        int tableId) {
  // Placement gets no table; the animation table, kind and sprite are set afterwards, only when a
  // table is given.
  placeAt(tileX, tileY, nullptr, packedKind, triggerId, tableId);
  // The building starts on animation list 0.
  cState[7] = 0;
  if (animTable != nullptr) {
    nKind = packedKind;
    ppAnimTable = animTable;
    nTableId = tableId;
    nKindNo = kindNumber();
    if (nKindNo == 50) readFrameAttribute(0, 0, 2);
    // Kind 3 builds its sprite with 3; every other kind uses 5.
    makeAnimationSprite(nKindNo == 3 ? 3 : 5);
  }
  sAttr[2] = 0;
  bAnimDone = 0;
  bCameraFollow = 0;
  bHovering = 0;
}

void XBuilding::paint(RVX::Graphics*, const int16_t* clip) {
  if (pGame != nullptr && pGame->mapView != nullptr && pGame->mapView->bHideScene) {
    hide(pSprite);
    return;
  }
  const int index = cState[7];
  if (index < 0) {
    hide(pSprite);
    return;
  }
  const int x = screenX();
  const int y = screenY();
  // An index past the table's length prefix gives a null list, which counts 0 frames and hides the
  // sprite.
  const int16_t* list = static_cast<uint32_t>(index) < e2d::arrayLength(ppAnimTable)
                            ? ppAnimTable[index]
                            : nullptr;
  const int frames = static_cast<int>(e2d::arrayLength(list));
  if (frames == 0) {
    hide(pSprite);
    return;
  }
  // Kinds 6, 7 and 8 keep being drawn even when out of view.
  if (!checkInView(clip) && !drawnOutOfView(kindNumber())) {
    hide(pSprite);
    return;
  }
  if (pSprite == nullptr) return;

  // The counter wraps at 126 to stay within uint8. It resets each time it reaches a multiple of
  // the divisor, so with divisor 7 the frame steps every 7th paint.
  cFrameTick = static_cast<uint8_t>((cFrameTick + 1) % 126);
  const int divisor = frameDivisor();
  if (divisor < 2 || cFrameTick % divisor == 0) {
    cFrameTick = 0;
    const int next = static_cast<uint8_t>(cState[6]) + 1;
    // After the last frame the loop restarts at frame 0.
    cState[6] = static_cast<int8_t>(next >= frames ? 0 : next);
  }
  pSprite->setVisible(true);
  pSprite->setAction(index);
  pSprite->setFrameIndexClamped(static_cast<uint8_t>(cState[6]));
  pSprite->opacity = 255;

  XPlayer* hero = pGame != nullptr ? pGame->player : nullptr;
  // A kind-1 building fades to opacity 125 while the hero is in the draw list and the hero's
  // screen point lies within one sprite width on either side and up to one sprite height above the
  // building's base.
  if (kindNumber() == 1 && hero != nullptr && hero->sAttr != nullptr &&
      pGame->drawList.indexOf(hero) >= 0) {
    const int hx = hero->screenX();
    const int hy = hero->screenY();
    const float w = pSprite->width;
    const float h = pSprite->height;
    if (hx >= x - w && hx <= x + w && hy >= y - h && hy <= y) pSprite->opacity = 125;
  }
  // The screen y is flipped against the drawing height. The z-order equals the screen y, so
  // buildings lower on screen draw over higher ones.
  pSprite->setPosition(e2d::CCPos2(static_cast<float>(x), RVX::Graphics::flipHeight() - y));
  pSprite->setZOrder(y);
  pSprite->color = nTint;
}
