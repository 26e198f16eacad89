// The tutorial guides' hot zone in the level: one guide step per tick, its
// zone in slot 0 around a part of the HUD frame or the hero's portrait,
// code 28 moving it on.
#include "game/app/CanvasStates.h"
#include "game/objects/XPlayer.h"
#include "game/screens/UI_Status.h"
#include "game/world/Game.h"

namespace {

constexpr int kGuideCode = 28;
constexpr int kGuideZone = 100;
constexpr int kFlightState = 12;

enum Corner { kBottomLeft, kBottomRight };

// The guide's zone around p; answers whether this tick's touch hit it.
bool guideZoneHit(GameCanvas* canvas, CanvasPoint p) {
  canvas->setTouchZone(0, p.x - kGuideZone / 2, p.y - kGuideZone / 2, kGuideZone, kGuideZone, kGuideCode);
  return inputCode(canvas, 0, canvas->nTouchWord) == kGuideCode;
}

// The guide's zone around part `part` of frame 0 of the HUD group, measured
// from a bottom corner.
bool guideZoneHit(GameCanvas* canvas, int part, Corner corner) {
  const int x = corner == kBottomRight ? canvas->nCanvasWidth : 0;
  return guideZoneHit(canvas, partAt(canvas, canvas->pUiGroup3, 0, part, x, canvas->nCanvasHeight));
}

// The guide's zone on the hero's portrait, where the HUD's status zone lies
// (the top-left corner when the layout lacks the portrait's point, as the
// HUD draws it).
bool portraitZoneHit(GameCanvas* canvas, const XPlayer& hero) {
  int16_t p[2] = {0, 0};
  hero.portraitPoint(p);
  return guideZoneHit(canvas, CanvasPoint{p[0], p[1]});
}

void clearGuideInput(GameCanvas* canvas) {
  canvas->clearInput();
  canvas->clearTouchZones();
}

}  // namespace

void GameCanvas::guideInputStep() {
  Game* game = pGame;
  XPlayer* hero = game != nullptr ? game->player : nullptr;
  if (hero == nullptr) return;  // no level was loaded: nothing to guide
  const int step = hero->nGuideStep;

  if ((hero->bGuideFly & 1) != 0 && step == 0) {
    if (guideZoneHit(this, 11, kBottomRight)) {
      hero->bGuideFly = 0;
      Game::endGuide(game);
      hero->nGuideStep = -1;
      hero->setState(hero->cState[11], hero->cState[11], kFlightState, false);
    }
    return;
  }

  if ((hero->bGuideControls & 1) != 0 && step >= 0 && step <= 2) {
    static constexpr struct {
      int part;
      Corner corner;
    } kControlSteps[3] = {{12, kBottomLeft}, {13, kBottomRight}, {4, kBottomRight}};
    if (guideZoneHit(this, kControlSteps[step].part, kControlSteps[step].corner)) {
      if (step < 2) {
        hero->nGuideStep = step + 1;
      } else {
        hero->bGuideControls = 0;
        hero->nGuideStep = -1;
        Game::endGuide(game);
      }
      clearGuideInput(this);
    }
    return;
  }

  // The screen guides: their first step opens the status screen from the
  // portrait, as the status zone does; the screens serve the later steps,
  // so a later step ends the guide input.
  const uint8_t screenGuides[] = {hero->bGuideEquip, hero->bGuideEnchase, hero->bGuideRefine,
                                  hero->bGuideEnchant, hero->bGuide4,      hero->bGuideSkill,
                                  hero->bGuide14,     hero->bGuideStatus};
  for (uint8_t flag : screenGuides) {
    if ((flag & 1) == 0) continue;
    if (step >= 1) return;
    if (step != 0) continue;
    if (portraitZoneHit(this, *hero)) {
      hero->nGuideStep = 1;
      clearGuideInput(this);
      // The touch is used up: the status screen it opens must not take it
      // too, as on a narrow canvas its own guide zone reaches the portrait.
      nTouchWord = 0;
      nScreenReturnState = kLevelFreePlay;
      Game::accessVar(game, 0, kLevelStatusScreen, true);
      // Shown at once, without the fade of the menu.
      UI_Status* status = UI_Status::shared(game);
      status->open();
      status->bHidden = false;
    }
    return;
  }
}
