// The three tutorials that end on the goods screen (equip, refine,
// enchant), from their step 2 on. While one runs the screen takes only the
// touch on the current step's target.
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/TextTables.h"
#include "game/screens/GoodsTables.h"
#include "game/screens/Toast.h"
#include "game/screens/UI_Goods.h"
#include "game/world/Game.h"

// Ends the guide, clears the step, closes the screen and puts the hero in state cState[11].
void UI_Goods::endTutorial() {
  XPlayer* hero = pGame->player;
  Game::endGuide(pGame);
  hero->nTutorialStep = 0;
  pGame->bScreenOpen = false;
  close();
  hero->setState(hero->cState[11], hero->cState[11], 0, false);
}

// Returns false only when no tutorial runs. Otherwise it always returns true, hit or miss, so a
// tutorial swallows every touch. Only a hit on the current step's target moves it on.
bool UI_Goods::runTutorial(int touch) {
  XPlayer* hero = pGame != nullptr ? pGame->player : nullptr;
  if (hero == nullptr || !(hero->bEquipTutorial || hero->bRefineTutorial || hero->bEnchantTutorial)) {
    return false;
  }
  pCanvas->clearTouchZones();
  Vector* layout = pCanvas->pUiGroup24;
  Vector* popups = pCanvas->pUiGroup1;
  // The step is read once, so advancing nTutorialStep below can never satisfy a later check in the
  // same call; one touch moves at most one step.
  const int step = hero->nTutorialStep;
  // Step 2 of the refine and enchant tutorials: the weapon tab opens the
  // equipment menu.
  auto tabStepTaken = [&] {
    // Part 23 of frame 1 is the first tab, the zone of code 600.
    if (!tutorialTargetHit(layout, 1, 23, touch)) return false;
    hero->nTutorialStep = 3;
    nTab = 0;
    nPanel = kPanelMenu;
    return true;
  };
  if (hero->bEquipTutorial) {
    // Popup frame 3, part 1 is the equip button (code 630's zone); hitting it equips and ends the
    // tutorial.
    if (step == 3 && tutorialTargetHit(popups, 3, 1, touch)) {
      equipOrUse(0, false);
      hero->bEquipTutorial = false;
      endTutorial();
      return true;
    }
    // Part 33 of frame 1 is the first grid cell; the tutorial selects list entry 0 in category 0
    // and opens the menu.
    if (step == 2 && tutorialTargetHit(layout, 1, 33, touch)) {
      hero->nTutorialStep = 3;
      nSelected = 0;
      nCategory = 0;
      nTab = -1;
      nPanel = kPanelMenu;
      return true;
    }
  }
  if (hero->bRefineTutorial) {
    if (step == 4 && tutorialTargetHit(layout, 33, 10, touch)) {
      hero->bRefineTutorial = false;
      endTutorial();
      showToast(byLanguage(txtRefineOk).c_str());
      raiseWornRefine(0);
      return true;
    }
    // Part 4 of popup frame 3 is the refine button, code 633's zone.
    if (step == 3 && tutorialTargetHit(popups, 3, 4, touch)) {
      hero->nTutorialStep = 4;
      nPanel = kPanelRefine;
      itemSource = 0;
      prepareRefineView();
      loadRefineMaterials();
      return true;
    }
    if (step == 2 && tabStepTaken()) return true;
  }
  if (hero->bEnchantTutorial) {
    if (step == 5 && tutorialTargetHit(layout, 32, 21, touch)) {
      hero->bEnchantTutorial = false;
      endTutorial();
      // The worn weapon's record, when there is one, gets field 4 set to 1.
      if (int16_t* weapon = wornRecord(0)) weapon[4] = 1;
      showToast(byLanguage(txtEnchantOk).c_str());
      return true;
    }
    // Part 3 of frame 32 is the first scroll cell of the enchant picker.
    if (step == 4 && tutorialTargetHit(layout, 32, 3, touch)) {
      hero->nTutorialStep = 5;
      return true;
    }
    // Part 3 of popup frame 3 is the enchant button; the panel is set up as openEnchantPanel would
    // for the worn weapon.
    if (step == 3 && tutorialTargetHit(popups, 3, 3, touch)) {
      hero->nTutorialStep = 4;
      nPanel = kPanelEnchant;
      itemSource = 0;
      nCategory = 0;
      prepareItemDetail();
      loadEnchantment();
      buildScrollList();
      selectScroll(0);
      nScrollCell = 0;
      nScrollPage = 0;
      return true;
    }
    if (step == 2 && tabStepTaken()) return true;
  }
  return true;
}
