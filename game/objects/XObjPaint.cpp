// Painting objects: the object's own frame or sprite, its buff aura, bars
// and status pictures, and the overlays the map paint adds after it (weapon
// glow, head mark, one-shot effect, hit spark).
#include "engine/base/CCLog.h"
#include "game/objects/ObjectFrames.h"
#include "game/objects/StateCodes.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/CcedSprite.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/world/Game.h"
#include "game/world/MapView.h"

using namespace objtick;

namespace {

// Kind numbers of the status pictures and the one-shot effects.
constexpr int kStunKind = 54;
// Read as a kind number by rowOfKind; the row it picks holds the freeze picture, drawn in paint
// while sCombat[11] is positive.
constexpr int kFreezeKind = 60;
constexpr int kBleedKind = 61;
constexpr int kEffectKind = 52;
// The elite bar: HUD frame 29, its background part and its bar part.
constexpr int kBarFrame = 29;
// Pixel width the bar part fills at full health; paint scales the filled width from it.
constexpr int kBarWidth = 52;
// Height of the clip rectangle that cuts the bar part.
constexpr int kBarHeight = 7;
using RVX::kWhite;
using RVX::kCentred;
// Rank value in cState[27] that gets the bar; the red armour blink checks kBossRank instead.
constexpr int kEliteRank = 2;

// Flying shifts the buff aura and the bleed picture upward, and makes a sprite-less hero draw into
// the current target node rather than a scene layer.
bool isFlying(const XObj& obj) { return obj.cState[10] == kFly || obj.cState[10] == kHover; }

// The first word of the variable block serves as the clock for looping overlays; callers divide it
// by 2 or 4 to slow a loop down.
int tickOf(const Game* game) { return game->varBlock[0]; }

// Draws frame `frame` of a list as the overlays do (alpha 255, no gear
// look); nothing for a missing or empty list.
void drawListFrame(RVX::Graphics* g, const Game* game, const int16_t* list, int x, int y,
                   int frame, const int16_t* clip) {
  // An empty list or a missing canvas draws nothing rather than reaching drawFrameModules.
  if (objframes::listLength(list) == 0 || game->canvas == nullptr) return;
  game->canvas->drawFrameModules(g, list, x, y, frame, -1, clip, 255, false, -1, 10);
}

// A countdown picture: frame = list length - countdown, kept on the list.
void drawCountdownFrame(RVX::Graphics* g, const Game* game, const int16_t* list, int x, int y,
                        int countdown, const int16_t* clip) {
  const int n = objframes::listLength(list);
  // With 6 frames, countdown 6 shows frame 0 and countdown 1 shows frame 5, so the picture plays
  // forward as the countdown falls; countdowns above the length clamp to the list.
  drawListFrame(g, game, list, x, y, objframes::clampFrame(n - countdown, n), clip);
}

void hide(CCED_Sprite* sprite) {
  // Null-tolerant, so callers may pass an object that never got a sprite.
  if (sprite != nullptr) sprite->setVisible(false);
}

}  // namespace

void XObj::paint(RVX::Graphics* g, const int16_t* clip) {
  if (pGame == nullptr || cState == nullptr) return;
  XPlayer* hero = pGame->player;
  const bool pet = isPet();
  const bool player = isPlayer();
  if (pet && hero != nullptr && (!hero->bPetOut || !hero->bPetShown)) {
    e2d::engineLog("draw pet");
    hide(pSprite);
    return;
  }
  if (pet && hero != nullptr && hero->bHeroHidden) {
    hide(pSprite);
    // Also transparent; the sprite branch sets opacity back to 255 on the next frame it draws.
    if (pSprite != nullptr) pSprite->opacity = 0;
    return;
  }
  if (pGame->mapView != nullptr && pGame->mapView->bHideScene) {
    hide(pSprite);
    return;
  }
  // Unlike the pet, a hidden hero keeps its sprite as it is.
  if (player && hero->bHeroHidden) return;
  const int16_t* list = objframes::listAt(ppAnimTable, cState[7]);
  const int n = objframes::listLength(list);
  // A negative animation, such as 255 stored by placeAt or onDeath and read back as -1, draws
  // nothing.
  if ((pet && pGame->bPetHidden) || cState[7] < 0 || n == 0) {
    hide(pSprite);
    return;
  }

  GameCanvas* canvas = pGame->canvas;
  const int x = screenX();
  const int y = screenY();
  const int frame = objframes::clampFrame(cState[6], n);
  // Without a sprite the frame is drawn into a scene layer every paint, z-ordered by screen y.
  if (pSprite == nullptr) {
    if (canvas != nullptr) {
      const bool intoPort = player && isFlying(*this);
      e2d::CCNode* layer = intoPort ? nullptr : objframes::sceneNode({2, 3, 10});
      if (intoPort || layer != nullptr) {
        e2d::CCNode* previous = g->targetNode();
        if (layer != nullptr) {
          layer->setZOrder(y);
          g->setTargetNode(layer);
        }
        canvas->drawFrameModules(g, list, x, y, frame, -1, clip, 255, cState[13] == kHeroSide,
                                 nLungeSide, 10);
        // Restores the target node so the rest of the frame draws where it did before.
        g->setTargetNode(previous);
      }
    }
    // The weapon glow is only drawn on this sprite-less path.
    if (player) paintWeaponGlow(g, clip);
  } else {
    pSprite->setVisible(true);
    pSprite->setAction(cState[7]);
    pSprite->setFrameIndexClamped(frame);
    // Sprite coordinates count y upward, hence the flip against the screen height.
    pSprite->setPositionXY(x, RVX::Graphics::flipHeight() - y);
    // Each painted frame uses up one tick of the hurt flash, tinting the hero reddish while it
    // lasts.
    if (player && hero->nHurtFlash > 0) {
      nTint = e2d::makeColorRGB(255, 100, 100);
      --hero->nHurtFlash;
    } else if (hasFullSet() && cState[27] == kBossRank && bArmour &&
               (cState[10] == 0 || cState[10] == 1) &&
               (tickOf(pGame) / 4) % 2 == 0) {
      // An armoured boss standing or walking blinks red: on for 4 clock ticks, off for 4.
      nTint = e2d::makeColorRGB(255, 0, 0);
    }
    pSprite->setZOrder(y);
    pSprite->color = nTint;
    pSprite->opacity = 255;
  }

  if (player) {
    // Only the first active buff draws an aura, from list 3 + its slot; the break stops after it.
    for (int i = 0; i < 3; ++i) {
      if (hero->buffs[i].active == 0) continue;
      const int auraY = y + nFrameHeight / 3 - (isFlying(*this) ? 30 : 0);
      drawListFrame(g, pGame, objframes::rowList(pGame, objframes::rowEntry(pGame, 0, 1), 3 + i),
                    x, auraY, tickOf(pGame) / 2, clip);
      break;
    }
  }
  // Bars and status pictures need the full attribute set; light-set objects stop here.
  if (!hasFullSet()) return;

  if (cState[27] == kEliteRank && nBarTicks > 0 && canvas != nullptr) {
    const int top = y - nFrameHeight;
    canvas->drawFrame(g, canvas->pUiGroup3, x - 31, top, kBarFrame, 0, clip, 255);
    // Fill width is nHp[0] over nHp[1] of 52 pixels: 30 of 120 gives 13; a zero second value gives
    // an empty bar.
    const int w = nHp[1] != 0 ? nHp[0] * kBarWidth / nHp[1] : 0;
    // Clips part 1 to the filled width, starting 5 pixels inside the frame's left edge.
    const int16_t barClip[4] = {static_cast<int16_t>(x - 26), static_cast<int16_t>(top),
                                static_cast<int16_t>(x - 26 + w),
                                static_cast<int16_t>(top + kBarHeight)};
    canvas->drawFrame(g, canvas->pUiGroup3, x - 31, top, kBarFrame, 1, barClip, 255);
    if (pNameLabel != nullptr) {
      // The label is drawn again every frame; last frame's layer may still
      // hold it.
      pNameLabel->detachFromParent();
      g->placeSprite(pNameLabel, e2d::CCPos2(x, top - 10), kWhite, kCentred);
    }
  }
  // One row feeds both countdown pictures: list 1 for cState[49], list 2 for cState[50].
  const int sparkRow = objframes::rowEntry(pGame, 0, 1);
  if (cState[49] > 0) {
    drawCountdownFrame(g, pGame, objframes::rowList(pGame, sparkRow, 1), x, y, cState[49], clip);
  }
  if (sCombat[9] > 0 && cState[13] == kHeroSide) {
    drawListFrame(g, pGame, objframes::rowList(pGame, objframes::rowOfKind(pGame, kStunKind), 0),
                  x, y - nFrameHeight / 2, tickOf(pGame), clip);
  }
  if (sCombat[11] > 0) {
    drawListFrame(g, pGame,
                  objframes::rowList(pGame, objframes::rowOfKind(pGame, kFreezeKind), 0), x, y,
                  tickOf(pGame), clip);
  }
  if (sCombat[13] > 0) {
    drawListFrame(g, pGame,
                  objframes::rowList(pGame, objframes::rowOfKind(pGame, kBleedKind), 0), x,
                  isFlying(*this) ? y - 50 : y, tickOf(pGame), clip);
  }
  if (cState[50] > 0) {
    drawCountdownFrame(g, pGame, objframes::rowList(pGame, sparkRow, 2), x, y - 30, cState[50],
                       clip);
  }
}

// Draws only for the hero itself, with a slot-0 item whose entry 4 is positive, on the hero side,
// and only in state 0, 1 or flying; other states return without drawing.
void XObj::paintWeaponGlow(RVX::Graphics* g, const int16_t* clip) {
  XPlayer* hero = pGame != nullptr ? pGame->player : nullptr;
  if (hero == nullptr || hero != this || pGame->canvas == nullptr) return;
  const int16_t* weapon =
      e2d::arrayLength(hero->pFurnishment) > 0 ? hero->pFurnishment[0] : nullptr;
  if (e2d::arrayLength(weapon) <= 4 || weapon[4] <= 0 || cState[13] != kHeroSide) return;
  int d;
  switch (cState[10]) {
    case 0:
      d = 0;
      break;
    case 1:
      // d picks a block of four lists; the alternate walk shares block 3 with flying.
      d = bAltWalk ? 3 : 1;
      break;
    case kFly:
    case kHover:
      d = 3;
      break;
    default:
      return;
  }
  // The glow's kind comes from field 3 of data set 6, at row weapon[4] plus the enchant row base,
  // less one.
  const int kind = GameCanvas::accessDataSetField(
      pGame->canvas->pDataSet6, weapon[4] + hero->nEnchantRowBase - 1, 3, 0, nullptr, false);
  const int16_t* list =
      objframes::rowList(pGame, objframes::rowOfKind(pGame, kind), 4 * d + cState[11] % 4);
  drawListFrame(g, pGame, list, screenX(), screenY(), tickOf(pGame) / 2, clip);
}

void XObj::paintHeadMark(RVX::Graphics* g, const int16_t* clip) {
  if (pGame == nullptr || cState == nullptr || pHeadMark == nullptr) return;
  if (pGame->mapView != nullptr && pGame->mapView->bHideScene) return;
  const int n = objframes::listLength(pHeadMark);
  // Drawn above the frame's top, lowered by half the tile scale.
  drawListFrame(g, pGame, pHeadMark, screenX(), screenY() - nFrameHeight + pGame->nTileScaleY / 2,
                objframes::clampFrame(cState[6], n), clip);
}

// Plays effect cEffectNo once: each call draws, then advances; with 4 frames, after frame 3 is
// drawn the count reaches 4, and number, frame and flag reset, so later calls return at the first
// check.
void XObj::paintEffect(RVX::Graphics* g, const int16_t* clip) {
  if (pGame == nullptr || sAttr == nullptr || cEffectNo < 1) return;
  const int16_t* list =
      objframes::rowList(pGame, objframes::rowOfKind(pGame, kEffectKind), cEffectNo - 1);
  drawListFrame(g, pGame, list, screenX(), screenY() - nFrameHeight, cEffectFrame, clip);
  ++cEffectFrame;
  if (cEffectFrame > objframes::listLength(list) - 1) {
    cEffectFrame = 0;
    cEffectNo = 0;
    cEffectFlag = 0;
  }
}

void XObj::paintHitSpark(RVX::Graphics* g, const int16_t* clip) {
  if (pGame == nullptr || ppAnimTable == nullptr || !hasFullSet() || cState[45] <= 0) return;
  const int16_t* list;
  if (bStatusSpark) {
    list = objframes::rowList(pGame, objframes::rowEntry(pGame, 1, cState[47]), 1);
  } else if (cState[47] == 4 || cState[47] == 5) {
    list = objframes::rowList(pGame, objframes::rowEntry(pGame, 0, 1), cState[47] - 4);
  } else {
    list = objframes::rowList(pGame, objframes::rowEntry(pGame, 0, 0), 0);
  }
  // cState[45] is the countdown; the spark plays forward as it falls.
  drawCountdownFrame(g, pGame, list, screenX(), screenY() - 5, cState[45], clip);
}

// Does nothing.
void XObj::paintOverlay(RVX::Graphics*, const int16_t*) {}
