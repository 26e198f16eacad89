// The hero's HUD: panels, bars, buttons with their cool-downs, clocks,
// counters, screen effects and pickup toasts, rebuilt every frame.
#include <string>

#include "engine/base/ArrayLength.h"
#include "engine/render/CCDrawingPrimitives.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Vector.h"
#include "game/screens/Toast.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"
#include "game/world/MapView.h"

namespace {

// Full clip width of a bar at its maximum: bars() gives value * 60 / maximum pixels, so 45 of 90
// shows 30.
constexpr int kBarWidth = 60;
constexpr int kSectorSegments = 150;
constexpr float kSectorRadius = 20.0f;
// Segment count, radius and start angle of every cool-down sector; only the sweep varies between
// buttons.
constexpr float kSectorStart = 90.0f;
// The layout point of class 0's portrait, and its picture in the HUD sheet
// (frame 1); the other classes' follow them.
constexpr int kPortraitPoint = 25;
// paintPortrait draws picture 20 + class from frame 1, so class 2 uses picture 22.
constexpr int kHudSheet = 1, kPortraitPicture = 20;

// Digits with a leading "0" below 10.
std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// The HUD frames' part of frame 0 placed at a corner; (0, 0) offsets when
// the layout lacks the part.
struct Point {
  // Both members default to 0; point() always fills them from its own buffer.
  int x = 0, y = 0;
};

}  // namespace

namespace {

// Holds references for one paint only: XPlayer::paintHud builds a new painter each frame, so the
// width, height and clock are read once per frame.
class HudPainter {
 public:
  // Dereferences hero.pCanvas and hero.pGame without checks, which relies on paintHud returning
  // early when either is null. t_ is varBlock[0] and drives every blink, e.g. (t_ / 3) % 4 steps
  // through frames 0 to 3, each held for 3 ticks.
  HudPainter(XPlayer& hero, RVX::Graphics* g)
      : hero_(hero), g_(g), canvas_(*hero.pCanvas), game_(*hero.pGame),
        w_(canvas_.nCanvasWidth), h_(canvas_.nCanvasHeight), t_(game_.varBlock[0]) {}

  Point point(int frame, int part, int x, int y) const {
    // The buffer starts at the corner passed in, so anything framePartPosition does not write
    // stays at that corner; its return value is not checked here.
    int16_t out[2] = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
    canvas_.framePartPosition(nullptr, canvas_.pUiGroup3, x, y, frame, part, out);
    return Point{out[0], out[1]};
  }
  // Draws from the HUD sheet at alpha 255; clip, when given, limits the drawn area, as bars() uses
  // it.
  void hud(int x, int y, int frame, int module, const int16_t* clip = nullptr) {
    canvas_.drawFrame(g_, canvas_.pUiGroup3, x, y, frame, module, clip, 255);
  }
  void group(const Vector* list, int x, int y, int frame, int module = -1) {
    canvas_.drawFrame(g_, list, x, y, frame, module, nullptr, 255);
  }
  void digits(int x, int y, const std::string& text, int frame, int advance) {
    canvas_.drawDigits(g_, x, y, text.c_str(), false, nullptr, frame, advance);
  }
  // A dark cool-down sector over a button at (x, y), drawn at once.
  void sector(int x, int y, float sweep) {
    e2d::setPrimitiveColor(0, 0, 0, 180);
    // The HUD's y grows downward from the top, and the primitive's is flipped, hence h_ - y.
    e2d::drawFilledSector(e2d::CCPos2(static_cast<float>(x), static_cast<float>(h_ - y)),
                          kSectorSegments, kSectorRadius, kSectorStart, sweep, 1.0f, 1.0f);
  }
  // Steps of a timed effect: frame tick / divisor, the tick ends at `end`.
  void timedEffect(const Vector* list, int x, int y, bool& on, int32_t& tick, int divisor, int end) {
    // Plays the effect once per trigger: with divisor 3 and end 36, frames 0 to 11 each show for 3
    // ticks, then the tick resets and the flag clears.
    if (!on) return;
    group(list, x, y, tick / divisor);
    if (++tick >= end) {
      tick = 0;
      on = false;
    }
  }

  void paint();

 private:
  void bars();
  void boosts();
  void levelClock();
  void potionButtons(bool dialogue);
  void skillButtons(bool dialogue);
  void countdown();
  void topBar();

  XPlayer& hero_;
  RVX::Graphics* g_;
  GameCanvas& canvas_;
  Game& game_;
  int w_, h_, t_;
};

void HudPainter::paint() {
  // The banner and the centre effect draw before the early return below, so they stay visible
  // while a screen is open, the HUD is hidden or a cutscene runs.
  if (canvas_.bBannerOn) group(canvas_.pUiGroup8, w_ / 2, h_ / 2 - 100, (t_ / 3) % 4);
  timedEffect(canvas_.pUiGroup10, w_ / 2, h_ / 2, game_.bCentreFx, game_.nCentreFxTick, 3, 36);
  const bool cutscene = game_.mapView != nullptr && game_.mapView->bHideScene;
  if (game_.bScreenOpen || hero_.bHudHidden || cutscene) return;
  // An active dialogue hides the cool-down sectors and holds back pickup toasts.
  const bool dialogue = dialogLines != nullptr;

  if (hero_.nProtectTicks >= 1) {
    const Point p = point(0, 25, 0, 0);
    hud(p.x, p.y, 1, 13);
  }
  // Corner panels first, so everything drawn afterwards lies on top of them; module -1 draws the
  // whole frame.
  hud(0, h_, 0, -1);
  hud(w_, h_, 0, -1);
  hud(0, 0, 18, -1);
  hud(w_, 0, 1, -1);
  const Point level = point(0, 0, 0, 0);
  digits(level.x - 1, level.y - 6, std::to_string(hero_.sAttr[27]), 33, 8);
  // Part 12 at the bottom-left corner is also the centre joystickCommand measures touches from, so
  // the pad's picture and its hit circle coincide.
  const Point pad = point(0, 12, 0, h_);
  Game::drawMovePad(&game_, g_, pad.x, pad.y);
  hero_.paintPortrait(g_);
  bars();
  boosts();
  if (canvas_.bFlagIcon) hud(80, 150, 1, 42);
  levelClock();
  potionButtons(dialogue);
  skillButtons(dialogue);

  if (hero_.bCornerFlash) {
    // The tick runs 0 to 6, so frame is 0, 0, 1, 1, 2, 2, 3; the flash clears once the tick
    // reaches 7.
    const int frame = hero_.nCornerFlashTick / 2;
    group(canvas_.pUiGroup12, 0, 0, frame);
    group(canvas_.pUiGroup12, w_, 0, frame);
    group(canvas_.pUiGroup12, 0, h_, frame);
    group(canvas_.pUiGroup12, w_, h_, frame);
    if (++hero_.nCornerFlashTick >= 7) {
      hero_.nCornerFlashTick = 0;
      hero_.bCornerFlash = false;
    }
  }
  if (!game_.bBoxShownHud && !dialogue && hero_.vPickupTexts->size() > 0) {
    const PickupText* first = static_cast<const PickupText*>(hero_.vPickupTexts->at(0));
    // A toast is raised only while the first pickup text sits exactly at h_ - 32, not on every
    // frame the list is non-empty.
    if (first != nullptr && first->y == h_ - 32) showToast(first->text.c_str());
  }
  timedEffect(canvas_.pUiGroup13, w_ / 2, h_ / 2, hero_.bCentreFlash, hero_.nCentreFlashTick, 4, 16);
  // Shown at 48 or below, placed 200 pixels below part 42's point at the top-right corner, with a
  // four-step blinking overlay.
  if (hero_.nBagCapacity <= 48) {
    const Point warn = point(0, 42, w_, 0);
    hud(warn.x, warn.y + 200, 1, 30);
    group(canvas_.pUiGroup14, warn.x, warn.y + 200, 4, (t_ / 3) % 4);
  }
  const bool freePlay = !Game::notInFreePlay(&game_);
  if (canvas_.nCountdown >= 1 && freePlay) countdown();
  if (canvas_.nWaveNumber >= 1 && freePlay && canvas_.nWaveShown >= 1) {
    hud(w_ / 2, 150, 22, 1);
    // The wave number is used directly as the module of frame 13, followed by module 12.
    hud(w_ / 2 + 30, 140, 13, canvas_.nWaveNumber);
    hud(w_ / 2 + 80, 138, 13, 12);
  }
  if (canvas_.nSceneMode == 3 && !canvas_.bSceneFxDone) {
    group(canvas_.pUiGroup23, w_ / 2, h_ / 2, (t_ / 3) % 15);
  }
  if (canvas_.bScreenFx) group(canvas_.pUiGroup23, w_ / 2, h_ / 2, (t_ / 3) % 15);
  // Part 11 is also the fly touch zone (code 51), so this button toggles flight; frame 20 shows
  // module 1 while cState[10] is 11 or 12.
  const Point fly = point(0, 11, w_, h_);
  hud(fly.x, fly.y, 1, 11);
  const bool flying = hero_.cState[10] == 11 || hero_.cState[10] == 12;
  hud(fly.x, fly.y, 20, flying ? 1 : 0);
  topBar();
  hud(w_, 0, 42, 0);
  if (canvas_.isNoSaveMap()) {
    // Placed just below the small map, using the map's size from Game.
    hud(game_.nSmallMapWidth, game_.nSmallMapHeight * 2 + 188, 36, 0);
  }
  hud(0, 0, 0, 26);
  for (int j = 0; j < 3; ++j) {
    // Three toggles, each with its own module j of frame 37, all drawn at the origin.
    if (hero_.skillToggles[j].active) hud(0, 0, 37, j);
  }
}

void HudPainter::bars() {
  struct Bar {
    int part, module, value, maximum;
  };
  // Parts 21, 20 and 19 hold the three bars; each bar uses module 0, 1 or 2 of frame 1.
  const Bar list[3] = {{21, 0, hero_.nHp[0], hero_.nHp[1]},
                       {20, 1, hero_.sAttr[4], hero_.sAttr[6]},
                       {19, 2, hero_.nExp[0], hero_.nExp[1]}};
  for (const Bar& bar : list) {
    const Point p = point(0, bar.part, 0, 0);
    // The product is taken in 64 bits so large values cannot overflow; a zero maximum gives an
    // empty bar instead of a division by zero.
    const int width = bar.maximum != 0
                          ? static_cast<int>(static_cast<int64_t>(bar.value) * kBarWidth / bar.maximum)
                          : 0;
    // A 6-pixel-high clip starting 30 pixels left of the part, so a full bar spans p.x - 30 to p.x
    // + 30.
    const int16_t clip[4] = {static_cast<int16_t>(p.x - 30), static_cast<int16_t>(p.y - 3),
                             static_cast<int16_t>(p.x - 30 + width), static_cast<int16_t>(p.y + 3)};
    hud(p.x, p.y, 1, bar.module, clip);
  }
}

void HudPainter::boosts() {
  const Point exp = point(0, 19, 0, 0);
  const int x = exp.x, y = exp.y + 50;
  // Alternates 46 and 47 every 5 ticks, blinking over each active boost icon.
  const int overlay = 46 + (t_ / 5) % 2;
  const int16_t* timers = hero_.boostTimers;
  // Timers 2 and 3 share icon 45; all icons draw at one point, 50 below the experience bar.
  const int icons[3] = {timers[0] >= 1 ? 43 : -1, timers[1] >= 1 ? 44 : -1,
                        timers[2] >= 1 || timers[3] >= 1 ? 45 : -1};
  for (int icon : icons) {
    if (icon < 0) continue;
    hud(x, y, 1, icon);
    hud(x, y, 1, overlay);
  }
}

void HudPainter::levelClock() {
  if (!game_.bScriptTimerShown) return;
  const int c = game_.nScriptTimer;
  const int y = point(0, 1, w_, 0).y + 50;
  // The timer counts 25 per second and 1500 per minute: 3775 shows "02:" and then "31", since 775
  // / 25 = 31.
  digits(w_ / 2 - 80, y, twoDigits(c / 1500) + ":", 7, 32);
  digits(w_ / 2 + 30, y, twoDigits((c % 1500) / 25), 7, 32);
}

void HudPainter::potionButtons(bool dialogue) {
  for (int k = 0; k < 2; ++k) {
    const Point p = point(0, 8 + k, w_, h_);
    hud(p.x, p.y, 1, 11);
    // Parts 8 and 9 are also the potion touch zones (codes 15 and 16), so button k uses potions
    // from rows 4k to 4k + 3.
    group(canvas_.pUiGroup11, p.x, p.y, 1, 44 + k);
    const int delay = k == 0 ? hero_.nHpPotionDelay : hero_.nMpPotionDelay;
    // The sweep is delay * 3.6, e.g. a delay of 1000 gives 3600.
    if (delay >= 1 && !dialogue) sector(p.x, p.y, delay * 14400.0f / 4000.0f);
    int count = 0;
    // Sums the count field [2] of the same four rows firstHeldPotion searches; rows outside
    // pStacks or null rows add nothing.
    for (int row = 4 * k; row < 4 * k + 4; ++row) {
      if (static_cast<uint32_t>(row) < e2d::arrayLength(hero_.pStacks) && hero_.pStacks[row] != nullptr) {
        count += hero_.pStacks[row][2];
      }
    }
    // Right-aligns the count: 5 is drawn 12 pixels in, 42 at 6 and 150 at 2.
    const int dx = count >= 100 ? 2 : count >= 10 ? 6 : 12;
    digits(p.x + dx, p.y, std::to_string(count), 6, 6);
  }
}

void HudPainter::skillButtons(bool dialogue) {
  for (int i = 0; i < 4; ++i) {
    // Parts 4 to 7 are the skill touch zones whose codes 101, 103, 107 and 109 map to
    // runSkillButton's k of 0 to 3.
    const Point p = point(0, 4 + i, w_, h_);
    hud(p.x, p.y, 1, 11);
    if (static_cast<uint32_t>(i) >= e2d::arrayLength(hero_.pShortcut) || hero_.pShortcut[i] == nullptr) {
      continue;
    }
    const int16_t* shortcut = hero_.pShortcut[i];
    const int id = shortcut[0];
    if (id < 0) continue;
    hud(p.x, p.y + 1, 8, shortcut[1]);
    // Module 34 greys the icon when the current mana, sAttr[4], is below the skill's cost.
    if (hero_.sAttr[4] < hero_.manaCost(id)) hud(p.x, p.y + 1, 8, 34);
    // A skill is cooling while its progress [4] is below its length [2]; runSkillButton zeroes [4]
    // on a cast.
    if (shortcut[4] < shortcut[2] && !dialogue) {
      int r = 0;
      // Items 146 and 147 in slots 3 to 6 shorten the length the sector is measured against.
      for (int k = 3; k <= 6 && static_cast<uint32_t>(k) < e2d::arrayLength(hero_.pShortcut); ++k) {
        const int other = hero_.pShortcut[k] != nullptr ? hero_.pShortcut[k][0] : 0;
        if (other == 146 || other == 147) r += Game::itemEffectValue(&game_, other);
      }
      const int length = XPlayer::maxOf(shortcut[2] - r, 1) * 1000;
      // runSkillButton sets the timer to length * 1000 / 40, so a fresh cast starts at 360: length
      // 5 gives 125 * 14400 / 5000 = 360, which then shrinks as the timer falls.
      sector(p.x, p.y, hero_.nSkillTimer[i] * 14400.0f / static_cast<float>(length));
    }
  }
}

void HudPainter::countdown() {
  hud(w_ / 2, 100, 22, 0);
  // The countdown runs at 30 per second: 2250 gives m = 1 and s = 75 - 60 = 15, drawn as 1, colon
  // (module 10), 1, 5.
  const int c = canvas_.nCountdown;
  const int m = c / 1800;
  const int s = c / 30 - m * 60;
  const int x = w_ / 2 + 60;
  const int y = 90;
  // Below ten minutes only the ones digit is drawn, at x + 30.
  if (m < 10) {
    hud(x + 30, y, 13, m < 1 ? 0 : m % 10);
  } else {
    hud(x, y, 13, m / 10);
    hud(x + 30, y, 13, m % 10);
  }
  hud(x + 50, y, 13, 10);
  hud(x + 70, y, 13, s / 10);
  hud(x + 100, y, 13, s % 10);
}

void HudPainter::topBar() {
  hud(w_ / 2, 0, 21, -1);
  // Both counters are placed from frame 21's parts relative to the top centre.
  const Point diamonds = point(21, 0, w_ / 2, 0);
  const Point gold = point(21, 1, w_ / 2, 0);
  digits(diamonds.x - 16, diamonds.y - 3, std::to_string(canvas_.nDiamonds), 30, 8);
  digits(gold.x - 16, gold.y - 3, std::to_string(canvas_.nGold), 30, 8);
}

}  // namespace

void XPlayer::paintHud(RVX::Graphics* g) {
  // Painting needs all three pointers; HudPainter's constructor dereferences the canvas and the
  // game.
  if (ppAnimTable == nullptr || pCanvas == nullptr || pGame == nullptr) return;
  HudPainter(*this, g).paint();
}

void XPlayer::paintHudHidden(RVX::Graphics*) {}

void XPlayer::drawSmallDigits(RVX::Graphics* g, int x, int y, const char* text) {
  // Frame 4 with a 20-pixel advance, with no null check on text.
  if (pCanvas != nullptr) pCanvas->drawDigits(g, x, y, text, false, nullptr, 4, 20);
}

bool XPlayer::portraitPoint(int16_t* out) const {
  if (pCanvas == nullptr) return false;
  // Without a game, class 0's portrait point is used.
  const int heroClass = pGame != nullptr ? pGame->nHeroClass : 0;
  // Returns whether the layout has the class's part; commandAtTouch registers the portrait zone
  // only when it does.
  return pCanvas->framePartPosition(nullptr, pCanvas->pUiGroup3, 0, 0, 0, kPortraitPoint + heroClass, out);
}

void XPlayer::paintPortrait(RVX::Graphics* g) const {
  if (pCanvas == nullptr) return;
  // Starts at (0, 0), and portraitPoint's result is ignored here.
  int16_t at[2] = {0, 0};
  portraitPoint(at);
  const int heroClass = pGame != nullptr ? pGame->nHeroClass : 0;
  pCanvas->drawFrame(g, pCanvas->pUiGroup3, at[0], at[1], kHudSheet, kPortraitPicture + heroClass, nullptr, 255);
}
