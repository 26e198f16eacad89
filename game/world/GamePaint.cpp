// The level's frame: the map and its objects through the map view, the loot
// on the ground, the message banner, the weather, the HUD and the target
// bar, the cinematic bars, and the open in-level screen over the dimmed
// level. The small map is GameSmallMap.cpp.
#include "engine/base/ArrayLength.h"
#include "engine/scene/CCNode.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/ObjectFrames.h"
#include "game/objects/ObjectRecords.h"
#include "game/objects/TableCells.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"
#include "game/world/MapView.h"
#include "game/world/WeatherParticle.h"

namespace {

// Scene layers the level draws into.
constexpr int kMessageLayer = 1;
constexpr int kObjectLayer = 3;

// Loot icons: parts of frame 1 of the item-icon group.
constexpr int kLootIconFrame = 1;
constexpr int kGoldIcon = 21;
constexpr int kGoldDrop = 4;
constexpr int kStuffDrop = 5;
constexpr int kItemDrop = 6;

// The HUD group's frames of the message banner and the target bar.
constexpr int kBannerFrame = 10;
constexpr int kBannerY = 75;
constexpr int kTargetFrame = 28;
constexpr int kTargetBarFrame = 1;
constexpr int kTargetBarPart = 10;
constexpr int kTargetNamePart = 3;
constexpr int kTargetBarWidth = 151;
constexpr int kBossRank = 3;

constexpr int kDimAlpha = 150;

e2d::CCNode* groundLayer() { return objframes::sceneNode({2, 3, 10}); }
e2d::CCNode* objectLayer() { return objframes::sceneNode({kObjectLayer}); }

int screenWidth(const Game* game) { return game->canvas->nCanvasWidth; }
int screenHeight(const Game* game) { return game->canvas->nCanvasHeight; }

// The icon part of a drop by its type: gold, a stuff or item row's icon
// column, the two fixed kinds, else an equipment row's icon column.
int lootIcon(const GameCanvas* canvas, const LootDrop& drop) {
  switch (drop.giveType) {
    case kGoldDrop:
      return kGoldIcon;
    case kStuffDrop:
      return tables::number(tables::stuffTable(canvas), drop.value, 6);
    case kItemDrop:
      return tables::number(tables::itemTable(canvas), drop.value, 14);
    case 7:
    case 8:
      return 0;
    default:
      return tables::number(tables::equipTable(canvas), drop.value, 22);
  }
}

// The drops lying on the map, into the ground layer; none while a dialogue
// box or a screen covers the level.
void paintLoot(Game* game, RVX::Graphics* g) {
  GameCanvas* canvas = game->canvas;
  g->setTargetNode(groundLayer());
  if (game->battle == nullptr || dialogLines != nullptr || game->bScreenOpen) return;
  const Vector& drops = game->battle->vDrops;
  for (int i = 0; i < drops.size(); ++i) {
    const auto* drop = static_cast<const LootDrop*>(drops.at(i));
    if (drop == nullptr) continue;
    canvas->drawFrame(g, canvas->pUiGroup11, drop->x + game->viewGeometry[6] - 8,
                      drop->y + game->viewGeometry[7] - 8, kLootIconFrame, lootIcon(canvas, *drop),
                      game->viewRect, 255);
  }
}

// The boss's bar across the top of the screen: its frame, the bar cut to
// the boss's share of hit points, and its name. A record without a maximum
// has no share to show, so it shows no bar.
void paintTargetBar(Game* game, RVX::Graphics* g) {
  XPlayer* hero = game->player;
  const int32_t* target = hero != nullptr ? hero->rEnemyBar : nullptr;
  if (target == nullptr || !hero->bBossBar || target[3] != kBossRank || target[0] == 0) return;
  GameCanvas* canvas = game->canvas;
  const int x = screenWidth(game) / 2;
  canvas->drawFrame(g, canvas->pUiGroup3, x, 0, kTargetFrame, -1, nullptr, 255);
  const int width = static_cast<int>(int64_t{kTargetBarWidth} * target[1] / target[0]);
  int16_t p[2] = {static_cast<int16_t>(x), 0};
  canvas->framePartPosition(nullptr, canvas->pUiGroup3, x, 0, kTargetBarFrame, kTargetBarPart, p);
  const int16_t clip[4] = {static_cast<int16_t>(p[0] - 75), static_cast<int16_t>(p[1] - 4),
                           static_cast<int16_t>(p[0] - 75 + width), static_cast<int16_t>(p[1] + 4)};
  canvas->drawFrame(g, canvas->pUiGroup3, x, 0, kTargetBarFrame, kTargetBarPart, clip, 255);
  int16_t q[2] = {static_cast<int16_t>(x), 0};
  canvas->framePartPosition(nullptr, canvas->pUiGroup3, x, 0, kTargetFrame, kTargetNamePart, q);
  if (hero->pNameLabel != nullptr) {
    // The label is placed again every frame; last frame's layer may hold it.
    hero->pNameLabel->detachFromParent();
    g->placeSprite(hero->pNameLabel, e2d::CCPos2(q[0] + 25, q[1]), RVX::kWhite, RVX::kLeftMiddle);
  }
}

// Map, loot, objects, message, small map, weather, HUD, target bar and
// bars: everything drawn through the map view.
void paintMapAndHud(Game* game, RVX::Graphics* g) {
  MapView* view = game->mapView;
  view->applyShake(g);
  if (!view->isMapCovered()) view->showMapSprite();
  paintLoot(game, g);
  g->setTargetNode(objectLayer());
  view->drawObjects(g);
  if (view->nShakeTicks > 0) g->translate(-view->nShakeX, -view->nShakeY);
  Game::paintMessages(game, g);
  Game::paintSmallMap(game, g);
  Game::paintParticles(game, g);
  if (XPlayer* hero = game->player) {
    if (game->canvas->bHudOff) {
      hero->paintHudHidden(g);
    } else {
      hero->paintHud(g);
    }
  }
  paintTargetBar(game, g);
  view->drawCinematicBars(g);
}

// The screen of the level state, over the dimmed level.
void paintScreen(Game* game, RVX::Graphics* g) {
  const int state = Game::accessVar(game, 0, 0, false);
  if (state <= 0 || state >= Game::kLevelStateCount) return;
  const LevelScreen& entry = Game::levelScreens[state];
  if (!entry.isScreen) return;
  if (entry.paintSetsTab && entry.menuTab >= 0) menuTab = static_cast<uint8_t>(entry.menuTab);
  void* screen = entry.shared != nullptr ? entry.shared(game) : nullptr;
  if (screen == nullptr || entry.paint == nullptr) return;
  g->dimScreen(0, 0, screenWidth(game), screenHeight(game), 0, kDimAlpha);
  entry.paint(screen, g, state);
}

}  // namespace

void Game::paint(Game* game, RVX::Graphics* g) {
  if (game == nullptr || g == nullptr || game->canvas == nullptr) return;
  if (game->canvas->bLoadingLevel) return;
  if (game->mapView != nullptr) paintMapAndHud(game, g);
  paintScreen(game, g);
  game->nDirtyBits = 0;
}

void Game::paintMessages(Game* game, RVX::Graphics* g) {
  if (game->player != nullptr && game->player->bHudHidden) return;
  if (game->messages.size() == 0) return;
  const auto* notice = static_cast<const Notice*>(game->messages.at(0));
  if (notice == nullptr) return;
  GameCanvas* canvas = game->canvas;
  const int x = screenWidth(game) / 2;
  canvas->drawFrame(g, canvas->pUiGroup3, x, kBannerY, kBannerFrame, 0, nullptr, 255);
  if (notice->y > screenHeight(game) - 30) return;
  g->setTargetNode(objframes::sceneNode({kMessageLayer}));
  GameCanvas::drawString(notice->text.c_str(), x, kBannerY, g, RVX::kBlack, RVX::kCentred);
  g->setTargetNode(objectLayer());
}

void Game::paintParticles(Game* game, RVX::Graphics* g) {
  if (game->nParticleType == 7 || game->nParticleCount == 0 || !game->bParticlesOn) return;
  if (game->mapView != nullptr && game->mapView->isMapCovered()) return;
  const int type = game->nParticleType;
  for (uint32_t i = 0; i < e2d::arrayLength(game->particles); ++i) {
    if (game->particles[i] != nullptr) game->particles[i]->paint(g, type);
  }
}
