// The display size the level and the menus are laid out on.
#include "engine/director/CCDirector.h"
#include "engine/director/CCEGLViewProtocol.h"
#include "game/runtime/GameCanvas.h"
#include "game/world/Game.h"

void Game::setDesignResolution(Game* game, int width, int height) {
  // The statics take the first call's size, so that first call matches them and returns at once.
  static int keptWidth = width;
  static int keptHeight = height;
  if (width == keptWidth && height == keptHeight) return;
  // The size is kept before the view is checked, so a call made without a view is not retried at
  // the same size.
  keptWidth = width;
  keptHeight = height;
  e2d::CCEGLViewProtocol* view = e2d::CCDirector::shared()->getGLView();
  if (view == nullptr) return;
  view->applyDesignResolution(static_cast<float>(width), static_cast<float>(height), e2d::kPolicyFit);
  GameCanvas* canvas = game != nullptr && game->canvas != nullptr ? game->canvas : gameCanvas;
  if (canvas == nullptr) return;
  // The canvas gets the visible size the fit policy leaves, cut to int16_t.
  const e2d::CCExtent size = view->visibleSize();
  canvas->nCanvasWidth = static_cast<int16_t>(size.width);
  canvas->nCanvasHeight = static_cast<int16_t>(size.height);
}
