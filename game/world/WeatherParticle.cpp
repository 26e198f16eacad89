/*
 * Places, moves and draws one weather particle, choosing its behaviour each call from the type the
 * caller passes. The constructor sets the starting spot by type. update steps a particle every
 * nPeriod ticks (types 1-3 and 6) or every tick (type 4), and respawns it once it leaves its area.
 * Each respawn draws a new speed and drift from nRange. paint turns the position plus drift into a
 * square or line, or into animation frames looked up on the canvas for types 4 and 5.
 */
#include "game/world/WeatherParticle.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/ArrayLength.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/runtime/RuntimeUtils.h"
#include "game/world/Game.h"

namespace {

// 0 .. n from the runtime's random source.
int randomUpTo(int n) { return std::abs(randomInt() % (n + 1)); }

bool isFalling(int type) { return type >= 1 && type <= 3; }

constexpr int kStreakType = 6;
constexpr int kMapDriftType = 4;
constexpr int kOverlayType = 5;
// Animation kinds drawn by types 4 and 5.
constexpr int kMapDriftKind = 40;
constexpr int kOverlayKind = 32;

// Indexed by type - 2.
constexpr int kLineColours[2] = {0xB9B9B5, 0x7B896C};  // types 2 and 3

// The first frame list of the map's first unit row of the animation kind
// (row 0 of the list when none has it); null without unit rows or frames.
const int16_t* weatherFrames(const Game* game, int kind) {
  const GameCanvas* canvas = game->canvas;
  const int16_t* rows = game->placementRows[1];
  uint32_t count = e2d::arrayLength(rows);
  if (!canvas || count == 0) return nullptr;
  uint32_t known = std::min(e2d::arrayLength(canvas->pAnimKinds),
                            e2d::arrayLength(canvas->pAnimFrameLists));
  // rows[0] is the fallback when no row has the kind; the loop keeps the first match.
  int chosen = rows[0];
  for (uint32_t i = 0; i < count; ++i) {
    int row = rows[i];
    if (row >= 0 && static_cast<uint32_t>(row) < known &&
        ((canvas->pAnimKinds[row] >> 4) & 0x3F) == kind) {
      chosen = row;
      break;
    }
  }
  // The fallback rows[0] can itself be out of range, and then the answer is null.
  if (chosen < 0 || static_cast<uint32_t>(chosen) >= known) return nullptr;
  int16_t** lists = canvas->pAnimFrameLists[chosen];
  return e2d::arrayLength(lists) > 0 ? lists[0] : nullptr;
}

}  // namespace

WeatherParticle::WeatherParticle(int range, int period, Game* game, int type) : pGame(game) {
  // Without a canvas the screen size stays 0, and every random position then comes out as 0.
  if (game && game->canvas) {
    nScreenWidth = game->canvas->nCanvasWidth;
    nScreenHeight = game->canvas->nCanvasHeight;
  }
  if (isFalling(type)) {
    nPeriod = period;
    nRange = range;
    // Falling particles start across twice the screen width. Their drift only shrinks, so
    // particles that start right of the screen slide into view.
    nPosX = randomUpTo(2 * nScreenWidth);
    drawSpeedAndDrift();
    // The start y spans -H/2 to H. For H = 320 that is -160 to 320.
    nPosY = nScreenHeight - randomUpTo(nScreenHeight + nScreenHeight / 2);
  } else if (type == kMapDriftType) {
    // Type 4 starts inside the map extent from viewGeometry[8] and [9]. Type 5 keeps zeros,
    // because paint places it at a fixed spot.
    nPosX = randomUpTo(game ? game->viewGeometry[8] : 0);
    nPosY = randomUpTo(game ? game->viewGeometry[9] : 0);
  } else if (type == kStreakType) {
    nPeriod = period;
    nRange = range;
    drawSpeedAndDrift();
    nPosX = randomUpTo(nScreenWidth);
    nPosY = randomUpTo(nScreenHeight);
  }
}

void WeatherParticle::drawSpeedAndDrift() {
  // Speed spans range/2 to range, and drift spans range + 10 to 2 * range + 10. For range 6, speed
  // is 3 to 6 and drift is 16 to 22.
  nSpeed = randomUpTo(nRange / 2) + nRange / 2;
  nDrift = randomUpTo(nRange) + nRange + 10;
}

void WeatherParticle::update(int type) {
  if (isFalling(type) || type == kStreakType) {
    ++nTick;
    // nTick starts at 0 and is compared before being reset, so an nPeriod below 1 is never matched
    // and the particle never steps.
    if (nTick != nPeriod) return;
    nTick = 0;
    if (type == kStreakType) {
      nPosX -= nSpeed * 20;
      // Past 250 pixels left of the screen, the particle re-enters between W and 2W with a new
      // height, speed and drift.
      if (nPosX < -250) {
        nPosX = nScreenWidth + randomUpTo(nScreenWidth);
        nPosY = randomUpTo(nScreenHeight);
        drawSpeedAndDrift();
      }
      return;
    }
    nPosY += nSpeed;
    // Below the bottom edge the particle restarts above the screen, y from -H/2 to 0, with a new
    // x, speed and drift.
    if (nPosY > nScreenHeight - 3) {
      nPosX = randomUpTo(2 * nScreenWidth);
      nPosY = -randomUpTo(nScreenHeight / 2);
      drawSpeedAndDrift();
    }
    // Drift falls by 8 per step, so the drawn x slides left as the particle falls.
    nDrift -= 8;
  } else if (type == kMapDriftType && pGame) {
    --nPosX;
    if (nPosX < -195) {
      // The particle re-enters at viewGeometry[10] times nTileScaleX plus up to 100.
      nPosX = pGame->viewGeometry[10] * pGame->nTileScaleX + randomUpTo(100);
      nPosY = randomUpTo(pGame->viewGeometry[11] * pGame->nTileScaleY);
    }
  }
}

void WeatherParticle::paint(RVX::Graphics* port, int type) {
  if (!port) return;
  int x = nPosX + nDrift;
  int y = nPosY;
  if (type == 1) {
    // The faster half of the speeds draws a 2-pixel square, the rest a 1-pixel one.
    int side = nSpeed > nRange / 2 ? 2 : 1;
    port->fillRect(x, y, side, side, 0xFFFFFF, 255);
  } else if (type == 2 || type == 3) {
    // The line runs 4 pixels left and 8 pixels down from the point.
    port->drawLine(x, y, x - 4, y + 8, kLineColours[type - 2], 255, 1);
  } else if ((type == kMapDriftType || type == kOverlayType) && pGame && pGame->canvas) {
    const int16_t* frames = weatherFrames(pGame, type == kMapDriftType ? kMapDriftKind : kOverlayKind);
    if (!frames) return;
    // Type 4 adds the viewGeometry[6] and [7] offsets to its map position. Type 5 ignores its
    // position and is drawn at (screen width, 0).
    int drawX = type == kMapDriftType ? nPosX + pGame->viewGeometry[6] : nScreenWidth;
    int drawY = type == kMapDriftType ? nPosY + pGame->viewGeometry[7] : 0;
    pGame->canvas->drawFrameModules(port, frames, drawX, drawY, pGame->varBlock[0], -1,
                                    pGame->viewRect, 255, false);
  }
}
