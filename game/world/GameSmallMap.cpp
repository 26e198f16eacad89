// The small map: an overview image of the loaded map (blocked quarters as
// dots, the special buildings as green squares) made once per scene in
// scene layer 10, and every frame the choice to show it with the hero's
// blue marker or hide it.
#include "engine/base/CCArray.h"
#include "engine/base/CCLog.h"
#include "engine/platform/CCImage.h"
#include "engine/render/CCTexture2D.h"
#include "engine/scene/CCLayerColor.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCRenderTexture.h"
#include "engine/scene/CCSprite.h"
#include "game/objects/ObjectFrames.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/world/Game.h"

namespace {

constexpr int kSmallMapLayer = 10;
constexpr int kSmallMapTag = 99;
constexpr int kMarkerTag = 100;
constexpr int kObjectLayer = 3;
// Kinds of building the small map shows: walls by their box, and the
// special buildings as squares.
constexpr int kWallKind = 40;
constexpr int kSpecialKind = 50;

// Offsets of the four quarters of a tile, one pixel each.
constexpr int kQuarter[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

e2d::CCNode* smallMapLayer() { return objframes::sceneNode({kSmallMapLayer}); }

void dot(RVX::Graphics* g, int x, int y) { g->drawRect(x, y, 1, 1, RVX::kBlack, 100, 1); }

// The blocked quarters of every tile.
void drawTileDots(Game* game, RVX::Graphics* g) {
  const int rows = game->rowCount();
  for (int i = 0; i < rows; ++i) {
    const int32_t* cells = game->tileLayer[i];
    const int count = static_cast<int>(e2d::arrayLength(cells));
    for (int j = 0; j < count; ++j) {
      const int tile = game->cellField(cells[j], Game::kCellTile);
      if (tile < 1) continue;
      const int attribute = game->tileAttribute(tile);
      if (attribute < 0) continue;  // a tile without attributes draws nothing
      for (int k = 0; k < 4; ++k) {
        if (attribute & (1 << k)) dot(g, 1 + j + kQuarter[k][0], 1 + i + kQuarter[k][1]);
      }
    }
  }
}

// Walls mark the corners their box reaches past; special buildings show as
// green squares.
void drawBuildings(Game* game, RVX::Graphics* g) {
  const int step = game->nSmallMapZoom * game->nSmallMapPixelsPerTile;
  const int size = game->nSmallMapPixelsPerTile > 2 && game->nSmallMapZoom == 2 ? 4 : 2;
  for (int n = 0; n < game->buildings.size(); ++n) {
    const auto* building = static_cast<const XObj*>(game->buildings.at(n));
    if (building == nullptr || building->cState == nullptr) continue;
    const int x = building->tileX(), y = building->tileY();
    if (building->kindNumber() == kSpecialKind) {
      g->fillRectImmediate(game->nSmallMapLeft + x * step / 2, game->nSmallMapTop + y * step / 2,
                           size, size, 0x00FF00, 255);
      continue;
    }
    const int8_t* box = building->pHitBox;
    if (building->kindNumber() != kWallKind || box == nullptr) continue;
    if (box[0] < 0 && box[1] < 0) dot(g, 1 + x, 1 + y);
    if (box[2] > 0 && box[1] < 0) dot(g, 2 + x, 1 + y);
    if (box[2] > 0 && box[3] > 0) dot(g, 2 + x, 2 + y);
    if (box[0] < 0 && box[3] > 0) dot(g, 1 + x, 2 + y);
  }
}

// The sprite, its script markers and the hero's marker shown or hidden.
void showSmallMap(e2d::CCNode* sprite, e2d::CCNode* marker, bool visible) {
  if (sprite != nullptr) {
    sprite->setVisible(visible);
    if (e2d::CCArray* children = sprite->getChildren()) {
      for (uint32_t i = 0; i < children->itemCount(); ++i) {
        static_cast<e2d::CCNode*>(children->itemAt(i))->setVisible(visible);
      }
    }
  }
  if (marker != nullptr) marker->setVisible(visible);
}

}  // namespace

void Game::applySmallMapMode(Game* game) {
  if (game->nSmallMapMode == 1) {
    game->nSmallMapZoom = 1;
  } else if (game->nSmallMapMode != 0) {
    game->nSmallMapZoom = 2;
  }
}

SmallMapPlace::Area Game::smallMapArea(const Game* game) {
  return SmallMapPlace::area(game->nSmallMapWidth, game->nSmallMapHeight);
}

void Game::buildSmallMap(Game* game) {
  e2d::CCNode* layer = smallMapLayer();
  if (layer != nullptr) layer->clearChildrenWithCleanup(true);
  game->bSmallMapBuilt = false;
  game->smallMapTexture = nullptr;
  game->nSmallMapPixelsPerTile = 2;
  game->nSmallMapCols = 2 * game->columnCount() / 2;
  game->nSmallMapRows = 2 * game->rowCount() / 2;
  game->nSmallMapLeft = game->nSmallMapTop = 1;
  game->nSmallMapWidth = game->nSmallMapCols;
  game->nSmallMapHeight = game->nSmallMapRows;
  if (layer == nullptr || game->canvas == nullptr || game->tileLayer == nullptr) return;

  // The texture is as tall as the screen, so that the port's y (flipped
  // against the screen height) lands in it; the map takes its top rows.
  const int width = game->nSmallMapWidth, height = game->nSmallMapHeight;
  const int screenHeight = game->canvas->nCanvasHeight;
  e2d::CCRenderTexture* target = e2d::CCRenderTexture::createSized(width + 1, screenHeight);
  if (target == nullptr) {
    e2d::engineLog("map %d: no small map of %d x %d", game->nMapId, width + 1, screenHeight);
    return;
  }
  RVX::Graphics* g = RVX::Graphics::shared();
  target->beginCapture();
  g->fillRectImmediate(0, 0, width, height, RVX::kWhite, 225);
  drawTileDots(game, g);
  drawBuildings(game, g);
  g->drawRect(1, 1, width, height, RVX::kBlack, 255, 1);
  target->endCapture();

  e2d::CCImage* image = target->readBackImage(true);
  if (image == nullptr) return;
  image->releaseLater();
  auto* texture = new e2d::CCTexture2D();
  texture->releaseLater();
  e2d::CCSprite* sprite = texture->initFromImage(image) ? e2d::CCSprite::createFromTexture(texture) : nullptr;
  if (sprite == nullptr) {
    e2d::engineLog("map %d: no small map texture", game->nMapId);
    return;
  }
  game->smallMapTexture = texture;  // the sprite holds it
  layer->addChildAt(sprite, 0, kSmallMapTag);
  // The texture is the screen's height: centred this way, its top row (the
  // map's first) lies on the place's top edge.
  const SmallMapPlace::Area place = smallMapArea(game);
  sprite->setPosition(e2d::CCPos2(place.left + width / 2, screenHeight / 2 - place.top));
  sprite->setVisible(false);

  applySmallMapMode(game);
  game->bSmallMapBuilt = true;
  e2d::CCLayerColor* marker = e2d::CCLayerColor::createWithColor(e2d::CCColorRGBA{0, 0, 255, 255});
  marker->setContentSize(e2d::CCExtent(2, 2));
  layer->addChildAt(marker, 0, kMarkerTag);
}

void Game::paintSmallMap(Game* game, RVX::Graphics* g) {
  if (!game->bSmallMapBuilt) return;
  e2d::CCNode* layer = smallMapLayer();
  e2d::CCNode* sprite = layer != nullptr ? layer->findChildByTag(kSmallMapTag) : nullptr;
  e2d::CCNode* marker = layer != nullptr ? layer->findChildByTag(kMarkerTag) : nullptr;
  XPlayer* hero = game->player;
  if (hero == nullptr || hero->cState == nullptr || hero->bHudHidden || game->bScreenOpen ||
      game->bHudLocked) {
    showSmallMap(sprite, marker, false);
    return;
  }
  game->nSmallMapMode = 1;
  showSmallMap(sprite, marker, true);
  const int step = game->nSmallMapZoom * game->nSmallMapPixelsPerTile;
  if (marker != nullptr) {
    // The 2 x 2 marker on the hero's tile, placed from the same corner.
    const SmallMapPlace::Area place = smallMapArea(game);
    marker->setPosition(e2d::CCPos2(
        place.left - 2 + game->nSmallMapLeft + hero->tileX() * step / 2,
        game->canvas->nCanvasHeight - (place.top + 2) - game->nSmallMapTop - hero->tileY() * step / 2));
  }
  g->setTargetNode(objframes::sceneNode({kObjectLayer}));
}
