// The map view: baking the tile layer, showing it, the camera's follow, the
// shake and the cinematic bars. Painting the objects is MapViewObjects.cpp.
#include "game/world/MapView.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/ArrayLength.h"
#include "engine/base/CCConfiguration.h"
#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCImage.h"
#include "engine/render/CCTexture2D.h"
#include "engine/scene/CCRenderTexture.h"
#include "engine/scene/CCSprite.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/runtime/Image.h"
#include "game/runtime/RuntimeUtils.h"
#include "game/world/Game.h"

namespace {

// Port transforms of the module transform codes 0-7: none, 270, 180, 90,
// flip x, flip y, and 90 and 270 each with a horizontal flip.
constexpr int kPortTransforms[8] = {0, 768, 512, 256, 1024, 1536, 1280, 1792};
// Codes that turn the tile a quarter: their width and height swap places.
constexpr bool kQuarterTurn[8] = {false, true, false, true, false, false, true, true};
// This anchor is passed with every tile draw in drawTile.
constexpr int kTopLeftAnchor = 17;
// Offset of a cell centre from the map's corner in the bake.
constexpr int kCellCentre = 8;

// The map layer of the running scene (scene child 2, its child 5); null
// without one.
e2d::CCNode* mapLayer() {
  e2d::CCNode* node = e2d::CCDirector::shared()->getActiveScene();
  // The walk follows the two tags in order, and a missing scene or a missing child at either step
  // gives null.
  for (int tag : {MapView::kMapLayerTag, MapView::kMapSubLayerTag}) {
    if (!node) return nullptr;
    node = node->findChildByTag(tag);
  }
  return node;
}

// One axis of a camera step: d is the unit's position minus the view's.
int followStep(int view, int d, int speed) {
  // A distance of 17 or more moves at double speed, and a distance under speed snaps exactly onto
  // the target. With speed 4, d = 20 moves 8, d = 10 moves 4, and d = -3 moves -3.
  if (d == 0) return view;
  int distance = std::abs(d);
  int sign = d > 0 ? 1 : -1;
  if (distance >= 17) return view + sign * 2 * speed;
  if (distance < speed) return view + d;
  return view + sign * speed;
}

}  // namespace

// The canvas width is captured once, at construction.
MapView::MapView(Game* game) : pGame(game) {
  if (game && game->canvas) nScreenWidth = game->canvas->nCanvasWidth;
}

void MapView::reset() {
  bHideScene = false;
  nShakeTicks = 0;
  nShakeLock = 0;
  nShakeX = nShakeY = 0;
  bBarsOn = false;
  nBarHeight = 0;
}

// This draws every tile module of the map into an offscreen render texture, then reads it back
// into a texture. The texture becomes a hidden sprite under the map layer, which showMapSprite
// later crops and reveals. A map with no size, or one larger than the texture limit, is logged and
// skipped.
void MapView::bakeTileLayer() {
  Game* game = pGame;
  if (!game || !game->tileLayer) return;
  int width = game->viewGeometry[8];
  int height = game->viewGeometry[9];
  int columns = game->columnCount();
  int rows = game->rowCount();
  // A limit of 0 or less switches off the size check.
  int limit = e2d::CCConfiguration::shared()->maxTextureSize();
  if (width <= 0 || height <= 0 || (limit > 0 && (width > limit || height > limit))) {
    e2d::engineLog("map %d is %d x %d pixels: no map texture", game->nMapId, width, height);
    return;
  }
  e2d::CCRenderTexture* target = e2d::CCRenderTexture::createSized(width, height);
  if (!target) return;
  target->beginCapture();
  e2d::engineLog("title_h %d, title_w %d", rows, columns);
  const int8_t* h = game->mapHeader;
  RVX::Graphics* port = RVX::Graphics::shared();
  for (int r = 0; r < rows; ++r) {
    const int32_t* cells = game->tileLayer[r];
    int cellCount = static_cast<int>(e2d::arrayLength(cells));
    // Columns are drawn from right to left, so a lower column lands over a higher one wherever
    // they overlap.
    for (int c = columns - 1; c >= 0; --c) {
      // A row shorter than the column count simply skips its missing cells.
      if (c >= cellCount) continue;
      int module = game->tileModule(game->cellField(cells[c], Game::kCellTile));
      if (module < 0) continue;
      // Each column step back from the right edge moves the centre by header fields 6 and 7, and
      // each row moves it by fields 9 and 8.
      int x = width + kCellCentre - (columns - c) * h[6] + r * h[9];
      int y = kCellCentre + (columns - c) * h[7] + r * h[8];
      drawTile(port, module, x, y, 0);
    }
  }
  target->endCapture();

  e2d::CCImage* image = target->readBackImage(true);
  if (!image) return;
  image->releaseLater();
  auto* texture = new e2d::CCTexture2D();
  texture->releaseLater();
  if (!texture->initFromImage(image)) return;
  // The texture is kept even if the sprite cannot be attached afterwards.
  pBakedTexture = texture;
  e2d::CCNode* layer = mapLayer();
  e2d::CCSprite* sprite = e2d::CCSprite::createFromTexture(texture);
  if (!layer || !sprite) return;
  layer->addChildAt(sprite, 0, kMapSpriteTag);
  // The sprite stays hidden until showMapSprite sets the view rectangle.
  sprite->setVisible(false);
}

void MapView::drawTile(RVX::Graphics* port, int module, int x, int y, int srcXOffset) {
  GameCanvas::ModuleInfo m;
  if (!port || !pGame || !pGame->canvas || !pGame->canvas->decodeModule(module, &m)) return;
  // Only codes 0 to 7 can index the two transform tables.
  if (m.kind < 0 || m.kind > 7) return;
  Image* image = pGame->canvas->imageAt(m.image);
  if (!image) return;
  int w = m.width, h = m.height;
  int left = x - (w >> 1);
  // y is flipped against the map height in viewGeometry[9], and both coordinates move from the
  // tile's centre to its corner.
  int top = pGame->viewGeometry[9] - (y - (h >> 1));
  // A quarter-turned tile covers h by w, so the corner shifts to keep the same centre: with w 32
  // and h 16, left moves by 8 and top by -8.
  if (kQuarterTurn[m.kind]) {
    left += (w - h) / 2;
    top += (h - w) / 2;
  }
  port->drawRegionImmediate(image, static_cast<float>(left), static_cast<float>(top),
                            static_cast<float>(m.srcX + srcXOffset), static_cast<float>(m.srcY),
                            static_cast<float>(w), static_cast<float>(h), kPortTransforms[m.kind],
                            kTopLeftAnchor);
}

// This crops the baked sprite to a window-sized rectangle at the negated viewGeometry offsets 6
// and 7. Its top-left corner is then pinned to the window's top before it is shown.
void MapView::showMapSprite() {
  e2d::CCNode* layer = mapLayer();
  e2d::CCNode* node = layer ? layer->findChildByTag(kMapSpriteTag) : nullptr;
  auto* sprite = dynamic_cast<e2d::CCSprite*>(node);
  if (!sprite || !pGame) return;
  e2d::CCExtent view = e2d::CCDirector::shared()->getWindowSize();
  // Fractional window sizes are dropped before they are used as the crop size.
  float w = std::trunc(view.width), h = std::trunc(view.height);
  sprite->setAnchor(e2d::CCPos2(0, 1));
  sprite->setTextureRect(
      e2d::CCArea(-pGame->viewGeometry[6], -pGame->viewGeometry[7], w, h));
  sprite->setPosition(e2d::CCPos2(0, h));
  sprite->setVisible(true);
}

// This moves the view one step per axis toward the point and places it. It then sets dirty bit 2,
// which makes the tick rebuild the draw list.
void MapView::followPoint(int x, int y, int speed) {
  Game* game = pGame;
  int viewX = game->nViewX, viewY = game->nViewY;
  if (viewX == x && viewY == y) return;
  game->nViewX = static_cast<int16_t>(followStep(viewX, x - viewX, speed));
  game->nViewY = static_cast<int16_t>(followStep(viewY, y - viewY, speed));
  Game::placeView(game, game->nViewX, game->nViewY, false, false);
  game->nDirtyBits |= 2;
}

void MapView::applyShake(RVX::Graphics* port) {
  if (nShakeTicks <= 0) {
    nShakeLock = 0;
    return;
  }
  --nShakeTicks;
  // randomBelow(3) * 3 - 3 maps the results 0 to 2 onto -3, 0 or 3. Lock bits 1 and 2 hold the x
  // and y offsets steady.
  if (!(nShakeLock & 1)) nShakeX = static_cast<int8_t>(randomBelow(3) * 3 - 3);
  if (!(nShakeLock & 2)) nShakeY = static_cast<int8_t>(randomBelow(3) * 3 - 3);
  // On the last tick both offsets are zeroed, so the view ends without any shift.
  if (nShakeTicks == 0) nShakeX = nShakeY = 0;
  if (port) port->translate(nShakeX, nShakeY);
}

// The bars slide in or out by 4 pixels per call, and queued wait code 6 ends once they reach 40
// while on or 0 while off. Fully retracted bars return without drawing anything.
void MapView::drawCinematicBars(RVX::Graphics* port) {
  if (bBarsOn) {
    if (nBarHeight < kBarMaxHeight) nBarHeight = static_cast<int16_t>(nBarHeight + 4);
  } else if (nBarHeight > 0) {
    nBarHeight = static_cast<int16_t>(nBarHeight - 4);
  } else {
    return;
  }
  if (!port || !pGame || !pGame->canvas) return;
  int width = pGame->canvas->nCanvasWidth;
  int height = pGame->canvas->nCanvasHeight;
  port->fillRect(0, 0, width, nBarHeight, 0x000000, 255);
  port->fillRect(0, height - nBarHeight, width, height, 0x000000, 255);
}
